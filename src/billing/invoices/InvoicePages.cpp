/*
 * Collects a customer's printed pages apart from the run's document, so that they can still be
 * dropped. Sheets held for an invoice go through printHeldSheets, recorded pages through
 * finishCustomer into pages_, and deliver sends pages_ off at the end.
 */
#include "billing/invoices/InvoicePages.h"

#include "foundation/Session.h"
#include "print/PB.h"
#include "print/PrintDelivery.h"
#include "print/PrintError.h"
#include "print/PrintMessages.h"

#include <utility>

namespace zv::invoices {

InvoicePages::InvoicePages(const Session &session) : session_(session) {}

void InvoicePages::keep(print::RecordedDocument pages) { customerPages_.push_back(std::move(pages)); }

void InvoicePages::holdSheet(std::unique_ptr<HeldSheet> sheet) { heldSheets_.push_back(std::move(sheet)); }

void InvoicePages::refuseInvoice(const QString &message) {
    // The first refusal is kept; messages from later forms of the same invoice are ignored.
    if (refusal_.isEmpty()) refusal_ = message;
}

bool InvoicePages::printHeldSheets() {
    // Both members are emptied before anything can return or throw, so the next invoice starts
    // without this one's sheets or refusal.
    const std::vector<std::unique_ptr<HeldSheet>> sheets = std::exchange(heldSheets_, {});
    const QString refusal = std::exchange(refusal_, QString());
    if (!refusal.isEmpty()) {
        print::alert(refusal);
        return false;
    }
    // Two passes on purpose: if the last template fails to open, no earlier sheet has printed yet.
    for (const auto &sheet : sheets) sheet->open();
    for (const auto &sheet : sheets) sheet->print();
    return true;
}

void InvoicePages::finishCustomer(const PrintJobState &job) {
    for (const print::RecordedDocument &doc : customerPages_) {
        // One yes covers the rest of the run, since dropCustomer does not reset the flag.
        if (outsideAgreed_) break;
        const QString question = PB::OutsideQuestion(job, doc);
        if (question.isEmpty()) continue;
        if (!print::confirm(question)) throw print::PrintError(0, QStringLiteral("用紙に収まらないため、印刷を取りやめました。"));
        outsideAgreed_ = true;
    }
    // Copying waits until every document has been asked about, so a refusal leaves none of this
    // customer's pages in pages_.
    for (const print::RecordedDocument &doc : customerPages_)
        for (int p = 0; p < doc.pageCount(); ++p) doc.replayPage(p, pages_);
    customerPages_.clear();
}

void InvoicePages::dropCustomer() {
    customerPages_.clear();
    heldSheets_.clear();
    refusal_.clear();
}

bool InvoicePages::deliver() {
    const print::RecordedDocument &doc = pages_.document();
    if (doc.pageCount() == 0) return false;
    if (session_.gPrintPreview) return true;
    print::sendToPrinter(doc);
    return false;
}

}  // namespace zv::invoices
