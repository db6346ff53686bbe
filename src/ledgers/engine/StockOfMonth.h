#pragma once
// An office's stock of a month, or of one day of it, as the product
// ledger holds it once the next ledger run has posted the lines waiting
// for it: the one reading of every list that rolls stock by month or by
// day (the stock lists, the liquor-tax report), so that a list opened
// before the run shows what the run will post.
//
// A month is its row (StockRoll::Month) with what the run makes of it
// (StockCarry::ForEachAfterRun: the month before's closing stock and the
// month's, moved by the waiting lines, and those lines' purchases and
// sales). A day is that month rolled by the office's moves of the month's
// days up to it, posted and waiting (StockMoves.h), a count standing on its
// own day, whatever day of the month: the stock after the day counted is
// the count, the days before it roll on the book stock (StockRoll::OfDay).
// A month's difference without a day counted (a count of an older version
// of the program) stands on the month's last day.

#include "ledgers/engine/ProductSize.h"
#include "ledgers/engine/StockRoll.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <utility>

namespace zv::db {
class Database;
}

namespace zv::ledgers {

struct PostingContext;

class StockOfMonth {
public:
    // Month code `month` of the office; with `day` (1 to 31) one day of it,
    // a day past the month's end reading as the end of its last day. The
    // run moves months 1 to 12; another month code is as its rows hold it.
    StockOfMonth(const PostingContext &c, int office, int month, int day = 0);

    // The figures of a size whose stored month row is `row`.
    StockRoll::Period of(const ProductSize &size, const StockRoll::Month &row) const;
    // Those of every size of the office with a month row of the month or
    // given one by the run, each handed to `size`.
    using SizePeriod = std::function<void(const ProductSize &size, const StockRoll::Period &)>;
    void forEach(const SizePeriod &size) const;
    // Whether a day's list has a count on its day: a count of the office
    // stands on it, or it is the month's last day.
    bool countedOnTheDay() const { return countedOnTheDay_; }

    // Each size's stock in the office at the end of `day` (a day before the
    // fiscal period: the stock the year opened on), as above.
    using SizeStock = std::function<void(const ProductSize &size, const Currency &stock)>;
    static void forEachAtDayEnd(const PostingContext &c, int office, const QDate &day, const SizeStock &size);

private:
    using SizeKey = std::pair<QString, QString>;
    struct DayMoves {
        Currency before;           // of the month's days before the day
        Currency purchases, sales;  // the day's own
    };

    db::Database *db_;
    int office_, month_;
    QDate day_;   // the day listed (none for the month)
    QDate last_;  // the month's last day
    bool countedOnTheDay_ = false;
    QHash<SizeKey, StockRoll::Run> runs_;
    QHash<SizeKey, DayMoves> days_;
    QHash<SizeKey, QDate> counted_;  // the day each size's month is counted on
};

}  // namespace zv::ledgers
