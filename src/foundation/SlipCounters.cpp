#include "foundation/SlipCounters.h"

#include "foundation/dbAccess.h"
#include "foundation/Global.h"
#include "platform/db/Database.h"

namespace zv::SlipCounters {

QString field(const QString &kind) {
    static const char *kinds[] = {"Mit", "Dcr", "Dhr", "Dsr", "Dur", "Dsh", "Dny", "Seikyu"};
    for (const char *k : kinds)
        if (kind.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return QLatin1String(k) + QStringLiteral("No");
    throw db::DbError(db::err::ItemNotFound, QStringLiteral("伝票の種類 '%1' の番号はありません。").arg(kind));
}

long last(db::Database &db, const QString &kind, int eigCode) {
    const QVariant v = db.scalar(QStringLiteral("SELECT %1 FROM Eig WHERE Code = ?").arg(field(kind)), {eigCode});
    return v.isValid() && !v.isNull() ? long(v.toLongLong()) : 0;
}

void raise(db::Database &db, const QString &kind, int eigCode, long number) {
    const QString f = field(kind);
    db.executeLater(QStringLiteral("UPDATE Eig SET %1 = ? WHERE Code = ? AND (%1 IS NULL OR %1 < ?)").arg(f),
                    {qlonglong(number), eigCode, qlonglong(number)});
}

long take(db::Database &db, const QString &kind, int eigCode) {
    // One statement: the row is held from here to the end of the caller's
    // transaction, and no round trip is spent on reading it first.
    const QString f = field(kind);
    const QVariant v = db.scalar(
        QStringLiteral("UPDATE Eig SET %1 = CASE WHEN %1 IS NULL OR %1 < 1 THEN 2 ELSE %1 + 1 END "
                       "WHERE Code = ? RETURNING %1 - 1")
            .arg(f),
        {eigCode});
    return v.isValid() ? long(v.toLongLong()) : 0;
}

void lock(db::Database &db, int eigCode) {
    db.executeLater(QStringLiteral("SELECT Code FROM Eig WHERE Code = ?") + db.phrase(db::SqlPhrase::LockRows),
                    {eigCode});
}

}  // namespace zv::SlipCounters

namespace zv::Utility {

namespace {
// The start year's counters: its slip file, or on a server its year there.
db::DatabasePtr openStartYear() {
    if (dbAccess::OnServer()) return dbAccess::ConnectServerYear(MasterDB->path(), gCounterNendo);
    return db::Database::open(dbAccess::SlipDbPath(gCounterNendo));
}
}  // namespace

long LastSlipNo(const QString &kind, int eigCode) { return SlipCounters::last(*MasterDB, kind, eigCode); }

void RaiseSlipNo(const QString &kind, int eigCode, long number) {
    if (gCounterNendo != 0) RaiseSlipNoInYear(kind, eigCode, number);
    SlipCounters::raise(*MasterDB, kind, eigCode, number);
}

long LastSlipNoInYear(const QString &kind, int eigCode) {
    return SlipCounters::last(*openStartYear(), kind, eigCode);
}

void RaiseSlipNoInYear(const QString &kind, int eigCode, long number) {
    SlipCounters::raise(*openStartYear(), kind, eigCode, number);
}

long TakeSlipNo(const QString &kind, int eigCode) {
    db::Transaction tx(*MasterDB);
    const long number = SlipCounters::take(*MasterDB, kind, eigCode);
    // The start year follows; a failure there leaves the working year untouched.
    if (number > 0 && gCounterNendo != 0) RaiseSlipNoInYear(kind, eigCode, number + 1);
    tx.commit();
    return number;
}

}  // namespace zv::Utility
