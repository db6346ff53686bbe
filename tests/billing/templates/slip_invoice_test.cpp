// A sales slip printed as an invoice on 共通請求書, read back from the
// pages handed to the printer.

#include "SheetFixture.h"

#include "slips/print/SlipSpreadsheets.h"
#include "slips/print/Slip_prn.h"

namespace zv::test {
namespace {

class SlipInvoiceTest : public SheetFormTest {
protected:
    void SetUp() override {
        SheetFormTest::SetUp();
        s.gTaxRateBefore = Currency(8);
        s.gTaxRateAfter = Currency(10);
        s.gTaxChangeDate = QDate(2024, 6, 10);
    }
    void print(long dno) {
        withTemplate(QStringLiteral("共通請求書"));
        Slip_prn(session()).FillMeiFromSlip(dno);
        SlipSpreadsheets::Run(SlipSpreadsheets::Form::Invoice, session(), {dno});
    }
};

TEST_F(SlipInvoiceTest, ReturnsAndDiscountsApartFromPurchasesAndExpensesTaxedOnceAtTheSlipDatesRate) {
    addCustomer(1);
    exec("UPDATE Tor SET HsuType = 1, Hsu = 1");
    struct Case {
        QDate date;
        const char *tax;  // (10,000 + 500 - 1,000 - 200) at 8 % or 10 %, cut to the yen
    };
    long dno = 501;
    for (const Case &c : {Case{QDate(2024, 6, 10), "744"}, Case{QDate(2024, 6, 11), "930"}}) {
        pages.clear();
        addSale(dno, 1, 0, c.date, 6, {{0, Currency(10000)}, {3, Currency(500)}, {1, Currency(-1000)}, {2, Currency(-200)}});
        print(dno);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(cell(0, "J13"), "10,500") << "the expense with the purchases";
        EXPECT_EQ(cell(0, "M13"), "-1,200") << "the return and the discount";
        EXPECT_EQ(cell(0, "P13"), c.tax) << c.date.toString().toStdString();
        EXPECT_EQ(cell(0, "A13"), "***********");
        EXPECT_EQ(cell(0, "U1"), QString::number(dno));
        EXPECT_EQ(cell(0, "D17"), "1");
        EXPECT_EQ(cell(0, "D19"), "4") << "an expense";
        EXPECT_EQ(cell(0, "D21"), "2") << "a return";
        EXPECT_EQ(cell(0, "B19"), QString::number(dno)) << "every line repeats its slip";
        ++dno;
    }
}

TEST_F(SlipInvoiceTest, TheFourteenthLineOpensPageTwoWithTheSlipTotalsOnBoth) {
    addCustomer(1);
    QList<QPair<int, Currency>> lines;
    for (int i = 0; i < 14; ++i) lines << qMakePair(0, Currency(1000));
    addSale(501, 1, 0, QDate(2024, 5, 31), 5, lines);
    print(501);
    ASSERT_EQ(pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(cell(p, "K4"), "2024年 5月 末日");
        EXPECT_EQ(cell(p, "V13"), "15,120") << "14,000 and 8 % once";
        EXPECT_EQ(cell(p, "V2"), "2024/5/31");
    }
    EXPECT_EQ(cell(1, "V1"), "ﾍﾟｰｼﾞ 2");
    EXPECT_EQ(cell(1, "A17"), "05/31") << "the first line of page 2 shows its date";
    EXPECT_EQ(cell(1, "V43"), "1,000");
    EXPECT_EQ(cell(1, "V47"), "14,000");
}

TEST_F(SlipInvoiceTest, ASlipNumberWithoutASlipOpensNothing) {
    print(999);
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace zv::test
