#pragma once
// The lines of one ledger. The customer and supplier ledgers read the
// receipts or payments (rows marked UriFlag "*") and the sales or purchase
// lines of the period by one SELECT of both, with the columns of the work
// table Mei; the order ledgers read their order lines.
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

// The ledger's lines, newest date first for the window, oldest first for
// the outputs; on one date slip lines before receipts, then by slip and
// line number (a receipt's rows of one kind in month mode by their own
// line number). Each line offers the columns of Mei.
db::Recordset Read(const Session &session, const LedgerRange &range, bool newestFirst);

// The ledger's lines as a query, for a list that counts them and reads
// them a page at a time: `select` gives them (every column of Mei, and
// for the customer and supplier ledgers Seq, a receipt's or payment's own
// line number that orders its rows of one kind), in the order one of the
// three ORDER BY clauses gives; `newestLast` is the exact reverse of
// `newestFirst` (no two lines tie in either), so a page near the end is
// read from the end. `count` gives their number. All of them take
// `params`.
struct Query {
    QString select;
    QString newestFirst;
    QString newestLast;
    QString oldestFirst;
    QString count;
    QVariantList params;
};
Query Lines(const Session &session, const LedgerRange &range);

// Links the tables of another fiscal year's ledger before its lines are
// read (again: another ledger may have linked another year since).
void LinkYear(const Session &session, const LedgerRange &range);

// "得意先元帳", "仕入先元帳", "得意先別注文", "仕入先別発注".
QString Title(const QString &kind);

}  // namespace LedgerLines

}  // namespace zv::lists
