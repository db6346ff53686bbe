#pragma once
// Where the checkout and the build keep what the tests use: the source
// tree and the programs the tests start. The build writes them into
// one small file of its own, so that no other file's compilation depends
// on the folder the checkout is in (a checkout elsewhere reuses the
// compiler cache).

#include <QString>
#include <QStringList>

namespace zv::test {

QString sourceFolder();
QString programPath();      // zorvek
QString makedbPath();       // zorvek-makedb
QString templatesPath();    // zorvek-templates
QString operatorLibrary();  // the operator loaded into the program (LD_PRELOAD)
QString observerLibrary();  // the observer loaded into the program on a real display (LD_PRELOAD)
QString workerPath();       // zorvek-test-worker, the other workstations of a test (support/Workers.h)
QStringList libraryArchives();  // the program's libraries as the build archives them (libzv_*.a)

}  // namespace zv::test
