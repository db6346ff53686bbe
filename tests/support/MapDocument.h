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
// A name a cell gives with the file after it, as the map writes them.
struct NamedInFile {
    QString name;
    QString file;
};
// The names a cell gives, each with the file after it (none for a name
// without a file after it).
QList<NamedInFile> namesWithFiles(const QString &cell);
// The names a cell gives, each before the file that declares it
// ("`LedgerPrint::Build` `ledgers/lists/LedgerPrint.cpp`"): what is wrong
// with them, one line each (a name without a file after it, a file that
// does not exist or does not declare the name); empty when all hold.
QStringList unfoundNames(const QString &cell);

// The code files of the program (src/ and tools/, sources and headers),
// as paths of the checkout.
QStringList programFiles();
// The code of a file of the checkout: its text without comments and,
// unless `keepLiterals`, with its string and character literals emptied.
QString codeOf(const QString &path, bool keepLiterals = false);
// The program files that use `name` (call it, take it, name it as a type)
// other than the file the map names with it and that file's header or
// source: for "ledgers::RunLedger" or "SpreadSetAmount" those where the
// last word stands, for a member ("LedgerPrint::Build",
// "CarryOver::BuildCarryOverRows") those where it stands in code that
// names its class or namespace too. Declarations and definitions,
// comments and texts do not count.
QStringList usersElsewhere(const QString &name, const QString &file);
// Whether any program file uses `name` so (its own file included).
bool isUsed(const QString &name);

}  // namespace zv::test
