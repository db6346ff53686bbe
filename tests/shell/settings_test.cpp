#include "support/DbErrors.h"
#include "foundation/Global.h"
#include "foundation/dbAccess.h"
#include "platform/db/Recordset.h"
#include "shell/StartUpSettings.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <functional>

using namespace zv;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.makeYear(2026);
        MasterDB = data.openYear(2026);
        gSettingsFromSettingsDB = 0;
        dbAccess::SetSettingsFolder(data.file("config"));
    }
    void TearDown() override {
        MasterDB.reset();
        SettingsDB.reset();
        dbAccess::SetSettingsFolder({});
        resetSettingsToDefaults();
    }
    // Only the rows given, every other setting missing.
    void settingsRows(const QList<QPair<int, QVariant>> &rows) {
        MasterDB->execute("DELETE FROM zSysFunc");
        for (const auto &row : rows)
            MasterDB->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (?, ?)", {row.first, row.second});
    }
    int errorNumberOf(const std::function<void()> &fn) { return test::errorNumberOf(fn, &lastError); }

    test::TestData data;
    test::FakeDialogs dialogs;
    QString lastError;
};

}  // namespace

TEST_F(SettingsTest, TheInstallationsRowsMakeTheMasterDatabaseTheSource) {
    StartUpSettings::ChooseSettingsSource();
    EXPECT_EQ(gSettingsFromSettingsDB, 0);
    EXPECT_FALSE(SettingsDB);
}

TEST_F(SettingsTest, AnEmptyMasterSettingsTableTurnsToTheSettingsDatabase) {
    data.makeDatabase("config/MOKREL.MDB", db::DbKind::Settings);
    db::Database::open(data.file("config/MOKREL.MDB"))
        ->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (123, 'fromSettings')");
    settingsRows({});
    StartUpSettings::ChooseSettingsSource();
    EXPECT_EQ(gSettingsFromSettingsDB, -1);
    ASSERT_TRUE(SettingsDB);
    StartUpSettings::ReadSettings();
    EXPECT_EQ(gPassword, QStringLiteral("fromSettings"));
}

TEST_F(SettingsTest, AnEmptySourceLeavesEveryDefault) {
    settingsRows({});
    gScreenScale = Currency(3);
    gSlipLineCount = 4;
    gPassword = "old";
    gMonthEndClosing = -1;
    StartUpSettings::ReadSettings();
    EXPECT_EQ(gScreenScale, Currency(1));
    EXPECT_EQ(gSlipLineCount, 15);
    EXPECT_TRUE(gPassword.isEmpty());
    EXPECT_EQ(gMonthEndClosing, 0);
}

TEST_F(SettingsTest, EachKindOfRowBecomesItsValue) {
    const QVariant null;
    const struct {
        QList<QPair<int, QVariant>> rows;
        std::function<double()> value;
        double want;
        const char *what;
    } cases[] = {
        {{{1, "0.8"}}, [] { return gScreenScale.toDouble(); }, 0.8, "scale 0.8"},
        {{{1, "0"}}, [] { return gScreenScale.toDouble(); }, 1, "scale 0 counts as 1"},
        {{{1, "abc"}}, [] { return gScreenScale.toDouble(); }, 1, "scale without digits"},
        {{{2, "1"}}, [] { return double(gPrintPreview); }, -1, "number-1 flag 1"},
        {{{2, " 1.0 "}}, [] { return double(gPrintPreview); }, -1, "number-1 flag 1.0"},
        {{{2, "10"}}, [] { return double(gPrintPreview); }, 0, "number-1 flag 10"},
        {{{2, "0.1"}}, [] { return double(gPrintPreview); }, 0, "number-1 flag 0.1"},
        {{{102, "1"}}, [] { return double(gShelfCodesAsNumbers); }, 1, "row 102 is 1 when on"},
        {{{99, "1"}}, [] { return double(gMonthEndClosing); }, -1, "switch 1"},
        {{{99, "0"}}, [] { return double(gMonthEndClosing); }, 0, "switch 0"},
        {{{99, " "}}, [] { return double(gMonthEndClosing); }, 0, "switch blank"},
        {{{888, ""}}, [] { return double(gHistoryMenus); }, -1, "presence with empty text"},
        {{{3061, "0"}}, [] { return double(gSlipLineCount); }, 15, "line count 0"},
        {{{3061, "20"}}, [] { return double(gSlipLineCount); }, 20, "line count 20"},
        {{{3061, "12.5"}}, [] { return double(gSlipLineCount); }, 12, "line count rounds half to even"},
        {{{301, "8"}}, [] { return double(gSlipLayout + gSlipLayoutSetting); }, 16, "slip layout, both"},
        {{{301, null}}, [] { return double(gSlipLayout); }, 0, "whole number Null"},
        {{{5, " 2 "}}, [] { return double(gSlipIssuer); }, 2, "issuer"},
        {{{104, "42"}, {105, "80"}}, [] { return gCostPriceRate.toDouble(); }, 0.8, "rate in percent"},
        {{{104, "42"}}, [] { return double(gCostPriceCustomer); }, 42, "cost-price customer"},
        {{{105, "80"}}, [] { return gCostPriceRate.toDouble(); }, 0, "rate without customer"},
        {{{402, "1"}, {403, "1"}}, [] { return double(gCommonExcelInvoice1 + gCommonExcelInvoice2 + gCommonExcelInvoice3); },
         -2, "three flags, one per row"},
    };
    for (const auto &c : cases) {
        settingsRows(c.rows);
        StartUpSettings::ReadSettings();
        EXPECT_DOUBLE_EQ(c.value(), c.want) << c.what;
    }
    settingsRows({{123, "Pass word"}, {909, null}});
    StartUpSettings::ReadSettings();
    EXPECT_EQ(gPassword, QStringLiteral("Pass word"));
    EXPECT_EQ(gSlipHeaderText, QString(""));
}

TEST_F(SettingsTest, ServerModeIsRow384OfTheWorkstationWhateverTheYearHolds) {
    data.makeDatabase("config/MOKREL.MDB", db::DbKind::Settings);
    settingsRows({{384, "host=elsewhere"}});
    StartUpSettings::ReadSettings();
    EXPECT_EQ(gSqlServerMode, 0) << "a year's row 384 is not the workstation's";
    settingsRows({});
    db::Database::open(data.file("config/MOKREL.MDB"))
        ->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (384, 'host=db1')");
    StartUpSettings::ReadSettings();
    EXPECT_EQ(gSqlServerMode, -1);
}

TEST_F(SettingsTest, AValueThatIsNoNumberStopsTheStartNamingItsRow) {
    const struct { QList<QPair<int, QVariant>> rows; int number; const char *row; } cases[] = {
        {{{301, "abc"}}, 13, "設定 301"},
        {{{5, QVariant()}}, 94, "設定 5"},
        {{{3061, "99999"}}, 6, "設定 3061"},
        {{{104, "1"}, {105, "x"}}, 13, "設定 105"},
    };
    for (const auto &c : cases) {
        settingsRows(c.rows);
        EXPECT_EQ(errorNumberOf([] { StartUpSettings::ReadSettings(); }), c.number) << c.row;
        EXPECT_TRUE(lastError.contains(QString::fromUtf8(c.row))) << lastError.toStdString();
    }
}

TEST_F(SettingsTest, TheFiscalPeriodGivesTheMonthsAndTheYear) {
    const struct { const char *start, *end; int startMonth, endMonth; long year; } cases[] = {
        {"20240421", "20250420", 5, 4, 2024},
        {"20240401", "20250331", 4, 3, 2024},
        {"20240101", "20241231", 1, 12, 2024},
        {"20231221", "20241220", 1, 12, 2023},
    };
    for (const auto &c : cases) {
        MasterDB->execute("UPDATE Com SET SKai=?, EKai=?, Kaisya=?", {c.start, c.end, QStringLiteral("商事")});
        StartUpSettings::ReadCompany();
        EXPECT_EQ(gFiscalStartMonth, c.startMonth) << c.start;
        EXPECT_EQ(gFiscalEndMonth, c.endMonth) << c.start;
        EXPECT_EQ(gNendo, c.year);
        EXPECT_EQ(gLatestNendo, c.year);
    }
    EXPECT_EQ(gFiscalStartDate, QStringLiteral("2023/12/21"));
    EXPECT_EQ(gFiscalEndDate, QStringLiteral("2024/12/20"));
    EXPECT_EQ(gCompanyName, QStringLiteral("商事"));
    EXPECT_EQ(gCalendarMode, 1);
    EXPECT_EQ(gCompanySime, 99);
    EXPECT_EQ(gTaxRateBefore, Currency(8));
    EXPECT_EQ(gCounterNendo, 0);
}

TEST_F(SettingsTest, ACompanyRowThatCannotBeReadStopsTheStart) {
    MasterDB->execute("UPDATE Com SET EKai='20250231'");
    EXPECT_EQ(errorNumberOf([] { StartUpSettings::ReadCompany(); }), 13);
    MasterDB->execute("UPDATE Com SET EKai='20270331', Hiz=NULL");
    EXPECT_EQ(errorNumberOf([] { StartUpSettings::ReadCompany(); }), 94);
    MasterDB->execute("DELETE FROM Com");
    EXPECT_EQ(errorNumberOf([] { StartUpSettings::ReadCompany(); }), db::err::NoCurrentRecord);
}

TEST_F(SettingsTest, AFreshInstallationCarriesTheCurrentRatesAndNothingIsWritten) {
    StartUpSettings::ReadCompany();
    StartUpSettings::ReadTaxRateRows();
    EXPECT_EQ(gTaxChangeDate, QDate(2019, 9, 30));  // the last day of the 8% rate
    EXPECT_EQ(gTaxRateBefore, Currency(8));
    EXPECT_EQ(gTaxRateAfter, Currency(10));
    EXPECT_EQ(MasterDB->scalar("SELECT count(*) FROM UserOP").toInt(), 2);
    EXPECT_EQ(MasterDB->scalar("SELECT Zeiritu FROM Com").toInt(), 8);
}

TEST_F(SettingsTest, WithoutTheChangeRowTheFirstChangeIsSeededOnce) {
    MasterDB->execute("DELETE FROM UserOP WHERE Code=725");
    StartUpSettings::ReadCompany();
    StartUpSettings::ReadTaxRateRows();
    EXPECT_EQ(gTaxChangeDate, QDate(1997, 3, 31));
    EXPECT_EQ(gTaxRateBefore, Currency(3));
    EXPECT_EQ(gTaxRateAfter, Currency(5));
    EXPECT_EQ(MasterDB->scalar("SELECT contents FROM UserOP WHERE Code=725").toString(), QStringLiteral("19970331"));
    EXPECT_EQ(MasterDB->scalar("SELECT contents FROM UserOP WHERE Code=726").toString(), QStringLiteral("5"));
    EXPECT_EQ(MasterDB->scalar("SELECT Zeiritu FROM Com").toInt(), 3);
    // The next start reads the rows back and writes nothing.
    MasterDB->execute("UPDATE Com SET Zeiritu=7");
    StartUpSettings::ReadTaxRateRows();
    EXPECT_EQ(MasterDB->scalar("SELECT Zeiritu FROM Com").toInt(), 7);
    EXPECT_EQ(MasterDB->scalar("SELECT count(*) FROM UserOP").toInt(), 2);
}

TEST_F(SettingsTest, TaxRowsThatCannotBeReadStopTheStart) {
    MasterDB->execute("UPDATE UserOP SET contents='2019/9/30' WHERE Code=725");
    EXPECT_EQ(errorNumberOf([] { StartUpSettings::ReadTaxRateRows(); }), 13);
    MasterDB->execute("UPDATE UserOP SET contents='20190930' WHERE Code=725");
    MasterDB->execute("UPDATE UserOP SET contents='十' WHERE Code=726");
    EXPECT_EQ(errorNumberOf([] { StartUpSettings::ReadTaxRateRows(); }), 13);
    // Without a row 726 the rate stays what it was before the change.
    MasterDB->execute("DELETE FROM UserOP WHERE Code=726");
    gTaxRateBefore = Currency(8);
    StartUpSettings::ReadTaxRateRows();
    EXPECT_EQ(gTaxRateAfter, Currency(8));
}
