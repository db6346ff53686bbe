#pragma once
// Rebuilding a month of the ledgers of one office from the slips, for the
// data-recovery screen, the annual update and the balance lists. A
// rebuild recomputes what has been posted: the lines marked posted (0)
// and the old figures of negated copies still waiting for the ledger run
// (their negation). It never touches a posting mark, so every waiting
// change still reaches the ledgers once, at the next run. Its steps are
// the ledger run's; each month of each ledger is one transaction ("ALL":
// each month of the three ledgers together).

#include "ledgers/engine/PostingContext.h"

#include <QList>

namespace zv::ledgers {

struct LedgerSide;

// The month's purchase and sales figures of every size of the office to
// 0 (stock figures kept).
void ThiZero(db::Database &db, int month, int office);
// Step 0: every key of every office gets the head and month rows 1 to 13
// it lacks.
void CompleteMonthRows(const PostingContext &c, const LedgerSide &side);

// One calendar month (1 to 12) of the product ledger: the month's figures
// anew, its stock carried from the month before on to the year's end,
// every month keeping its count difference (a counted stock stays
// counted).
void RebuildProductMonth(const PostingContext &c, const MonthScope &scope);
// One month code (1 to 13) of the customer or supplier ledger, with the
// month's receipts or payments; the balances of every key of the office
// carried through the year.
void RebuildPartnerMonth(const PostingContext &c, const LedgerSide &side, const MonthScope &scope);

// The balance lists' rebuild ("再集計") of one month code (1 to 13) of
// the office for the partners of one closing day (Sime in the partner
// master; 0 all): their month figures anew, then the balances of every
// key of the office carried from the month before (from the month itself
// when it is the year's first; 12 for month code 13).
void RebuildByClosingDay(const PostingContext &c, const LedgerSide &side, int getudo, int closingDay, int office);

// The offices with ledger rows, slip lines, receipts or payments.
QList<int> LedgerOffices(db::Database &db);

enum class RebuildKind { All, Products, Customers, Suppliers };  // "ALL", "THI", "TTO", "TSI"
// Months `first` to `last` in calendar order across the year's end (10 to
// 3: 10, 11, 12, 1, 2, 3), the year's last month followed by month code 13
// (the slips after its last closing: partner ledgers alone); "ALL"
// rebuilds product, customer and supplier of one month, in one transaction
// reading each side's lines once, before the next. A failure stops the range: the month that failed is rolled
// back, those before it stay rebuilt.
void RebuildMonths(const PostingContext &c, int first, int last, RebuildKind kind, int office);

}  // namespace zv::ledgers
