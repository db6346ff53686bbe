#pragma once
// Another fiscal year's slip tables as a ledger reads them: its SLIP.MDB
// linked into MasterDB for this connection only, each table under its
// name followed by "Etc" (DudEtc, DnyEtc, TtoDEtc...).

#include <QString>
#include <QStringList>

namespace zv::lists::LedgerYearLinks {

// The slip tables a ledger kind reads: header, lines, receipts or
// payments (none for the order ledgers) and month totals.
struct SlipTables {
    QString head, lines, cash, totals;
};
SlipTables TablesOf(const QString &kind, bool otherYear);

// Drops every "Etc" link a ledger may have made; missing ones are fine.
void DropAll();

// Links the tables of `kind` from the slip file of `year`. A year without
// its slip file links nothing: false, and `missingFile` names the file.
bool Link(const QString &kind, long year, QString *missingFile);

}  // namespace zv::lists::LedgerYearLinks
