#pragma once
// The map of docs/architecture.md as its tests read it: tables between
// the markers <!-- NAME:begin --> and <!-- NAME:end -->, their cells, and
// the code they name, "`Name`" for a class or function and "`folder/File.cpp`"
// for a file (under src/, or under the checkout for tools/, schema/ and
// tests/).

#include <QList>
#include <QString>
#include <QStringList>

namespace zv::test {

// The architecture document of the checkout, and its text.
QString architectureDocumentPath();
QString architectureDocument();

// The table of that name as the document holds it, its header included;
// empty when the document has no such markers.
QString mapTable(const QString &document, const QString &name);
// The document with the table of that name replaced by `table`.
QString withMapTable(const QString &document, const QString &name, const QString &table);
// The cells of every row of a table below its header and rule, trimmed.
QList<QStringList> tableRows(const QString &table);

// The words a cell quotes in backticks, in order.
QStringList quotedWords(const QString &cell);
// The quoted words of a cell that name files ("shell/Dispatcher.cpp").
QStringList quotedFiles(const QString &cell);

// A file the map names, as a path of the checkout; empty when it does not exist.
QString checkoutFile(const QString &named);
// The text of a file of the checkout; empty when there is none.
QString fileText(const QString &path);
// Whether a file of the checkout defines or declares `name` ("ledgers::RunLedger",
// "Slip_prn", "CarryOver::BuildCarryOverRows"): a class or struct of that
// name, or a function of that name followed by its parameters.
bool fileDeclares(const QString &path, const QString &name);
// The names a cell gives, each before the file that declares it
// ("`LedgerPrint::Build` `ledgers/lists/LedgerPrint.cpp`"): what is wrong
// with them, one line each (a name without a file after it, a file that
// does not exist or does not declare the name); empty when all hold.
QStringList unfoundNames(const QString &cell);

}  // namespace zv::test
