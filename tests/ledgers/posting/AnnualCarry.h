#pragma once
// What the annual update carries from a closing year into the next, as
// the closing year's ledgers gave it before the update: every partner key's first month
// opens with its balance carried out of the closing year's last month
// and holds the closing year's month 13 (its slips and receipts are the
// new first month's now); a running invoice period (month code 101) row
// of the closing year opens with the first month's closing balance and
// holds nothing; a
// product size's first month opens with the last month's book stock and
// holds month 13's purchases and sales; an accounting month key's first
// month opens with the closing year's last accounting month's closing
// balance.

#include "ledgers/posting/FigureTable.h"

namespace zv::test {

struct CarryYears {
    FigureTable closing;  // the closing year's month rows before the update (ledgerFigures of ThiD, TtoD, TsiD)
    db::Database &next;
    int firstMonth;  // the fiscal year's first month and last month
    int lastMonth;
};

inline Currency figureOf(const FigureRow &row, const char *column) {
    return Currency::fromVariant(row.value(figureName(QString::fromLatin1(column)), QStringLiteral("0")).remove('"'));
}

// Closing balance of a partner's month row.
inline Currency closingBalance(const FigureRow &row) {
    return figureOf(row, "Zenkaigaku") + figureOf(row, "KTotal") + figureOf(row, "Zeigaku") - figureOf(row, "NTotal");
}

// The rows of `table` under month code `from`, named as month `to`.
inline FigureTable asMonth(const FigureTable &table, int from, int to) {
    FigureTable out;
    const QString fromName = QStringLiteral(" month %1").arg(from), toName = QStringLiteral(" month %1").arg(to);
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (it.key().endsWith(fromName)) out[it.key().chopped(fromName.size()) + toName] = it.value();
    return out;
}

// Only the figures `columns` of each row.
inline FigureTable only(const FigureTable &table, const QStringList &columns) {
    FigureTable out;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        for (const QString &c : columns) out[it.key()][figureName(c)] = it->value(figureName(c), QStringLiteral("0"));
    return withoutZeros(out);
}

inline FigureTable monthRows(db::Database &db, const QString &table, int month) {
    return ledgerFigures(db, {table}, QStringLiteral("Getudo = %1").arg(month));
}
// The same of the closing year's rows.
inline FigureTable monthRows(const FigureTable &closing, const QString &table, int month) {
    const QString kind = table == QLatin1String("ThiD") ? QStringLiteral("product ")
                         : table == QLatin1String("TtoD") ? QStringLiteral("customer ")
                                                          : QStringLiteral("supplier ");
    const QString suffix = QStringLiteral(" month %1").arg(month);
    FigureTable out;
    for (auto it = closing.cbegin(); it != closing.cend(); ++it)
        if (it.key().startsWith(kind) && it.key().endsWith(suffix)) out[it.key()] = it.value();
    return out;
}

// The partner keys' first month as carried, and as the new year holds it.
inline std::pair<FigureTable, FigureTable> carriedPartnerMonths(const CarryYears &y, const QString &table) {
    FigureTable expected = asMonth(monthRows(y.closing, table, 13), 13, y.firstMonth);
    const FigureTable last = asMonth(monthRows(y.closing, table, y.lastMonth), y.lastMonth, y.firstMonth);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        (*it)[figureName("Zenkaigaku")] = closingBalance(last.value(it.key())).toString();
    const QStringList money = {"Zenkaigaku", "Gaku",   "HGaku",    "NGaku",  "KGaku",  "Zeigaku", "KTotal",
                               "Genkin",     "Kogite", "Furikomi", "Tegata", "Sousai", "Chousei", "NTotal"};
    return {only(expected, money), only(monthRows(y.next, table, y.firstMonth), money)};
}

// The running period's rows (those the closing year had) as the first
// month opens them, and as held.
inline std::pair<FigureTable, FigureTable> openedPeriodRows(const CarryYears &y, const QString &table) {
    FigureTable expected;
    const FigureTable first = asMonth(monthRows(y.next, table, y.firstMonth), y.firstMonth, 101);
    const FigureTable period = monthRows(y.closing, table, 101);
    for (auto it = period.cbegin(); it != period.cend(); ++it)
        expected[it.key()][figureName("Zenkaigaku")] = closingBalance(first.value(it.key())).toString();
    FigureTable held = monthRows(y.next, table, 101);
    for (FigureRow &row : held) row.remove(figureName("Point"));
    return {withoutZeros(expected), withoutZeros(held)};
}

// The product sizes' first month's opening stock as carried (the
// closing year's last month's book stock), and as held.
inline std::pair<FigureTable, FigureTable> carriedStock(const CarryYears &y) {
    FigureTable expected;
    const FigureTable last = asMonth(monthRows(y.closing, "ThiD", y.lastMonth), y.lastMonth, y.firstMonth);
    for (auto it = last.cbegin(); it != last.cend(); ++it) expected[it.key()][figureName("ZSuu")] = figureOf(*it, "TSuu").toString();
    return {withoutZeros(expected), only(monthRows(y.next, "ThiD", y.firstMonth), {"ZSuu"})};
}

// The accounting months' first month as carried (its opening balance),
// and as held.
inline std::pair<FigureTable, FigureTable> carriedAccountingMonths(const CarryYears &y) {
    FigureTable expected;
    const FigureTable last = asMonth(monthRows(y.closing, "TtoD", 200 + y.lastMonth), 200 + y.lastMonth, 200 + y.firstMonth);
    for (auto it = last.cbegin(); it != last.cend(); ++it)
        expected[it.key()][figureName("Zenkaigaku")] = closingBalance(*it).toString();
    return {withoutZeros(expected), only(monthRows(y.next, "TtoD", 200 + y.firstMonth), {"Zenkaigaku"})};
}

}  // namespace zv::test
