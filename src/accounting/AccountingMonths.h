#pragma once
// The accounting-month rows of the customer totals (TtoD, Getudo 201 to
// 212: 200 + the calendar month), beside the closing-day months of the
// ledger. A month of the current office is rebuilt from the sales lines,
// the cash-settled sales slips and the receipts of its period, every
// amount posted to its delivery place's row and, unless the place is
// billed separately, to the customer's total row (NouCode 0); then every
// key of the office with a row in that month is re-chained from the first
// fiscal month by the balance rule. All of it in one transaction.

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace zv {
struct Session;
namespace db {
class Database;
}
}  // namespace zv

namespace zv::accounting {

struct MonthPeriod {
    QDate first;
    QDate last;
};

// The dates accounting month `month` (1 to 12) of the fiscal year covers:
// the calendar month when the fiscal year begins on a 1st, else the
// company's closing period of that month (the session's fiscal year).
MonthPeriod AccountingMonthPeriod(const Session &session, int month);
// Whether the accounting months are the company's closing periods (the
// fiscal year begins on another day than a 1st), not calendar months.
bool ClosingDayMonths(const Session &session);

// Progress of a rebuild: the text of the notice ("1: 12 / 340").
using RebuildProgress = std::function<void(const QString &)>;

struct RebuildOutcome {
    bool done = false;
    QString message;  // why nothing was changed, or what the operator should know
};

// Rebuilds month `month` (1 to 12) of the session's office. The first
// fiscal month of closing-day months also takes the previous year's
// slips dated in its period (those the previous year counts to its month
// 13 excepted), from that year's slip file linked for this connection
// alone; without that file it is rebuilt without them, and the message
// says so.
RebuildOutcome RebuildAccountingMonth(const Session &session, int month, const RebuildProgress &progress = {});

// The opening balance stored for a key and month of the office; nothing
// when the row does not exist.
std::optional<Currency> StoredOpeningBalance(db::Database &db, long torCode, long nouCode, int month, int office);
// The box of the opening balance screen a refusal names.
enum class OpeningBalanceBox { None, Customer, Month, Amount };
// Stores `typed` as the opening balance of a key's month in the session's
// office and re-chains the key, in one transaction. "" when stored, else
// why not (no customer; a month other than the fiscal start month, as
// every later month opens with the balance carried into it; no amount),
// with the box to correct in `box`.
QString SaveOpeningBalance(const Session &session, long torCode, long nouCode, int month, const QString &typed,
                           OpeningBalanceBox *box = nullptr);

// Re-chains one key of the office: each fiscal month after the first
// opens with the closing balance of the month before (missing months are
// added); the first month's opening balance stays. The fiscal months are
// the session's; a key new to the ledger is opened first (its head and month
// rows 1 to 13).
void RechainAccountingMonths(const Session &session, long torCode, long nouCode, int office);

}  // namespace zv::accounting
