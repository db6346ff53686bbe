#include "foundation/Global.h"
#include "foundation/Utility3.h"
#include "foundation/dbAccess.h"
#include "foundation/slipAtatch.h"
#include "platform/db/Recordset.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace zv;

namespace {

// Two fiscal years in year folders; the sales lines, sales slips and
// receipts of each year carry the year as their slip number.
class YearsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.makeYear(2027, false);
        data.makeYear(2026);
        for (int year : {2026, 2027}) {
            auto slip = db::Database::open(data.file(QStringLiteral("%1/SLIP.MDB").arg(year)));
            slip->execute("INSERT INTO Dur (Dno, EigCode) VALUES (?, 1)", {year});
            slip->execute("INSERT INTO Dud (Dno, EigCode, Eda) VALUES (?, 1, 1)", {year});
            slip->execute("INSERT INTO Dny (Dno, EigCode, Eda) VALUES (?, 1, 1)", {year});
            slip->execute("INSERT INTO Eig (Code, Namae) VALUES (?, ?)", {1, QString::number(year)});
        }
        folder = std::make_unique<test::CurrentFolder>(data.root());
        gYearFolders = 0;
        gNendo = 0;
    }
    void TearDown() override {
        MasterDB.reset();
        SlipDB.reset();
    }
    void openWorkingYear() {
        dbAccess::OpenMasterDB(programSession());
        dbAccess::OpenSlipDB(programSession());
        slipAtatch::AttachSlipTables(programSession());
        SlipDB.reset();
    }
    qint64 dno(const char *table) {
        return MasterDB->scalar(QStringLiteral("SELECT Dno FROM %1").arg(table)).toLongLong();
    }
    QString office() { return MasterDB->scalar("SELECT Namae FROM Eig WHERE Code=1").toString(); }
    QStringList aliases(db::Database &db) {
        QStringList names;
        db.forEachRow("PRAGMA database_list", {}, [&](const db::Recordset &r) { names << r.text("name"); });
        return names;
    }

    test::TestData data;
    test::FakeDialogs dialogs;
    std::unique_ptr<test::CurrentFolder> folder;
};

}  // namespace

TEST_F(YearsTest, SlipTablesAreReachedByTheirPlainNamesThroughMasterDB) {
    openWorkingYear();
    EXPECT_EQ(gNendo, 2026);
    EXPECT_EQ(office(), QStringLiteral("2026"));
    MasterDB->execute("INSERT INTO Eig (Code, Namae) VALUES (?, ?)", {2, QStringLiteral("支店")});
    auto slip = db::Database::open(data.file("2026/SLIP.MDB"));
    EXPECT_EQ(slip->scalar("SELECT Namae FROM Eig WHERE Code=2").toString(), QStringLiteral("支店"));
}

TEST_F(YearsTest, LinkingTwiceLeavesTheSameLinks) {
    openWorkingYear();
    dbAccess::OpenSlipDB(programSession());
    slipAtatch::AttachSlipTables(programSession());
    SlipDB.reset();
    EXPECT_EQ(aliases(*MasterDB).filter("slip").size(), 1);
    EXPECT_EQ(dno("Dud"), 2026);
}

TEST_F(YearsTest, LinksBelongToTheConnectionAndNeverToTheFile) {
    openWorkingYear();
    // Another workstation opening the same master file has no slip tables
    // until it links them itself, and the file holds no trace of ours.
    auto other = db::Database::open(data.file("2026/MASTER.MDB"));
    EXPECT_FALSE(other->tableExists("Eig"));
    EXPECT_FALSE(other->scalar("SELECT 1 FROM sqlite_master WHERE lower(name) IN ('eig','dud')").isValid());
}

TEST_F(YearsTest, OtherYearLinksSurviveRelinkingAndPlainNamesStayOnTheWorkingYear) {
    openWorkingYear();
    const QString connect = ";DATABASE=" + data.file("2027/SLIP.MDB");
    ASSERT_TRUE(dbAccess::LinkMasterTable(*MasterDB, "DudEtc", "Dud", connect));
    dbAccess::OpenSlipDB(programSession());
    slipAtatch::AttachSlipTables(programSession());  // the other year's file is attached again after the slip file
    SlipDB.reset();
    EXPECT_EQ(dno("Dud"), 2026);
    EXPECT_EQ(dno("DudEtc"), 2027);
    EXPECT_EQ(office(), QStringLiteral("2026"));
}

TEST_F(YearsTest, ALocalTableBearingASlipTablesNameIsNeverDropped) {
    dbAccess::OpenMasterDB(programSession());
    MasterDB->execute("CREATE TABLE Dny (Dno INTEGER)");
    MasterDB->execute("INSERT INTO Dny (Dno) VALUES (99)");
    dbAccess::OpenSlipDB(programSession());
    EXPECT_THROW(slipAtatch::AttachSlipTables(programSession()), db::DbError);
    EXPECT_EQ(MasterDB->scalar("SELECT Dno FROM main.Dny").toInt(), 99);
}

TEST_F(YearsTest, NextYearSlipMissingFollowsTheFile) {
    openWorkingYear();
    EXPECT_FALSE(Utility3::NextYearSlipMissing(gNendo));
    QFile::rename(data.file("2027/SLIP.MDB"), data.file("2027/SLIP.OLD"));
    EXPECT_TRUE(Utility3::NextYearSlipMissing(gNendo));
    gNendo = 2030;  // no folder at all
    EXPECT_TRUE(Utility3::NextYearSlipMissing(gNendo));
}

TEST_F(YearsTest, NextYearSwitchRePointsSalesAndReceiptsOnlyAndComesBack) {
    openWorkingYear();
    MasterDB.reset();
    dbAccess::ReopenMasterDB(programSession());
    Utility3::OpenOtherYearSlipDB(programSession());
    ASSERT_TRUE(SlipDB);
    EXPECT_EQ(SlipDB->path(), data.file("2027/SLIP.MDB"));
    Utility3::LinkOtherYearSlips(programSession());
    SlipDB.reset();
    EXPECT_EQ(dno("Dud"), 2027);
    EXPECT_EQ(dno("Dur"), 2027);
    EXPECT_EQ(dno("Dny"), 2027);
    EXPECT_EQ(office(), QStringLiteral("2026"));  // every other table stays on the working year

    // Another workstation working on the same files is not re-pointed.
    auto other = data.openYear(2026);
    EXPECT_EQ(other->scalar("SELECT Dno FROM Dud").toInt(), 2026);

    // The way back.
    MasterDB.reset();
    dbAccess::ReopenMasterDB(programSession());
    dbAccess::OpenSlipDB(programSession());
    slipAtatch::AttachSlipTables(programSession());
    SlipDB.reset();
    EXPECT_EQ(dno("Dud"), 2026);
    EXPECT_EQ(dno("Dny"), 2026);
}

TEST_F(YearsTest, RelinkingTheWorkingYearUndoesTheNextYearSwitch) {
    openWorkingYear();
    Utility3::OpenOtherYearSlipDB(programSession());
    Utility3::LinkOtherYearSlips(programSession());
    SlipDB.reset();
    ASSERT_EQ(dno("Dud"), 2027);
    dbAccess::OpenSlipDB(programSession());
    slipAtatch::AttachSlipTables(programSession());
    SlipDB.reset();
    EXPECT_EQ(dno("Dud"), 2026);
}

TEST_F(YearsTest, ANextYearWithoutReceiptsKeepsTheWorkingYearsReceipts) {
    db::Database::open(data.file("2027/SLIP.MDB"))->execute("DROP TABLE Dny");
    openWorkingYear();
    Utility3::OpenOtherYearSlipDB(programSession());
    Utility3::LinkOtherYearSlips(programSession());
    SlipDB.reset();
    EXPECT_EQ(dno("Dud"), 2027);
    EXPECT_EQ(dno("Dur"), 2027);
    EXPECT_EQ(dno("Dny"), 2026);
}

TEST_F(YearsTest, TheSingleFolderLayoutOpensNoNextYear) {
    openWorkingYear();
    gYearFolders = 0;
    Utility3::OpenOtherYearSlipDB(programSession());
    EXPECT_FALSE(SlipDB);
}

TEST_F(YearsTest, AFileThatCannotBeAttachedChangesNoLink) {
    openWorkingYear();
    ASSERT_TRUE(dbAccess::LinkMasterTable(*MasterDB, "DudEtc", "Dud", ";DATABASE=" + data.file("2027/SLIP.MDB")));
    EXPECT_THROW(slipAtatch::AttachSlipFile(programSession().db(), data.file("2031/SLIP.MDB")), db::DbError);
    EXPECT_EQ(dno("Dud"), 2026);
    EXPECT_EQ(dno("DudEtc"), 2027);
}
