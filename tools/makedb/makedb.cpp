// zorvek-makedb: makes the empty databases of an installation.
//
//   zorvek-makedb DATA_FOLDER [SCHEMA_FOLDER]
//
// Writes MASTER.MDB and SLIP.MDB into DATA_FOLDER (the first-run set-up
// finds them there and moves them into the year folder) and MOKREL.MDB,
// the settings database, beside them. Existing files are never touched.

#include "platform/db/Schema.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

using namespace zv::db;

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zorvek-makedb DATA_FOLDER [SCHEMA_FOLDER]\n");
        return 2;
    }
    const QDir target(args[1]);
    const QString schema = args.size() > 2 ? args[2] : QStringLiteral(ZORVEK_SCHEMA_DIR);
    if (!QDir().mkpath(target.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(target.path()));
        return 1;
    }
    const struct { const char *file; DbKind kind; } files[] = {
        {"MASTER.MDB", DbKind::Master}, {"SLIP.MDB", DbKind::Slip}, {"MOKREL.MDB", DbKind::Settings}};
    int made = 0;
    for (const auto &f : files) {
        const QString path = target.filePath(QString::fromLatin1(f.file));
        if (QFileInfo::exists(path)) {
            std::printf("%s exists, left as it is\n", qPrintable(path));
            continue;
        }
        try {
            createDatabase(path, f.kind, schema);
            std::printf("made %s\n", qPrintable(path));
            ++made;
        } catch (const DbError &e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(e.description()));
            return 1;
        }
    }
    return 0;
}
