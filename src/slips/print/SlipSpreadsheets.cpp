/*
 * Keeps, for each spreadsheet form, the routine that prints it and the name of its template.
 * Install fills the two tables, Run looks up a routine and calls it, and TemplateOf answers for
 * the paper. The tables are shared by the whole program, but a routine named by the services at
 * work goes before the installed one.
 */
#include "slips/print/SlipSpreadsheets.h"
#include "foundation/Services.h"
#include "foundation/WorkAtHand.h"

#include "print/PrintCatalogue.h"
#include "print/PrintMessages.h"
#include "slips/print/Slip_prn.h"

#include <QList>
#include <QStringList>
#include <array>
#include <optional>

namespace zv::SlipSpreadsheets {

namespace {

// Must equal the number of Form values, since each value is used unchecked as an index into the
// tables.
constexpr int FormCount = 5;

std::array<Routine, FormCount> &routines() {
    // Built at the first call, so a form can be installed even while other static objects are
    // still being set up.
    static std::array<Routine, FormCount> r;
    return r;
}

Routine &routineOf(Form form) { return routines()[size_t(form)]; }

QString &templateOf(Form form) {
    static std::array<QString, FormCount> names;
    return names[size_t(form)];
}

// The layouts whose delivery note the form prints: layout 0 on the
// common note under the common spreadsheet setting; the slip printed as
// an invoice is none.
QList<int> layoutsOf(Form form) {
    switch (form) {
    case Form::Common: return {8, 0};
    case Form::Type7: return {7};
    case Form::Type14: return {14};
    case Form::Type16: return {16};
    case Form::Invoice: return {};
    }
    return {};
}

}  // namespace

void Install(Form form, Routine routine, const QString &templateName, const char *file, int line) {
    if (routine) {
        // The common form is listed under two names, "納品書 8" and "納品書 0". Removing a routine lists
        // nothing.
        QStringList notes;
        for (int layout : layoutsOf(form)) notes << Slip_prn::NoteName(layout);
        if (form == Form::Invoice) notes << Slip_prn::InvoiceName();
        if (!notes.isEmpty()) print::PrintCatalogue::list(notes, file, line);
    }
    routineOf(form) = std::move(routine);
    // An empty name leaves the earlier one standing, also when the routine is taken away.
    if (!templateName.isEmpty()) templateOf(form) = templateName;
}

QString TemplateOf(Form form) { return templateOf(form); }

void Run(Form form, const Session &session, const SheetPrint &print) {
    const auto sheets = Utility::ServicesAtWork().slipSheets;
    // No value means the services do not name this form and the installed routine is used; a value
    // holding an empty routine takes the form away and leads to the message below.
    const std::optional<Routine> inPlace = sheets ? sheets(form) : std::nullopt;
    const Routine routine = inPlace ? *inPlace : routineOf(form);
    if (!routine) {
        print::alert(QStringLiteral("「%1」の印刷はまだ使用できません。").arg(FormName(form)));
        return;
    }
    routine(session, print);
}

QString FormName(Form form) {
    switch (form) {
    case Form::Common: return QStringLiteral("共通納品書");
    case Form::Type7: return QStringLiteral("納品書（様式7）");
    case Form::Type14: return QStringLiteral("納品書（様式14）");
    case Form::Type16: return QStringLiteral("納品書（様式16）");
    case Form::Invoice: return QStringLiteral("共通請求書");
    }
    return QString();
}

}  // namespace zv::SlipSpreadsheets
