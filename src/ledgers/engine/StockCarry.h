#pragma once
// The stock carry of the product ledger ThiD through the fiscal year, the
// one rule the ledger run, the stock count and the daily stock list take:
// from the month a key's carry starts from (F0) to the year's last, the
// first month and every later month with a count difference (KSuu other
// than 0) keep their closing stock (TSuu) as it stands, counted; every
// other month closes on the month before's closing stock plus its
// purchases less its sales (SSuu - USuu). A month's book stock (ZSuu) is
// the month before's closing stock plus its moves, so a counted later
// month takes its difference again against its new book stock (KSuu =
// TSuu - ZSuu), and the months after it carry on from the count.
//
// A rebuild carries by its own rule (CarryRebuiltStock): it recomputes a
// month from the posted lines and keeps every month's count difference,
// so that a damaged quantity is put right. On a ledger the run or a
// count left, the two give the same stock.

#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace zv::ledgers {

struct MonthScope;
struct PostingContext;

namespace StockCarry {

// Where the carry reads its month rows from.
struct Source {
    QString from;      // "FROM ... WHERE ...": a key's month rows 1 to 12 from its carry's first month on
    QString key;       // the key's partition (a number of its own, or its columns)
    QString fi;        // the month's fiscal index (0 to 11)
    QString f0;        // the fiscal index of the month the key's carry starts from
    QString stock;     // the month's closing stock as it stands
    QString moved;     // its purchases less its sales
    QString counted;   // SQL true for a month with a count difference
    QStringList keep;  // "expression AS name" items passed through
};

// A SELECT of the source's rows carried: the kept items, Fi, F0, Qty (the
// closing stock) and Book (the book stock), every row from F0 on. It reads
// scratch tables (lrCarry...) it fills first; they go with the posting
// transaction or with the caller's own dropping of its scratch tables.
QString Carried(const PostingContext &c, const Source &source);

// The carry of the keys of the scratch table `keys` (HinCode, SizCode,
// EigCode, F0, K: a number of its own per key) that `where` (SQL on the
// key aliased k) keeps, over their stored month rows: the months after
// F0 whose stock figures change are written.
void CarryStock(const PostingContext &c, const QString &keys, const QString &where = QStringLiteral("1 = 1"));

// A rebuild: every size of the office carried from the month before the
// rebuilt one (from the year's first month when it is the one rebuilt),
// every month keeping its count difference.
void CarryRebuiltStock(const PostingContext &c, const MonthScope &scope);

// A count stands against the book stock of its day as every line dated
// up to it gives it, the lines still waiting for the run among them, so
// that its difference is what the operator was shown. A counted month
// (a count difference other than 0, not the year's first month) whose
// book stock is no longer the month before's closing stock plus its moves
// took in lines that are gone since (deleted or corrected before the run
// posted them): its book stock becomes that, and its difference the
// counted stock, which stands, less it. Called where no line it took in
// can be waiting any more (after a run) or where the month rows are about
// to be carried from their posted lines (before a rebuild). Only the
// sizes whose head holds a count's day (ETuki) are looked at; `where`
// (SQL on the month row d) narrows them.
void RestateCountedBooks(const PostingContext &c, const QString &where = QStringLiteral("1 = 1"),
                         const QVariantList &params = {});

// The heads Thi that `heads` (SQL on Thi, with its parameters) selects
// take the closing stock of the year's last month as their stock (Zan);
// a head without that month row keeps its own.
void HeadStock(const PostingContext &c, const QString &heads, const QVariantList &params = {});

// What the next ledger run makes of month `month` (1 to 12) of the
// office's sizes whose stock it moves (those with lines waiting for it
// dated in the fiscal year up to that month's end): the carry over their
// stored month rows moved by the waiting lines' stock moves (StockMoves.h),
// as the run posts them. Each size's closing stock of the month before
// (none for the year's first month) and of the month, as stored and as
// the run leaves them.
struct AfterRun {
    QString hinCode, sizCode;
    bool hasBefore = false;
    Currency storedBefore, before;  // the month before's closing stock
    Currency stored, closing;       // the month's
};
void ForEachAfterRun(const PostingContext &c, int office, int month, const std::function<void(const AfterRun &)> &size);

}  // namespace StockCarry

}  // namespace zv::ledgers
