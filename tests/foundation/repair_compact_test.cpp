// Repair and compaction of one database file.
#include "foundation/RepairCompact.h"
#include "platform/db/Database.h"
#include "platform/db/DbFiles.h"
#include "support/DamagedFile.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Gives the SHA-256 digest of a file, so that two states of it can be compared without keeping
// both. A file that cannot be opened gives an empty array, which equals no digest.
QByteArray contentOf(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Gives each test a master database that has something to compact. SetUp writes 3,000 rows to Work
// and deletes those with a code of 10 or more, which leaves codes 0 to 9 and a file far larger
// than its rows need.
class RepairCompactTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = data.makeDatabase("2026/MASTER.MDB", db::DbKind::Master);
        files = dbAccess::compactFilesOf(path, "MASTER");
        // Rows written and mostly deleted again leave free pages behind.
        auto db = db::Database::open(path);
        db->execute("CREATE TABLE Work (Code INTEGER, Namae TEXT)");
        // One transaction around the loop, since otherwise SQLite would commit each of the 3,000
        // inserts by itself.
        db::Transaction t(*db);
        for (int i = 0; i < 3000; ++i)
            db->execute("INSERT INTO Work VALUES (?, ?)", {i, QString("名前%1").arg(i).repeated(10)});
        t.commit();
        // SQLite puts the emptied pages on its free list and by default does not shorten the file,
        // so the size still reflects 3,000 rows.
        db->execute("DELETE FROM Work WHERE Code >= 10");
    }
    test::TestData data;
    QString path;
    dbAccess::CompactFiles files;
};

}  // namespace

TEST_F(RepairCompactTest, NamesLieBesideTheDatabase) {
    EXPECT_EQ(files.database, path);
    EXPECT_EQ(files.compacted, data.file("2026/MASTERN.MDB"));
    EXPECT_EQ(files.backup, data.file("2026/MASTER.BAK"));
    // Another stem in the same folder shows that the names follow the stem passed in.
    EXPECT_EQ(dbAccess::compactFilesOf(data.file("2026/SLIP.MDB"), "SLIP").backup, data.file("2026/SLIP.BAK"));
}

// Both leftovers are written on purpose: an older backup has to be replaced, and a stale work file
// must not stop the run or end up as the database.
TEST_F(RepairCompactTest, CompactsAndKeepsThePreviousFileAsBackup) {
    const qint64 sizeBefore = QFileInfo(path).size();
    // Taken before the run, because the same path holds the compacted file afterwards and this
    // content should then be found under the backup's name.
    const QByteArray before = contentOf(path);
    data.writeFile("2026/MASTER.BAK", "an older backup");
    data.writeFile("2026/MASTERN.MDB", "left by an interrupted run");

    dbAccess::RepairAndCompactFile(files);

    EXPECT_LT(QFileInfo(path).size(), sizeBefore);
    EXPECT_EQ(contentOf(files.backup), before) << "the previous file, not the older backup";
    EXPECT_FALSE(QFileInfo::exists(files.compacted));
    auto db = db::Database::open(path);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Work").toInt(), 10);
    // Row 3 was written as its name repeated ten times, so this checks the text itself and not
    // just the number of rows.
    EXPECT_EQ(db->scalar("SELECT Namae FROM Work WHERE Code=3").toString(), QString("名前3").repeated(10));
    EXPECT_EQ(db->scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(db->scalar("SELECT Kaisya FROM Com").toString(), " ");
}

TEST_F(RepairCompactTest, AFileInUseByAnotherConnectionIsNotFree) {
    EXPECT_TRUE(dbAccess::databaseIsFree(path));
    auto other = db::Database::open(path);
    EXPECT_TRUE(dbAccess::databaseIsFree(path)) << "an idle connection holds no lock";

    // A plain BEGIN is deferred in SQLite and takes no lock. The SELECT after it is what makes
    // this connection a reader.
    other->execute("BEGIN");
    other->scalar("SELECT count(*) FROM Work");  // a reader
    QString why;
    EXPECT_FALSE(dbAccess::databaseIsFree(path, &why));
    EXPECT_FALSE(why.isEmpty());
    other->execute("ROLLBACK");

    // No statement follows here, yet the file must already count as in use, so this test relies on
    // begin() taking its lock at once, unlike the plain BEGIN above.
    other->begin();  // a writer
    EXPECT_FALSE(dbAccess::databaseIsFree(path));
    other->rollback();
    EXPECT_TRUE(dbAccess::databaseIsFree(path));
}

TEST(RepairCompactDamageTest, ADamagedFileIsRepairedThenCompacted) {
    test::TestData data;
    const QString path = data.makeDatabase("2026/SLIP.MDB", db::DbKind::Slip);
    // Declared outside the block because the page is damaged after the block's connection handle
    // has gone.
    int page = 0;
    {
        auto db = db::Database::open(path);
        db->execute("INSERT INTO Eig (Code, Namae) VALUES (1, '本社')");
        page = test::addFillerTable(*db, 600);
    }
    test::damagePage(path, page);
    // Read after the damage, to be compared with the copy of the damaged file that the repair sets
    // aside.
    const QByteArray damaged = test::fileBytes(path);
    data.writeFile("2026/SLIP.BAK", "an older backup");
    const auto files = dbAccess::compactFilesOf(path, "SLIP");
    test::FakeDialogs dialogs;
    // The one answer given to the one question expected: true goes ahead with the repair, false
    // keeps the damaged file.
    dialogs.choices = {true};

    EXPECT_TRUE(dbAccess::RepairAndCompactFile(files));
    // An ASSERT, since the lines below index the first question.
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions);  // replacing the file is never the default
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("Filler  件数不明"))) << dialogs.questions[0].toStdString();

    auto db = db::Database::open(path);
    EXPECT_EQ(db->scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(db->scalar("SELECT Namae FROM Eig WHERE Code=1").toString(), "本社");
    const int salvaged = db->scalar("SELECT count(*) FROM Filler").toInt();
    // The rows on the damaged page are lost, so fewer than 600 come back, but the loss has to stay
    // under 100 rows.
    EXPECT_GT(salvaged, 500);
    EXPECT_LT(salvaged, 600);
    // The repaired file as it was before compaction, and the damaged one.
    auto backup = db::Database::open(files.backup);
    EXPECT_EQ(backup->scalar("SELECT count(*) FROM Filler").toInt(), salvaged);
    // The pattern needs something between two dots, so SLIP.BAK itself does not match and just the
    // copy of the damaged file is counted.
    const QStringList kept = QDir(data.file("2026")).entryList({"SLIP.*.BAK"});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(test::fileBytes(data.file("2026/" + kept[0])), damaged);
    EXPECT_FALSE(QFileInfo::exists(files.compacted));
}

// Nothing can be salvaged here, so the run ends with an exception. The older backup must survive,
// which means it may not be replaced before there is a sound file to put in place.
TEST_F(RepairCompactTest, AFileBeyondRepairStaysAsItWasWithItsBackup) {
    test::damagePage(path, 1);  // the table catalogue
    data.writeFile("2026/MASTER.BAK", "an older backup");
    const QByteArray damaged = test::fileBytes(path);

    EXPECT_THROW(dbAccess::RepairAndCompactFile(files), db::DbError);
    EXPECT_EQ(test::fileBytes(path), damaged);
    EXPECT_EQ(test::fileBytes(files.backup), "an older backup");
    EXPECT_FALSE(QFileInfo::exists(files.compacted));
}

TEST_F(RepairCompactTest, AFileThatIsNoDatabaseIsRefused) {
    data.writeFile("2026/SLIP.MDB", "no database at all, just some text long enough to look like a header...");
    const auto slip = dbAccess::compactFilesOf(data.file("2026/SLIP.MDB"), "SLIP");
    EXPECT_THROW(dbAccess::RepairAndCompactFile(slip), db::DbError);
    EXPECT_TRUE(QFileInfo::exists(slip.database));
    // The refusal comes before the file is moved, so no backup has been made from it.
    EXPECT_FALSE(QFileInfo::exists(slip.backup));
}

TEST(RepairCompactDamageTest, KeepingTheDamagedFileChangesNothing) {
    test::TestData data;
    const QString path = data.makeDatabase("2026/SLIP.MDB", db::DbKind::Slip);
    int page = 0;
    {
        auto db = db::Database::open(path);
        page = test::addFillerTable(*db, 600);
    }
    test::damagePage(path, page);
    const QByteArray damaged = test::fileBytes(path);
    test::FakeDialogs dialogs;
    dialogs.choices = {false};

    // A declined repair is reported as false, not as an exception.
    EXPECT_FALSE(dbAccess::RepairAndCompactFile(dbAccess::compactFilesOf(path, "SLIP")));
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(test::fileBytes(path), damaged);
    // The whole folder is compared, so a work file, a backup or a log left behind would fail the
    // test.
    EXPECT_EQ(QDir(data.file("2026")).entryList(QDir::Files), QStringList{"SLIP.MDB"});
}

TEST_F(RepairCompactTest, AFileAnotherConnectionHasOpenIsLeftAlone) {
    auto other = db::Database::open(path);
    // In write-ahead mode the insert below goes to the log beside the file, so replacing the main
    // file now would part it from rows already committed.
    other->useWriteAheadLog();
    other->execute("INSERT INTO Work VALUES (99, 'in the log')");
    // Read after the insert, so the comparison below covers just what the compaction attempt does.
    const QByteArray before = test::fileBytes(path);
    try {
        dbAccess::RepairAndCompactFile(files);
        // Reached when nothing was thrown. A try block is used because the error's number is
        // checked as well as its type.
        ADD_FAILURE() << "compacted a file another connection has open";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), db::err::Locked);
    }
    EXPECT_EQ(test::fileBytes(path), before);
    EXPECT_FALSE(QFileInfo::exists(files.compacted));
    EXPECT_FALSE(QFileInfo::exists(files.backup));
}

TEST_F(RepairCompactTest, RowsStillInTheLogAreCompactedAndKeptInTheBackup) {
    // A workstation that ended abruptly leaves committed rows in the log
    // beside the file.
    {
        auto db = db::Database::open(path);
        db->useWriteAheadLog();
        // Without this SQLite might move the row from the log into the main file by itself, and
        // the test would no longer cover the log.
        db->execute("PRAGMA wal_autocheckpoint=0");
        db->execute("INSERT INTO Work VALUES (100, 'only in the log')");
        // Both files are copied while the connection is still open. Closing the last connection
        // normally writes the log back and deletes it, so the copies are what an abrupt end would
        // leave.
        ASSERT_TRUE(QFile::copy(path, data.file("2026/ABRUPT.MDB")));
        ASSERT_TRUE(QFile::copy(path + "-wal", data.file("2026/ABRUPT.MDB-wal")));
    }
    ASSERT_TRUE(db::removeDatabaseFile(path));
    ASSERT_TRUE(db::renameDatabaseFile(data.file("2026/ABRUPT.MDB"), path));
    // Guards the set-up: SQLite finds a log by the database's name plus "-wal", so the log has to
    // have been renamed along with the file.
    ASSERT_FALSE(db::companionFiles(path).isEmpty());

    EXPECT_TRUE(dbAccess::RepairAndCompactFile(files));
    {
        auto db = db::Database::open(path);
        EXPECT_EQ(db->scalar("SELECT Namae FROM Work WHERE Code=100").toString(), "only in the log");
    }
    auto backup = db::Database::open(files.backup, db::OpenMode::ReadOnly);
    EXPECT_EQ(backup->scalar("SELECT Namae FROM Work WHERE Code=100").toString(), "only in the log");
    // Catches names such as MASTER.MDB-wal and MASTER.MDB-shm. None may remain, since a log
    // belonging to the previous file must not lie beside the new one.
    EXPECT_EQ(QDir(data.file("2026")).entryList(QDir::Files).filter("MDB-"), QStringList{});
}

namespace {

// Overwrites the page of the file that holds `text` with garbage.
void damagePageHolding(const QString &path, const QByteArray &text) {
    // Offset of the first match, or -1 when the text is not in the file. The ASSERT below leaves
    // just this helper, and the calling test runs on.
    const qint64 at = test::fileBytes(path).indexOf(text);
    ASSERT_GE(at, 0) << text.constData();
    // Pages count from 1 and are taken to be 4096 bytes long: offset 8200 gives 8200 / 4096 = 2,
    // plus 1, so page 3.
    test::damagePage(path, int(at / 4096) + 1);
}

}  // namespace

// A settings database of many rows damaged on the pages of its first and
// last rows: reading the table in either direction stops at once, but the
// server setting (row 384), on a sound page between them, is still
// reached by its code, and the repaired copy keeps it.
TEST(RepairCompactDamageTest, TheRepairedSettingsDatabaseKeepsTheServerSettingTheEngineStillReaches) {
    test::TestData data;
    const QString path = data.makeDatabase("config/MOKREL.MDB", db::DbKind::Settings);
    const QString connection = QStringLiteral("host=db1 port=5432 dbname=shop user=shop");
    {
        auto db = db::Database::open(path);
        db::Transaction tx(*db);
        // Clears the rows the new database came with, so that codes 1 to 1000 are free.
        db->execute("DELETE FROM zSysFunc");
        for (int code = 1; code <= 1000; ++code)
            db->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (?, ?)",
                        {code, code == 384 ? connection : QStringLiteral("row-%1-").arg(code, 4, 10, QLatin1Char('0')).repeated(8)});
        tx.commit();
    }
    damagePageHolding(path, "row-0002-");
    damagePageHolding(path, "row-0999-");
    test::FakeDialogs dialogs;
    dialogs.choices = {true};

    EXPECT_EQ(dbAccess::RepairIfDamaged(path), dbAccess::RepairAnswer::Repaired);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("zSysFunc"))) << dialogs.questions[0].toStdString();
    // The question must not mention row 384 ("行 384"), since that row was still read and goes into
    // the repaired copy.
    EXPECT_FALSE(dialogs.questions[0].contains(QStringLiteral("行 384"))) << dialogs.questions[0].toStdString();
    auto repaired = db::Database::open(path);
    EXPECT_EQ(repaired->scalar("SELECT Contents FROM zSysFunc WHERE Code = 384").toString(), connection);
    EXPECT_EQ(repaired->scalar("PRAGMA integrity_check").toString(), "ok");
}
