#pragma once
// The stock carry of the product ledger ThiD through the fiscal year, the
// one rule the ledger run, the stock count, the rebuild and the stock
// lists (StockOfMonth.h) take: from the month a key's carry starts from (F0) to the
// year's last, the first month and every counted month (CountedMonths.h,
// and a month with a count difference from an older count) keep their
// closing stock (TSuu), counted; every other month closes on the month
// before's closing stock plus its purchases less its sales. A month's
// book stock (ZSuu) is the month before's closing stock plus its moves
// (StockRoll.h), so a counted month takes its difference (KSuu) again
// against its book stock, and the months after it carry on from the count.
//
// A rebuild carries by the same rule from the month before the rebuilt
// one, the rebuilt month's count taken again from its posted lines; a
// month with a difference and no count of its own keeps its difference,
// so that a damaged quantity is put right. On a ledger the run or a count
// left, the two give the same stock.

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
    QString key;       // the key's partition (a number of its own)
    QString fi;        // the month's fiscal index (0 to 11)
    QString f0;        // the fiscal index of the month the key's carry starts from
    QString stock;     // the month's closing stock where it stands
    QString moved;     // what it adds to the stock: its purchases less its sales
    QString counted;   // SQL true for a counted month, which stands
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
// rebuilt one (from the year's first month when it is the one rebuilt,
// which keeps its stock: it opened on the year before's). A counted
// rebuilt month closes on its count moved by its posted lines after the
// day counted (`inside`: a scratch table of HinCode, SizCode, EigCode, Mon
// and Moved, the rebuilt lines' moves up to that day, CountedMonths.h).
void CarryRebuiltStock(const PostingContext &c, const MonthScope &scope, const QString &inside);

// The heads Thi that `heads` (SQL on Thi, with its parameters) selects
// take the closing stock of the year's last month as their stock (Zan);
// a head without that month row keeps its own.
void HeadStock(const PostingContext &c, const QString &heads, const QVariantList &params = {});

// What the next ledger run makes of month `month` (1 to 12) of the
// office's sizes whose stock it moves (those with lines waiting for it
// dated in the fiscal year up to that month's end): the carry over their
// stored month rows moved by the waiting lines' stock moves (StockMoves.h),
// as the run posts them. Each size's closing stock of the month before
// (none where the run does not move it: the year's first month, or a month
// before the size's first waiting line) and of the month, as the run
// leaves them.
struct AfterRun {
    QString hinCode, sizCode;
    bool hasBefore = false;
    Currency before;   // the month before's closing stock
    Currency closing;  // the month's
};
void ForEachAfterRun(const PostingContext &c, int office, int month, const std::function<void(const AfterRun &)> &size);

}  // namespace StockCarry

}  // namespace zv::ledgers
