#pragma once
// The monthly update: closes the running interim-invoice period of the
// customers of one closing day (or collection day, with
// InvoiceByCollectionDay) in the session's office. For each customer its
// period lists (TempDud 101 sales slips, 201 receipt slips of the office)
// are emptied and its month-code-101 rows of the office are closed by the
// ledgers' balance rule: each row's closing balance becomes its balance
// brought forward and every amount goes back to 0. Before a customer's
// rows are rolled they are recounted from its listed slips with the
// interim invoices' recount of the services at work
// (Services::periodRecount), so a slip saved after the last interim
// invoice is carried too; without one the rows are rolled as they stand.
// The whole update is one transaction: after a failure nothing of it has
// happened.

#include "foundation/Session.h"

#include <optional>

namespace zv::invoices {

struct UpdateInput {
    int closingDay = 0;
    std::optional<long> firstCode = {};  // none: every customer of the day
    std::optional<long> lastCode = {};
};

namespace MonthlyUpdate {

// The customers updated, in Code order; throws on failure (nothing changed).
int RunUpdate(const Session &session, const UpdateInput &input);
// The statements of one customer of office `office` (inside the
// update's transaction).
void UpdateCustomer(db::Database &db, int office, long torCode);

}  // namespace MonthlyUpdate

}  // namespace zv::invoices
