/*
 * Works through the customers of one day in a single transaction, and for each recounts the
 * running period, empties its slip lists and closes its balances, in that order. RunUpdate owns
 * the transaction, and UpdateCustomer only issues statements within it.
 */
#include "billing/invoices/MonthlyUpdate.h"

#include "billing/invoices/InvoiceRun.h"
#include "foundation/WorkAtHand.h"
#include "ledgers/engine/CarriedBalances.h"

namespace zv::invoices::MonthlyUpdate {

void UpdateCustomer(db::Database &db, int office, long torCode) {
    // The list rows are matched to the customer through the slip numbers in Dur; the office limits
    // both the list and the slips.
    db.execute(QStringLiteral("DELETE FROM TempDud WHERE Class = 101 AND EigCode = ? AND Dno IN "
                              "(SELECT Dno FROM Dur WHERE TorCode = ? AND EigCode = ?)"),
               {office, qlonglong(torCode), office});
    db.execute(QStringLiteral("DELETE FROM TempDud WHERE Class = 201 AND EigCode = ? AND Dno IN "
                              "(SELECT Dno FROM Dny WHERE TorCode = ? AND EigCode = ?)"),
               {office, qlonglong(torCode), office});
    ledgers::CloseRunningPeriod(db, torCode, office);
}

int RunUpdate(const Session &session, const UpdateInput &input) {
    const QList<long> customers =
        CustomersOfDay(session.db(), session.gInvoiceByCollectionDay ? QStringLiteral("KHi") : QStringLiteral("Sime"), input.closingDay,
                       input.firstCode, input.lastCode);
    const auto recount = Utility::ServicesAtWork().periodRecount;
    // Leaving the loop by an exception skips the commit, which undoes the customers already done
    // as well.
    db::Transaction t(session.db());
    for (long code : customers) {
        // Recounted while the period's lists still name its slips.
        if (recount) recount(session, {code});
        UpdateCustomer(session.db(), session.gEigCode, code);
    }
    t.commit();
    return int(customers.size());
}

}  // namespace zv::invoices::MonthlyUpdate
