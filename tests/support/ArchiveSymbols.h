#pragma once
// What the build put into the program's libraries, as the linker sees it:
// the symbols of an archive's objects, demangled (nm -C), and the parts of
// a function's name. Tests that check what the code is (which functions a
// library offers, which objects live for the whole program) read them
// here rather than the words of the sources.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zv::test {

struct ArchiveSymbol {
    QString object;  // the archive's member that defines it ("unity_0_cxx.cxx.o")
    QChar type;      // nm's letter: T code, B/b zero-filled data, D/d data, ...
    QString name;    // demangled
};

// The archive of one of the program's libraries ("ledgerengine" for
// libzv_ledgerengine.a) as the build names it; empty when it names none.
QString libraryArchive(const QString &library);

// The symbols an archive's objects define (nm -C --defined-only); with
// `externalOnly`, only those other objects can link to. Empty when nm
// cannot read it (the error in `error`).
QList<ArchiveSymbol> definedSymbols(const QString &archive, bool externalOnly, QString *error = nullptr);

// An object an archive's member defines, with the section it lies in
// (objdump -t -C): ".bss", ".data", ".data.rel.ro", ".tbss", ...; thread
// locals included.
struct ArchiveObject {
    QString archive;  // as given
    QString object;   // the member that defines it
    QString section;
    QString name;     // demangled
};
// The objects of every archive given, read in one run of objdump; empty
// when it cannot read them (the error in `error`).
QList<ArchiveObject> definedObjects(const QStringList &archives, QString *error = nullptr);

// A function's demangled name taken apart: "zv::a::f(int, QString const&)
// const" is named "zv::a::f" with the parameters "int" and "QString
// const&".
struct FunctionName {
    QString name;
    QStringList parameters;
};
std::optional<FunctionName> functionNameOf(const QString &demangled);

}  // namespace zv::test
