/*
 * Prints receipts by filling cells of a spreadsheet template, one page per customer.
 * SelectReceiptCustomers lists the customers and passes one shared run to PrintReceipt, which
 * works out the amounts, opens the template, fills it and takes the page.
 */
#include "billing/invoices/ReceiptIssue.h"

#include "billing/invoices/InvoiceAmounts.h"
#include "billing/invoices/InvoiceRun.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "print/Excel.h"
#include "print/PrintError.h"

namespace zv::invoices {

namespace {

const QString TemplateName = QStringLiteral("共通領収証");

void fillReceipt(Excel::TemplateBook &book, db::Database &db, long torCode, const InvoiceAmounts &a) {
    const QString name = Utility::NameByCode(db, QStringLiteral("Tor"), torCode).toString();
    // "NoMatch" is the lookup's answer for an unknown code and must not reach the form.
    const QString shown = name == QLatin1String("NoMatch") ? QString("") : name.trimmed();
    book.setRange(QStringLiteral("C6"), shown);
    book.setRange(QStringLiteral("C35"), shown);
    const std::pair<const char *, Currency> cells[] = {
        {"B23", a.PrevBilled}, {"I23", a.Received}, {"P23", a.CarriedOver},   {"W23", a.Purchases},
        {"AD23", a.ReturnsDiscounts}, {"AK23", a.Tax}, {"AR23", a.Billed},
    };
    for (const auto &[cell, amount] : cells)
        book.setRange(QString::fromLatin1(cell), Utility::FormatMask(amount, QStringLiteral("###,###,##0")));
}

}  // namespace

bool PrintReceipt(const Session &session, long torCode, int month, Excel::TemplateRun &run) {
    const InvoiceAmounts a = CustomerAmounts(session.db(), session.gEigCode, torCode, month);
    // Tested before the template is opened, so such a customer takes no page. Only exactly 0 is
    // passed over: a negative amount still gets a receipt.
    if (a.Billed.isZero()) return false;
    const std::unique_ptr<Excel::TemplateBook> book = Excel::TemplateBook::open(TemplateName, PrintOptions::of(session), &run);
    if (!book) throw print::PrintError(0, QStringLiteral("「%1」を開けませんでした。").arg(TemplateName));
    fillReceipt(*book, session.db(), torCode, a);  // a receipt half filled takes no page
    book->printPage();
    book->close();
    return true;
}

int SelectReceiptCustomers(const Session &session, const ReceiptInput &input, const std::function<void(int, int)> &progress) {
    // Declared outside the loop so that the receipts share one run, which ends with this function
    // even when an exception leaves it.
    Excel::TemplateRun run;
    const QList<long> customers = InvoiceCustomers(session.db(), input.closingDay, input.firstCode, input.lastCode);
    int printed = 0;
    for (qsizetype i = 0; i < customers.size(); ++i) {
        // Reported before the customer's work, so the count starts at 0 and the call after the
        // loop brings it to N of N. Customers without a receipt count here but not in printed.
        if (progress) progress(int(i), int(customers.size()));
        if (PrintReceipt(session, customers[i], input.month, run)) ++printed;
    }
    if (progress) progress(int(customers.size()), int(customers.size()));
    return printed;
}

}  // namespace zv::invoices
