/*
 * Fills a sheet at once but leaves its printing to the run: the finished pages move into a held
 * object that later opens its book and prints into it. open() has to come before print(), which
 * dereferences the book.
 */
#include "billing/templates/HeldInvoiceSheet.h"

#include "billing/invoices/InvoiceRun.h"
#include "billing/templates/SheetPages.h"
#include "print/Excel.h"
#include "print/PrintJob.h"

#include <memory>
#include <utility>

namespace zv::templates {

namespace {

class FilledInvoiceSheet : public invoices::HeldSheet {
public:
    FilledInvoiceSheet(invoices::InvoiceRun &run, SheetPages pages, QString templateName,
                       std::function<void(SheetPages &)> opened)
        : run_(run), pages_(std::move(pages)), templateName_(std::move(templateName)), opened_(std::move(opened)) {}

    void open() override { book_ = SheetPages::open(PrintOptions::of(run_.session()), run_.Sheets(), templateName_); }
    void print() override { pages_.print(*book_, opened_); }

private:
    // Held by reference, so the run must outlive the sheet.
    invoices::InvoiceRun &run_;
    SheetPages pages_;
    QString templateName_;
    std::function<void(SheetPages &)> opened_;
    std::unique_ptr<Excel::TemplateBook> book_;
};

}  // namespace

bool HoldInvoiceSheet(invoices::InvoiceRun &run, const QString &templateName, const QString &who,
                      const std::function<void(SheetPages &)> &fill, std::function<void(SheetPages &)> opened) {
    SheetPages pages;
    try {
        fill(pages);
    } catch (const TooWide &e) {
        // The half-filled pages are dropped with this return; nothing is held.
        run.pages().refuseInvoice(TooWideMessage(who, e.amount()));
        return false;
    }
    if (pages.pageCount() == 0) return false;
    // `pages` is moved from here, so its page count is tested before.
    run.pages().holdSheet(std::make_unique<FilledInvoiceSheet>(run, std::move(pages), templateName, std::move(opened)));
    return true;
}

}  // namespace zv::templates
