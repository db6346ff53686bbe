/*
 * Reads an office's stored month rows and rolls them forward by the lines still waiting for the
 * ledger run, for a whole month or one day of it. The constructor loads all but the rows into
 * hashes keyed by product and size code: runs_ for the month and, when a day is asked, days_ and
 * counted_. of() combines those entries with one month row without touching the database; forEach
 * reads the rows when called and passes each through of().
 */
#include "ledgers/engine/StockOfMonth.h"

#include "ledgers/engine/CountedMonths.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/StockCarry.h"
#include "ledgers/engine/StockMoves.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QSet>

namespace zv::ledgers {

// Keeps a pointer to the context's database for forEach, so the database has to outlive this
// object.
StockOfMonth::StockOfMonth(const PostingContext &c, int office, int month, int day)
    : db_(&c.db), office_(office), month_(month) {
    // The hashes stay empty and day_ invalid here, so of() gives back the row's own figures.
    if (month < 1 || month > 12) return;
    const QDate start = QDate::fromString(c.periodStart, Qt::ISODate);
    // A month code below the starting month belongs to the next calendar year: with a period
    // starting in April 2024, month 5 is May 2024 and month 2 is February 2025.
    const QDate first(month >= c.fiscalStartMonth ? start.year() : start.year() + 1, month, 1);
    last_ = first.addMonths(1).addDays(-1);
    StockCarry::ForEachAfterRun(c, office, month, [this](const StockCarry::AfterRun &a) {
        StockRoll::Run &run = runs_[{a.hinCode, a.sizCode}];
        // Left unset, the opening is worked back from the month row in StockRoll::OfMonth.
        if (a.hasBefore) run.opening = a.before;
        run.closing = a.closing;
    });
    using StockMoves::DayMove;
    using StockMoves::Lines;
    StockMoves::ForEach(c, Lines::Waiting, office, first, last_, [this](const DayMove &m) {
        // A size comes once per day with moves, so its quantities are added up.
        StockRoll::Run &run = runs_[{m.hinCode, m.sizCode}];
        run.purchases += m.bought;
        run.sales += m.sold;
    });
    if (day == 0) return;

    // A day past the month's end has no moves of its own: the month's are
    // all before it, and it stands where its last day does.
    const QDate on(first.year(), month, day);
    // Day 31 of June is no valid date: day_ becomes 30 June and ownDay false, so the moves of the
    // 30th go into `before` and the day shows none of its own.
    day_ = on.isValid() && on < last_ ? on : last_;
    const bool ownDay = on.isValid();
    for (const Lines lines : {Lines::Posted, Lines::Waiting})
        StockMoves::ForEach(c, lines, office, first, day_, [&](const DayMove &m) {
            DayMoves &d = days_[{m.hinCode, m.sizCode}];
            if (ownDay && m.day == day_) {
                d.purchases += m.bought;
                d.sales += m.sold;
            } else {
                d.before += StockRoll::Move(m.bought, m.sold);
            }
        });
    countedOnTheDay_ = day_ == last_;
    c.db.forEachRow(QStringLiteral("SELECT HinCode, SizCode, Hizuke FROM %1 WHERE EigCode = ? AND Getudo = ?")
                        .arg(CountedMonths::Table),
                    {office, month}, [this](const db::Recordset &r) {
                        const QDate counted = db::toDate(r.valueAt(2));
                        counted_.insert({r.textAt(0), r.textAt(1)}, counted);
                        if (counted == day_) countedOnTheDay_ = true;
                    });
}

StockRoll::Period StockOfMonth::of(const ProductSize &product, const StockRoll::Month &row) const {
    const SizeKey size{product.hinCode, product.sizCode};
    const StockRoll::Period month = StockRoll::OfMonth(row, runs_.value(size));
    if (!day_.isValid()) return month;
    const DayMoves d = days_.value(size);
    // A size without a counted day is taken as counted on the month's last day, so a difference in
    // its row shows there and not earlier.
    const QDate counted = counted_.value(size, last_);
    const StockRoll::CountDay at = counted < day_    ? StockRoll::CountDay::Earlier
                                   : counted == day_ ? StockRoll::CountDay::TheDay
                                                     : StockRoll::CountDay::Later;
    return StockRoll::OfDay(month, d.before, d.purchases, d.sales, at);
}

void StockOfMonth::forEach(const SizePeriod &size) const {
    // The month rows, then the sizes the run gives their first ones.
    QSet<SizeKey> rowed;
    const QString rows = QStringLiteral("SELECT HinCode, SizCode, SSuu, USuu, KSuu, TSuu FROM ThiD WHERE Getudo = ? AND EigCode = ?");
    db_->forEachRow(rows, {month_, office_}, [&](const db::Recordset &r) {
        const QString hin = r.textAt(0), siz = r.textAt(1);
        // Only sizes in runs_ are noted, as the second loop looks up no others.
        if (runs_.contains({hin, siz})) rowed.insert({hin, siz});
        const auto figure = [&r](int field) { return Currency::fromVariant(r.valueAt(field)); };
        size({hin, siz}, of({hin, siz}, {figure(2), figure(3), figure(4), figure(5)}));
    });
    for (auto run = runs_.cbegin(); run != runs_.cend(); ++run) {
        const auto &[hin, siz] = run.key();
        // The run's figures apply to a row of zeros.
        if (!rowed.contains(run.key())) size({hin, siz}, of({hin, siz}, {}));
    }
}

void StockOfMonth::forEachAtDayEnd(const PostingContext &c, int office, const QDate &day, const SizeStock &size) {
    const auto each = [&size](Currency StockRoll::Period::*stock) {
        return [&size, stock](const ProductSize &s, const StockRoll::Period &p) { size(s, p.*stock); };
    };
    if (day < QDate::fromString(c.periodStart, Qt::ISODate)) {
        StockOfMonth(c, office, c.fiscalStartMonth).forEach(each(&StockRoll::Period::opening));
        return;
    }
    // The month's closing stock is the end of its last day.
    const bool monthEnd = day.addDays(1).day() == 1;
    StockOfMonth(c, office, day.month(), monthEnd ? 0 : day.day()).forEach(each(&StockRoll::Period::closing));
}

}  // namespace zv::ledgers
