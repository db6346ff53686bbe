/*
 * Answers questions about a run's accounts from two tables held in memory, each loaded on first
 * use and kept for the object's life. Later changes in the database therefore don't show; a new
 * run needs a new object.
 */
#include "billing/invoices/InvoiceAccounts.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::invoices {

InvoiceAccounts::InvoiceAccounts(db::Database &db, int office, int month) : db_(db), office_(office), month_(month) {}

QList<InvoiceAccounts::Place> InvoiceAccounts::placesOf(long torCode) {
    if (!places_) {
        places_.emplace();
        // One query loads all customers' places, so later calls cost no further query. The order
        // by code is what firstPlace relies on.
        db_.forEachRow(QStringLiteral("SELECT TorCode, Code, SeiFlag FROM Nou ORDER BY TorCode, Code"), {},
                       [this](const db::Recordset &rs) {
                           (*places_)[long(rs.integer(QStringLiteral("TorCode")))].append(
                               {long(rs.integer(QStringLiteral("Code"))), int(rs.integer(QStringLiteral("SeiFlag")))});
                       });
    }
    // A customer without places gets an empty list.
    return places_->value(torCode);
}

long InvoiceAccounts::firstPlace(long torCode) {
    for (const Place &place : placesOf(torCode))
        if (place.seiFlag != 2) return place.code;
    return 0;
}

std::optional<MonthRow> InvoiceAccounts::monthRowOf(long torCode, long nouCode) {
    if (!monthRows_) monthRows_.emplace(db_, office_, month_);
    return monthRows_->find(torCode, nouCode);
}

std::optional<InvoiceAmounts> InvoiceAccounts::amountsOf(long torCode, long nouCode, bool summary) {
    // A summary reads the customer's own row, kept under place 0, while nouCode itself still goes
    // to AmountsOf.
    return AmountsOf(monthRowOf(torCode, summary ? 0 : nouCode), nouCode, summary);
}

}  // namespace zv::invoices
