/*
 * Checks how StartUpSettings fills a Session from database rows: the numbered settings in
 * zSysFunc, the company row in Com and the tax rate rows in UserOP. Each test edits those tables
 * in a newly made 2026 year database, calls the readers directly, then compares session fields or
 * the error number raised. The session lives as long as one test, so values from an earlier read
 * are still there when the next begins, and several tests rely on that to show that a reader
 * overwrites old values.
 */
#include "support/DbErrors.h"
#include "foundation/Session.h"
#include "platform/db/Recordset.h"
#include "shell/StartUpSettings.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>
#include <functional>
#include <optional>

using namespace zv;

namespace {

// The year database must exist before it can be opened, so SetUp makes it first. The settings
// folder points into the same test data, which is why a test that wants a settings database
// creates config/MOKREL.MDB there.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.makeYear(2026);
        session.MasterDB = data.openYear(2026);
        session.gSettingsFromSettingsDB = 0;
        settingsFolder.emplace(Services{.settingsFolder = data.file("config")});
    }
    void TearDown() override { settingsFolder.reset(); }
    // Only the rows given, every other setting missing.
    void settingsRows(const QList<QPair<int, QVariant>> &rows) {
        // The year database comes with settings rows of its own, so they are cleared first.
        // Contents is bound as a parameter, which lets a case store a real Null as well as text.
        session.MasterDB->execute("DELETE FROM zSysFunc");
        for (const auto &row : rows)
            session.MasterDB->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (?, ?)", {row.first, row.second});
    }
    // Returns the error number for comparison and leaves the message in lastError, so the message
    // must be checked before the next call.
    int errorNumberOf(const std::function<void()> &fn) { return test::errorNumberOf(fn, &lastError); }

    // Declared first and therefore destroyed last, after the session that holds the database
    // opened from it.
    test::TestData data;
    test::FakeDialogs dialogs;
    QString lastError;
    Session session;
    std::optional<test::TestServices> settingsFolder;
};

}  // namespace

TEST_F(SettingsTest, TheInstallationsRowsMakeTheMasterDatabaseTheSource) {
    // No rows are set up here: the ones that come with the year database are enough to keep the
    // master as source.
    StartUpSettings::ChooseSettingsSource(session);
    EXPECT_EQ(session.gSettingsFromSettingsDB, 0);
    EXPECT_FALSE(session.SettingsDB);
}

TEST_F(SettingsTest, AnEmptyMasterSettingsTableTurnsToTheSettingsDatabase) {
    data.makeDatabase("config/MOKREL.MDB", db::DbKind::Settings);
    db::Database::open(data.file("config/MOKREL.MDB"))
        ->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (123, 'fromSettings')");
    settingsRows({});
    StartUpSettings::ChooseSettingsSource(session);
    EXPECT_EQ(session.gSettingsFromSettingsDB, -1);
    // ASSERT ends the test here if no settings database was opened, since the read that follows
    // depends on it.
    ASSERT_TRUE(session.SettingsDB);
    StartUpSettings::ReadSettings(session);
    EXPECT_EQ(session.gPassword, QStringLiteral("fromSettings"));
}

TEST_F(SettingsTest, AnEmptySourceLeavesEveryDefault) {
    settingsRows({});
    // Values other than the defaults are planted first, so the checks prove that a missing row
    // resets its field instead of leaving it alone.
    session.gScreenScale = Currency(3);
    session.gSlipLineCount = 4;
    session.gPassword = "old";
    session.gMonthEndClosing = -1;
    StartUpSettings::ReadSettings(session);
    EXPECT_EQ(session.gScreenScale, Currency(1));
    EXPECT_EQ(session.gSlipLineCount, 15);
    EXPECT_TRUE(session.gPassword.isEmpty());
    EXPECT_EQ(session.gMonthEndClosing, 0);
}

TEST_F(SettingsTest, EachKindOfRowBecomesItsValue) {
    const QVariant null;
    // Expected values follow the kind of row. Row 2 is compared as a number, so " 1.0 " switches
    // it on while "10" and "0.1" do not. On is -1, except for row 102, where it is 1. The rate is
    // a percentage, 80 / 100 = 0.8, and counts only when row 104 names a customer. Rows 402 and
    // 403 without a third give -1 + -1 + 0 = -2.
    const struct {
        QList<QPair<int, QVariant>> rows;
        // Captures the session by reference and runs after the read, so it sees the new value.
        std::function<double()> value;
        double want;
        const char *what;
    } cases[] = {
        {{{1, "0.8"}}, [&] { return session.gScreenScale.toDouble(); }, 0.8, "scale 0.8"},
        {{{1, "0"}}, [&] { return session.gScreenScale.toDouble(); }, 1, "scale 0 counts as 1"},
        {{{1, "abc"}}, [&] { return session.gScreenScale.toDouble(); }, 1, "scale without digits"},
        {{{2, "1"}}, [&] { return double(session.gPrintPreview); }, -1, "number-1 flag 1"},
        {{{2, " 1.0 "}}, [&] { return double(session.gPrintPreview); }, -1, "number-1 flag 1.0"},
        {{{2, "10"}}, [&] { return double(session.gPrintPreview); }, 0, "number-1 flag 10"},
        {{{2, "0.1"}}, [&] { return double(session.gPrintPreview); }, 0, "number-1 flag 0.1"},
        {{{102, "1"}}, [&] { return double(session.gShelfCodesAsNumbers); }, 1, "row 102 is 1 when on"},
        {{{99, "1"}}, [&] { return double(session.gMonthEndClosing); }, -1, "switch 1"},
        {{{99, "0"}}, [&] { return double(session.gMonthEndClosing); }, 0, "switch 0"},
        {{{99, " "}}, [&] { return double(session.gMonthEndClosing); }, 0, "switch blank"},
        {{{888, ""}}, [&] { return double(session.gHistoryMenus); }, -1, "presence with empty text"},
        {{{3061, "0"}}, [&] { return double(session.gSlipLineCount); }, 15, "line count 0"},
        {{{3061, "20"}}, [&] { return double(session.gSlipLineCount); }, 20, "line count 20"},
        {{{3061, "12.5"}}, [&] { return double(session.gSlipLineCount); }, 12, "line count rounds half to even"},
        {{{301, "8"}}, [&] { return double(session.gSlipLayout + session.gSlipLayoutSetting); }, 16, "slip layout, both"},
        {{{301, null}}, [&] { return double(session.gSlipLayout); }, 0, "whole number Null"},
        {{{5, " 2 "}}, [&] { return double(session.gSlipIssuer); }, 2, "issuer"},
        {{{104, "42"}, {105, "80"}}, [&] { return session.gCostPriceRate.toDouble(); }, 0.8, "rate in percent"},
        {{{104, "42"}}, [&] { return double(session.gCostPriceCustomer); }, 42, "cost-price customer"},
        {{{105, "80"}}, [&] { return session.gCostPriceRate.toDouble(); }, 0, "rate without customer"},
        {{{402, "1"}, {403, "1"}}, [&] { return double(session.gCommonExcelInvoice1 + session.gCommonExcelInvoice2 + session.gCommonExcelInvoice3); },
         -2, "three flags, one per row"},
    };
    for (const auto &c : cases) {
        // Replacing all rows keeps cases apart, but the session carries over. The case with row
        // 105 alone follows one that set customer 42, so its rate of 0 also shows that the old
        // customer is forgotten.
        settingsRows(c.rows);
        StartUpSettings::ReadSettings(session);
        EXPECT_DOUBLE_EQ(c.value(), c.want) << c.what;
    }
    // Text keeps its inner space and capitals, and a Null text reads as empty instead of raising
    // an error.
    settingsRows({{123, "Pass word"}, {909, null}});
    StartUpSettings::ReadSettings(session);
    EXPECT_EQ(session.gPassword, QStringLiteral("Pass word"));
    EXPECT_EQ(session.gSlipHeaderText, QString(""));
}

// ChooseSettingsSource is not called, so the source flag stays 0 throughout. Row 384 is still
// taken from the settings database: the year's own row leaves the mode at 0, and the workstation's
// row turns it to -1.
TEST_F(SettingsTest, ServerModeIsRow384OfTheWorkstationWhateverTheYearHolds) {
    data.makeDatabase("config/MOKREL.MDB", db::DbKind::Settings);
    settingsRows({{384, "host=elsewhere"}});
    StartUpSettings::ReadSettings(session);
    EXPECT_EQ(session.gSqlServerMode, 0) << "a year's row 384 is not the workstation's";
    settingsRows({});
    db::Database::open(data.file("config/MOKREL.MDB"))
        ->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (384, 'host=db1')");
    StartUpSettings::ReadSettings(session);
    EXPECT_EQ(session.gSqlServerMode, -1);
}

TEST_F(SettingsTest, AValueThatIsNoNumberStopsTheStartNamingItsRow) {
    // Text that is no number gives 13, a Null issuer gives 94 and a line count of 99999 gives 6.
    // Null is not an error everywhere: row 301 reads it as 0. The last case includes row 104
    // because the rate matters only with a customer.
    const struct { QList<QPair<int, QVariant>> rows; int number; const char *row; } cases[] = {
        {{{301, "abc"}}, 13, "設定 301"},
        {{{5, QVariant()}}, 94, "設定 5"},
        {{{3061, "99999"}}, 6, "設定 3061"},
        {{{104, "1"}, {105, "x"}}, 13, "設定 105"},
    };
    for (const auto &c : cases) {
        settingsRows(c.rows);
        EXPECT_EQ(errorNumberOf([&] { StartUpSettings::ReadSettings(session); }), c.number) << c.row;
        EXPECT_TRUE(lastError.contains(QString::fromUtf8(c.row))) << lastError.toStdString();
    }
}

TEST_F(SettingsTest, TheFiscalPeriodGivesTheMonthsAndTheYear) {
    // The end month is that of the end date, and the start month is the one after it: a period
    // from 21 April to 20 April runs from month 5 to month 4. The year comes from the start date,
    // so 20231221 gives month 1 but year 2023.
    const struct { const char *start, *end; int startMonth, endMonth; long year; } cases[] = {
        {"20240421", "20250420", 5, 4, 2024},
        {"20240401", "20250331", 4, 3, 2024},
        {"20240101", "20241231", 1, 12, 2024},
        {"20231221", "20241220", 1, 12, 2023},
    };
    for (const auto &c : cases) {
        session.MasterDB->execute("UPDATE Com SET SKai=?, EKai=?, Kaisya=?", {c.start, c.end, QStringLiteral("商事")});
        StartUpSettings::ReadCompany(session);
        EXPECT_EQ(session.gFiscalStartMonth, c.startMonth) << c.start;
        EXPECT_EQ(session.gFiscalEndMonth, c.endMonth) << c.start;
        EXPECT_EQ(session.gNendo, c.year);
        EXPECT_EQ(session.gLatestNendo, c.year);
    }
    // These checks see the last case of the loop; the stored eight digits come back with slashes.
    EXPECT_EQ(session.gFiscalStartDate, QStringLiteral("2023/12/21"));
    EXPECT_EQ(session.gFiscalEndDate, QStringLiteral("2024/12/20"));
    EXPECT_EQ(session.gCompanyName, QStringLiteral("商事"));
    EXPECT_EQ(session.gCalendarMode, 1);
    EXPECT_EQ(session.gCompanySime, 99);
    EXPECT_EQ(session.gTaxRateBefore, Currency(8));
    EXPECT_EQ(session.gCounterNendo, 0);
}

TEST_F(SettingsTest, ACompanyRowThatCannotBeReadStopsTheStart) {
    // 31 February has the right shape but is no date.
    session.MasterDB->execute("UPDATE Com SET EKai='20250231'");
    EXPECT_EQ(errorNumberOf([&] { StartUpSettings::ReadCompany(session); }), 13);
    // The end date is made valid again so that the Null is the only thing left to fail.
    session.MasterDB->execute("UPDATE Com SET EKai='20270331', Hiz=NULL");
    EXPECT_EQ(errorNumberOf([&] { StartUpSettings::ReadCompany(session); }), 94);
    session.MasterDB->execute("DELETE FROM Com");
    EXPECT_EQ(errorNumberOf([&] { StartUpSettings::ReadCompany(session); }), db::err::NoCurrentRecord);
}

TEST_F(SettingsTest, AFreshInstallationCarriesTheCurrentRatesAndNothingIsWritten) {
    StartUpSettings::ReadCompany(session);
    StartUpSettings::ReadTaxRateRows(session);
    EXPECT_EQ(session.gTaxChangeDate, QDate(2019, 9, 30));  // the last day of the 8% rate
    EXPECT_EQ(session.gTaxRateBefore, Currency(8));
    EXPECT_EQ(session.gTaxRateAfter, Currency(10));
    // Still just rows 725 and 726, so reading added nothing.
    EXPECT_EQ(session.MasterDB->scalar("SELECT count(*) FROM UserOP").toInt(), 2);
    EXPECT_EQ(session.MasterDB->scalar("SELECT Zeiritu FROM Com").toInt(), 8);
}

TEST_F(SettingsTest, WithoutTheChangeRowTheFirstChangeIsSeededOnce) {
    // Row 726 stays in place, so seeding has to replace its rate with 5 and not add a second row;
    // the final count of 2 confirms it.
    session.MasterDB->execute("DELETE FROM UserOP WHERE Code=725");
    StartUpSettings::ReadCompany(session);
    StartUpSettings::ReadTaxRateRows(session);
    EXPECT_EQ(session.gTaxChangeDate, QDate(1997, 3, 31));
    EXPECT_EQ(session.gTaxRateBefore, Currency(3));
    EXPECT_EQ(session.gTaxRateAfter, Currency(5));
    EXPECT_EQ(session.MasterDB->scalar("SELECT contents FROM UserOP WHERE Code=725").toString(), QStringLiteral("19970331"));
    EXPECT_EQ(session.MasterDB->scalar("SELECT contents FROM UserOP WHERE Code=726").toString(), QStringLiteral("5"));
    // Seeding also writes the earlier rate back to the company row, which held 8.
    EXPECT_EQ(session.MasterDB->scalar("SELECT Zeiritu FROM Com").toInt(), 3);
    // The next start reads the rows back and writes nothing.
    session.MasterDB->execute("UPDATE Com SET Zeiritu=7");
    // The 7 is a marker: a second seeding would turn it back into 3.
    StartUpSettings::ReadTaxRateRows(session);
    EXPECT_EQ(session.MasterDB->scalar("SELECT Zeiritu FROM Com").toInt(), 7);
    EXPECT_EQ(session.MasterDB->scalar("SELECT count(*) FROM UserOP").toInt(), 2);
}

TEST_F(SettingsTest, TaxRowsThatCannotBeReadStopTheStart) {
    session.MasterDB->execute("UPDATE UserOP SET contents='2019/9/30' WHERE Code=725");
    EXPECT_EQ(errorNumberOf([&] { StartUpSettings::ReadTaxRateRows(session); }), 13);
    // The date is restored first, so the error that follows can come only from row 726.
    session.MasterDB->execute("UPDATE UserOP SET contents='20190930' WHERE Code=725");
    session.MasterDB->execute("UPDATE UserOP SET contents='十' WHERE Code=726");
    EXPECT_EQ(errorNumberOf([&] { StartUpSettings::ReadTaxRateRows(session); }), 13);
    // Without a row 726 the rate stays what it was before the change.
    session.MasterDB->execute("DELETE FROM UserOP WHERE Code=726");
    // ReadCompany is not run in this test, so the earlier rate is set by hand.
    session.gTaxRateBefore = Currency(8);
    StartUpSettings::ReadTaxRateRows(session);
    EXPECT_EQ(session.gTaxRateAfter, Currency(8));
}
