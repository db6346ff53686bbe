#pragma once
// The lines of one ledger. The customer and supplier ledgers gather the
// receipts or payments (rows marked UriFlag "*") and the sales or purchase
// lines of the period into the connection's work table Mei, each source
// by one INSERT ... SELECT, and read Mei back in date order; the order
// ledgers read their order lines directly.
//
// Which rows: the session's office's, of the month code (month mode) or of
// the days (date mode). A customer with a delivery place chosen: the
// receipts and the slips of that place. A customer without one: its own
// receipts, and the slips of every place it is billed for, its own slips
// and those of a place no row describes included; only the places billed
// separately (SeiFlag 2) stay out. Another fiscal year reads its linked
// tables (LedgerYearLinks); a range of days from or to the fiscal year's
// last month there also takes the working year's lines of those days.

#include "foundation/Session.h"
#include "ledgers/lists/LedgerRange.h"
#include "platform/db/Recordset.h"

#include <QVariantList>

namespace zv::lists {

namespace LedgerLines {

// Fills and reads the ledger's lines, newest date first for the window,
// oldest first for the outputs; on one date slip lines before receipts,
// then by slip and line number. Each line offers the columns of Mei.
db::Recordset Read(const Session &session, const LedgerRange &range, bool newestFirst);

// The ledger's lines as a query: `select` gives them (every column of
// Mei), `order` puts them newest first, both with `params`.
struct Query {
    QString select;
    QString order;
    QVariantList params;
};

// Gathers the ledger's lines for a list that reads them a block at a time,
// newest first: into `table`, a work table of this connection with Mei's
// columns (made where missing, else emptied) and indexed in that order,
// so any block is read without sorting the lines again; and no other use
// of Mei changes them while the list stays. Order ledgers read their
// order lines directly.
Query Gather(const Session &session, const LedgerRange &range, const QString &table);
// Drops a work table Gather filled.
void Drop(const Session &session, const QString &table);

// "得意先元帳", "仕入先元帳", "得意先別注文", "仕入先別発注".
QString Title(const QString &kind);

}  // namespace LedgerLines

}  // namespace zv::lists
