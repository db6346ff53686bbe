/*
 * Begins, fills and runs the print jobs of an invoice run, one at a time in job_. newJob must come
 * first, addColumns may follow, and printJob runs the job and hands its document to the customer's
 * pages.
 */
#include "billing/invoices/InvoiceDrawing.h"

#include "billing/invoices/InvoicePages.h"
#include "foundation/Session.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"

namespace zv::invoices {

InvoiceDrawing::InvoiceDrawing(const Session &session, const PublishChoice &choice, InvoiceLookups &lookups,
                               InvoicePages &pages)
    : session_(session), choice_(choice), lookups_(lookups), pages_(pages) {}

PrintJobState &InvoiceDrawing::newJob(const Invoice &invoice) {
    // What was kept from the job before is replaced here; a remembered date or slip number could
    // otherwise blank the first row of this one.
    job_ = PrintJobState(PrintOptions::of(session_));
    printing_ = invoice;
    fitted_.clear();
    shown_ = Shown();
    job_.FullSize = true;
    PB::BeginJob(job_);
    job_.Owner = this;
    return job_;
}

void InvoiceDrawing::addColumns(const std::vector<DetailColumn> &columns, const std::vector<print::RuleDown> &dividers) {
    fitted_ = AddDetailColumns(job_, session_, columns, dividers);
}

void InvoiceDrawing::printJob() {
    PB::RunJob(job_);
    pages_.keep(PB::LastDocument(job_));
}

const db::Recordset &InvoiceDrawing::row() const { return *job_.Data; }
QString InvoiceDrawing::field(const QString &name) const { return row().text(name); }
Currency InvoiceDrawing::amount(const QString &name) const { return row().currency(name); }

}  // namespace zv::invoices
