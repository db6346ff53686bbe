#pragma once
// Balances carried from one month row of a partner key to another outside
// the roll of the fiscal year's months (BalanceRoll.h), by the same
// closing balance (ClosingBalance.h): the running invoice period (month
// code 101) that the monthly update closes and the interim invoices open,
// and the annual carry-over. Each is one statement over every key it
// reaches; the caller runs it inside its transaction.

#include <optional>

namespace zv {
class Currency;
}

namespace zv::db {
class Database;
}

namespace zv::ledgers {

struct LedgerSide;
struct PartnerKey;

// Month codes from `first` to `last`, but `except` where given.
struct MonthCodeRange {
    int first = 0;
    int last = 0;
    std::optional<int> except;
};

// The rows of `side`'s month table of the month codes `rows` open with the
// closing balance of the same key's row of month `from`; with
// `clearAmounts` they hold no amounts either. A key without a row of
// `from` keeps its rows.
void OpenWithClosingBalance(db::Database &db, const LedgerSide &side, int from, const MonthCodeRange &rows,
                            bool clearAmounts);

// The heads of `side` take the closing balance of their key's row of month
// `from`.
void HeadsTakeClosingBalance(db::Database &db, const LedgerSide &side, int from);

// The balance brought forward an operator types into month row `month`
// of `key` (the carry-over into the fiscal year, an accounting month's
// opening balance): written into the row, which is added without amounts
// where the key lacks it. The caller rolls the key's later months.
void TypeBroughtForward(db::Database &db, const LedgerSide &side, const PartnerKey &key, int month, const Currency &amount);

// Closes the running invoice period of customer `torCode` in `office`:
// each of its rows of month code 101 (every delivery place's) takes its
// own closing balance as its balance brought forward, and its amounts go
// back to 0.
void CloseRunningPeriod(db::Database &db, long torCode, int office);

}  // namespace zv::ledgers
