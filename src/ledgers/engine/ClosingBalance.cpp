#include "ledgers/engine/ClosingBalance.h"

#include <QStringList>

namespace zv::ledgers {

namespace {

// The balance rule, written once: each figure of a month row with its
// column and whether it counts less; the closing balance is the balance
// brought forward and the month's move. The figures and the SQL are both
// made from these terms, in this order.
struct Term {
    const char *column;
    Currency BalanceFigures::*figure;
    bool less;
};

constexpr Term BroughtForward{"Zenkaigaku", &BalanceFigures::broughtForward, false};
constexpr Term MoveTerms[] = {
    {"KTotal", &BalanceFigures::sales, false},
    {"Zeigaku", &BalanceFigures::tax, false},
    {"NTotal", &BalanceFigures::receipts, true},
};

// A term's figure as SQL over a month row aliased `row`, a Null counting 0.
QString termSql(const QString &row, const Term &t) {
    const QString name = QString::fromLatin1(t.column);
    return QStringLiteral("COALESCE(%1, 0)").arg(row.isEmpty() ? name : row + QLatin1Char('.') + name);
}

}  // namespace

Currency MonthMove(const BalanceFigures &month) {
    Currency move;
    for (const Term &t : MoveTerms) move = t.less ? move - month.*t.figure : move + month.*t.figure;
    return move;
}

Currency ClosingBalance(const BalanceFigures &month) { return month.*BroughtForward.figure + MonthMove(month); }

QString MonthMoveSql(const QString &row) {
    QString move;
    for (const Term &t : MoveTerms)
        move += (move.isEmpty() ? (t.less ? QStringLiteral("-") : QString()) : (t.less ? QStringLiteral(" - ") : QStringLiteral(" + "))) +
                termSql(row, t);
    return QLatin1Char('(') + move + QLatin1Char(')');
}

QString ClosingBalanceSql(const QString &row) {
    return QStringLiteral("(%1 + %2)").arg(termSql(row, BroughtForward), MonthMoveSql(row));
}

}  // namespace zv::ledgers
