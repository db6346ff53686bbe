/*
 * Exercises what surrounds a cash slip: registering a carry-over, reading a partner's monthly
 * results, finding a slip's month, listing and reloading stored slips, and parsing typed amounts.
 * The database cases call the functions directly on the fixture's year, then compare their return
 * values or the balance and month rows left behind. Carry-overs and receipts meet in the same
 * rows, so several cases register the one before saving the other.
 */
#include "slips/cash/CashPanel.h"

#include "CashFixture.h"
#include "slips/cash/CashRegister.h"
#include "slips/cash/CashSlipQueries.h"

using namespace zv;
using namespace zv::cash;

namespace {

class CashPanelTest : public test::CashFixture {};

}  // namespace

TEST_F(CashPanelTest, ACarryOverForASupplierWithoutRowsOpensEveryMonth) {
    EXPECT_EQ(RegisterKurikoshi(session, payments(), 300, 0, "1,200,000"), QString());
    EXPECT_EQ(count("Tsi", "SirCode=300 AND EigCode=1"), 1);
    // Thirteen rows, because month 13 takes what falls after the closing day of the last fiscal
    // month. PanelMonths gives only twelve months, so 13 is checked by itself below.
    EXPECT_EQ(count("TsiD", "SirCode=300 AND EigCode=1"), 13);
    for (int m : PanelMonths(session)) EXPECT_EQ(supplierMonth("Zenkaigaku", m), Currency(1200000)) << m;
    EXPECT_EQ(supplierMonth("Zenkaigaku", 13), Currency(1200000));
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Zan FROM Tsi WHERE SirCode=300")), Currency(1200000));
    EXPECT_EQ(count("Dsh"), 0);
}

TEST_F(CashPanelTest, ACarryOverOfAPlaceLeavesTheCustomersOwnOpening) {
    ASSERT_EQ(RegisterKurikoshi(session, receipts(), 100, 0, "50000"), QString());
    ASSERT_EQ(RegisterKurikoshi(session, receipts(), 100, 5, "-8,000"), QString());
    EXPECT_EQ(month("Zenkaigaku", 4, 100, 5), Currency(-8000));
    EXPECT_EQ(zan(100, 5), Currency(-8000));
    EXPECT_EQ(month("Zenkaigaku", 4, 100, 0), Currency(50000));
    EXPECT_EQ(zan(100, 0), Currency(50000));
    // and a later receipt rolls from it
    ASSERT_TRUE(save(receipt(1, 0), CashMode::New).saved);
    // The receipt is 10,000 plus 5,000, so 50,000 - 15,000 = 35,000; the -8,000 of place 5 must
    // not enter this balance.
    EXPECT_EQ(zan(100, 0), Currency(35000));
}

// An empty result means registered, a text is the refusal. The accepted range is lopsided,
// -99,999,999 to 999,999,999, so -100,000,000 is refused although its size is below the upper
// limit.
TEST_F(CashPanelTest, ACarryOverNeedsAPartnerAndANumber) {
    const struct {
        long partner;
        const char *typed;
        const char *message;
    } cases[] = {
        {0, "1000", "得意先を確認して下さい。"},
        {100, "1-2", "「繰越」には数値を入力してください。"},
        {100, "千円", "「繰越」には数値を入力してください。"},
        // the box shows whole yen in nine digits: nothing else is stored
        {100, "1000.5", "「繰越」には整数を入力してください。"},
        {100, "1,000,000,000", "「繰越」は999,999,999までの数値で入力してください。"},
        {100, "-100,000,000", "「繰越」は999,999,999までの数値で入力してください。"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RegisterKurikoshi(session, receipts(), c.partner, 0, c.typed), c.message) << c.typed;
        // A refusal must come before any month row is created; the cases share one database, so a
        // row left by one would fail those after it too.
        EXPECT_EQ(count("TtoD"), 0) << c.typed;
    }
}

TEST_F(CashPanelTest, TheWidestCarryOversTheBoxShowsAreStored) {
    ASSERT_EQ(RegisterKurikoshi(session, receipts(), 100, 0, "999,999,999"), QString());
    EXPECT_EQ(zan(100, 0), Currency(999999999));
    // The second carry-over replaces the first: added to it, the balance would be 900,000,000.
    ASSERT_EQ(RegisterKurikoshi(session, receipts(), 100, 0, "-99,999,999"), QString());
    EXPECT_EQ(zan(100, 0), Currency(-99999999));
}

TEST_F(CashPanelTest, ResultsFollowTheFiscalMonthsAndTheStoredRows) {
    EXPECT_FALSE(LoadPartnerResults(session, receipts(), 100, 0, 1).found);
    ASSERT_EQ(RegisterKurikoshi(session, receipts(), 100, 0, "1,000,000"), QString());
    ASSERT_TRUE(save(receipt(1, 0), CashMode::New).saved);
    // Billed is the sum of both columns: 20,000 + 2,000 = 22,000, expected for January below.
    exec("UPDATE TtoD SET KTotal=20000, Zeigaku=2000 WHERE Getudo=1");
    exec("DELETE FROM TtoD WHERE Getudo=9");

    const PartnerResults r = LoadPartnerResults(session, receipts(), 100, 0, 1);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.carryOver, Currency(1000000));
    EXPECT_EQ(r.balance, Currency(985000));
    EXPECT_EQ(PanelMonths(session), (std::array<int, 12>{4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}));
    // The arrays are indexed by position in PanelMonths, not by month number: with an April start,
    // 2 is June, 5 September and 9 January.
    EXPECT_EQ(r.received[2], Currency(15000));  // June
    EXPECT_EQ(r.billed[9], Currency(22000));    // January
    EXPECT_FALSE(r.billed[5].has_value());      // September's row is missing
    EXPECT_FALSE(LoadPartnerResults(session, receipts(), 100, 0, 2).found);  // another office

    session.gFiscalStartMonth = 1;
    session.gFiscalEndMonth = 12;
    EXPECT_EQ(PanelMonths(session), (std::array<int, 12>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// Customer 100 closes on the 20th, so 20 May is still month 5 and 21 May already 6. 25 March 2025
// is past the last closing and becomes 13, while 10 March 2024 lies before the year. Supplier 300
// has 10 in its own row, which would give 6; the expected 5 shows that the company's 31 is used.
TEST_F(CashPanelTest, TheSlipMonthFollowsThePartnersClosingDay) {
    const struct {
        const CashKind *kind;
        long partner;
        QDate date;
        const char *getudo;
    } cases[] = {
        {&receipts(), 100, {2024, 5, 20}, "5"},   {&receipts(), 100, {2024, 5, 21}, "6"},
        {&receipts(), 100, {2025, 3, 25}, "13"},  {&receipts(), 100, {2024, 3, 10}, "RangeOver"},
        {&receipts(), 200, {2024, 5, 31}, "5"},   {&payments(), 300, {2024, 5, 21}, "5"},  // the company's 31
        {&receipts(), 0, {2024, 5, 21}, "6"},     // no partner: closing day 0
    };
    for (const auto &c : cases)
        EXPECT_EQ(SlipGetudo(session, *c.kind, c.partner, c.date), c.getudo) << c.partner << " " << c.date.toString().toStdString();
}

TEST_F(CashPanelTest, StoredSlipsReadBackAndListNewestFirst) {
    ASSERT_TRUE(save(receipt(3, 5, QDate(2024, 5, 1), "5"), CashMode::New).saved);
    ASSERT_TRUE(save(receipt(1, 0, QDate(2024, 6, 2), "6"), CashMode::New).saved);
    ASSERT_TRUE(save(receipt(2, 0, QDate(2024, 6, 2), "6"), CashMode::New).saved);
    // Slips are saved under the session's office, so No.4 goes to office 2 and must be neither
    // listed nor loaded for office 1.
    session.gEigCode = 2;
    ASSERT_TRUE(save(receipt(4, 0, QDate(2024, 7, 2), "7"), CashMode::New).saved);
    session.gEigCode = 1;
    exec("INSERT INTO Dny (Dno, Eda, EigCode) VALUES (3, -1, 1)");  // left by an interrupted older save

    QStringList listed;
    for (const CashSlipListRow &r : PartnerSlips(session.db(), receipts(), 100, 1))
        listed << QStringLiteral("%1 %2").arg(r.number).arg(SlipListDate(session.gCalendarMode, r.date));
    // Nos. 2 and 1 share a date, so the higher number comes first; No.3 is last by date despite
    // its number, and its stray row of Eda -1 adds no second entry.
    EXPECT_EQ(listed, (QStringList{"2 2024 年 6 月 2 日 日曜", "1 2024 年 6 月 2 日 日曜", "3 2024 年 5 月 1 日 水曜"}));

    CashSlip s;
    ASSERT_TRUE(LoadCashSlip(session.db(), receipts(), 3, 1, s));
    EXPECT_EQ(s.partnerCode, 100);
    EXPECT_EQ(s.nouCode, 5);
    EXPECT_EQ(s.date, QDate(2024, 5, 1));
    EXPECT_EQ(s.lines[0].kubun, 1);
    EXPECT_EQ(s.lines[1].gaku, Currency(5000));
    EXPECT_TRUE(s.lines[2].blank());
    EXPECT_FALSE(LoadCashSlip(session.db(), receipts(), 4, 1, s));

    session.gCalendarMode = 1;
    // Mode 1 shows the Japanese era year: 2004 is Heisei 16.
    EXPECT_EQ(SlipListDate(session.gCalendarMode, QDate(2004, 4, 5)), "16 年 4 月 5 日 月曜");
}

// Accepted amounts run from -9,999,999 to 99,999,999, with commas and full-width digits allowed
// and an empty box read as 0.
TEST(CashAmounts, TypedAmountsAreReadWholeOrRefused) {
    const struct {
        const char *typed;
        std::optional<long long> value;
    } cases[] = {
        {"1234", 1234}, {"１２３４", 1234}, {"", 0}, {"99,999,999", 99999999}, {"-9,999,999", -9999999},
        {"12a34", std::nullopt}, {"12-3", std::nullopt}, {"abc", std::nullopt},
        {"123,456,789", std::nullopt}, {"-10000000", std::nullopt}, {"12.5", std::nullopt},
    };
    for (const auto &c : cases) {
        QString why;
        const std::optional<Currency> got = ReadAmount(QString::fromUtf8(c.typed), &why);
        EXPECT_EQ(got.has_value(), c.value.has_value()) << c.typed;
        if (got && c.value) {
            EXPECT_EQ(*got, Currency(*c.value)) << c.typed;
        }
        // The reason is filled exactly when the amount is refused; `why` is declared anew for each
        // case, so no earlier text can linger.
        EXPECT_EQ(why.isEmpty(), c.value.has_value()) << c.typed;
    }
    // Text that is no number is refused naming the box, never read as another number.
    QString why;
    EXPECT_EQ(ReadAmount(QStringLiteral("12a34"), &why), std::nullopt);
    EXPECT_EQ(why, QStringLiteral("「金額」には数値を入力してください。"));
    // A total may be one digit wider than a single amount: nine digits fit, ten do not.
    EXPECT_TRUE(TotalFits(Currency(999999999LL)));
    EXPECT_FALSE(TotalFits(Currency(1000000000LL)));
}
