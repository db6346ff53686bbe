#pragma once
// The stock an office's sales and purchase lines move, per product size
// and day, counted as the product ledger counts them: every line's
// quantity whatever its kind, a purchase under its own size, a sale of a
// set product as its components' sales (SetComponents.h), only lines dated
// within the fiscal period. Either the moves the ledger holds (the posted
// lines, as a rebuild reads them) or those the next ledger run adds to it
// (the lines waiting for it with a month code); the two together are
// what the ledger holds once the run has posted.

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>

namespace zv::ledgers {

struct PostingContext;

namespace StockMoves {

enum class Lines { Posted, Waiting };

// How the posted lines are found: through the office's days, or through
// the sizes a stock count counts (ScratchTables::CountedSizes: their own
// lines, and those of the sets they are components of), for a few sizes
// over many days. The waiting lines, a day's slips as a rule, are found
// through the waiting lines' index either way.
enum class FoundBy { Days, CountedSizes };

// A statement and its parameters.
struct Query {
    QString sql;
    QVariantList params;
};

// A SELECT of the moves of the office's lines dated from `from` to `to`
// (either bound left out when invalid): one row per product size and day
// with HinCode, SizCode, Hizuke (the day, "yyyy-MM-dd") and the
// quantities Bought and Sold; found by the counted sizes, at least the
// moves of those sizes.
Query Select(const PostingContext &c, Lines lines, int office, const QDate &from, const QDate &to,
             FoundBy found = FoundBy::Days);

struct DayMove {
    QString hinCode, sizCode;
    QDate day;
    Currency bought, sold;
};

// The rows of Select, each handed to `move`.
void ForEach(const PostingContext &c, Lines lines, int office, const QDate &from, const QDate &to,
             const std::function<void(const DayMove &)> &move);

}  // namespace StockMoves

}  // namespace zv::ledgers
