#pragma once
// A stock count of one office posted into the product ledger ThiD. The
// counts of set products are broken down into their components (the
// set's count times each component's quantity per set, SetComponents.h),
// and the stock the ledger keeps under a counted set (the sets bought) is
// counted as none: the set on the shelf is in the count as its
// components. The counts of a size are added up. Each size's count,
// corrected by the office's stock moves dated after the count day up to
// the end of its month and rounded to a whole number (halves to the even
// neighbour), is the month's closing stock: the moves counted as the
// product ledger counts them (StockMoves.h: a set's sales as its
// components', a set's purchases under the set, a corrected or deleted
// slip by what it is now), the lines still waiting for the ledger run as
// well as the posted ones.
//
// The count is kept with its month (CountedMonths.h): the day and the
// stock at its end. Every line dated up to the day moves the month's book
// stock alone, whether it is posted, waiting, corrected or deleted later;
// a line after it moves the closing stock too. The month row holds what
// the posted lines give: its closing stock (TSuu) is the count moved by
// the posted lines after the day, its book stock (ZSuu) stays, its count
// difference (KSuu) is the one less the other; the run adds the waiting
// lines by the same rule. The later months follow by the ledger's stock
// carry (StockCarry.h), a later counted month keeping its count; the
// head's stock (Zan) is the year-end stock, and the head keeps the day of
// the size's last count (ETuki, Ehi).
//
// A size without month rows gets them from the counted month to the
// year's end; a size that keeps no stock (Hin.ZaiFlag 2, or no product
// row) only its counted month's row, with its figures and no stock. A new
// head takes the product's names and classes from the masters (a name
// that is empty as " ", a class, department or maker without its master
// row as code 0; no names when the size is gone from the masters) and no
// staff (TanCode 0, TanNamae " "); every counted size's head takes its
// office's shelves (0 without them).

#include "ledgers/engine/ProductSize.h"
#include "platform/Currency.h"

#include <QDate>
#include <QVector>

namespace zv::ledgers {

struct PostingContext;

// A size as counted (a size may be counted more than once: its counts add
// up).
struct CountedSize {
    ProductSize size;
    Currency counted;
};

struct StockCountPosting {
    int office = 0;
    int month = 0;       // the month code of the count, 1 to 12
    QDate countDate;     // the day counted on: its moves are in the count
    QVector<CountedSize> counts;
};

// Posts the count inside the caller's posting transaction
// (InPostingTransaction); the context's progress is told "分解作業： n / n"
// when the sets are broken down and "転記作業： n / n" when the sizes are
// posted. Throws std::invalid_argument for a month outside 1 to 12,
// before anything is written.
void PostStockCount(const PostingContext &c, const StockCountPosting &count);

}  // namespace zv::ledgers
