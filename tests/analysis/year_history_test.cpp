// The history across years: which year folders are read, in which order,
// what happens to a year that cannot be read or to missing path files,
// and the window that lists them.

#include "analysis/Reki_frm.h"
#include "analysis/PartnerBoxes.h"
#include "analysis/YearHistory.h"
#include "AnalysisFixture.h"
#include "foundation/comboSetting.h"
#include "masters/products/ScreenKeys.h"
#include "platform/db/Recordset.h"
#include "support/CurrentFolder.h"
#include "support/EngineYear.h"
#include "support/FakeDialogs.h"
#include "support/ListCells.h"

#include <QApplication>
#include <QCoreApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTableView>

using namespace zv;
using namespace zv::analysis;

namespace {

// A database of the test's own on the test server, so the years it holds
// are those the test makes and no other test's; dropped at the end.
class OwnServerDatabase {
public:
    OwnServerDatabase()
        : name_(QStringLiteral("history_%1").arg(QCoreApplication::applicationPid())),
          admin_(db::Database::connect(test::testServer())) {
        drop();
        admin_->executeScript(QStringLiteral("CREATE DATABASE %1").arg(name_));
    }
    ~OwnServerDatabase() {
        try {
            drop();
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
    // A connection to the year, its schemas made when they are not there.
    db::DatabasePtr year(long year) const {
        auto db = db::Database::connect(test::testServer() + QStringLiteral(" dbname=") + name_);
        const db::ServerSchemas schemas = db::serverSchemas(year);
        if (!db::serverYearExists(*db, schemas)) db::createServerYear(*db, schemas, test::schemaDir());
        db::useServerYear(*db, schemas);
        return db;
    }

private:
    void drop() { admin_->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_)); }
    QString name_;
    db::DatabasePtr admin_;
};

class YearHistoryTest : public test::AnalysisFixture {
protected:
    void SetUp() override {
        AnalysisFixture::SetUp();
        exec("INSERT INTO Tor (Code, Namae, Kana) VALUES (10, '山田商店', 'ﾔﾏﾀﾞ'), (20, '鈴木酒店', 'ｽｽﾞｷ')");
        workingYearSales();
    }
    void TearDown() override {
        closeYear();
        session.MasterDB.reset();
        server.reset();
        AnalysisFixture::TearDown();
    }
    void workingYearSales() {
        sale(session.db(), 2401, QDate(2024, 5, 1));
        sale(session.db(), 2402, QDate(2024, 9, 1));
    }
    // A sales line of customer 10 at office `eig`.
    static void sale(db::Database &db, long dno, QDate day, int eig = 1) {
        db.execute("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinNamae, SizNamae, UTanka, Suu, UGaku, TorCode) "
                   "VALUES (?, 1, ?, ?, '清酒', '1.8L', 100, 1, 100, 10)",
                   {qlonglong(dno), eig, db::dateParam(day)});
    }
    // An earlier year's slips (its file, or its schemas on the server)
    // with one line a date.
    void earlierYear(int year, std::initializer_list<std::pair<long, QDate>> rows) {
        const auto db = server ? server->year(year)
                               : db::Database::open(data.makeDatabase(QStringLiteral("%1/SLIP.MDB").arg(year), db::DbKind::Slip));
        for (const auto &[dno, day] : rows) sale(*db, dno, day);
        sale(*db, dno_++, day(year), 2);  // another office's line, never listed
    }
    // A year whose slips cannot be read: no database in its file, or no
    // line table in its schema.
    void unreadableYear(int year) {
        if (server)
            server->year(year)->execute(QStringLiteral("DROP TABLE %1.Dud").arg(db::serverSchemas(year).slip));
        else
            data.writeFile(QStringLiteral("%1/SLIP.MDB").arg(year), "this is no database");
    }
    static QDate day(int year) { return QDate(year, 6, 1); }
    static QVector<long> numbers(const YearsHistory &h) {
        QVector<long> dnos;
        for (const HistoryLine &l : h.lines) dnos << l.dno;
        return dnos;
    }
    long dno_ = 9000;
    std::unique_ptr<OwnServerDatabase> server;  // the years are on it when set
};

// The years of either engine: files under the slip base, or the years a
// server holds.
class YearHistoryOnBothEngines : public YearHistoryTest, public testing::WithParamInterface<test::TestEngine> {
protected:
    void SetUp() override {
        YearHistoryTest::SetUp();
        if (GetParam() != test::TestEngine::Server) return;
        ZV_REQUIRE_SERVER();
        server = std::make_unique<OwnServerDatabase>();
        session.MasterDB = server->year(2024);
        useYear(session.MasterDB);
        workingYearSales();
    }
};

TEST_P(YearHistoryOnBothEngines, EarlierYearsNewestFirstAnUnreadableOneNamed) {
    earlierYear(2022, {{2201, QDate(2022, 4, 2)}, {2202, QDate(2023, 1, 5)}});
    earlierYear(1999, {{1901, QDate(1999, 7, 7)}});
    earlierYear(1990, {{9001, QDate(1990, 7, 7)}});  // before the first year looked for
    earlierYear(2025, {{2501, QDate(2025, 4, 1)}});  // after the working year: not read
    unreadableYear(2023);
    const HistoryYears years = findHistoryYears(session.db(), data.root(), 2024);
    EXPECT_EQ(years.missing, "");
    EXPECT_EQ(years.earlier, (QList<long>{2023, 2022, 1999}));
    const YearsHistory h = historyAcrossYears(session.db(), years, {true, 10, 0, 1});
    EXPECT_EQ(numbers(h), (QVector<long>{2402, 2401, 2202, 2201, 1901}));
    ASSERT_EQ(h.unreadable.size(), 1);
    EXPECT_TRUE(h.unreadable[0].startsWith("2023年度")) << h.unreadable[0].toStdString();
    // A delivery place's lines are looked for through each year's own headers.
    const YearsHistory place = historyAcrossYears(session.db(), years, {true, 10, 3, 1});
    EXPECT_EQ(numbers(place), QVector<long>{});
    EXPECT_EQ(place.unreadable.size(), 1);
}

ZV_ON_BOTH_ENGINES(YearHistoryOnBothEngines);

TEST_F(YearHistoryTest, EveryYearFolderNewestFirstWorkingYearFromTheOpenDatabase) {
    earlierYear(2022, {{2201, QDate(2022, 4, 2)}, {2202, QDate(2023, 1, 5)}});
    earlierYear(1999, {{1901, QDate(1999, 7, 7)}});
    earlierYear(2025, {{2501, QDate(2025, 4, 1)}});  // after the working year: not read
    const HistoryYears years = findHistoryYears(session.db(), data.root(), 2024);
    EXPECT_EQ(years.missing, "");
    EXPECT_EQ(years.earlier, (QList<long>{2022, 1999}));
    const YearsHistory h = historyAcrossYears(session.db(), years, {true, 10, 0, 1});
    EXPECT_EQ(numbers(h), (QVector<long>{2402, 2401, 2202, 2201, 1901}));
    EXPECT_TRUE(h.unreadable.isEmpty());
    // The earlier year's file was only read.
    EXPECT_EQ(db::Database::open(data.file("2022/SLIP.MDB"))->scalar("SELECT COUNT(*) FROM Dud").toInt(), 3);
}

TEST_F(YearHistoryTest, MoreThanTwentyOneYearFoldersAreAllFound) {
    for (int year = 1990; year < 2024; ++year) data.writeFile(QStringLiteral("%1/SLIP.MDB").arg(year), "x");
    const HistoryYears years = findHistoryYears(session.db(), data.root(), 2024);
    ASSERT_EQ(years.earlier.size(), 2023 - FirstHistoryYear + 1);
    EXPECT_EQ(years.earlier.first(), 2023);
    EXPECT_EQ(years.earlier.last(), FirstHistoryYear);
}

TEST_F(YearHistoryTest, UnreadableYearIsSkippedAndNamedTheOthersListed) {
    earlierYear(2022, {{2201, QDate(2022, 4, 2)}});
    data.writeFile("2023/SLIP.MDB", "this is no database");
    const YearsHistory h = historyAcrossYears(session.db(), findHistoryYears(session.db(), data.root(), 2024), {true, 10, 0, 1});
    EXPECT_EQ(numbers(h), (QVector<long>{2402, 2401, 2201}));
    ASSERT_EQ(h.unreadable.size(), 1);
    EXPECT_TRUE(h.unreadable[0].startsWith("2023年度")) << h.unreadable[0].toStdString();
    EXPECT_TRUE(unreadableYearsMessage(h.unreadable).contains("2023年度"));
    EXPECT_EQ(unreadableYearsMessage({}), "");
}

TEST_F(YearHistoryTest, MissingPathFilesAreNamedAndTheWorkingYearStillListed) {
    earlierYear(2022, {{2201, QDate(2022, 4, 2)}});
    for (const char *file : {"NENDO", "PATHSLIP"}) {
        SCOPED_TRACE(file);
        const QByteArray kept = [&] {
            QFile f(data.file(file));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        ASSERT_TRUE(QFile::remove(data.file(file)));
        const HistoryYears years = findHistoryYears(session.db(), data.root(), 2024);
        EXPECT_TRUE(years.missing.contains(file)) << years.missing.toStdString();
        EXPECT_TRUE(years.earlier.isEmpty());
        EXPECT_EQ(numbers(historyAcrossYears(session.db(), years, {true, 10, 0, 1})), (QVector<long>{2402, 2401}));
        data.writeFile(file, kept);
    }
}

TEST_F(YearHistoryTest, WindowListsAllYearsNamesTheUnreadableOneAndCopies) {
    earlierYear(2022, {{2201, QDate(2022, 4, 2)}});
    data.writeFile("2023/SLIP.MDB", "this is no database");
    test::CurrentFolder here(data.root());
    test::FakeDialogs dialogs;
    Reki_frm w(opening("Tor"));
    EXPECT_EQ(w.windowTitle(), "売上履歴一覧");
    EXPECT_FALSE(w.boxes->cbox[2]->isHidden());
    EXPECT_EQ(w.List->model()->columnCount(), 7);
    w.boxes->fillPartners();
    ASSERT_EQ(w.boxes->cbox[1]->count(), 2);  // no class: every customer
    Utility::SelectByItemData(w.boxes->cbox[1], 10);
    w.Action_Click();
    ASSERT_EQ(test::listRows(w.List), 3);
    EXPECT_EQ(test::cellText(w.List, 2, 1), "22/04/02");
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].contains("2023年度"));
    test::showActive(w);
    w.List->setFocus();
    test::press(Qt::Key_A, Qt::ControlModifier);
    test::press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith(
        "  2201\t22/04/02\t清酒\t1.8L\t      100.00\t     1\t      100\r\n"));
    EXPECT_EQ(QApplication::clipboard()->text().count("\r\n"), 3);

    Reki_frm purchases(opening("Sir"));
    EXPECT_EQ(purchases.windowTitle(), "仕入履歴一覧");
    EXPECT_TRUE(purchases.boxes->cbox[2]->isHidden());
    EXPECT_EQ(purchases.boxes->Label[1]->text(), "仕入先");
}

}  // namespace
