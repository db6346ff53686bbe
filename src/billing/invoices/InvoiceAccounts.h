#pragma once
// The accounts an invoice run bills, read once per run: the month row of
// every account of the month in the office, the delivery places of every
// customer, and the amounts an invoice shows (InvoiceAmounts.h).

#include "billing/invoices/InvoiceAmounts.h"

#include <QHash>
#include <QList>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv::invoices {

class InvoiceAccounts {
public:
    InvoiceAccounts(db::Database &db, int office, int month);

    // A customer's delivery place and how it is billed (Nou.SeiFlag: 2 on
    // its own, any other through the customer).
    struct Place {
        long code;
        int seiFlag;
    };
    QList<Place> placesOf(long torCode);
    // The customer's delivery place billed through it with the lowest
    // code (a place billed on its own is an account of its own); 0 without
    // such a place.
    long firstPlace(long torCode);
    // The month row of an account.
    std::optional<MonthRow> monthRowOf(long torCode, long nouCode);
    // The amounts of an account's invoice; of the customer's summary with
    // `summary`, from the customer's own month row.
    std::optional<InvoiceAmounts> amountsOf(long torCode, long nouCode, bool summary);

private:
    db::Database &db_;
    const int office_;
    const int month_;
    std::optional<MonthRows> monthRows_;
    std::optional<QHash<long, QList<Place>>> places_;
};

}  // namespace zv::invoices
