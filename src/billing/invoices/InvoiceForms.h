#pragma once
// The print forms of an invoice, one per layout (and the spreadsheet
// sheets of layouts 0, 5 and 16). Each form installs its routine from its
// own file when the program starts:
//
//   static const bool invoiceFormsInstalled = InvoiceForms::Install(InvoiceForm::Layout0, &printLayout0);
//
// A spreadsheet form names its template too, whose page set-up is the
// paper the form comes out on. An installed form is a print of its own:
// it is listed in the print catalogue (print/PrintCatalogue.h) under its
// name.
//
// A routine prints one invoice whose lines stand in Mei and returns true
// when it printed one: it gathers the invoice first (InvoiceRun::Gather;
// GatherHead where the print engine reads the lines from Mei; GatherSlips
// where the form lists the slip lines) and pours it into its layout. A numbered form takes the customer's invoice
// number from the run (InvoiceRun::InvoiceNumber). A form not installed
// yet is refused before a run starts. The forms are installed once; a
// test hands its own forms in with the services at work
// (Services::invoiceForms).

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zv::invoices {

class InvoiceRun;

enum class InvoiceForm {
    Layout0, Layout1, Layout4, Layout5Dot, Layout5Sheet, Layout5Detail, Layout6, Layout7, Layout8, Layout9,
    Layout10, Layout11, Layout12, Layout16Cover, Layout16Detail, Common,
    // The two documents of the invoice screen of layout 9 (SeikyuNS_frm):
    // the summary invoice and the detail statement under one number.
    VariantSummary, VariantDetail,
};

using FormRoutine = std::function<bool(InvoiceRun &run, long torCode, long nouCode, int getudo)>;

namespace InvoiceForms {

// Installs (an empty routine removes) the form, with the name of its
// template for a spreadsheet form; returns true for a static. The form is
// listed in the print catalogue where it is installed.
bool Install(InvoiceForm form, FormRoutine routine, const QString &sheet = QString(), const char *file = __builtin_FILE(),
             int line = __builtin_LINE());
// Whether the form has a routine to print with (Routine).
bool Installed(InvoiceForm form);
// The template of a spreadsheet form; "" for a form drawn in markup.
QString SheetOf(InvoiceForm form);
// The routine that prints the form: the services' at work where they name
// the form, else the installed one; empty when there is none.
FormRoutine Routine(InvoiceForm form);
// The form's name as the user knows it ("請求書（様式4）", "共通請求書").
QString Name(InvoiceForm form);

}  // namespace InvoiceForms

// What Publish prints for one invoice under the run's choices, in order.
struct PublishChoice {
    int layout = 0;
    bool commonSheet = false;  // all three common-spreadsheet settings on
    bool dotPrinterBox = false;
    bool detailBox = true;     // layout 5: the detail statement too
    bool coverBox = true;      // layout 16: the cover sheet
    bool statementBox = true;  // layout 16: the detail sheet
    // The summary invoice and detail statement of SeikyuNS_frm, whatever
    // the layout (which then only decides what their columns answer).
    bool variant = false;
};
std::vector<InvoiceForm> FormsOf(const PublishChoice &choice);
// Whether each invoice of a customer bears a number of its own (layout
// 16); otherwise all of them bear the customer's one number.
bool NumberPerInvoice(const PublishChoice &choice);

// Whether a layout number prints invoices at all (2, 3, 13 to 15 and
// numbers outside 0 to 16 print nothing).
bool IsInvoiceLayout(int layout);

// The message that refuses a run before it starts, or "" when the run
// can go: a layout that prints nothing, or a form not available yet.
QString RefusalOf(const PublishChoice &choice);

}  // namespace zv::invoices
