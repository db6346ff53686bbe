#pragma once
// The drawing of an invoice run's markup layouts: the run's print jobs,
// one for every invoice (or page of one), each under the session's print
// options and full size whatever the session's reduced print, whose
// pages join the customer's (InvoicePages.h). As their owner it answers
// the print engine for the invoice a job was begun with: the text of
// every computed column "@n" of a detail row, by layout (alpha), the page
// foot (NoTotalAction) and the ruled background of layouts 5, 6 and 8
// (BKGRD). A date or slip number already shown by the job is not shown
// again (the first receipt row shows its date anew), nor layout 9's
// delivery place; receipt rows are marked "*" and taken out of the page
// and running totals.

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceFrame.h"
#include "billing/invoices/InvoiceLookups.h"
#include "print/PrintJob.h"

#include <QDate>
#include <QVariant>
#include <vector>

namespace zv {
struct Session;
}

namespace zv::db {
class Recordset;
}

namespace zv::invoices {

class InvoicePages;

class InvoiceDrawing : public PrintOwner {
public:
    InvoiceDrawing(const Session &session, const PublishChoice &choice, InvoiceLookups &lookups, InvoicePages &pages);

    // A new print job for the invoice (or its next page) of a markup form,
    // owned by the drawing, under the session's print options and full
    // size. Its detail rows are answered for `invoice` (its head is
    // enough: the summary mark, the tax notice, the account), a date or
    // slip number shown once per job.
    PrintJobState &newJob(const Invoice &invoice);
    // The job built last (the one printing now).
    PrintJobState &job() { return job_; }
    const PrintJobState &job() const { return job_; }
    // Adds the detail columns to the job printing now (AddDetailColumns);
    // the drawing cuts its text columns to their room while it prints.
    void addColumns(const std::vector<DetailColumn> &columns, const std::vector<print::RuleDown> &dividers = {});
    // Runs the job and keeps its pages with the customer's.
    void printJob();
    // A customer's last job is done with once its pages are kept or
    // dropped.
    void endJob() { job_ = PrintJobState(); }

    // PrintOwner
    QVariant alpha(int index) override;
    void NoTotalAction() override;
    void BKGRD() override;  // InvoiceRules.cpp

private:
    QVariant generalAlpha(int index);
    QVariant dateRule(bool summaryStep, int style);
    QVariant slipNumberRule(const QString &field);
    QVariant receiptMark();
    QVariant statementAlpha(int index);
    QVariant variantAlpha(int index);  // InvoiceVariant.cpp
    bool isReceipt() const;
    // The detail row printing now, and its fields.
    const db::Recordset &row() const;
    QString field(const QString &name) const;
    Currency amount(const QString &name) const;

    const Session &session_;
    const PublishChoice choice_;
    InvoiceLookups &lookups_;
    InvoicePages &pages_;
    PrintJobState job_;
    Invoice printing_;      // the invoice of the job printing now, its head
    FittedColumns fitted_;  // the text columns of its detail rows cut to their room
    // What the job printing now has shown.
    struct Shown {
        QDate date{1990, 1, 1};
        bool receipt = false;
        long dno = 0;
        long place = 0;
    };
    Shown shown_;
};

}  // namespace zv::invoices
