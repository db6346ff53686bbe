#include "support/DbErrors.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Repair.h"
#include "support/DamagedFile.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace zv;
using test::errorNumberOf;
using namespace zv::db;

namespace {

QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

}  // namespace

TEST(Repair, SalvagesTheRowsAroundADamagedPageAndKeepsTheDamagedFile) {
    test::TestData data;
    const QString path = data.makeDatabase("2026/MASTER.MDB", DbKind::Master);
    int damagedPage = 0;
    {
        auto db = Database::open(path);
        db->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (?, ?)", {123, QStringLiteral("secret")});
        damagedPage = test::addFillerTable(*db, 2000);
    }
    test::damagePage(path, damagedPage);
    const QByteArray damaged = test::fileBytes(path);
    EXPECT_EQ(errorNumberOf([&] {
                  auto db = Database::open(path);
                  checkIntegrity(*db);
              }),
              err::UnrecognizedFormat);

    const RepairPlan plan = prepareRepair(path);
    ASSERT_TRUE(plan.needed());
    // Nothing is put in place before the plan is accepted.
    EXPECT_EQ(test::fileBytes(path), damaged);
    EXPECT_FALSE(QFileInfo::exists(plan.backup));
    acceptRepair(plan);

    // The damaged file is kept byte for byte under its backup name.
    EXPECT_EQ(QFileInfo(plan.backup).path(), QFileInfo(path).path());
    EXPECT_TRUE(plan.backup.endsWith(".BAK"));
    EXPECT_EQ(test::fileBytes(plan.backup), damaged);
    // The repaired file is sound and holds every row off the damaged page.
    auto db = Database::open(path);
    EXPECT_NO_THROW(checkIntegrity(*db));
    EXPECT_EQ(db->scalar("SELECT Contents FROM zSysFunc WHERE Code=123").toString(), QStringLiteral("secret"));
    const int rows = db->scalar("SELECT count(*) FROM Filler").toInt();
    EXPECT_GT(rows, 1900);
    EXPECT_LT(rows, 2000);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Filler WHERE id IN (1, 2000)").toInt(), 2);
    EXPECT_EQ(db->scalar("SELECT t FROM Filler WHERE id=1").toString().size(), 100);
    // The table has no index to count it by: rows were lost, how many is not known.
    ASSERT_EQ(plan.unread.size(), 1);
    EXPECT_EQ(plan.unread[0].table, "Filler");
    EXPECT_EQ(plan.unread[0].count, -1);
    // Tables of the schema stay what they were: keys still refuse duplicates.
    EXPECT_EQ(errorNumberOf([&] { db->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (123, 'x')"); }),
              err::DuplicateKey);
    // No work file is left behind: the database and its backup only.
    EXPECT_EQ(filesIn(data.file("2026")).size(), 2);
}

TEST(Repair, TellsHowManyRowsOfWhichTableCouldNotBeRead) {
    test::TestData data;
    const QString path = data.makeDatabase("SLIP.MDB", DbKind::Slip);
    int damagedPage = 0;
    {
        auto db = Database::open(path);
        damagedPage = test::addFillerTable(*db, 2000);
        db->execute("CREATE INDEX FillerId ON Filler (id)");  // counts the rows the table held
    }
    test::damagePage(path, damagedPage);

    const RepairPlan plan = prepareRepair(path);
    ASSERT_TRUE(plan.needed());
    qint64 salvaged = 0;
    {
        auto copy = Database::open(plan.repairedCopy);
        salvaged = copy->scalar("SELECT count(*) FROM Filler").toLongLong();
    }
    ASSERT_EQ(plan.unread.size(), 1);
    EXPECT_EQ(plan.unread[0].table, "Filler");
    EXPECT_EQ(plan.unread[0].count, 2000 - salvaged);
    EXPECT_GT(plan.unread[0].count, 0);
}

TEST(Repair, AFileCutShortGivesUpTheRowsItStillHolds) {
    test::TestData data;
    const QString path = data.makeDatabase("2026/SLIP.MDB", DbKind::Slip);
    {
        auto db = Database::open(path);
        db->execute("INSERT INTO Eig (Code, Namae) VALUES (1, '本社')");
        test::addFillerTable(*db, 3000);
        db->execute("CREATE TABLE Later (x INTEGER)");  // its pages lie at the end, cut off
        db->execute("INSERT INTO Later VALUES (1)");
    }
    const int pages = int(QFileInfo(path).size() / 4096);
    test::truncateFile(path, pages - 30);
    // The engine refuses the file as it stands: its catalogue names pages it no longer has.
    EXPECT_EQ(errorNumberOf([&] { Database::open(path); }), err::UnrecognizedFormat);

    const RepairPlan plan = prepareRepair(path);
    ASSERT_TRUE(plan.needed());
    acceptRepair(plan);
    auto db = Database::open(path);
    EXPECT_NO_THROW(checkIntegrity(*db));
    EXPECT_EQ(db->scalar("SELECT Namae FROM Eig WHERE Code=1").toString(), "本社");
    const int salvaged = db->scalar("SELECT count(*) FROM Filler").toInt();
    EXPECT_GT(salvaged, 1000);
    EXPECT_LT(salvaged, 3000);
    // What was read is the table's beginning, without holes.
    EXPECT_EQ(db->scalar("SELECT max(id) FROM Filler").toInt(), salvaged);
    QStringList unread;
    for (const UnreadRows &u : plan.unread) unread << u.table;
    EXPECT_TRUE(unread.contains("Filler"));
    EXPECT_TRUE(unread.contains("Later"));
}

// A table whose page the log holds anew, its rows sound there, while the
// file's own older page has a broken cell pointer; another table's page
// garbled: the repair reads the table as the log holds it, every row.
TEST(Repair, ReadsATablesPagesAsTheWriteAheadLogHoldsThem) {
    test::TestData data;
    const QString path = data.makeDatabase("MOKREL.MDB", DbKind::Settings);
    const int damagedPage = test::addFillerTable(*Database::open(path), 600);
    const test::LeafRows inFile = test::leafRows(path, "zSysFunc");
    {
        auto db = Database::open(path);
        db->useWriteAheadLog();
        db->execute("PRAGMA wal_autocheckpoint=0");
        sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (384, 'host=db1')");
    }
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(inFile.pointers[1]);
        test::writeWord(f, 4096);
    }
    test::damagePage(path, damagedPage);

    const RepairPlan plan = prepareRepair(path);
    ASSERT_TRUE(plan.needed());
    acceptRepair(plan);
    auto db = Database::open(path);
    EXPECT_EQ(db->scalar("SELECT group_concat(Code) FROM (SELECT Code FROM zSysFunc ORDER BY Code)").toString(),
              QStringLiteral("1,384,3061"));
    ASSERT_EQ(plan.unread.size(), 1);
    EXPECT_EQ(plan.unread[0].table, "Filler");
}

// A table whose cell pointer points past its page's end, as the settings
// database of two rows holds it: the row the engine reads there is left
// out, and the row it lost is counted.
TEST(Repair, LeavesOutTheRowABrokenCellPointerMakesUpAndCountsTheRowItLost) {
    test::TestData data;
    const QString path = data.makeDatabase("MOKREL.MDB", DbKind::Settings);
    test::pointCellPastPageEnd(path, "zSysFunc", 0);
    const RepairPlan plan = prepareRepair(path);
    ASSERT_TRUE(plan.needed());
    {
        auto copy = Database::open(plan.repairedCopy);
        EXPECT_EQ(copy->scalar("SELECT group_concat(Code) FROM zSysFunc").toString(), QStringLiteral("3061"));
    }
    ASSERT_EQ(plan.unread.size(), 1);
    EXPECT_EQ(plan.unread[0].table, "zSysFunc");
    EXPECT_EQ(plan.unread[0].count, 1);
    discardRepair(plan);
}

TEST(Repair, ADeclinedRepairLeavesTheFileAndNoCopy) {
    test::TestData data;
    const QString path = data.makeDatabase("MASTER.MDB", DbKind::Master);
    const int damagedPage = test::addFillerTable(*Database::open(path), 600);
    test::damagePage(path, damagedPage);
    const QByteArray damaged = test::fileBytes(path);
    const RepairPlan plan = prepareRepair(path);
    ASSERT_TRUE(plan.needed());
    discardRepair(plan);
    EXPECT_EQ(test::fileBytes(path), damaged);
    EXPECT_EQ(filesIn(data.root()), QStringList{"MASTER.MDB"});
}

TEST(Repair, LeavesASoundFileAlone) {
    test::TestData data;
    const QString path = data.makeDatabase("MASTER.MDB", DbKind::Master);
    const QByteArray before = test::fileBytes(path);
    EXPECT_FALSE(prepareRepair(path).needed());
    EXPECT_EQ(test::fileBytes(path), before);
    EXPECT_EQ(filesIn(data.root()), QStringList{"MASTER.MDB"});
}

TEST(Repair, AnUnreadableCatalogueIsReportedAndTheFileLeftAsItWas) {
    test::TestData data;
    const QString path = data.makeDatabase("MASTER.MDB", DbKind::Master);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(100));  // keep the 100-byte file header, spoil the catalogue page
    f.write(QByteArray(3996, char(0x55)));
    f.close();
    const QByteArray damaged = test::fileBytes(path);
    EXPECT_EQ(errorNumberOf([&] { prepareRepair(path); }), err::UnrecognizedFormat);
    EXPECT_EQ(test::fileBytes(path), damaged);
    EXPECT_EQ(filesIn(data.root()), QStringList{"MASTER.MDB"});
}

TEST(Repair, AForeignOrEmptyFileIsNoDatabaseAndIsNotTouched) {
    test::TestData data;
    const QByteArray foreign = QByteArray("Standard Jet DB\0\0\0 data", 24).repeated(300);
    data.writeFile("MASTER.MDB", foreign);
    EXPECT_EQ(errorNumberOf([&] { prepareRepair(data.file("MASTER.MDB")); }), err::NotADatabase);
    EXPECT_EQ(test::fileBytes(data.file("MASTER.MDB")), foreign);
    data.writeFile("SLIP.MDB", "");
    EXPECT_EQ(errorNumberOf([&] { prepareRepair(data.file("SLIP.MDB")); }), err::NotADatabase);
    EXPECT_EQ(QFileInfo(data.file("SLIP.MDB")).size(), 0);
}

TEST(Compaction, WritesACompactCopyAndNeverOverwrites) {
    test::TestData data;
    const QString path = data.makeDatabase("MASTER.MDB", DbKind::Master);
    {
        auto db = Database::open(path);
        test::addFillerTable(*db, 2000);
        db->execute("DELETE FROM Filler WHERE id > 10");
    }
    compactDatabase(path, data.file("MASTERN.MDB"));
    auto copy = Database::open(data.file("MASTERN.MDB"));
    EXPECT_EQ(copy->scalar("SELECT count(*) FROM Filler").toInt(), 10);
    EXPECT_LT(QFileInfo(data.file("MASTERN.MDB")).size(), QFileInfo(path).size());
    const QByteArray existing = test::fileBytes(data.file("MASTERN.MDB"));
    EXPECT_EQ(errorNumberOf([&] { compactDatabase(path, data.file("MASTERN.MDB")); }), err::General);
    EXPECT_EQ(test::fileBytes(data.file("MASTERN.MDB")), existing);
}
