#pragma once
// A database of its own for a test or a benchmark that needs a few tables
// and no year: a new file, opened as the program opens its files, in a
// folder that lasts as long as the test program.

#include "platform/db/Database.h"

#include <QString>
#include <QTemporaryDir>

namespace zv::test {

inline db::DatabasePtr scratchDatabase() {
    static QTemporaryDir folder;
    static int made = 0;
    return db::Database::open(folder.filePath(QStringLiteral("scratch%1.db").arg(++made)), db::OpenMode::Create);
}

}  // namespace zv::test
