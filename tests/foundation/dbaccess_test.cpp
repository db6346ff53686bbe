/*
 * Opens the master, slip and settings databases in a test data folder and checks which file is
 * chosen, what the operator is told, and what is left on disk when a file is missing, foreign,
 * empty or damaged. The fixture holds the Session that the opens fill in, and fake dialogs that
 * hand out queued answers and record the texts shown. A test builds its files, spoils or moves one
 * if needed, and then opens; where it opens both, OpenMasterDB comes before OpenSlipDB. Failures
 * arrive in two ways: an error box followed by ProgramEnd, or a DbError that reaches the caller.
 */
#include "foundation/Session.h"
#include "foundation/dbAccess.h"
#include "foundation/slipAtatch.h"
#include "platform/db/OtherYearSlips.h"
#include "platform/db/Recordset.h"
#include "platform/db/Repair.h"
#include "support/CurrentFolder.h"
#include "support/DamagedFile.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"
#include "support/TestServices.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace zv;

namespace {

class OpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<test::CurrentFolder>(data.root());
        settingsFolder.emplace(Services{.settingsFolder = data.file("config")});
        // The layout, year and settings flags start at 0, so another value found later was put
        // there by the test or by the open.
        session.gYearFolders = 0;
        session.gNendo = 0;
        session.gSettingsFromSettingsDB = 0;
    }
    void TearDown() override {
        // The databases are let go first, while the settings folder service and the data folder
        // they were opened from still exist.
        session.MasterDB.reset();
        session.SlipDB.reset();
        session.SettingsDB.reset();
        settingsFolder.reset();
    }
    // The error box an open that ends the program showed.
    QString errorBoxOf(const std::function<void()> &open) {
        EXPECT_THROW(open(), ProgramEnd);
        // The whole list is compared, so a second box fails the test as much as a missing one.
        EXPECT_EQ(dialogs.errorTitles, QStringList{"エラー"});
        // If no box was shown, value(0) gives an empty text, and the caller's check of its content
        // fails instead of the index.
        return dialogs.errors.value(0);
    }

    // Declared first and so destroyed last: the session and the folder object that work on this
    // tree are gone before it.
    test::TestData data;
    test::FakeDialogs dialogs;
    std::optional<test::TestServices> settingsFolder;
    std::unique_ptr<test::CurrentFolder> folder;
    Session session;  // the one the opens fill in
};

}  // namespace

TEST_F(OpenTest, YearFolderLayoutIsChosenByANendoFileInAnyCase) {
    data.makeYear(2026);
    // The name is changed to lower case so that the lookup has to ignore case even where the file
    // system tells the two apart.
    QFile::rename(data.file("NENDO"), data.file("nendo"));
    dbAccess::OpenMasterDB(session);
    // -1 stands for year folders and 0 for the single MASTER folder. gNendo was 0 before the open,
    // so the year found below was set by it.
    EXPECT_EQ(session.gYearFolders, -1);
    EXPECT_EQ(session.gNendo, 2026);
    ASSERT_TRUE(session.MasterDB);
    EXPECT_EQ(session.MasterDB->path(), data.file("2026/MASTER.MDB"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(OpenTest, SingleFolderLayoutOpensMasterUnderMasterAndSlipStillByYear) {
    data.makeDatabase("MASTER/MASTER.MDB", db::DbKind::Master);
    data.makeDatabase("2025/SLIP.MDB", db::DbKind::Slip);
    data.writeFile("PATHMASTER", (data.root() + "/\r\n").toUtf8());
    data.writeFile("PATHSLIP", (data.root() + "/\r\n").toUtf8());
    // In the single-folder layout the open leaves gNendo as it is, so the year is given here; the
    // slip path is still built from it.
    session.gNendo = 2025;
    dbAccess::OpenMasterDB(session);
    EXPECT_EQ(session.gYearFolders, 0);
    EXPECT_EQ(session.gNendo, 2025);
    EXPECT_EQ(session.MasterDB->path(), data.file("MASTER/MASTER.MDB"));
    dbAccess::OpenSlipDB(session);
    EXPECT_EQ(session.SlipDB->path(), data.file("2025/SLIP.MDB"));
}

TEST_F(OpenTest, DatabasePathsFromBaseFolders) {
    // Backslashes become slashes, and a separator missing at the end of the base folder is added.
    // The flag only moves the master file; the slip path is the same in each row.
    const struct { const char *pathMaster; int yearFolders; const char *master; } cases[] = {
        {"D:\\DATA\\", -1, "D:/DATA/2008/MASTER.MDB"},
        {"D:\\DATA", -1, "D:/DATA/2008/MASTER.MDB"},  // never D:/DATA2008
        {"D:\\DATA\\", 0, "D:/DATA/MASTER/MASTER.MDB"},
    };
    for (const auto &c : cases) {
        data.writeFile("PATHMASTER", QByteArray(c.pathMaster) + "\r\n");
        data.writeFile("PATHSLIP", QByteArray(c.pathMaster) + "\r\n");
        // No open runs here, so the layout that MasterDbPath reads from the session is set by
        // hand. SlipDbPath takes just the year.
        session.gYearFolders = c.yearFolders;
        EXPECT_EQ(dbAccess::MasterDbPath(session, 2008), QString::fromUtf8(c.master)) << c.pathMaster;
        EXPECT_EQ(dbAccess::SlipDbPath(2008), QStringLiteral("D:/DATA/2008/SLIP.MDB")) << c.pathMaster;
    }
}

TEST_F(OpenTest, ABaseFolderWithoutItsSeparatorStillOpens) {
    data.makeYear(2026);
    data.writeFile("PATHMASTER", data.root().toUtf8() + "\r\n");
    dbAccess::OpenMasterDB(session);
    EXPECT_EQ(session.MasterDB->path(), data.file("2026/MASTER.MDB"));
}

TEST_F(OpenTest, MissingFilesShowTheErrorBoxAndEnd) {
    data.makeYear(2026);
    // Without PATHMASTER there is no base folder to build a path from, so the open fails with
    // error 53 before MasterDB is set.
    QFile::remove(data.file("PATHMASTER"));
    EXPECT_TRUE(errorBoxOf([this] { dbAccess::OpenMasterDB(session); })
                    .startsWith(QStringLiteral("エラー番号  53 Zorvek でエラーが発生しました。 \nファイルが見つかりません。")));
    EXPECT_FALSE(session.MasterDB);
}

TEST_F(OpenTest, AMissingDatabaseFileShowsTheErrorBoxAndEnds) {
    data.makeYear(2026);
    // No folder was made for 2031, so the path built from NENDO leads to a file that does not
    // exist. The box has to name that path in full.
    data.writeFile("NENDO", "2031\r\n");
    const QString box = errorBoxOf([this] { dbAccess::OpenMasterDB(session); });
    EXPECT_TRUE(box.startsWith(QStringLiteral("エラー番号  3024 Zorvek.Database でエラーが発生しました。 \n"))) << box.toStdString();
    EXPECT_TRUE(box.contains(data.file("2031/MASTER.MDB")));
}

TEST_F(OpenTest, AnotherProgramsFileIsReportedAndLeftUntouched) {
    data.makeYear(2026);
    // The explicit length keeps the zero bytes inside the text, where a conversion from a plain C
    // string would stop. 28 counts the closing zero too, and 400 repeats make 11,200 bytes.
    const QByteArray foreign = QByteArray("Standard Jet DB\0\0\0 not ours", 28).repeated(400);
    QFile::remove(data.file("2026/MASTER.MDB"));
    data.writeFile("2026/MASTER.MDB", foreign);
    const QString box = errorBoxOf([this] { dbAccess::OpenMasterDB(session); });
    EXPECT_TRUE(box.startsWith(QStringLiteral("エラー番号  3049"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("データベースのファイルではありません")));
    EXPECT_EQ(test::fileBytes(data.file("2026/MASTER.MDB")), foreign);
    // The folder listing shows that no kept copy or half-made repair is left beside the foreign
    // file.
    EXPECT_EQ(QDir(data.file("2026")).entryList(QDir::Files), (QStringList{"MASTER.MDB", "SLIP.MDB"}));
}

TEST_F(OpenTest, OpeningReadsTheCatalogueOnlyAndADamagedPageNamesTheRepairCommand) {
    data.makeYear(2026);
    int damagedPage = 0;
    {
        // The block lets go of this connection before the page is damaged, so the open below
        // starts from the file as it lies on disk.
        auto db = db::Database::open(data.file("2026/MASTER.MDB"));
        db->useWriteAheadLog();  // a year in use: its files are opened without a whole check
        damagedPage = test::addFillerTable(*db, 2000);
    }
    test::damagePage(data.file("2026/MASTER.MDB"), damagedPage);
    dbAccess::OpenMasterDB(session);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    ASSERT_TRUE(session.MasterDB);
    try {
        // Summing the lengths makes the query read the filler rows, and so reach the damaged page
        // that the open itself did not touch.
        session.MasterDB->scalar("SELECT sum(length(t)) FROM Filler");
        ADD_FAILURE() << "read a damaged page";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), db::err::UnrecognizedFormat);
        EXPECT_TRUE(e.description().contains(QStringLiteral("「データ最適化」"))) << e.description().toStdString();
    }
}

// A year whose MASTER.MDB was cut short after most of its Filler rows.
class CutShortTest : public OpenTest {
protected:
    void SetUp() override {
        // The base SetUp has to come first: it prepares the folder and the session that the rest
        // works with.
        OpenTest::SetUp();
        data.makeYear(2026);
        master = data.file("2026/MASTER.MDB");
        {
            auto db = db::Database::open(master);
            // A row outside Filler, which a repair has to carry over; it is looked up again by its
            // Code.
            db->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (123, 'kept')");
            test::addFillerTable(*db, 3000);
        }
        // Size divided by 4096 is the number of pages, and the last 20 are cut off: a file of
        // 409,600 bytes would go from 100 pages to 80.
        test::truncateFile(master, int(QFileInfo(master).size() / 4096) - 20);
        // Taken after the cut, so the tests compare the kept or untouched file with its damaged
        // state, not with the whole one.
        cut = test::fileBytes(master);
    }
    QString master;
    QByteArray cut;
};

TEST_F(CutShortTest, TheOperatorIsToldWhatARepairLosesAndWhereTheOriginalIsKept) {
    // The queued answer is the operator's yes to the repair.
    dialogs.choices = {true};
    dbAccess::OpenMasterDB(session);
    ASSERT_EQ(dialogs.questions.size(), 1);
    const QString question = dialogs.questions[0];
    // The kept copy is found by pattern because its name carries the time of the repair.
    const QStringList kept = QDir(data.file("2026")).entryList({"MASTER.*.BAK"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(question.contains(QDir::toNativeSeparators(master) + QStringLiteral("' は壊れています"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QDir::toNativeSeparators(data.file("2026/" + kept[0])))) << question.toStdString();
    // For a table whose lost rows cannot be counted, the question says that the number is unknown
    // rather than giving one.
    EXPECT_TRUE(question.contains(QStringLiteral("Filler  件数不明"))) << question.toStdString();
    EXPECT_EQ(test::fileBytes(data.file("2026/" + kept[0])), cut);
    ASSERT_TRUE(session.MasterDB);
    EXPECT_EQ(session.MasterDB->scalar("SELECT Contents FROM zSysFunc WHERE Code=123").toString(), "kept");
    // Some rows went with the cut pages, so only a lower limit out of the 3000 is checked.
    EXPECT_GT(session.MasterDB->scalar("SELECT count(*) FROM Filler").toInt(), 2000);
}

// The name the damaged file would be kept under is taken (by a file or a
// link): the kept copy is numbered before its ending, which stays ".BAK".
TEST_F(CutShortTest, ATakenNameForTheKeptFileIsNumberedBeforeItsBakEnding) {
    // Every name of the coming minute, so that the repair meets one whatever its second.
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = 0; second < 60; ++second) {
        const QString taken = data.file(
            QStringLiteral("2026/MASTER.%1.BAK").arg(now.addSecs(second).toString(QStringLiteral("yyyyMMddHHmmss"))));
        // Every other name is a link to a target that does not exist. A check that follows links
        // would take such a name for free.
        if (second % 2) ASSERT_TRUE(QFile::link(data.file("nowhere"), taken));
        else data.writeFile(QDir(data.root()).relativeFilePath(taken), "an earlier kept file");
    }
    dialogs.choices = {true};
    dbAccess::OpenMasterDB(session);
    ASSERT_EQ(dialogs.questions.size(), 1);
    const QStringList numbered = QDir(data.file("2026")).entryList({"MASTER.*-2.BAK"}, QDir::Files);
    ASSERT_EQ(numbered.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^MASTER\\.\\d{14}-2\\.BAK$")).match(numbered[0]).hasMatch())
        << numbered[0].toStdString();
    EXPECT_TRUE(dialogs.questions[0].contains(QDir::toNativeSeparators(data.file("2026/" + numbered[0]))))
        << dialogs.questions[0].toStdString();
    EXPECT_EQ(test::fileBytes(data.file("2026/" + numbered[0])), cut);
    // QDir::System is needed because Qt lists links with a missing target only under that filter.
    EXPECT_TRUE(QDir(data.file("2026")).entryList({"*.BAK?*"}, QDir::Files | QDir::System).isEmpty())
        << "no name runs on past .BAK";
    // Writing through one of the dangling links would have created this target.
    EXPECT_FALSE(QFileInfo::exists(data.file("nowhere")));
}

TEST_F(CutShortTest, ADeclinedRepairEndsTheProgramWithTheFileUntouched) {
    dialogs.choices = {false};
    EXPECT_THROW(dbAccess::OpenMasterDB(session), ProgramEnd);
    EXPECT_EQ(dialogs.questions.size(), 1);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].contains(QDir::toNativeSeparators(master)));
    EXPECT_EQ(test::fileBytes(master), cut);
    // After a refusal there is no kept copy either; the folder holds just the two files of the
    // year.
    EXPECT_EQ(QDir(data.file("2026")).entryList(QDir::Files), (QStringList{"MASTER.MDB", "SLIP.MDB"}));
}

TEST_F(OpenTest, AnEmptyFileIsNamedAsEmpty) {
    data.makeYear(2026);
    dbAccess::OpenMasterDB(session);
    // The master is opened while everything is intact, so the box below can only be about the slip
    // file.
    QFile::resize(data.file("2026/SLIP.MDB"), 0);
    const QString box = errorBoxOf([this] { dbAccess::OpenSlipDB(session); });
    EXPECT_TRUE(box.startsWith(QStringLiteral("エラー番号  3049"))) << box.toStdString();
    EXPECT_TRUE(box.contains(data.file("2026/SLIP.MDB") + QStringLiteral("' は空です"))) << box.toStdString();
    // An empty file must not be reported as a database that lacks its tables.
    EXPECT_FALSE(box.contains(QStringLiteral("テーブル"))) << box.toStdString();
}

TEST_F(OpenTest, ALongReadOfAnotherWorkstationDoesNotHoldUpASave) {
    data.makeYear(2026);
    dbAccess::OpenMasterDB(session);
    dbAccess::OpenSlipDB(session);
    // The slip tables become reachable through the master connection, so one transaction can save
    // to both files. The separate slip connection is then dropped, and the reader below is the
    // only other user of that file.
    slipAtatch::AttachSlipTables(session);
    session.SlipDB.reset();
    // Both files must use write-ahead logging: there a reader keeps its own snapshot and does not
    // block a writer.
    EXPECT_EQ(session.MasterDB->scalar("PRAGMA main.journal_mode").toString(), "wal");
    EXPECT_EQ(session.MasterDB->scalar("PRAGMA slip.journal_mode").toString(), "wal");
    session.MasterDB->execute("INSERT INTO Eig (Code, Namae) VALUES (1, '本社'), (2, '支店')");

    // Another workstation streams the offices (a report) while this one saves.
    auto reader = db::Database::open(data.file("2026/SLIP.MDB"));
    // With no waiting time, a lock held by the reader makes the save fail at once instead of being
    // waited out.
    session.MasterDB->setBusyTimeout(0);
    int read = 0;
    reader->forEachRow("SELECT Code FROM Eig ORDER BY Code", {}, [&](const db::Recordset &) {
        // The save runs inside the callback for the first row, while the reader's query is still
        // open. The second row is only counted.
        if (read++ > 0) return;
        db::Transaction tx(*session.MasterDB);
        session.MasterDB->execute("UPDATE Eig SET DurNo=DurNo+1 WHERE Code=1");
        session.MasterDB->execute("UPDATE Com SET Kaisya='保存'");
        EXPECT_NO_THROW(tx.commit());
    });
    EXPECT_EQ(read, 2);
    // DurNo went from 1 to 2; the reader sees it now that its own query has ended.
    EXPECT_EQ(reader->scalar("SELECT DurNo FROM Eig WHERE Code=1").toInt(), 2);
}

TEST_F(OpenTest, ARepairThatFailsReachesTheCaller) {
    data.makeYear(2026);
    QFile f(data.file("2026/MASTER.MDB"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The SQLite header takes the first 100 bytes, so the file is still recognised. The 3996 bytes
    // written after it fill the rest of the first 4096-byte page, where the catalogue begins.
    f.seek(100);
    f.write(QByteArray(3996, char(0x55)));
    f.close();
    try {
        dbAccess::OpenMasterDB(session);
        ADD_FAILURE() << "opened a file whose catalogue is gone";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), db::err::UnrecognizedFormat);
    }
    // Here the error is thrown to the caller and no box is shown, unlike for a foreign or empty
    // file.
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(OpenTest, TheSettingsDatabaseLiesInTheConfigurationFolder) {
    data.makeYear(2026);
    dbAccess::OpenMasterDB(session);
    // Missing: its own box, without the blank after "。".
    const QString box = errorBoxOf([this] { dbAccess::OpenSettingsDB(session); });
    EXPECT_TRUE(box.contains(QStringLiteral("でエラーが発生しました。\n")));
    data.makeDatabase("config/mokrel.mdb", db::DbKind::Settings);
    dbAccess::OpenSettingsDB(session);
    EXPECT_EQ(session.SettingsDB->path(), data.file("config/mokrel.mdb"));
    session.gSettingsFromSettingsDB = -1;
    // Addresses are compared, so SettingsSource has to hand back the session's own database
    // object, chosen by the flag at the time of the call.
    EXPECT_EQ(&dbAccess::SettingsSource(session), session.SettingsDB.get());
    session.gSettingsFromSettingsDB = 0;
    EXPECT_EQ(&dbAccess::SettingsSource(session), session.MasterDB.get());
}

TEST_F(OpenTest, ALinkUnderAnotherNameIsDroppedAloneAndAnAbsentOneIsRefused) {
    data.makeYear(2025, false);
    data.makeYear(2026);
    session.MasterDB = data.openYear(2026);
    auto other = db::Database::open(data.file("2025/SLIP.MDB"));
    // This row is put only into the 2025 file, so finding it through the link proves which year
    // the link reads.
    other->execute("INSERT INTO Eig (Code, Namae) VALUES (?, ?)", {3, QStringLiteral("前年")});

    // The link gets a name of its own, EigEtc, because it points to the Eig table of another year.
    // The file's path is supplied through a callback.
    db::linkYearSlipTable(*session.MasterDB, "EigEtc", 2025, "Eig", [this] { return data.file("2025/SLIP.MDB"); });
    EXPECT_EQ(session.MasterDB->scalar("SELECT Namae FROM EigEtc WHERE Code=3").toString(), QStringLiteral("前年"));

    dbAccess::DropTable(*session.MasterDB, "EigEtc");
    EXPECT_FALSE(session.MasterDB->tableExists("EigEtc"));
    EXPECT_EQ(other->scalar("SELECT count(*) FROM Eig").toInt(), 1);  // only the link went
    try {
        // A second drop has to raise an error; passing silently would hide a wrong table name.
        dbAccess::DropTable(*session.MasterDB, "EigEtc");
        ADD_FAILURE() << "dropped an absent link";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), db::err::InputTableMissing);
    }
}
