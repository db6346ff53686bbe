// A sales slip printed as an invoice on 共通請求書, read back from the
// pages handed to the printer.

#include "SheetFixture.h"

#include "slips/print/SlipPrintHandOff.h"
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

// A sales slip of customer 1 as the slip screen saves it, one line a
// tax kind with its amount and the tax the screen leaves on it, printed
// as an invoice the way the slip screen hands it over after F9. By hand,
// at 10 % cut to the yen: the taxed 10,000 owes 1,000 (per delivery note
// stored on the line, per invoice worked out on the slip); a non-taxable
// 500 nothing; tax typed by hand, 30, is owed per delivery note and not
// per invoice (the screen keeps none there, and the ledger counts none);
// a price of 1,100 holds 1,000 and its tax of 100.
TEST_F(SlipInvoiceTest, TheTaxOfEveryTaxKindIsTheTaxTheLedgerCounts) {
    struct Line {
        int zeiFlag;
        long long amount, tax;
    };
    struct Case {
        const char *what;
        int notice;
        Line beside;
        const char *purchases, *tax, *total;
    };
    const Case cases[] = {
        {"non-taxable per delivery note", 2, {3, 500, 0}, "10,500", "1,000", "11,500"},
        {"non-taxable per invoice", 1, {3, 500, 0}, "10,500", "1,000", "11,500"},
        {"by hand per delivery note", 2, {4, 500, 30}, "10,500", "1,030", "11,530"},
        {"by hand per invoice", 1, {4, 500, 30}, "10,500", "1,000", "11,500"},
        {"included per delivery note", 2, {2, 1000, 100}, "11,000", "1,100", "12,100"},
        {"included per invoice", 1, {2, 1000, 100}, "11,000", "1,100", "12,100"},
    };
    addCustomer(1);
    long dno = 601;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec("UPDATE Tor SET Zeituuchi = ?, HsuType = 1, Hsu = 1", {c.notice});
        exec("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) VALUES (?, '2024-06-11', 1, 0, 0, 1)",
             {qlonglong(dno)});
        const Line lines[] = {{1, 10000, c.notice == 2 ? 1000 : 0}, c.beside};
        int eda = 0;
        for (const Line &l : lines)
            exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, SizCode, Suu, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, "
                 "EigCode, Getudo, ThiFlag) VALUES (?, ?, 0, '2024-06-11', '0000000001001', '0000000000001', 1, ?, ?, 1, ?, ?, 1, 6, 0)",
                 {qlonglong(dno), ++eda, l.amount, l.amount, l.tax, l.zeiFlag});
        withTemplate(QStringLiteral("共通請求書"));
        pages.clear();
        slipprint::PrintDeliveryNote(session(), {.dno = dno, .layout = 0, .asInvoice = true, .printer = {}});
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(cell(0, "J13"), c.purchases);
        EXPECT_EQ(cell(0, "P13"), c.tax);
        EXPECT_EQ(cell(0, "T13"), c.total);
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
