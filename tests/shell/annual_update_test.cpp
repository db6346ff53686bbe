// Closing a fiscal year into the next: the carry-over of slips and
// ledgers, the first run and the re-run, and the run broken off at every
// step.
#include "foundation/Session.h"
#include "foundation/PathFiles.h"
#include "platform/db/Recordset.h"
#include "shell/AnnualUpdate.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"
#include "closing_year.h"

#include <QApplication>
#include <QWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <gtest/gtest.h>
#include <map>

using namespace zv;

namespace {

// The rows of a query, each as its values.
QVector<QVariantList> rowsOf(db::Database &db, const QString &sql) {
    QVector<QVariantList> rows;
    // Each value goes into a QVariantList while its row is being visited, so the result can be
    // indexed and counted after the query is over and the connection is gone, as the callers with
    // a temporary connection need.
    db.forEachRow(sql, {}, [&](const db::Recordset &r) {
        QVariantList values;
        for (int i = 0; i < r.fieldNames().size(); ++i) values << r.valueAt(i);
        rows << values;
    });
    return rows;
}

// Every row of every table of a database file, in a fixed order.
std::map<QString, QStringList> contents(const QString &file) {
    // A map keyed by table name, with each row flattened to one text, so that two files can be
    // compared table by table whatever order their tables are listed in.
    std::map<QString, QStringList> tables;
    auto db = db::Database::open(file, db::OpenMode::ReadOnly);
    for (const QString &table : db->tableNames()) {
        // Taking the reference before the query enters the table in the map even if it has no
        // rows. An empty table therefore compares as an empty list, and expectSame finds its name.
        QStringList &rows = tables[table];
        db->forEachRow(QStringLiteral("SELECT * FROM \"%1\"").arg(table), {}, [&](const db::Recordset &r) {
            QStringList values;
            for (int i = 0; i < r.fieldNames().size(); ++i) values << r.valueAt(i).toString();
            rows << values.join('|');
        });
        // The query has no ORDER BY, so rows come in whatever order the file gives them. Without
        // the sort, a run that was broken off and resumed could differ from a straight one by row
        // order alone.
        rows.sort();
    }
    return tables;
}

// Every test gets its own data folder holding the closing year 2008, with that folder as the
// current one, and runs the update on it directly without the menu. Results are read back through
// fresh connections, so the tests see what was written to the files and not what the session
// holds.
class AnnualUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::makeClosingYear(data);
    }
    void TearDown() override {
        // The rebuild's window stays open after a run.
        QList<QPointer<QWidget>> windows;
        // Deleting a window also deletes the windows it owns, which may be in this list too. Their
        // QPointers then turn null and deleting null does nothing; plain pointers would be deleted
        // twice.
        for (QWidget *w : QApplication::topLevelWidgets()) windows << w;
        for (const QPointer<QWidget> &w : windows) delete w.data();
    }
    QString file(const QString &name) const { return data.file(name); }
    bool exists(const QString &name) const { return QFileInfo::exists(file(name)); }
    long nendo() const { return PathFiles::readNumber(data.root(), QStringLiteral("NENDO")); }
    db::DatabasePtr year(int y) const { return data.openYear(y); }
    // The connection is a temporary that ends with the statement, so a check made this way leaves
    // no file open for a following run to meet.
    QVariant value(int y, const QString &sql, const QVariantList &params = {}) const { return year(y)->scalar(sql, params); }

    // Declared before the folder object below, which is built from its root. Members are destroyed
    // in reverse order, so that object also goes first.
    test::TestData data;
    test::CurrentFolder here{data.root()};
    test::FakeDialogs dialogs;
    // One session serves every run of a test, including a run again, so a second run starts from
    // the same closing year 2008 even though the first has already made 2009.
    Session closing = test::closingYearSession();
};

TEST_F(AnnualUpdateTest, TheFirstRunMakesTheNewYearFolderAdvancesThePeriodAndNamesIt) {
    EXPECT_EQ(AnnualUpdate(closing).run(), AnnualUpdate::Path::FirstRun);
    ASSERT_TRUE(exists("2009/SLIP.MDB"));
    ASSERT_TRUE(exists("2009/MASTER.MDB"));
    // The staging folder is where the new year is built before it gets its final name; none may
    // remain after a complete run.
    EXPECT_FALSE(exists("2009.staging"));
    EXPECT_EQ(nendo(), 2009);
    EXPECT_EQ(value(2009, "SELECT SKai || ' ' || EKai || ' ' || Ki FROM Com").toString(), "20090401 20100331 6");
    EXPECT_EQ(value(2008, "SELECT Ki FROM Com").toInt(), 5) << "the closing year keeps its period";
}

TEST_F(AnnualUpdateTest, AStagingFolderThatIsALinkIsRefusedAndWhatItPointsAtKept) {
    ASSERT_TRUE(QDir().mkpath(file("elsewhere")));
    data.writeFile(QStringLiteral("elsewhere/keep.txt"), "kept");
    ASSERT_TRUE(QFile::link(file("elsewhere"), file("2009.staging")));
    try {
        // A try block instead of EXPECT_THROW, because the message is checked too: it has to
        // mention the link. The line after the call is reached only if the run did not refuse.
        AnnualUpdate(closing).run();
        ADD_FAILURE() << "the run went on through the link";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("リンク"))) << e.description().toStdString();
    }
    // Clearing or filling the staging folder through the link would have touched this file.
    EXPECT_TRUE(exists("elsewhere/keep.txt"));
    EXPECT_FALSE(exists("2009/SLIP.MDB"));
    EXPECT_EQ(nendo(), 2008);
}

TEST_F(AnnualUpdateTest, TheNewYearKeepsOnlyTheCarryOverSlipsNowInItsFirstMonth) {
    AnnualUpdate(closing).run();
    auto db = year(2009);
    // group_concat joins rows in the order it meets them, so the inner query sorts first to make
    // the text predictable.
    EXPECT_EQ(db->scalar("SELECT group_concat(Dno) FROM (SELECT Dno FROM Dur ORDER BY Dno)").toString(), "1,3,4")
        << "slips 1 (all month 13), 3 (partly) and 4 (no lines) stay; slip 2 (month 12) goes";
    // Four of the closing year's six lines remain, each moved from month 13 to month 4, the first
    // month of a year that starts in April.
    EXPECT_EQ(db->scalar("SELECT group_concat(Dno || '-' || Eda || ':' || Getudo) FROM "
                         "(SELECT * FROM Dud ORDER BY Dno, Eda)").toString(),
              "1-1:4,1-2:4,1-3:4,3-1:4")
        << "slip 3 keeps its month-13 line only";
    EXPECT_EQ(db->scalar("SELECT group_concat(Dno || ':' || Getudo) FROM Dny").toString(), "13:4");
    EXPECT_EQ(value(2008, "SELECT COUNT(*) FROM Dud").toInt(), 6) << "the closing year keeps its slips";
}

TEST_F(AnnualUpdateTest, BalancesCarryIntoTheNewYearAndEveryLaterMonthOpensWithThem) {
    AnnualUpdate(closing).run();
    struct Case {
        const char *month, *head, *key;
    } const cases[] = {{"TtoD", "Tto", "TorCode = 10"}, {"TsiD", "Tsi", "SirCode = 30"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month);
        // The test data starts this row at 7, as the test with the busy workstation shows. Reading
        // 1225 here means the run rebuilt the closing year's carry-over row before taking the
        // balance from it.
        EXPECT_EQ(value(2008, QString("SELECT Zenkaigaku FROM %1 WHERE %2 AND Getudo = 13").arg(c.month, c.key)).toInt(), 1225);
        auto db = year(2009);
        const auto rows = rowsOf(*db, QString("SELECT Getudo, Zenkaigaku, Gaku + KTotal + Zeigaku + NTotal AS Moves "
                                              "FROM %1 WHERE %2 ORDER BY Getudo").arg(c.month, c.key));
        int seen = 0;
        for (const auto &row : rows) {
            SCOPED_TRACE(row.value(0).toInt());
            EXPECT_EQ(row.value(1).toInt(), 1225);
            EXPECT_EQ(row.value(2).toInt(), 0) << "no movement of the closing year is left";
            ++seen;
        }
        // The loop checks only the rows it finds, so this count is what catches missing months: 13
        // are expected, the carry-over month included.
        EXPECT_EQ(seen, 13);
        EXPECT_EQ(db->scalar(QString("SELECT Zan FROM %1 WHERE %2").arg(c.head, c.key)).toInt(), 1225);
        EXPECT_EQ(db->scalar(QString("SELECT Nendo FROM %1 WHERE %2").arg(c.head, c.key)).toInt(), 2009);
    }
}

TEST_F(AnnualUpdateTest, StockCarriesIntoEveryMonthWithoutTheLastMonthsMovements) {
    AnnualUpdate(closing).run();
    EXPECT_EQ(value(2008, "SELECT ZSuu || '/' || TSuu || '/' || KSuu || '/' || USuu FROM ThiD "
                          "WHERE HinCode = 'B' AND Getudo = 13").toString(),
              "40/40/0/5")
        << "the closing year's month 13 is its last month with the book stock";
    // Month 13 of the closing year still shows a USuu of 5. Moves adds up the movement columns, so
    // copying that row unchanged into the new year would give 5 where 0 is expected.
    const auto rows = rowsOf(
        *year(2009), "SELECT Getudo, ZSuu, TSuu, KSuu, SSuu + USuu + UGaku AS Moves FROM ThiD WHERE HinCode = 'B' ORDER BY Getudo");
    ASSERT_EQ(rows.size(), 13);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value(0).toInt());
        EXPECT_EQ(row.value(1).toInt(), 40);
        EXPECT_EQ(row.value(2).toInt(), 40);
        EXPECT_EQ(row.value(3).toInt(), 0);
        EXPECT_EQ(row.value(4).toInt(), 0);
    }
}

TEST_F(AnnualUpdateTest, AProductHeadLackingMonthRowsGetsAllThirteenWithItsStockCarried) {
    struct Case {
        const char *hin;
        QList<int> months;  // its month rows in the closing year
        int stock;          // its book stock at the closing year's end
    };
    // Three degrees of missing rows: C has a head only, D a single month in the middle, and E the
    // first three months and month 13. Each must still end up with 13 rows.
    const Case cases[] = {{"C", {}, 0}, {"D", {3}, 25}, {"E", {1, 2, 3, 13}, 7}};
    {
        // The inner block closes this connection before the run opens the same file.
        auto old = year(2008);
        for (const Case &c : cases) {
            old->execute("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, Nendo, Zan) VALUES (?, '0', 1, '品', 2008, ?)",
                         {QString::fromLatin1(c.hin), c.stock});
            // For C this loop does not run at all, leaving the head without months. The rows of D
            // and E each get a USuu of 1, which must not reappear in the new year.
            for (int month : c.months)
                old->execute("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, USuu, ZSuu, TSuu) VALUES (?, '0', 1, ?, 1, ?, ?)",
                             {QString::fromLatin1(c.hin), month, c.stock, c.stock});
        }
    }
    AnnualUpdate(closing).run();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hin);
        const auto rows = rowsOf(*year(2009), QString("SELECT Getudo, ZSuu, TSuu, USuu FROM ThiD WHERE HinCode = '%1' "
                                                      "ORDER BY Getudo").arg(QLatin1String(c.hin)));
        ASSERT_EQ(rows.size(), 13);
        // Row i has to be month i + 1, so a gap or a doubled month fails here even when the total
        // is 13.
        for (int i = 0; i < 13; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(rows[i].value(0).toInt(), i + 1);
            EXPECT_EQ(rows[i].value(1).toInt(), c.stock);
            EXPECT_EQ(rows[i].value(2).toInt(), c.stock);
            EXPECT_EQ(rows[i].value(3).toInt(), 0);
        }
    }
}

TEST_F(AnnualUpdateTest, ThePeriodAdvancesToAValidYearEndingTheDayBeforeTheNextStart) {
    const struct {
        const char *end, *newStart, *newEnd;
    } cases[] = {{"20090331", "20090401", "20100331"},
                 {"20240229", "20240301", "20250228"},
                 {"20230228", "20230301", "20240229"},
                 {"20081220", "20081221", "20091220"}};
    // The new start is the day after the old end, and the new end is the day before the start's
    // anniversary. From 20230228 that gives 20230301, then 20240301 less a day, 20240229. Moving
    // the old end on by a year would give 20240228 and lose the leap day.
    for (const auto &c : cases) {
        QString start, end;
        AnnualUpdate::nextPeriod(c.end, start, end);
        EXPECT_EQ(start, c.newStart) << c.end;
        EXPECT_EQ(end, c.newEnd) << c.end;
    }
}

// What a run leaves: the new year's files, the closing year's, "NENDO".
struct Outcome {
    // Both years are kept, since a resumed run must leave the closing year's files as an
    // uninterrupted one does, not only produce the same new year.
    std::map<QString, QStringList> newSlip, newMaster, oldSlip, oldMaster;
    long nendo;
};

Outcome outcome(const test::TestData &data) {
    // The values fill the members by position, so their order has to follow the declaration in
    // Outcome.
    return {contents(data.file("2009/SLIP.MDB")), contents(data.file("2009/MASTER.MDB")),
            contents(data.file("2008/SLIP.MDB")), contents(data.file("2008/MASTER.MDB")),
            PathFiles::readNumber(data.root(), QStringLiteral("NENDO"))};
}

void expectSame(const Outcome &got, const Outcome &want) {
    EXPECT_EQ(got.nendo, want.nendo);
    // The tuples hold pointers to avoid copying the maps, and the literals decay to const char*,
    // which gives all four tuples the one type the list needs. Inside the loop, got and want name
    // these pointers and hide the parameters.
    for (const auto &[name, got, want] : {std::tuple{"new slip", &got.newSlip, &want.newSlip},
                                          std::tuple{"new master", &got.newMaster, &want.newMaster},
                                          std::tuple{"old slip", &got.oldSlip, &want.oldSlip},
                                          std::tuple{"old master", &got.oldMaster, &want.oldMaster}})
        for (const auto &[table, rows] : *want) EXPECT_EQ(got->at(table), rows) << name << " " << table.toStdString();
}

TEST_F(AnnualUpdateTest, ARunBrokenOffAfterAnyStepLeavesNoNewYearOrAWholeOneAndTheNextRunFinishes) {
    // The yardstick is a run without interruption on its own copy of the closing year. The same
    // session is used for every copy; the current folder decides which files a run works on.
    Outcome uninterrupted;
    {
        test::TestData reference;
        test::makeClosingYear(reference);
        test::CurrentFolder there{reference.root()};
        AnnualUpdate(closing).run();
        uninterrupted = outcome(reference);
    }
    using S = AnnualUpdate::Step;
    // Up to Rebuild the work is not yet under the new year's name, so a break leaves no 2009
    // files. From Rename on, the new year is there as a whole.
    const struct {
        S step;
        bool newYearMade;
    } cases[] = {{S::ClosingYear, false}, {S::Copy, false},  {S::Prune, false}, {S::Ledgers, false},
                 {S::Rebuild, false},     {S::Rename, true}, {S::Nendo, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.step));
        test::TestData broken;
        test::makeClosingYear(broken);
        test::CurrentFolder there{broken.root()};
        // The callback is told of each step as the run reaches it. Throwing from it ends the run
        // at that point, standing in for a power cut.
        AnnualUpdate first(closing, [&](S reached) {
            if (reached == c.step) throw db::DbError(db::err::General, "電源が切れました");
        });
        EXPECT_THROW(first.run(), db::DbError);
        // The slip and master files must appear together; one without the other would be half a
        // new year.
        EXPECT_EQ(QFileInfo::exists(broken.file("2009/SLIP.MDB")), c.newYearMade);
        EXPECT_EQ(QFileInfo::exists(broken.file("2009/MASTER.MDB")), c.newYearMade);
        // NENDO is the last thing to change: after a break at Rename it still says 2008 although
        // the 2009 folder exists. Only a break at Nendo itself is left out of this check.
        if (c.step != S::Nendo) {
            EXPECT_EQ(PathFiles::readNumber(broken.root(), QStringLiteral("NENDO")), 2008);
        }

        // The next run chooses its path by what the broken one left: a finished 2009 makes it a
        // re-run, anything less a first run. Either way the files must end up equal to the
        // uninterrupted ones.
        EXPECT_EQ(AnnualUpdate(closing).run(), c.newYearMade ? AnnualUpdate::Path::ReRun : AnnualUpdate::Path::FirstRun);
        EXPECT_FALSE(QFileInfo::exists(broken.file("2009.staging")));
        expectSame(outcome(broken), uninterrupted);
    }
}

TEST_F(AnnualUpdateTest, ARunAgainCarriesASlipEnteredInTheClosingYearAfterTheFirstAndKeepsThePeriod) {
    AnnualUpdate(closing).run();
    {
        auto old = year(2008);
        // Slip 9 is entered in the closing year after the new year was made. Its line is in month
        // 13, so the second run has to carry it into month 4.
        old->execute("INSERT INTO Dur (Dno, Hizuke, TorCode, Kubun, EigCode) VALUES (9, '2009-03-30', 20, 0, 1)");
        old->execute("INSERT INTO Dud (Dno, Eda, Hizuke, HinCode, SizCode, Suu, UGaku, TorCode, EigCode, Getudo, ThiFlag) "
                     "VALUES (9, 1, '2009-03-30', 'A', '0', 2, 200, 20, 1, 13, 0)");
        // A head the new year does not know yet.
        old->execute("INSERT INTO Tsi (SirCode, EigCode, SirNamae, Nendo, Zan) VALUES (31, 1, '新仕入先', 2008, 0)");
    }
    EXPECT_EQ(AnnualUpdate(closing).run(), AnnualUpdate::Path::ReRun);
    auto db = year(2009);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Dur WHERE Dno = 9").toInt(), 1);
    EXPECT_EQ(db->scalar("SELECT Getudo FROM Dud WHERE Dno = 9").toInt(), 4);
    // Four lines from the first run and one from slip 9. Adding the carried slips a second time
    // would give nine.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Dud").toInt(), 5) << "the slips carried before are not doubled";
    EXPECT_EQ(db->scalar("SELECT group_concat(SirCode || ':' || Nendo) FROM (SELECT * FROM Tsi ORDER BY SirCode)").toString(),
              "30:2009,31:2009");
    // Still period 6: a second advance would have moved the start to 20100401 and the number to 7.
    EXPECT_EQ(db->scalar("SELECT SKai || ' ' || EKai || ' ' || Ki FROM Com").toString(), "20090401 20100331 6");
    EXPECT_EQ(nendo(), 2009);
    EXPECT_EQ(db->scalar("SELECT Zenkaigaku FROM TtoD WHERE TorCode = 10 AND Getudo = 9").toInt(), 1225);
}

TEST_F(AnnualUpdateTest, AnotherWorkstationWritingTheClosingYearKeepsTheRunFromStarting) {
    auto other = db::Database::open(file("2008/SLIP.MDB"));
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without anything being written, like
    // another workstation in the middle of saving.
    other->execute("BEGIN IMMEDIATE");
    try {
        AnnualUpdate(closing).run();
        ADD_FAILURE() << "the run started";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.description().contains("使用中")) << e.description().toStdString();
    }
    other->execute("ROLLBACK");
    EXPECT_FALSE(exists("2009"));
    EXPECT_FALSE(exists("2009.staging"));
    // 7 is the value from the test data. Had the run got as far as rebuilding the carry-over rows,
    // it would be 1225, as in the next test.
    EXPECT_EQ(value(2008, "SELECT Zenkaigaku FROM TtoD WHERE TorCode = 10 AND Getudo = 13").toInt(), 7)
        << "nothing of the closing year changed";
}

TEST_F(AnnualUpdateTest, AYearFolderThatCannotBeMadeIsNamedAndLeavesNoNewYear) {
    // Unlike a locked closing year, this obstacle is met only after the carry-over rows have been
    // rebuilt, which is why month 13 reads 1225 at the end of this test.
    data.writeFile("2009", "a file where the folder should be");
    try {
        AnnualUpdate(closing).run();
        ADD_FAILURE() << "the run went through";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.description().contains(QDir::toNativeSeparators(file("2009")))) << e.description().toStdString();
    }
    EXPECT_TRUE(QFileInfo(file("2009")).isFile());
    EXPECT_EQ(nendo(), 2008);
    EXPECT_EQ(value(2008, "SELECT COUNT(*) FROM Dud").toInt(), 6);
    EXPECT_EQ(value(2008, "SELECT Zenkaigaku FROM TtoD WHERE TorCode = 10 AND Getudo = 13").toInt(), 1225)
        << "only the carry-over rows of the closing year are rebuilt";
}

TEST_F(AnnualUpdateTest, AccountingMonthsOpenFromTheLastAccountingMonthOnlyWhereTheYearHadThem) {
    {
        // Customer 10 keeps accounting months; supplier 30 has none.
        auto old = year(2008);
        // Month 203 is the last accounting month of a year ending in March, and the only one
        // opening with 800. Carrying any other month would give 1 + 100 + 10 - 60 = 51 in place of
        // 850.
        for (int month = 201; month <= 212; ++month)
            old->execute("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, KTotal, Zeigaku, NTotal) "
                         "VALUES (10, 0, 1, ?, ?, 100, 10, 60)",
                         {month, month == 203 ? 800 : 1});
    }
    AnnualUpdate(closing).run();
    auto db = year(2009);
    const auto rows = rowsOf(*db, "SELECT Getudo, Zenkaigaku, KTotal + Zeigaku + NTotal FROM TtoD "
                                  "WHERE TorCode = 10 AND Getudo > 200 ORDER BY Getudo");
    ASSERT_EQ(rows.size(), 12);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value(0).toInt());
        EXPECT_EQ(row.value(1).toInt(), 850) << "the closing balance of month 203: 800 + 100 + 10 - 60";
        EXPECT_EQ(row.value(2).toInt(), 0);
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM TsiD WHERE Getudo > 200").toInt(), 0)
        << "no accounting months where the closing year had none";

    // A 5 that no calculation here produces marks the row. If the second run opened the accounting
    // months anew, it would turn back into 850.
    db->execute("UPDATE TtoD SET Zenkaigaku = 5 WHERE Getudo = 210");
    // The connection is let go before the second run works on the same file.
    db.reset();
    AnnualUpdate(closing).run();
    EXPECT_EQ(value(2009, "SELECT Zenkaigaku FROM TtoD WHERE TorCode = 10 AND Getudo = 210").toInt(), 5)
        << "a run again leaves the accounting months alone";
}

TEST_F(AnnualUpdateTest, WithoutYearFoldersTheSharedCompanyRowAdvancesAndNoNendoIsWritten) {
    // One master file for every year under MASTER/, the slip files in
    // their year folders.
    QDir(data.root()).mkpath("MASTER");
    QFile::rename(file("2008/MASTER.MDB"), file("MASTER/MASTER.MDB"));
    QFile::remove(file("NENDO"));
    // With year folders off, the run has to find the company row in MASTER/ and must not create a
    // master file in 2009.
    closing.gYearFolders = 0;
    EXPECT_EQ(AnnualUpdate(closing).run(), AnnualUpdate::Path::FirstRun);
    EXPECT_TRUE(exists("2009/SLIP.MDB"));
    EXPECT_FALSE(exists("2009/MASTER.MDB"));
    EXPECT_FALSE(exists("NENDO"));
    auto master = db::Database::open(file("MASTER/MASTER.MDB"));
    EXPECT_EQ(master->scalar("SELECT SKai || ' ' || EKai || ' ' || Ki FROM Com").toString(), "20090401 20100331 6");

    // There is no NENDO to go by here, and the shared company row already shows the new period,
    // yet the second run must recognise the year as made and leave the row alone.
    EXPECT_EQ(AnnualUpdate(closing).run(), AnnualUpdate::Path::ReRun);
    EXPECT_EQ(master->scalar("SELECT SKai || ' ' || EKai || ' ' || Ki FROM Com").toString(), "20090401 20100331 6")
        << "the period advances once";
    // The second run must still carry the balances, although the period stays put: supplier 30
    // opens month 7 with 1225.
    EXPECT_EQ(db::Database::open(file("2009/SLIP.MDB"))
                  ->scalar("SELECT Zenkaigaku FROM TsiD WHERE SirCode = 30 AND Getudo = 7")
                  .toInt(),
              1225);
}

}  // namespace
