/*
 * Handles a database file and the engine's files beside it as one unit. Renaming and deleting both
 * ask companionFiles what is there, so one table of endings governs both.
 */
#include "platform/db/DbFiles.h"

#include "platform/SafeFiles.h"

#include <QFile>
#include <cstdio>

namespace zv::db {

namespace {
const char *const kCompanions[] = {"-wal", "-shm", "-journal"};
}  // namespace

QStringList companionFiles(const QString &path) {
    QStringList found;
    for (const char *ending : kCompanions)
        if (SafeFiles::taken(path + QLatin1String(ending))) found << path + QLatin1String(ending);
    return found;
}

bool renameDatabaseFile(const QString &from, const QString &to) {
    // The full old paths are kept; mid(from.size()) later leaves just the ending, so "a.db-wal"
    // renamed to "b.db" becomes "b.db-wal".
    const QStringList companions = companionFiles(from);
    if (!SafeFiles::renameToFree(from, to)) return false;
    // A companion left at the new name belongs to no file there: replaced.
    for (const QString &companion : companions)
        std::rename(QFile::encodeName(companion).constData(),
                    QFile::encodeName(to + companion.mid(from.size())).constData());
    return true;
}

bool removeDatabaseFile(const QString &path) {
    bool removed = true;
    QStringList files = companionFiles(path);
    files << path;
    // A failed deletion doesn't stop the loop, but the result stays false.
    for (const QString &file : files)
        if (SafeFiles::taken(file)) removed = QFile::remove(file) && removed;
    return removed;
}

}  // namespace zv::db
