#pragma once
// Another fiscal year's slip tables as a ledger reads them: its SLIP.MDB
// (its schema on a server) linked into the working year's database for
// this connection only,
// each table under its name followed by "Etc" (DudEtc, DnyEtc, TtoDEtc...).

#include <QString>
#include <QStringList>

namespace zv::db {
class Database;
}

namespace zv::lists::LedgerYearLinks {

// The slip tables a ledger kind reads: header, lines, receipts or
// payments (none for the order ledgers) and month totals.
struct SlipTables {
    QString head, lines, cash, totals;
};
SlipTables TablesOf(const QString &kind, bool otherYear);

// Drops every "Etc" link a ledger may have made; missing ones are fine.
void DropAll(db::Database &db);

// Whether `year` has slips to link (its slip file, or on a server its
// schema); when not, `missingFile` names the file (empty on a server).
bool Exists(db::Database &db, long year, QString *missingFile);

// Links the tables of `kind` from the slips of `year`. A year without
// slips links nothing: false, and `missingFile` as Exists says.
bool Link(db::Database &db, const QString &kind, long year, QString *missingFile);

// Links the tables of `kind` from the slips of `year` again, dropping
// every other link first: another ledger may have linked another year's
// under the same names since. False where the year has no slips.
bool Relink(db::Database &db, const QString &kind, long year);

}  // namespace zv::lists::LedgerYearLinks
