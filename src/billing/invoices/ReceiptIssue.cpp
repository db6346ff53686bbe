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

void fillReceipt(db::Database &db, long torCode, const InvoiceAmounts &a) {
    const QString name = Utility::NameByCode(db, QStringLiteral("Tor"), torCode).toString();
    const QString shown = name == QLatin1String("NoMatch") ? QString("") : name.trimmed();
    Excel::SetTemplateRange(QStringLiteral("C6"), shown);
    Excel::SetTemplateRange(QStringLiteral("C35"), shown);
    const std::pair<const char *, Currency> cells[] = {
        {"B23", a.PrevBilled}, {"I23", a.Received}, {"P23", a.CarriedOver},   {"W23", a.Purchases},
        {"AD23", a.ReturnsDiscounts}, {"AK23", a.Tax}, {"AR23", a.Billed},
    };
    for (const auto &[cell, amount] : cells)
        Excel::SetTemplateRange(QString::fromLatin1(cell), Utility::FormatMask(amount, QStringLiteral("###,###,##0")));
}

}  // namespace

bool PrintReceipt(const Session &session, long torCode, int month) {
    const InvoiceAmounts a = CustomerAmounts(session.db(), session.gEigCode, torCode, month);
    if (a.Billed.isZero()) return false;
    if (!Excel::OpenTemplateBook(TemplateName, PrintOptions::of(session)))
        throw print::PrintError(0, QStringLiteral("「%1」を開けませんでした。").arg(TemplateName));
    try {
        fillReceipt(session.db(), torCode, a);
    } catch (...) {
        Excel::CloseTemplateBook();  // nothing half filled stays open
        throw;
    }
    Excel::PrintTemplateBook();
    Excel::CloseTemplateBook();
    return true;
}

int SelectReceiptCustomers(const Session &session, const ReceiptInput &input, const std::function<void(int, int)> &progress) {
    Excel::TemplateRun run;
    const QList<long> customers = InvoiceCustomers(session.db(), input.closingDay, input.firstCode, input.lastCode);
    int printed = 0;
    for (qsizetype i = 0; i < customers.size(); ++i) {
        if (progress) progress(int(i), int(customers.size()));
        if (PrintReceipt(session, customers[i], input.month)) ++printed;
    }
    if (progress) progress(int(customers.size()), int(customers.size()));
    return printed;
}

}  // namespace zv::invoices
