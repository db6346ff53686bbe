/*
 * Gives a ledger of another fiscal year its tables. Link attaches that year's slip tables to the
 * database under their usual names with "Etc" added, TablesOf returns the names to query, and
 * DropAll removes the links again. All of them go by the list in sourcesOf, so the names stay in
 * step.
 */
#include "ledgers/lists/LedgerYearLinks.h"

#include "foundation/dbAccess.h"
#include "platform/db/OtherYearSlips.h"

namespace zv::lists::LedgerYearLinks {

namespace {
const QString Etc = QStringLiteral("Etc");

// The four places are fixed, since TablesOf hands them on by position. Order kinds have no third
// table; its place stays empty and the loops skip it.
QStringList sourcesOf(const QString &kind) {
    if (kind == QLatin1String("Sdc")) return {QStringLiteral("Dsr"), QStringLiteral("Dsd"), QStringLiteral("Dsh"), QStringLiteral("TsiD")};
    if (kind == QLatin1String("Jdc")) return {QStringLiteral("Dcr"), QStringLiteral("Dcd"), QString(), QStringLiteral("TtoD")};
    if (kind == QLatin1String("Hdc")) return {QStringLiteral("Dhr"), QStringLiteral("Dhd"), QString(), QStringLiteral("TsiD")};
    return {QStringLiteral("Dur"), QStringLiteral("Dud"), QStringLiteral("Dny"), QStringLiteral("TtoD")};
}
}  // namespace

SlipTables TablesOf(const QString &kind, bool otherYear) {
    QStringList t = sourcesOf(kind);
    if (otherYear)
        for (QString &name : t)
            if (!name.isEmpty()) name += Etc;
    return {t[0], t[1], t[2], t[3]};
}

// Kinds share tables: TtoD belongs to both "Tdc" and "Jdc", so its link is already gone the second
// time round, which the existence test allows for.
void DropAll(db::Database &db) {
    for (const char *kind : {"Tdc", "Sdc", "Jdc", "Hdc"})
        for (const QString &source : sourcesOf(QString::fromLatin1(kind)))
            if (!source.isEmpty() && db.tableExists(source + Etc)) dbAccess::DropTable(db, source + Etc);
}

// The callback notes the path when it is asked for, so that it can be reported if the year is
// missing.
bool Exists(db::Database &db, long year, QString *missingFile) {
    QString file;
    const bool there = db::yearSlipsExist(db, year, [&] { return file = dbAccess::SlipDbPath(year); });
    if (!there && missingFile) *missingFile = file;
    return there;
}

// The year is checked first, so a missing one links nothing.
bool Link(db::Database &db, const QString &kind, long year, QString *missingFile) {
    if (!Exists(db, year, missingFile)) return false;
    const auto slipFile = [year] { return dbAccess::SlipDbPath(year); };
    for (const QString &source : sourcesOf(kind))
        if (!source.isEmpty()) db::linkYearSlipTable(db, source + Etc, year, source, slipFile);
    return true;
}

// Drops the links of every kind, not just this one, and does so before the check: if the year is
// missing, none remain.
bool Relink(db::Database &db, const QString &kind, long year) {
    DropAll(db);
    return Link(db, kind, year, nullptr);
}

}  // namespace zv::lists::LedgerYearLinks
