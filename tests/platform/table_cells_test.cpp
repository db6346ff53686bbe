// The pages of a database file read without the engine, its write-ahead
// log included, and the sound cells of a table's tree found on them.
#include "platform/db/Database.h"
#include "platform/db/FilePages.h"
#include "platform/db/TableCells.h"
#include "support/DamagedFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace zv;
using namespace zv::db;

namespace {

// The file's pages as the engine reads them, through its own page cache
// and the log.
QByteArray pagesTheEngineReads(const QString &path) {
    auto db = Database::open(path, OpenMode::ReadOnly);
    sqlite3_int64 size = 0;
    unsigned char *bytes = sqlite3_serialize(db->handle(), "main", &size, 0);
    const QByteArray pages(reinterpret_cast<const char *>(bytes), qsizetype(size));
    sqlite3_free(bytes);
    return pages;
}

QByteArray everyPage(const FilePages &pages) {
    QByteArray all;
    for (quint32 number = 1; number <= pages.pageCount(); ++number) all += pages.page(number);
    return all;
}

// A table `T (Code INTEGER PRIMARY KEY, t TEXT)` with the rows `codes`,
// in a new file.
QString tableFile(const QTemporaryDir &dir, const QList<int> &codes) {
    const QString path = dir.filePath("cells.db");
    auto db = Database::open(path, OpenMode::Create);
    db->execute("CREATE TABLE T (Code INTEGER PRIMARY KEY, t TEXT)");
    Transaction tx(*db);
    for (int code : codes) db->execute("INSERT INTO T (Code, t) VALUES (?, ?)", {code, QStringLiteral("%1").arg(code, 100, 10, QLatin1Char('0'))});
    tx.commit();
    return path;
}

TableCells cellsOf(const QString &path) { return tableCells(FilePages(path), quint32(test::rootPageOf(path, "T"))); }

// Writes the two-byte word at `at` of the file.
void writeWordAt(const QString &path, qint64 at, int word) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(at);
    test::writeWord(f, word);
}

}  // namespace

// Rows written in transactions that stay in the log, then a frame of
// another log behind them: the pages read from the file and its log are
// those the engine reads, not the file's own.
TEST(FilePages, ReadsThePagesTheEngineReadsTheLogsCommittedPagesInPlaceOfTheFiles) {
    QTemporaryDir dir;
    const QString path = tableFile(dir, {1, 2, 3});
    {
        auto db = Database::open(path);
        db->useWriteAheadLog();
        db->execute("PRAGMA wal_autocheckpoint=0");
        sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db->execute("INSERT INTO T (Code, t) VALUES (4, 'four')");
        db->execute("CREATE TABLE U (x TEXT)");
        db->execute("UPDATE T SET t = 'two' WHERE Code = 2");
    }
    QFile log(path + "-wal");
    ASSERT_TRUE(log.open(QIODevice::Append));
    log.write(QByteArray(24 + 4096, char(0x33)));
    log.close();

    const QByteArray read = pagesTheEngineReads(path);
    ASSERT_FALSE(read.isEmpty());
    const FilePages pages(path);
    EXPECT_EQ(pages.pageSize(), 4096);
    EXPECT_EQ(everyPage(pages), read);
    EXPECT_NE(test::fileBytes(path).left(read.size()), read) << "the log held none of the pages";
}

TEST(FilePages, AFileWithoutADatabasesHeaderHasNoPages) {
    QTemporaryDir dir;
    const QString path = tableFile(dir, {1, 2});
    test::garbleHeader(path);
    EXPECT_EQ(FilePages(path).pageCount(), 0u);
    EXPECT_EQ(FilePages(dir.filePath("none.db")).pageCount(), 0u);
}

// A table of rows 1, 2 and 3 on one page, each damage as a torn write of
// the page leaves it: the rows whose cells are sound, and whether the
// tree is.
TEST(TableCells, FindsTheKeysOfTheSoundCellsOfAPage) {
    const struct {
        const char *what;
        std::function<void(const QString &path)> damage;
        QVector<qint64> keys;
        bool sound;
    } cases[] = {
        {"none", [](const QString &) {}, {1, 2, 3}, true},
        {"a pointer past the page's end", [](const QString &path) { test::pointCellPastPageEnd(path, "T", 1); }, {1, 3}, false},
        {"a pointer onto another row's cell", [](const QString &path) { test::pointCellElsewhere(path, "T", 1, 0); },
         {1, 1, 3}, false},
        {"a pointer into another row's cell",
         [](const QString &path) {
             const test::LeafRows rows = test::leafRows(path, "T");
             writeWordAt(path, rows.pointers[1], int(rows.cells[0] - rows.page + 1));
         },
         {3}, false},
        {"a pointer before the page's cells",
         [](const QString &path) { writeWordAt(path, test::leafRows(path, "T").pointers[2], 12); }, {1, 2}, false},
        {"the page's count of cells raised",
         [](const QString &path) { writeWordAt(path, test::leafRows(path, "T").page + 3, 5); }, {1, 2, 3}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = tableFile(dir, {1, 2, 3});
        ASSERT_NO_FATAL_FAILURE(c.damage(path));
        const TableCells cells = cellsOf(path);
        EXPECT_EQ(cells.keys, c.keys);
        EXPECT_EQ(cells.sound, c.sound);
    }
}

// A row deleted from the middle of the page leaves its bytes as a freed
// block; a pointer moved there leads to no row.
TEST(TableCells, APointerIntoFreedSpaceLeadsToNoRow) {
    QTemporaryDir dir;
    const QString path = tableFile(dir, {1, 2, 3});
    const qint64 freed = test::leafRows(path, "T").cells[1];
    Database::open(path)->execute("DELETE FROM T WHERE Code = 2");
    const test::LeafRows rows = test::leafRows(path, "T");
    ASSERT_EQ(rows.cells.size(), 2);
    writeWordAt(path, rows.pointers[1], int(freed - rows.page));
    const TableCells cells = cellsOf(path);
    EXPECT_EQ(cells.keys, QVector<qint64>{1});
    EXPECT_FALSE(cells.sound);
}

// A table of many pages under one root: a page of it garbled, or a child
// pointer turned back to the root, loses the rows below it and no more;
// every key found is one the table holds.
TEST(TableCells, ATreeWithABrokenPageKeepsTheRowsOfItsSoundPages) {
    const struct {
        const char *what;
        std::function<void(const QString &path, int root)> damage;
    } cases[] = {
        {"a leaf garbled", [](const QString &path, int root) { test::damagePage(path, root + 2); }},
        {"the last child pointing back at the root",
         [](const QString &path, int root) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(qint64(root - 1) * 4096 + 8);
             const char number[4] = {char(root >> 24), char(root >> 16), char(root >> 8), char(root)};
             f.write(number, 4);
         }},
    };
    QList<int> codes;
    for (int code = 1; code <= 300; ++code) codes << code;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = tableFile(dir, codes);
        const int root = test::rootPageOf(path, "T");
        const TableCells whole = cellsOf(path);
        ASSERT_EQ(whole.keys.size(), 300);
        ASSERT_TRUE(whole.sound);
        ASSERT_NO_FATAL_FAILURE(c.damage(path, root));
        const TableCells cells = cellsOf(path);
        EXPECT_FALSE(cells.sound);
        EXPECT_GT(cells.keys.size(), 200);
        EXPECT_LT(cells.keys.size(), 300);
        for (qint64 key : cells.keys) EXPECT_TRUE(key >= 1 && key <= 300) << key;
        EXPECT_TRUE(std::adjacent_find(cells.keys.cbegin(), cells.keys.cend()) == cells.keys.cend()) << "a key twice";
    }
}
