#pragma once
// A temporary data folder with the installation's empty databases, made
// from schema/ for each test: no shared fixture, no test order.

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "support/QtPrint.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace zv::test {

class TestData {
public:
    TestData();
    // The folder every path file and database of the test lies under.
    QString root() const { return dir_.path(); }
    QString file(const QString &name) const { return QDir(dir_.path()).filePath(name); }

    // Makes a fresh database of that kind at `path` (relative to root).
    QString makeDatabase(const QString &relPath, db::DbKind kind) const;
    // A year folder layout: NENDO, PATHMASTER, PATHSLIP and
    // <year>/MASTER.MDB + <year>/SLIP.MDB under root. Returns the year folder.
    QString makeYear(int year, bool writePathFiles = true) const;
    // Writes a one-line text file under root.
    void writeFile(const QString &relPath, const QByteArray &content) const;
    // A connection to <year>/MASTER.MDB with <year>/SLIP.MDB attached as
    // the slip file, as the running program sees it.
    db::DatabasePtr openYear(int year) const;

private:
    QTemporaryDir dir_;
};

QString schemaDir();

}  // namespace zv::test
