#pragma once
// The monthly update: closes the running interim-invoice period of the
// customers of one closing day (or collection day, with
// InvoiceByCollectionDay) in the session's office. For each customer its
// period lists (TempDud 101 sales slips, 201 receipt slips of the office)
// are emptied and its month-code-101 rows of the office are closed by the
// ledgers' balance rule: each row's closing balance becomes its balance
// brought forward and every amount goes back to 0. The whole update is one transaction: after a failure
// nothing of it has happened.

#include "foundation/Session.h"

#include <functional>
#include <optional>

namespace zv::invoices {

struct UpdateInput {
    int closingDay = 0;
    std::optional<long> firstCode = {};  // none: every customer of the day
    std::optional<long> lastCode = {};
};

namespace MonthlyUpdate {

// The interim invoices' recount of a customer's 101 rows from its listed
// slips; it runs inside the update, before the rows are rolled, so a
// slip saved after the last interim invoice is carried too. The interim
// invoices install it; without it the rows are rolled as they stand.
using Recount = std::function<void(const Session &session, long torCode)>;
bool SetRecount(Recount recount);

// The customers updated, in Code order; throws on failure (nothing changed).
int RunUpdate(const Session &session, const UpdateInput &input);
// The statements of one customer of office `office` (inside the
// update's transaction).
void UpdateCustomer(db::Database &db, int office, long torCode);

}  // namespace MonthlyUpdate

}  // namespace zv::invoices
