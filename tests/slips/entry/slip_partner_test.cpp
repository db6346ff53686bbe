#include "slips/entry/SlipPartner.h"

#include "foundation/YearFixture.h"
#include "slips/SlipTestSession.h"

using namespace zv;
using namespace zv::slips;

namespace {

// Customer 10 (class 3, closing day 20, limit 100,000, staff 4); supplier
// 20 keeping the company's closing day, supplier 21 its own.
class SlipPartnerTest : public test::YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        session = test::slipTestSession(yearSession().MasterDB);
        exec("INSERT INTO Tor (Code, TbnCode, Namae, HsuType, Hsu, Zeituuchi, Sime, UMax, TanCode) "
             "VALUES (10, 3, '山田商店', 2, 3, 1, 20, 100000, 4)");
        exec("INSERT INTO Sir (Code, SbnCode, Namae, HsuType, Hsu, Zeituuchi, Sime, SimeFlag, TanCode) "
             "VALUES (20, 5, '問屋', 1, 2, 3, 10, 1, 6)");
        exec("INSERT INTO Sir (Code, SbnCode, Namae, Zeituuchi, Sime, SimeFlag) VALUES (21, 5, '工場', 2, 15, 2)");
    }
    // A month row of the customer's totals (delivery place 0 = the
    // customer's own total, which includes its places).
    void totals(long nou, int getudo, int sales, int tax, int receipts, int office = 1) {
        // The balance is sales plus tax less receipts, so 30,000, 3,000 and 1,000 make 32,000.
        exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, KTotal, Zeigaku, NTotal) VALUES (10, ?, ?, ?, ?, ?, ?)",
             {qlonglong(nou), office, getudo, sales, tax, receipts});
    }
    // ugaku is the amount of the whole line, not a unit price, and taken is the quantity already
    // delivered. The defaults put a line in the month, customer and office that credit() counts,
    // so a test changes one of them to make the line drop out.
    void order(long dno, int eda, int suu, int ugaku, int taken, int getudo = 6, long tor = 10, int office = 1) {
        exec("INSERT INTO Dcd (Dno, Eda, TorCode, Suu, UGaku, ThiFlag, Getudo, EigCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {qlonglong(dno), eda, qlonglong(tor), suu, ugaku, taken, getudo, office});
    }
    // The limit is handed in here, not read from the customer's row. 10 June selects the rows of
    // month 6, and an editedOrder of 0 leaves no order out.
    CreditFigures credit(const QDate &date = QDate(2024, 6, 10), long editedOrder = 0) {
        return LoadCreditData(session, 10, Currency(100000), 31, date, 1, editedOrder);
    }

    Session session;
};

TEST_F(SlipPartnerTest, CustomerTermsComeFromItsRow) {
    const PartnerTerms t = ReadPartnerTerms(session, true, 10);
    EXPECT_TRUE(t.found);
    EXPECT_EQ(t.code, 10);
    EXPECT_EQ(t.classCode, 3);
    EXPECT_EQ(t.closingDay, 20);
    EXPECT_EQ(t.hsuType, 2);
    EXPECT_EQ(t.hsu, 3);
    EXPECT_EQ(t.zeituuchi, 1);
    EXPECT_EQ(t.creditLimit, Currency(100000));
    EXPECT_EQ(t.tanCode, 4);
    // A code without a row comes back as not found, so the caller must look at found before it
    // uses the terms.
    EXPECT_FALSE(ReadPartnerTerms(session, true, 11).found);
}

TEST_F(SlipPartnerTest, SupplierClosingDayIsItsOwnOnlyWhenItKeepsOne) {
    // Supplier 20 has day 10 in its row, but its SimeFlag of 1 makes the company's 25 count.
    // Supplier 21 has SimeFlag 2 and keeps its 15.
    session.gCompanySime = 25;
    const PartnerTerms company = ReadPartnerTerms(session, false, 20);
    EXPECT_EQ(company.closingDay, 25);
    EXPECT_EQ(company.classCode, 5);
    EXPECT_EQ(company.tanCode, 6);
    // Suppliers have no credit limit; a zero limit is also what leaves the credit check off.
    EXPECT_TRUE(company.creditLimit.isZero());
    EXPECT_EQ(ReadPartnerTerms(session, false, 21).closingDay, 15);
}

TEST(TakesOverPartner, APlaceIsKeptOnlyForThePartnerItWasChosenFor) {
    const struct {
        long chosen, carried;
        bool placeChosen, takesOver;
    } cases[] = {
        {10, 0, false, true},   // first choice
        {10, 10, false, true},  // chosen again, no place yet
        {10, 10, true, false},  // the slip's place stays
        {11, 10, true, true},   // another customer: its own terms and places
        {0, 10, false, false},  // nothing chosen
    };
    // A chosen partner is taken over when it differs from the one carried or when no place is
    // chosen yet. Choosing 10 again with a place set must not take over, or the slip would lose
    // that place.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.chosen << "/" << c.carried << "/" << c.placeChosen);
        EXPECT_EQ(TakesOverPartner(c.chosen, c.carried, c.placeChosen), c.takesOver);
    }
}

// The balance of 60,000 and the open orders of 30,000 leave 10,000 below the limit. A slip of
// exactly 10,000 reaches the limit and still passes unremarked; 10,001 is over it.
TEST_F(SlipPartnerTest, CreditLimitPassesOnlyAboveTheLimit) {
    totals(0, 6, 55000, 5000, 0);
    order(1, 1, 10, 30000, 0);
    const CreditFigures f = credit();
    EXPECT_EQ(f.balance, Currency(60000));
    EXPECT_EQ(f.openOrders, Currency(30000));
    EXPECT_FALSE(CreditLimitPassed(f, Currency(10000)));
    EXPECT_TRUE(CreditLimitPassed(f, Currency(10001)));
    EXPECT_EQ(CreditLimitMessage(), "最大売掛金額を越えました。");
}

// Place 0 already includes places 5 and 6. Adding their 22,000 and 10,000 to its 32,000 would
// count them twice and give 64,000. The differing SeiFlag values of the places must not change
// that.
TEST_F(SlipPartnerTest, BalanceIsTheCustomersOwnTotalEvenWithDeliveryPlaces) {
    exec("INSERT INTO Tto (TorCode, NouCode, EigCode, SeiFlag) VALUES (10, 0, 1, 1)");
    exec("INSERT INTO Tto (TorCode, NouCode, EigCode, SeiFlag) VALUES (10, 5, 1, 1)");
    exec("INSERT INTO Tto (TorCode, NouCode, EigCode, SeiFlag) VALUES (10, 6, 1, 2)");
    totals(0, 6, 30000, 3000, 1000);  // the total of the customer and both places
    totals(5, 6, 20000, 2000, 0);
    totals(6, 6, 10000, 1000, 1000);
    totals(0, 7, 99000, 0, 0);        // another month
    totals(0, 6, 99000, 0, 0, 2);     // another office
    EXPECT_EQ(credit().balance, Currency(32000));
}

TEST_F(SlipPartnerTest, OpenOrdersCountWhatIsNotYetDelivered) {
    order(1, 1, 10, 10000, 4);   // 6 of 10 open: 6,000
    order(1, 2, 3, 1000, 0);     // 1,000 (no loss to thirds)
    order(1, 3, 0, 500, 0);      // no quantity: nothing open
    order(2, 1, 5, 5000, 5);     // fully delivered
    order(3, 1, 1, 7000, 0, 7);  // another month
    order(4, 1, 1, 7000, 0, 6, 11);
    order(5, 1, 1, 7000, 0, 6, 10, 2);
    EXPECT_EQ(credit().openOrders, Currency(7000));
}

// Order lines the slip takes over are in the slip's own amount: their
// open value counts no more, up to what each has open.
TEST_F(SlipPartnerTest, OrderLinesTheSlipTakesOverAreNotCountedTwice) {
    totals(0, 6, 55000, 5000, 0);
    order(1, 1, 10, 10000, 4);   // 6 open: 6,000
    order(1, 2, 4, 40000, 0);    // 40,000
    order(3, 1, 1, 7000, 0, 7);  // another month: not counted at all
    const CreditFigures f = credit();
    ASSERT_EQ(f.openOrders, Currency(46000));
    const struct {
        QList<std::pair<LineSource, int>> taking;  // source and quantity of each slip line
        qint64 value;
    } cases[] = {
        {{}, 0},
        {{{{"Dcd", 1, 1}, 3}}, 3000},
        {{{{"Dcd", 1, 1}, 3}, {{"Dcd", 1, 1}, 5}}, 6000},  // more than is open: what is open
        {{{{"Dcd", 1, 2}, 1}, {{"Dcd", 1, 1}, 6}}, 16000},
        {{{{"Dcd", 3, 1}, 1}}, 0},                       // an order of another month
        {{{{"Mtd", 1, 1}, 3}}, 0},                       // an estimate holds no order value
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(&c - cases);
        SlipLines lines(15);
        int s = 0;
        for (const auto &[source, suu] : c.taking) {
            lines[s].HinCode = QStringLiteral("1");
            lines[s].Suu = Currency(suu);
            lines[s].Source = source;
            ++s;
        }
        lines[s].Source = {"Dcd", 1, 2};  // a slot without a line takes nothing
        EXPECT_EQ(TakenOrderValue(f, lines), Currency(c.value));
    }
}

// Order 8 is the one being corrected, so its stored 4,000 is left out and the 500 of order 9
// remains.
TEST_F(SlipPartnerTest, CorrectedOrderIsNotCountedTwice) {
    order(8, 1, 2, 4000, 0);
    order(9, 1, 1, 500, 0);
    EXPECT_EQ(credit(QDate(2024, 6, 10), 8).openOrders, Currency(500));
}

// The balance of 500,000 is far over the limit of 100,000, so the check can stay silent here only
// because the limit came back as zero.
TEST_F(SlipPartnerTest, DateOutsideTheFiscalYearTurnsTheCheckOff) {
    totals(0, 6, 500000, 0, 0);
    const CreditFigures f = credit(QDate(2025, 6, 10));
    EXPECT_TRUE(f.limit.isZero());
    EXPECT_FALSE(CreditLimitPassed(f, Currency(10000000)));
}

// Customers and suppliers have separate standard rows, both under code -1: the one added to Tor
// does not serve the supplier side.
TEST_F(SlipPartnerTest, OneTimePartnerNeedsTheStandardRow) {
    EXPECT_FALSE(StandardOneTimePartnerExists(session.db(), true));
    EXPECT_FALSE(StandardOneTimePartnerExists(session.db(), false));
    exec("INSERT INTO Tor (Code, Namae) VALUES (-1, '一見客')");
    EXPECT_TRUE(StandardOneTimePartnerExists(session.db(), true));
    EXPECT_FALSE(StandardOneTimePartnerExists(session.db(), false));
    EXPECT_EQ(MissingOneTimePartnerMessage(true), "得意先マスターに、標準一見客の設定をｺｰﾄﾞ-1で入力してください。");
    EXPECT_EQ(MissingOneTimePartnerMessage(false), "仕入先マスターに、標準一見客の設定をｺｰﾄﾞ-1で入力してください。");
}

// The cut falls between whole characters: 10 of 11 remain in the name, 5 of 6 in the title and 30
// of 31 letters in the first address line. A text that fits is left as it is.
TEST(OneTimeTexts, AreCutToTheirBytes) {
    const OneTimePartner cut = CutOneTimeTexts({QString(11, QChar(0x3042)), QStringLiteral("御中御中御中"),
                                              QString(31, 'a'), QStringLiteral("東京都")});
    EXPECT_EQ(cut.namae, QString(10, QChar(0x3042)));
    EXPECT_EQ(cut.keisho, "御中御中御");
    EXPECT_EQ(cut.addr1, QString(30, 'a'));
    EXPECT_EQ(cut.addr2, "東京都");
}

// An empty text means there is nothing to warn about. The warning needs both cash and tax code 1;
// either one alone gives none.
TEST(CashSettlement, WarnsOnlyForCashWithTaxPerInvoice) {
    EXPECT_EQ(CashSettlementWarning(true, 1), "現金取引は、消費税区分が納品書毎,明細行毎のみです。");
    EXPECT_TRUE(CashSettlementWarning(true, 2).isEmpty());
    EXPECT_TRUE(CashSettlementWarning(false, 1).isEmpty());
}

}  // namespace
