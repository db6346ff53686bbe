// zorvek-makedb: makes the empty databases of an installation.
//
//   zorvek-makedb DATA_FOLDER [SCHEMA_FOLDER]
//
// Writes MASTER.MDB and SLIP.MDB into DATA_FOLDER (the first-run set-up
// finds them there and moves them into the year folder) and MOKREL.MDB,
// the settings database, into the user's configuration folder, where the
// program looks for it. Existing files are never touched.

#include "foundation/dbAccess.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

using namespace zv::db;

namespace {
// Makes one database file unless it exists; false on failure.
bool make(const QString &path, DbKind kind, const QString &schema) {
    if (QFileInfo::exists(path)) {
        std::printf("%s exists, left as it is\n", qPrintable(path));
        return true;
    }
    if (!QDir().mkpath(QFileInfo(path).path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(QFileInfo(path).path()));
        return false;
    }
    try {
        createDatabase(path, kind, schema);
        std::printf("made %s\n", qPrintable(path));
        return true;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(e.description()));
        return false;
    }
}
}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zorvek"));
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zorvek-makedb DATA_FOLDER [SCHEMA_FOLDER]\n");
        return 2;
    }
    const QDir target(args[1]);
    const QString schema = args.size() > 2 ? args[2] : QStringLiteral(ZORVEK_SCHEMA_DIR);
    const bool ok = make(target.filePath(QStringLiteral("MASTER.MDB")), DbKind::Master, schema) &&
                    make(target.filePath(QStringLiteral("SLIP.MDB")), DbKind::Slip, schema) &&
                    make(zv::dbAccess::SettingsDbPath(), DbKind::Settings, schema);
    return ok ? 0 : 1;
}
