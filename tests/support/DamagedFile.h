#pragma once
// Damaged database files for the repair tests: a table large enough to
// span many pages, one page of the file overwritten with garbage as a
// torn or failed disk write leaves it, the damage of one row of a small
// table, and the table of every damage the repair is tested over.

#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QVector>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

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

// The rows of a table small enough to lie on its root page: where that
// page starts in the file, and where each row's cell pointer and cell
// lie, in the order of the rows.
struct LeafRows {
    qint64 page = 0;
    QVector<qint64> pointers, cells;
};

inline LeafRows leafRows(const QString &path, const QString &table, int pageSize = 4096) {
    const int root = db::Database::open(path)
                         ->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table})
                         .toInt();
    LeafRows rows;
    QFile f(path);
    if (root < 2 || !f.open(QIODevice::ReadOnly)) return rows;
    rows.page = qint64(root - 1) * pageSize;
    f.seek(rows.page);
    const QByteArray page = f.read(pageSize);
    if (page.size() != pageSize || quint8(page[0]) != 13) return rows;  // not a leaf of a table
    const auto word = [&](int at) { return (quint8(page[at]) << 8) | quint8(page[at + 1]); };
    for (int i = 0; i < word(3); ++i) {
        rows.pointers << rows.page + 8 + 2 * i;
        rows.cells << rows.page + word(8 + 2 * i);
    }
    return rows;
}

// Writes a two-byte word of a page's head where the file stands.
inline void writeWord(QFile &f, qint64 word) {
    const char bytes[2] = {char(word >> 8), char(word & 0xff)};
    f.write(bytes, 2);
}

// Points the cell pointer of the table's row `index` (counted from 0 in
// the order of the rows) at the cell of row `other`, as a torn write of
// the page's head leaves it: the row is out of reach, and no read fails.
inline void pointCellElsewhere(const QString &path, const QString &table, int index, int other) {
    const LeafRows rows = leafRows(path, table);
    ASSERT_LT(qMax(index, other), rows.cells.size());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(rows.pointers[index]);
    writeWord(f, rows.cells[other] - rows.page);
}

// Points the cell pointer of the table's row `index` just past the end of
// its page, as a torn write of the page's head may leave it: the engine,
// reading the page, makes a row of what lies there, one the table never
// held.
inline void pointCellPastPageEnd(const QString &path, const QString &table, int index, int pageSize = 4096) {
    const LeafRows rows = leafRows(path, table);
    ASSERT_LT(index, rows.cells.size());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(rows.pointers[index]);
    writeWord(f, pageSize);
}

// Gives the second column of the table's row `index` a type the file
// format reserves, so that reading the row fails.
inline void garbleRecord(const QString &path, const QString &table, int index) {
    const LeafRows rows = leafRows(path, table);
    ASSERT_LT(index, rows.cells.size());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(rows.cells[index]);
    const QByteArray cell = f.read(32);
    // Numbers of one to nine bytes, each but the last with its high bit:
    // the payload's size, the row's key, then the record's header (its
    // size, the first column's type, the second's).
    int at = 0;
    const auto skip = [&] {
        while (quint8(cell[at++]) & 0x80) {
        }
    };
    for (int number = 0; number < 4; ++number) skip();
    const int second = at;
    skip();
    // The type 10 in as many bytes as the type it replaces.
    QByteArray reserved(at - second - 1, char(0x80));
    reserved += char(10);
    f.seek(rows.cells[index] + second);
    f.write(reserved);
}

// Cuts the file after `pages` pages, as a copy broken off or a full disk
// leaves it.
inline void truncateFile(const QString &path, int pages, int pageSize = 4096) {
    QFile f(path);
    ASSERT_TRUE(f.resize(qint64(pages) * pageSize));
}

// Garbles the file's header after its first 16 bytes (the format's name):
// the engine no longer takes the file for a database.
inline void garbleHeader(const QString &path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(16);
    f.write(QByteArray(84, char(0xff)));
}

inline int rootPageOf(const QString &path, const QString &table) {
    return db::Database::open(path)
        ->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table})
        .toInt();
}

// The damages a database file suffers where the rows of one small table
// lie (at least two rows, on the table's one page), each as a torn or
// failed write or a copy broken off leaves it.
struct Damage {
    const char *what;
    std::function<void(const QString &path, const QString &table)> damage;
    bool leavesNoDatabase = false;  // the engine no longer takes the file for one
};

inline std::vector<Damage> tableDamages() {
    return {
        {"the file's header garbled", [](const QString &path, const QString &) { garbleHeader(path); }, true},
        {"the table's page garbled",
         [](const QString &path, const QString &table) { damagePage(path, rootPageOf(path, table)); }},
        {"a cell pointer past the page's end",
         [](const QString &path, const QString &table) { pointCellPastPageEnd(path, table, 1); }},
        {"a cell pointer moved onto another row",
         [](const QString &path, const QString &table) { pointCellElsewhere(path, table, 1, 0); }},
        {"a row's record garbled", [](const QString &path, const QString &table) { garbleRecord(path, table, 1); }},
        {"the file cut short by its last page",
         [](const QString &path, const QString &) { truncateFile(path, int(QFileInfo(path).size() / 4096) - 1); }},
    };
}

inline QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace zv::test
