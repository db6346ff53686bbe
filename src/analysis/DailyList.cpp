/*
 * Builds a list with one row for each calendar day of a period, holding the day's sales and
 * purchases, and describes the columns that show it. buildDailyList sums the lines of two tables
 * by day and then walks the calendar, looking each day up in both sums. A day without lines on a
 * side has no totals there, which the columns show as blank and not as zero. Callers check the
 * period with dailyListProblem first, as the building does not.
 */
#include "analysis/DailyList.h"

#include "analysis/RangeScan.h"
#include "foundation/Dates.h"
#include "foundation/NumberMask.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>

namespace zv::analysis {

namespace {

using DaySums = QHash<QDate, DayTotals>;

// The day sums of the slips as they stand: a negated copy (a number below
// 0) waiting for the ledger run is not a slip of the day.
DaySums sumsByDay(db::Database &db, const QString &lines, const QDate &from, const QDate &to, int eigCode) {
    DaySums sums;
    // The end is exclusive and one day on, so a time of day on the last date still counts: 1 to 31
    // March asks for dates before 1 April. The table's name is put into the text because SQL
    // cannot bind it as a parameter.
    db.forEachRow(QStringLiteral("SELECT Hizuke, SUM(UGaku) AS tGaku, SUM(ZeiGaku) AS tZeigaku FROM %1%2 "
                                 "WHERE EigCode = ? AND Hizuke >= ? AND Hizuke < ? AND Dno > 0 GROUP BY Hizuke")
                      .arg(lines, rangeScan(db, from, to)),
                  {eigCode, db::dateParam(from), db::dateParam(to.addDays(1))}, [&sums](const db::Recordset &rs) {
                      // A day not met yet starts from an empty entry. Adding rather than assigning
                      // joins groups whose Hizuke falls on the same date but differs in the time.
                      DayTotals &t = sums[rs.date(QStringLiteral("Hizuke"))];
                      t.amount += rs.currency(QStringLiteral("tGaku"));
                      t.tax += rs.currency(QStringLiteral("tZeigaku"));
                  });
    return sums;
}

// Keeps a day without lines apart from a day whose lines add up to 0.
std::optional<DayTotals> onDay(const DaySums &sums, const QDate &day) {
    const auto it = sums.constFind(day);
    if (it == sums.constEnd()) return std::nullopt;
    return *it;
}

// An amount column of one side of the day; empty without a line.
ListColumn<DailyRow> dailyAmount(const QString &heading, int width, std::optional<DayTotals> DailyRow::*side,
                                 Currency DayTotals::*amount) {
    // The two member pointers choose the side and the figure, so one function serves all four
    // amount columns. They are captured by value because the column outlives this call.
    return {.heading = heading,
            .width = width,
            .text = [side, amount](const DailyRow &row) {
                const std::optional<DayTotals> &totals = row.*side;
                return totals ? Utility::RightFormat((*totals).*amount, QStringLiteral("###,###,###")) : QString();
            },
            .alignment = Qt::AlignRight};
}

}  // namespace

QString dailyListProblem(const QDate &from, const QDate &to) {
    // Validity is tested before the dates are compared. daysTo is one less than the number of rows
    // (0 for a single day), so >= allows at most MaxDailyListDays rows.
    if (!from.isValid() || !to.isValid() || to < from || from.daysTo(to) >= MaxDailyListDays)
        return QStringLiteral("日付を確認してください。");
    return {};
}

QVector<DailyRow> buildDailyList(db::Database &db, const QDate &from, const QDate &to, int eigCode) {
    const DaySums sales = sumsByDay(db, QStringLiteral("Dud"), from, to, eigCode);
    const DaySums purchases = sumsByDay(db, QStringLiteral("Dsd"), from, to, eigCode);
    QVector<DailyRow> rows;
    // Both ends count: 1 to 3 March is 2 days apart and gives 3 rows, in ascending order.
    rows.reserve(int(from.daysTo(to)) + 1);
    for (QDate d = from; d <= to; d = d.addDays(1)) rows.push_back({d, onDay(sales, d), onDay(purchases, d)});
    return rows;
}

// Two columns share the heading 消費税; the first belongs to the sales and the second to the
// purchases, so each must stay beside its own amount.
QVector<ListColumn<DailyRow>> dailyListColumns(int calendarMode) {
    return {{.heading = QStringLiteral("日付"),
             .width = 2000,
             .text = [calendarMode](const DailyRow &row) { return Utility::DateText(row.day, 1, calendarMode); }},
            dailyAmount(QStringLiteral("売上"), 1500, &DailyRow::sales, &DayTotals::amount),
            dailyAmount(QStringLiteral("消費税"), 1300, &DailyRow::sales, &DayTotals::tax),
            dailyAmount(QStringLiteral("仕入"), 1500, &DailyRow::purchases, &DayTotals::amount),
            dailyAmount(QStringLiteral("消費税"), 1300, &DailyRow::purchases, &DayTotals::tax)};
}

}  // namespace zv::analysis
