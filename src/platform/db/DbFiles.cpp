#include "platform/db/DbFiles.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>

namespace zv::db {

namespace {
const char *const kCompanions[] = {"-wal", "-shm", "-journal"};
}  // namespace

QStringList companionFiles(const QString &path) {
    QStringList found;
    for (const char *ending : kCompanions)
        if (QFileInfo::exists(path + QLatin1String(ending))) found << path + QLatin1String(ending);
    return found;
}

bool renameDatabaseFile(const QString &from, const QString &to) {
    const QStringList companions = companionFiles(from);
    if (!QFile::rename(from, to)) return false;
    for (const QString &companion : companions) QFile::rename(companion, to + companion.mid(from.size()));
    return true;
}

bool removeDatabaseFile(const QString &path) {
    bool removed = true;
    QStringList files = companionFiles(path);
    files << path;
    for (const QString &file : files)
        if (QFileInfo::exists(file)) removed = QFile::remove(file) && removed;
    return removed;
}

void checkpointFile(const QString &path) {
    auto db = Database::open(path);
    db->scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

}  // namespace zv::db
