/*
 * Keeps the routine and template of each invoice form and decides which forms a run's choices
 * print. Install fills two tables indexed by InvoiceForm, and Routine looks there after asking the
 * services at work. RefusalOf is the check before a run: it asks FormsOf for the forms and refuses
 * when there are none or when one has no routine.
 */
#include "billing/invoices/InvoiceForms.h"

#include "foundation/Services.h"
#include "foundation/WorkAtHand.h"
#include "print/PrintCatalogue.h"

#include <array>
#include <optional>

namespace zv::invoices {

namespace {

// Counts on VariantDetail being the last enumerator; a form added after it would fall outside the
// tables.
constexpr size_t FormCount = size_t(InvoiceForm::VariantDetail) + 1;

std::array<FormRoutine, FormCount> &routines() {
    // A local static is made on first use, so Install can run from another file's static
    // initializer, whatever order the files are initialized in.
    static std::array<FormRoutine, FormCount> r;
    return r;
}

std::array<QString, FormCount> &sheets() {
    static std::array<QString, FormCount> s;
    return s;
}

}  // namespace

namespace InvoiceForms {

bool Install(InvoiceForm form, FormRoutine routine, const QString &sheet, const char *file, int line) {
    if (routine) print::PrintCatalogue::list({Name(form)}, file, line);
    routines()[size_t(form)] = std::move(routine);
    sheets()[size_t(form)] = sheet;
    return true;
}

QString SheetOf(InvoiceForm form) { return sheets()[size_t(form)]; }

bool Installed(InvoiceForm form) { return bool(Routine(form)); }

FormRoutine Routine(InvoiceForm form) {
    // An answer from the services wins even when it holds an empty routine, which makes an
    // installed form count as not installed.
    if (const auto forms = Utility::ServicesAtWork().invoiceForms)
        if (std::optional<FormRoutine> inPlace = forms(form)) return *inPlace;
    return routines()[size_t(form)];
}

QString Name(InvoiceForm form) {
    switch (form) {
    case InvoiceForm::Layout5Dot: return QStringLiteral("請求書（様式5・ドットプリンター）");
    case InvoiceForm::Layout5Sheet: return QStringLiteral("請求書（様式5）");
    case InvoiceForm::Layout5Detail: return QStringLiteral("請求明細書（様式5）");
    case InvoiceForm::Layout16Cover: return QStringLiteral("請求書鏡（様式16）");
    case InvoiceForm::Layout16Detail: return QStringLiteral("請求書（様式16）");
    case InvoiceForm::Common: return QStringLiteral("共通請求書");
    case InvoiceForm::VariantSummary: return QStringLiteral("請求書（合計）");
    case InvoiceForm::VariantDetail: return QStringLiteral("請求明細書");
    default: break;
    }
    // Indexed by the enumerator's place, so Layout4, third in the enum, reads 4. The 5s fill the
    // places of forms named above, and a form placed after Layout12 must have its own case.
    static const int numbers[] = {0, 1, 4, 5, 5, 5, 6, 7, 8, 9, 10, 11, 12};
    return QStringLiteral("請求書（様式%1）").arg(numbers[size_t(form)]);
}

}  // namespace InvoiceForms

bool IsInvoiceLayout(int layout) {
    return layout >= 0 && layout <= 16 && layout != 2 && layout != 3 && (layout < 13 || layout > 15);
}

std::vector<InvoiceForm> FormsOf(const PublishChoice &c) {
    if (c.variant) return {InvoiceForm::VariantSummary, InvoiceForm::VariantDetail};
    switch (c.layout) {
    case 0: return {c.commonSheet && !c.dotPrinterBox ? InvoiceForm::Common : InvoiceForm::Layout0};
    case 1: return {InvoiceForm::Layout1};
    case 4: return {InvoiceForm::Layout4};
    case 5:
        if (c.dotPrinterBox) return {InvoiceForm::Layout5Dot};
        if (c.detailBox) return {InvoiceForm::Layout5Sheet, InvoiceForm::Layout5Detail};
        return {InvoiceForm::Layout5Sheet};
    case 6: return {InvoiceForm::Layout6};
    case 7: return {InvoiceForm::Layout7};
    case 8: return {InvoiceForm::Layout8};
    case 9: return {InvoiceForm::Layout9};
    case 10: return {InvoiceForm::Layout10};
    case 11: return {InvoiceForm::Layout11};
    case 12: return {InvoiceForm::Layout12};
    // With both boxes off the list is empty, which RefusalOf turns into a refusal.
    case 16: {
        std::vector<InvoiceForm> forms;
        if (c.coverBox) forms.push_back(InvoiceForm::Layout16Cover);
        if (c.statementBox) forms.push_back(InvoiceForm::Layout16Detail);
        return forms;
    }
    default: return {};
    }
}

bool NumberPerInvoice(const PublishChoice &c) { return !c.variant && c.layout == 16; }

QString RefusalOf(const PublishChoice &choice) {
    const std::vector<InvoiceForm> forms = FormsOf(choice);
    // The variant has its forms whatever the layout, so the layout number is not checked for it.
    if ((!choice.variant && !IsInvoiceLayout(choice.layout)) || forms.empty())
        return QStringLiteral("請求書の様式 %1 では何も印刷されません。様式を選び直して下さい。").arg(choice.layout);
    for (InvoiceForm form : forms)
        if (!InvoiceForms::Installed(form))
            return QStringLiteral("「%1」の印刷はまだ使用できません。").arg(InvoiceForms::Name(form));
    return QString();
}

}  // namespace zv::invoices
