#pragma once
// An invoice of a run gathered as a value (Invoice.h): its head from the
// run's input, the customer's tax notice, the account's addressee and the
// amounts given; with its lines as they stand in Mei, with the names the
// run looks up, or with the account's slip lines from the slip tables.

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceAmounts.h"

#include <optional>

namespace zv {
struct Session;
}

namespace zv::invoices {

class InvoiceAccounts;
class InvoiceLookups;
struct RunInput;

class InvoiceGathering {
public:
    InvoiceGathering(const Session &session, const RunInput &input, InvoiceAccounts &accounts, InvoiceLookups &lookups);

    // The invoice of an account, the customer's summary with `summary`,
    // showing `amounts`: its head alone (for the drawn forms, whose detail
    // rows the print engine reads from Mei), with its lines as they stand
    // in Mei, or with the account's slip lines instead (for the forms that
    // list the slips).
    Invoice head(long torCode, long nouCode, bool summary, const std::optional<InvoiceAmounts> &amounts);
    Invoice withLines(long torCode, long nouCode, bool summary, const std::optional<InvoiceAmounts> &amounts);
    Invoice withSlips(long torCode, long nouCode, bool summary, const std::optional<InvoiceAmounts> &amounts);

private:
    const Session &session_;
    const RunInput &input_;
    InvoiceAccounts &accounts_;
    InvoiceLookups &lookups_;
};

}  // namespace zv::invoices
