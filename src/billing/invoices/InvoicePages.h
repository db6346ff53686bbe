#pragma once
// What an invoice run prints and sends: the pages of the customer
// publishing now, kept until every invoice of the customer has printed,
// and those of the customers before, which go out together at the end to
// the printer or one PDF file (or wait for the screen's preview). An
// invoice prints whole or not at all: the sheets its spreadsheet forms
// fill are held until every form has filled its own, and a form that
// refuses the invoice prints none of them. Pages the paper in use cannot
// hold are asked about once a run.

#include "platform/print/RecordedDocument.h"
#include "platform/print/RecordingSurface.h"

#include <QString>
#include <memory>
#include <vector>

namespace zv {
struct PrintJobState;
struct Session;
}  // namespace zv

namespace zv::invoices {

// A sheet a spreadsheet form has filled for the invoice publishing now,
// held by the run until every form of the invoice has filled its own.
class HeldSheet {
public:
    virtual ~HeldSheet() = default;
    // Opens the sheet's template; throws when it cannot (the user told).
    virtual void open() = 0;
    // Writes and prints the pages on the template opened.
    virtual void print() = 0;
};

class InvoicePages {
public:
    explicit InvoicePages(const Session &session);

    // The pages of a print job a markup form ran for the customer.
    void keep(print::RecordedDocument pages);
    // For the spreadsheet forms: a sheet filled for the invoice, printed
    // by printHeldSheets; or the invoice refused, the message naming it
    // and the value that does not fit.
    void holdSheet(std::unique_ptr<HeldSheet> sheet);
    void refuseInvoice(const QString &message);
    // The invoice's last step: the sheets held print together, every
    // template opened before any page is taken; when a form refused the
    // invoice, none of them prints and the user is told once. False when
    // refused.
    bool printHeldSheets();

    // The customer's pages join those that go out at the end, each asked
    // about first where the paper of `job` (the customer's last) cannot
    // hold it; a refusal throws (PrintError) and stops the run there.
    void finishCustomer(const PrintJobState &job);
    // The customer's pages and held sheets dropped.
    void dropCustomer();
    // Sends the pages kept to the printer; true when they wait for the
    // screen's preview instead.
    bool deliver();
    // The pages kept so far (those that go out at the end).
    const print::RecordedDocument &document() const { return pages_.document(); }

private:
    const Session &session_;
    std::vector<print::RecordedDocument> customerPages_;
    std::vector<std::unique_ptr<HeldSheet>> heldSheets_;  // of the invoice publishing now
    QString refusal_;                                       // why it does not print; "" while it may
    print::RecordingSurface pages_;
    bool outsideAgreed_ = false;
};

}  // namespace zv::invoices
