#pragma once
// The invoice numbers a run takes from the office's counter: all invoices
// of a customer bear one number, taken in one short transaction when its
// first numbered invoice prints; under layout 16 each invoice takes one of
// its own. The numbers of a customer the run stops at are given back
// (unless a later number was taken meanwhile).

#include <QList>

namespace zv {
struct Session;
}

namespace zv::invoices {

class InvoiceNumbers {
public:
    explicit InvoiceNumbers(const Session &session);

    // A customer begins: none taken yet.
    void newCustomer();
    // An invoice that takes a number of its own begins.
    void newInvoice() { number_ = 0; }
    // The invoice's number, taken at the first call for the customer (for
    // the invoice).
    long take();
    // Every number the customer's invoices took, in order.
    const QList<long> &taken() const { return customerNumbers_; }
    // The customer's numbers given back, last first.
    void giveBack();

private:
    const Session &session_;
    long number_ = 0;               // the number of the invoice printing now
    QList<long> customerNumbers_;
};

}  // namespace zv::invoices
