#include "billing/invoices/InvoiceNumbers.h"

#include "foundation/Session.h"
#include "foundation/SlipCounters.h"
#include "platform/db/Database.h"

#include <exception>

namespace zv::invoices {

InvoiceNumbers::InvoiceNumbers(const Session &session) : session_(session) {}

void InvoiceNumbers::newCustomer() {
    number_ = 0;
    customerNumbers_.clear();
}

long InvoiceNumbers::take() {
    if (number_ == 0) {
        number_ = Utility::TakeSlipNo(session_, QStringLiteral("Seikyu"), session_.gEigCode);
        customerNumbers_.append(number_);
    }
    return number_;
}

void InvoiceNumbers::giveBack() {
    // The counter goes back to a number when it stands just past it, that
    // is when nobody took a number after it.
    try {
        for (auto n = customerNumbers_.crbegin(); n != customerNumbers_.crend(); ++n)
            session_.db().execute(QStringLiteral("UPDATE Eig SET SeikyuNo = ? WHERE Code = ? AND SeikyuNo = ?"),
                                  {qlonglong(*n), session_.gEigCode, qlonglong(*n + 1)});
    } catch (const std::exception &) {
        // The numbers stay used; numbers may have gaps, never doubles.
    }
    newCustomer();
}

}  // namespace zv::invoices
