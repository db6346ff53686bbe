#pragma once
// Receipts of one closing day: for every customer of the day (in the code
// range) whose month bills something, one page of the spreadsheet form
// "共通領収証" with the customer's name and the eight invoice amounts of
// its own account. All pages go out together when the issue ends.

#include "foundation/Session.h"

#include <functional>
#include <optional>

namespace zv::invoices {

struct ReceiptInput {
    int month = 0;
    int closingDay = 0;
    std::optional<long> firstCode = {};
    std::optional<long> lastCode = {};
};

// Fills and takes the receipt page of one customer; false when its
// Billed is 0 (nothing printed). Throws when the template cannot be
// opened (the user has been told which file).
bool PrintReceipt(const Session &session, long torCode, int month);

// The issue, in the session's office; returns the number of receipts printed. Errors pass to the
// caller; the receipts taken before them still go out.
int SelectReceiptCustomers(const Session &session, const ReceiptInput &input,
                           const std::function<void(int done, int total)> &progress = {});

}  // namespace zv::invoices
