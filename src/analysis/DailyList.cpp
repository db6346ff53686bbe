#include "analysis/DailyList.h"

#include "foundation/Dates.h"
#include "foundation/NumberMask.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>

namespace zv::analysis {

namespace {

using DaySums = QHash<QDate, DayTotals>;

DaySums sumsByDay(db::Database &db, const QString &lines, const QDate &from, const QDate &to, int eigCode) {
    DaySums sums;
    db.forEachRow(QStringLiteral("SELECT Hizuke, SUM(UGaku) AS tGaku, SUM(ZeiGaku) AS tZeigaku FROM %1 "
                                 "WHERE EigCode = ? AND Hizuke >= ? AND Hizuke < ? GROUP BY Hizuke")
                      .arg(lines),
                  {eigCode, db::dateParam(from), db::dateParam(to.addDays(1))}, [&sums](const db::Recordset &rs) {
                      DayTotals &t = sums[rs.date(QStringLiteral("Hizuke"))];
                      t.amount += rs.currency(QStringLiteral("tGaku"));
                      t.tax += rs.currency(QStringLiteral("tZeigaku"));
                  });
    return sums;
}

std::optional<DayTotals> onDay(const DaySums &sums, const QDate &day) {
    const auto it = sums.constFind(day);
    if (it == sums.constEnd()) return std::nullopt;
    return *it;
}

QString dailyAmount(const Currency &v) { return Utility::RightFormat(v, QStringLiteral("###,###,###")); }

}  // namespace

QString dailyListProblem(const QDate &from, const QDate &to) {
    if (!from.isValid() || !to.isValid() || to < from || from.daysTo(to) >= MaxDailyListDays)
        return QStringLiteral("日付を確認してください。");
    return {};
}

QVector<DailyRow> buildDailyList(db::Database &db, const QDate &from, const QDate &to, int eigCode) {
    const DaySums sales = sumsByDay(db, QStringLiteral("Dud"), from, to, eigCode);
    const DaySums purchases = sumsByDay(db, QStringLiteral("Dsd"), from, to, eigCode);
    QVector<DailyRow> rows;
    rows.reserve(int(from.daysTo(to)) + 1);
    for (QDate d = from; d <= to; d = d.addDays(1)) rows.push_back({d, onDay(sales, d), onDay(purchases, d)});
    return rows;
}

QStringList dailyRowTexts(const DailyRow &row, int calendarMode) {
    QStringList texts{Utility::DateText(row.day, 1, calendarMode)};
    for (const auto &side : {row.sales, row.purchases}) {
        texts << (side ? dailyAmount(side->amount) : QString()) << (side ? dailyAmount(side->tax) : QString());
    }
    return texts;
}

}  // namespace zv::analysis
