#pragma once
// Damaged database files for the repair tests: a table large enough to
// span many pages, and one page of the file overwritten with garbage as
// a torn or failed disk write leaves it.

#include "platform/db/Database.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace zv::test {

// `rows` rows of `Filler (id INTEGER PRIMARY KEY, t TEXT)`, 100 bytes of
// text each: with 4 KB pages about 37 rows to a page, on pages that follow
// the table's root page. Returns a page in the middle of them, whatever
// the schema put before the table.
inline int addFillerTable(db::Database &db, int rows) {
    db.execute(QStringLiteral("CREATE TABLE Filler (id INTEGER PRIMARY KEY, t TEXT)"));
    db::Transaction tx(db);
    for (int i = 1; i <= rows; ++i)
        db.execute(QStringLiteral("INSERT INTO Filler (id, t) VALUES (?, ?)"),
                   {i, QStringLiteral("%1").arg(i, 100, 10, QLatin1Char('0'))});
    tx.commit();
    return db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name='Filler'")).toInt() + rows / 37 / 2;
}

// Overwrites page `page` (counted from 1) of the file with garbage.
inline void damagePage(const QString &path, int page, int pageSize = 4096) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(qint64(page - 1) * pageSize));
    f.write(QByteArray(pageSize, char(0x55)));
}

// Cuts the file after `pages` pages, as a copy broken off or a full disk
// leaves it.
inline void truncateFile(const QString &path, int pages, int pageSize = 4096) {
    QFile f(path);
    ASSERT_TRUE(f.resize(qint64(pages) * pageSize));
}

inline QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace zv::test
