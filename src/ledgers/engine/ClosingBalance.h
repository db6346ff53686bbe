#pragma once
// The balance of a partner's month row at the end of its month or period:
// the balance brought forward (Zenkaigaku), plus the sales or purchases
// with their returns, discounts and expenses (KTotal) and their tax
// (Zeigaku), less the receipts or payments of every kind, adjustments
// included (NTotal). The one spelling of the balance rule: the roll of
// the months, the close of the running invoice period, the annual
// carry-over and every list, ledger, invoice and request that shows a
// balance take it from here, in figures or in SQL.

#include "platform/Currency.h"

#include <QString>

namespace zv::ledgers {

struct BalanceFigures {
    Currency broughtForward;  // Zenkaigaku
    Currency sales;           // KTotal
    Currency tax;             // Zeigaku
    Currency receipts;        // NTotal
};

// What the month adds to the balance: sales + tax - receipts.
Currency MonthMove(const BalanceFigures &month);
// The balance carried out of the month: brought forward + its move.
Currency ClosingBalance(const BalanceFigures &month);

// The same over the columns of a month row of TtoD or TsiD, a Null figure
// counting 0; `row` is the row's alias (none: the bare column names).
QString MonthMoveSql(const QString &row = {});
QString ClosingBalanceSql(const QString &row = {});

}  // namespace zv::ledgers
