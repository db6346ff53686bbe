#pragma once
// The spreadsheet delivery notes and the slip printed as an invoice:
// Slip_prn hands a slip to one of these forms instead of a markup layout.
// The forms themselves belong to the spreadsheet-template forms, which
// install their routine here when the program starts:
//
//   SlipSpreadsheets::Install(SlipSpreadsheets::Form::Common,
//                             [](const Session &session, const SheetPrint &print) {
//                                 ... fill "共通納品書" ... });
//
// A form whose routine is not installed tells the user that it cannot be
// printed yet, and prints nothing. The forms are installed once; a test
// hands its own routines in with the services at work
// (Services::slipSheets), or takes a form away there.

#include "foundation/Session.h"

#include <QString>
#include <functional>

namespace zv::Excel {
class TemplateRun;
}

namespace zv::SlipSpreadsheets {

enum class Form {
    Common,   // "共通納品書", layout 8 and layout 0 under the spreadsheet rule
    Type7,    // the customer-specific note of layout 7
    Type14,   // the customer-specific note of layout 14
    Type16,   // the customer-specific note of layout 16
    Invoice,  // the slip as an invoice on "共通請求書", from the rows of Mei
};

// One slip to print on a form: the slip, whether the printer choice of
// this print asked for a copy of the delivery note, and the run of many
// slips whose pages go out together (none: the slip's go out alone).
struct SheetPrint {
    long dno = 0;
    bool saveCopy = false;
    Excel::TemplateRun *sheets = nullptr;
};

// Prints sales slip print.dno of the session's office; errors are thrown
// to the caller of Slip_prn::PrintSlip.
using Routine = std::function<void(const Session &session, const SheetPrint &print)>;

// An empty routine uninstalls the form. The template the routine fills
// is named with it: the printer choice opens on that template's paper.
// The delivery notes the form prints are listed in the print catalogue
// where it is installed.
void Install(Form form, Routine routine, const QString &templateName = QString(), const char *file = __builtin_FILE(),
             int line = __builtin_LINE());
// The template of the form's routine; empty when none was named.
QString TemplateOf(Form form);
// Runs the form's routine (the services' at work where they name the
// form), or tells the user the form is not available.
void Run(Form form, const Session &session, const SheetPrint &print);
// The form's name as the user knows it.
QString FormName(Form form);

}  // namespace zv::SlipSpreadsheets
