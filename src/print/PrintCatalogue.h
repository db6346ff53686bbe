#pragma once
// Every print the program can make, by its name: the name the printer
// choice "印刷" shows for it (Prt_frm), under which its paper is kept, or,
// for a form that goes out behind another in one run (an invoice's detail
// statement), the form's own name. A print lists its names where it
// starts, from a static initialiser of that file, and opens its printer
// choice with the name it listed:
//
//     const QString QuotationName = print::PrintCatalogue::listed(QStringLiteral("見積書"));
//     ...
//     Prt_frm choice(this, QuotationName, QuotationPrint::paper());
//
// A print whose name depends on a layout or a kind lists every name it
// can show. The map of prints in docs/architecture.md is checked against
// this catalogue.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace zv::print::PrintCatalogue {

// Where a print was listed: the source file as the compiler was given
// it, and the line of the listing.
struct Listing {
    QString file;
    int line = 0;
};

// The place of a listing is its caller's: the compiler's file and line,
// taken as default arguments at the call.
// Lists one print; returns its name, for the constant its printer choice
// is opened with.
QString listed(const QString &name, const char *file = __builtin_FILE(), int line = __builtin_LINE());
// Lists prints by their names; returns true, for a static. A function
// that lists prints for its callers hands on their place.
bool list(const QStringList &names, const char *file = __builtin_FILE(), int line = __builtin_LINE());
// What was listed: every name, each once, in the order listed, and the
// places that listed each. Complete once the static initialisers have
// run: read it from main on.
struct Catalogue {
    QStringList names;
    QHash<QString, QList<Listing>> places;
};
extern const Catalogue &Listed;

}  // namespace zv::print::PrintCatalogue
