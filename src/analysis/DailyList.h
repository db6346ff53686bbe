#pragma once
// The daily list: for every day of a range, the office's sales and
// purchase totals with the tax they carry; days without lines are listed
// with empty cells.

#include "foundation/ListModel.h"
#include "platform/Currency.h"

#include <QDate>
#include <QStringList>
#include <QVector>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv::analysis {

// The longest range the list holds.
constexpr int MaxDailyListDays = 32768;

struct DayTotals {
    Currency amount, tax;
};
struct DailyRow {
    QDate day;
    std::optional<DayTotals> sales, purchases;  // none: no line that day
};

// "日付を確認してください。" for no date, an end before the start or more
// than MaxDailyListDays days; empty when the range can be listed.
QString dailyListProblem(const QDate &from, const QDate &to);
// One row a day from `from` to `to`, both included.
QVector<DailyRow> buildDailyList(db::Database &db, const QDate &from, const QDate &to, int eigCode);
// The five columns: the day with its weekday (years as `calendarMode`
// shows them), then the amounts in eleven places ("###,###,###", empty
// for zero).
QVector<ListColumn<DailyRow>> dailyListColumns(int calendarMode);

}  // namespace zv::analysis
