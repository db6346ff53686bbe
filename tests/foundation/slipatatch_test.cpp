#include "foundation/Session.h"
#include "foundation/dbAccess.h"
#include "foundation/slipAtatch.h"
#include "platform/db/OtherYearSlips.h"
#include "platform/db/Recordset.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"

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
        session.gYearFolders = 0;
        session.gNendo = 0;
    }
    void TearDown() override {
        session.MasterDB.reset();
        session.SlipDB.reset();
    }
    void openWorkingYear() {
        dbAccess::OpenMasterDB(session);
        dbAccess::OpenSlipDB(session);
        slipAtatch::AttachSlipTables(session);
        session.SlipDB.reset();
    }
    qint64 dno(const char *table) {
        return session.MasterDB->scalar(QStringLiteral("SELECT Dno FROM %1").arg(table)).toLongLong();
    }
    // The next year's sales lines linked as "DudEtc", as the ledgers link another year's.
    void linkNextYearsLines() {
        db::linkYearSlipTable(*session.MasterDB, "DudEtc", 2027, "Dud", [this] { return data.file("2027/SLIP.MDB"); });
    }
    QString office() { return session.MasterDB->scalar("SELECT Namae FROM Eig WHERE Code=1").toString(); }
    QStringList aliases(db::Database &db) {
        QStringList names;
        db.forEachRow("PRAGMA database_list", {}, [&](const db::Recordset &r) { names << r.text("name"); });
        return names;
    }

    test::TestData data;
    test::FakeDialogs dialogs;
    std::unique_ptr<test::CurrentFolder> folder;
    Session session;  // the working year the opens fill in
};

}  // namespace

TEST_F(YearsTest, SlipTablesAreReachedByTheirPlainNamesThroughMasterDB) {
    openWorkingYear();
    EXPECT_EQ(session.gNendo, 2026);
    EXPECT_EQ(office(), QStringLiteral("2026"));
    session.MasterDB->execute("INSERT INTO Eig (Code, Namae) VALUES (?, ?)", {2, QStringLiteral("支店")});
    auto slip = db::Database::open(data.file("2026/SLIP.MDB"));
    EXPECT_EQ(slip->scalar("SELECT Namae FROM Eig WHERE Code=2").toString(), QStringLiteral("支店"));
}

TEST_F(YearsTest, LinkingTwiceLeavesTheSameLinks) {
    openWorkingYear();
    dbAccess::OpenSlipDB(session);
    slipAtatch::AttachSlipTables(session);
    session.SlipDB.reset();
    EXPECT_EQ(aliases(*session.MasterDB).filter("slip").size(), 1);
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
    linkNextYearsLines();
    dbAccess::OpenSlipDB(session);
    slipAtatch::AttachSlipTables(session);  // the other year's file is attached again after the slip file
    session.SlipDB.reset();
    EXPECT_EQ(dno("Dud"), 2026);
    EXPECT_EQ(dno("DudEtc"), 2027);
    EXPECT_EQ(office(), QStringLiteral("2026"));
}

TEST_F(YearsTest, ALocalTableBearingASlipTablesNameIsNeverDropped) {
    dbAccess::OpenMasterDB(session);
    session.MasterDB->execute("CREATE TABLE Dny (Dno INTEGER)");
    session.MasterDB->execute("INSERT INTO Dny (Dno) VALUES (99)");
    dbAccess::OpenSlipDB(session);
    EXPECT_THROW(slipAtatch::AttachSlipTables(session), db::DbError);
    EXPECT_EQ(session.MasterDB->scalar("SELECT Dno FROM main.Dny").toInt(), 99);
}
