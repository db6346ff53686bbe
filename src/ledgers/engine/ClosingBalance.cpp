#include "ledgers/engine/ClosingBalance.h"

namespace zv::ledgers {

namespace {

QString figure(const QString &row, const char *column) {
    const QString name = QString::fromLatin1(column);
    return QStringLiteral("COALESCE(%1, 0)").arg(row.isEmpty() ? name : row + QLatin1Char('.') + name);
}

}  // namespace

Currency MonthMove(const BalanceFigures &month) { return month.sales + month.tax - month.receipts; }

Currency ClosingBalance(const BalanceFigures &month) { return month.broughtForward + MonthMove(month); }

QString MonthMoveSql(const QString &row) {
    return QStringLiteral("(%1 + %2 - %3)").arg(figure(row, "KTotal"), figure(row, "Zeigaku"), figure(row, "NTotal"));
}

QString ClosingBalanceSql(const QString &row) {
    return QStringLiteral("(%1 + %2)").arg(figure(row, "Zenkaigaku"), MonthMoveSql(row));
}

}  // namespace zv::ledgers
