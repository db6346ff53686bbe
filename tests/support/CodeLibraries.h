#pragma once
// Which of the project's libraries holds the code at an address of the
// running test program, from where the linker put each library's code
// (the file `<program or library>.code` the build writes beside the
// shared application and beside a test program that links the libraries
// itself: cmake/CodeLibraries.awk). A function belongs to the library
// its file was compiled into, whatever it is called.

#include <QString>

namespace zv::test {

struct CodeOwner {
    enum Kind {
        Library,   // a library of the project: `library` names it ("zv_ledgerengine")
        TestCode,  // the test program's own code (its tests and their support)
        Elsewhere  // a system library, or code a header defines that any library may hold
    };
    Kind kind = Elsewhere;
    QString library;
};

CodeOwner codeOwner(const void *address);

// Where the build's code maps are missing or name no function of
// `library`: empty when the owners can be told.
QString unknownCodeOwners(const QString &library);

// The demangled name of the exported function whose code holds `address`;
// empty for an address outside every exported function (a file's own).
QString exportedFunctionAt(const void *address);

// A function of the program as a reader finds it: its demangled name where
// the program exports it, else its module and offset; with its library.
QString codeName(const void *address);

}  // namespace zv::test
