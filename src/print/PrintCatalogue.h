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

#include <QString>
#include <QStringList>

namespace zv::print::PrintCatalogue {

// Lists one print; returns its name, for the constant its printer choice
// is opened with.
QString listed(const QString &name);
// Lists prints by their names; returns true, for a static.
bool list(const QStringList &names);
// Every name listed, each once, in the order listed.
QStringList names();

}  // namespace zv::print::PrintCatalogue
