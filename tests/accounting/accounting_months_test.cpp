// The accounting-month rows: a month rebuilt from sales, cash sales and
// receipts, per-invoice tax, places and totals, the chain of opening
// balances and the closing-day periods.

#include "accounting/AccountingMonths.h"

#include "foundation/YearFixture.h"
#include "platform/db/Recordset.h"
#include "support/CurrentFolder.h"

#include <QDir>

using namespace zv;
using namespace zv::accounting;

namespace {

// Tests write slips straight into the tables with sale() and receipt(), run the rebuild, and read
// the outcome back from TtoD. Accounting month m is stored under month code 200 + m, so June is
// 206 and March, the last month of a year begun in April, is 203.
class AccountingMonthsTest : public test::YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        yearSession().gTaxRateBefore = Currency(8);
        yearSession().gTaxRateAfter = Currency(10);
        // The slips in these tests are dated 2024 or 2025, after this day, so per-invoice tax is
        // reckoned at the 10 % set above.
        yearSession().gTaxChangeDate = QDate(2019, 9, 30);
        // 10 per delivery note; 11 per invoice truncating to the yen, with
        // place 1 billed with it and place 2 billed separately.
        exec("INSERT INTO Tor (Code, Sime, Zeituuchi, HsuType, Hsu) VALUES (10, 31, 2, 1, 1), (11, 31, 1, 1, 1)");
        exec("INSERT INTO Nou (TorCode, Code, SeiFlag) VALUES (11, 1, 1), (11, 2, 2)");
    }
    // Sales slips and receipts draw on one counter, raised before each insert, so the first slip
    // is 1 and no number comes twice within a test.
    long dno_ = 0;
    // A sales slip of one line dated `date`.
    void sale(long tor, long nou, const QDate &date, long long amount, long long tax, int zeiFlag, int settlement = 0,
              int lineKind = 0) {
        ++dno_;
        // Kubun means two things here: on the slip head it takes the settlement (1 is cash, 0 on
        // account), on the line below it takes the line kind (1 is a return).
        exec("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) VALUES (?, ?, ?, ?, ?, 1)",
             {qlonglong(dno_), db::dateParam(date), qlonglong(tor), qlonglong(nou), settlement});
        exec("INSERT INTO Dud (Dno, Eda, Hizuke, Kubun, UGaku, ZeiGaku, ZeiFlag, TorCode, EigCode) "
             "VALUES (?, 1, ?, ?, ?, ?, ?, ?, 1)",
             {qlonglong(dno_), db::dateParam(date), lineKind, amount, tax, zeiFlag, qlonglong(tor)});
    }
    // The kind picks the money column the receipt is counted in: kind 1 goes to Genkin and kind 3
    // to Furikomi.
    void receipt(long tor, long nou, const QDate &date, long long amount, int kind = 1) {
        ++dno_;
        exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, NGaku, EigCode) VALUES (?, 1, ?, ?, ?, ?, ?, 1)",
             {qlonglong(dno_), db::dateParam(date), qlonglong(tor), qlonglong(nou), kind, amount});
    }
    // One figure of office 1's row. The column name is put into the SQL text because a column
    // cannot be a bound parameter, so pass only literal field names; the key values are bound.
    Currency at(const char *field, int getudo, long tor, long nou = 0) {
        return Currency::fromVariant(scalar(QStringLiteral("SELECT %1 FROM TtoD WHERE TorCode=? AND NouCode=? AND "
                                                           "EigCode=1 AND Getudo=?")
                                                .arg(QString::fromLatin1(field)),
                                            {qlonglong(tor), qlonglong(nou), getudo}));
    }
    // The whole table as text, ordered by its key so that two dumps can be compared directly. It
    // takes in every column and month code, so a change outside the rebuilt month shows too.
    QStringList dumpTtoD() {
        QStringList out;
        yearSession().db().forEachRow("SELECT * FROM TtoD ORDER BY TorCode, NouCode, EigCode, Getudo", {},
                             [&](const db::Recordset &r) {
                                 QStringList cells;
                                 for (const QString &f : r.fieldNames()) cells << r.value(f).toString();
                                 out << cells.join('|');
                             });
        return out;
    }
};

}  // namespace

TEST_F(AccountingMonthsTest, AMonthIsBuiltFromSalesCashSalesAndReceipts) {
    sale(10, 0, {2024, 6, 3}, 1000, 100, 1, 1);        // cash sale
    sale(10, 0, {2024, 6, 9}, 2000, 200, 1);           // on account
    sale(10, 0, {2024, 6, 9}, -300, -30, 1, 0, 1);     // a return
    sale(10, 0, {2024, 7, 1}, 9999, 999, 1);           // next month
    receipt(10, 0, {2024, 6, 20}, 500, 3);
    ASSERT_TRUE(RebuildAccountingMonth(yearSession(), 6).done);
    // The sales alone, 1,000 + 2,000. The return is kept apart in HGaku, and the slip of 1 July
    // falls outside the month.
    EXPECT_EQ(at("Gaku", 206, 10), Currency(3000));
    EXPECT_EQ(at("HGaku", 206, 10), Currency(-300));
    EXPECT_EQ(at("KTotal", 206, 10), Currency(2700));
    // The slips' own taxes, returns deducted: 100 + 200 - 30.
    EXPECT_EQ(at("Zeigaku", 206, 10), Currency(270));
    EXPECT_EQ(at("Genkin", 206, 10), Currency(1100));  // the cash sale with its tax
    EXPECT_EQ(at("Furikomi", 206, 10), Currency(500));
    EXPECT_EQ(at("NTotal", 206, 10), Currency(1600));
    // Nothing brought forward, plus 2,700 sales and 270 tax, less 1,600 received: 1,370.
    EXPECT_EQ(at("Zenkaigaku", 207, 10), Currency(1370));  // the cash sale leaves the balance as it was
    EXPECT_EQ(at("Zenkaigaku", 203, 10), Currency(1370));  // chained to the year's last month

    // A rebuild has to replace the month's figures. If it added to those already there, Gaku would
    // come to 6,000 and this dump would differ.
    const QStringList once = dumpTtoD();
    ASSERT_TRUE(RebuildAccountingMonth(yearSession(), 6).done);
    EXPECT_EQ(dumpTtoD(), once);  // a second rebuild changes nothing
}

TEST_F(AccountingMonthsTest, EachStepCountsItsOwnGroupsInTheNotice) {
    sale(10, 0, {2024, 6, 3}, 1000, 100, 1, 1);         // cash sale
    // This return makes a line-kind group of its own but no further cash group, which is why step
    // 1 counts to 3 and step 2 only to 2.
    sale(10, 0, {2024, 6, 4}, -100, -10, 1, 1, 1);      // cash return: the same place's cash
    sale(11, 1, {2024, 6, 5}, 2000, 0, 1, 1);           // cash sale to a place
    receipt(10, 0, {2024, 6, 20}, 500, 3);
    QStringList notices;
    ASSERT_TRUE(RebuildAccountingMonth(yearSession(), 6, [&](const QString &text) { notices << text; }).done);
    // Three line-kind groups, two places with cash sales, one receipt kind.
    EXPECT_EQ(notices, (QStringList{"集計中です...", "1: 1 / 3", "1: 2 / 3", "1: 3 / 3", "2: 1 / 2", "2: 2 / 2",
                                    "3: 1 / 1"}));
    // The cash sale less the cash return, each with its tax: 1,100 - 110.
    EXPECT_EQ(at("Genkin", 206, 10), Currency(990));
    // Place 1 is billed with its customer, so its cash stands in its own row and is counted again
    // in the customer's row, place 0.
    EXPECT_EQ(at("Genkin", 206, 11, 1), Currency(2000));
    EXPECT_EQ(at("Genkin", 206, 11), Currency(2000));
}

TEST_F(AccountingMonthsTest, PerInvoiceTaxIsReckonedOnTheMonthsSumAndCollectedFromPlaces) {
    yearSession().gTaxRateAfter = Currency(10);
    // The 33 stored on each line must not be summed: per invoice, the tax comes from the lines'
    // total.
    for (int i = 0; i < 3; ++i) sale(11, 0, {2024, 6, 10}, 335, 33, 1);  // own lines on account
    sale(11, 1, {2024, 6, 11}, 10000, 0, 1);                              // place billed with it
    sale(11, 2, {2024, 6, 12}, 7000, 0, 1);                               // place billed separately
    // The amount of a tax-included line is stored without its tax, so this sale counts 1,000 in
    // Gaku and 1,100 in Genkin.
    sale(11, 0, {2024, 6, 13}, 1000, 100, 2, 1);                          // tax-included cash sale
    ASSERT_TRUE(RebuildAccountingMonth(yearSession(), 6).done);
    EXPECT_EQ(at("Zeigaku", 206, 11, 1), Currency(1000));
    // Place 2 is taxed on its own row, 10 % of 7,000. Neither this tax nor the 7,000 may appear in
    // the customer's row checked below.
    EXPECT_EQ(at("Zeigaku", 206, 11, 2), Currency(700));
    // 1,005 at 10% truncated is 100, not 3 x 33; the cash sale's 100; place 1's 1,000.
    EXPECT_EQ(at("Zeigaku", 206, 11, 0), Currency(1200));
    EXPECT_EQ(at("Gaku", 206, 11, 0), Currency(1005 + 10000 + 1000));
    EXPECT_EQ(at("Genkin", 206, 11, 0), Currency(1100));
}

TEST_F(AccountingMonthsTest, OpeningBalancesChainThroughTheYear) {
    // The start month's opening balance comes from no earlier month, so the rebuild has to keep
    // the 10,000 it finds here.
    exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) VALUES (10, 0, 1, 204, 10000)");
    sale(10, 0, {2024, 4, 15}, 5000, 500, 1);
    receipt(10, 0, {2024, 4, 30}, 3000);
    ASSERT_TRUE(RebuildAccountingMonth(yearSession(), 4).done);
    EXPECT_EQ(at("Zenkaigaku", 204, 10), Currency(10000));
    // The months in fiscal order, January to March last. Each opens with April's close, 10,000 +
    // 5,000 + 500 - 3,000 = 12,500, as nothing happens after April.
    for (int g : {205, 206, 207, 208, 209, 210, 211, 212, 201, 202, 203})
        EXPECT_EQ(at("Zenkaigaku", g, 10), Currency(12500)) << g;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TtoD WHERE TorCode=10 AND Getudo BETWEEN 201 AND 212").toInt(), 12);
    // The key new to the ledger is opened as every road opens one: its
    // head and its months 1 to 13.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TtoD WHERE TorCode=10 AND Getudo BETWEEN 1 AND 13").toInt(), 13);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Tto WHERE TorCode=10 AND NouCode=0 AND EigCode=1").toInt(), 1);

    // A key with a row in the month is chained by the rebuild of that month
    // even when nothing of it falls in the month.
    exec("UPDATE TtoD SET Zenkaigaku=0 WHERE Getudo=206");
    ASSERT_TRUE(RebuildAccountingMonth(yearSession(), 5).done);
    EXPECT_EQ(at("Zenkaigaku", 206, 10), Currency(12500));
}

TEST_F(AccountingMonthsTest, ClosingDayMonthsFollowTheCompanysClosingPeriods) {
    yearSession().gFiscalStartDate = QStringLiteral("2024/04/21");
    // With closing day 20 a month runs from the 21st of the month before to its own 20th, so
    // January begins in December. Closing days 31 and 99 both give the whole calendar month, even
    // though the fiscal start date set above is the 21st. Months 1 to 3 belong to the calendar
    // year after the start.
    const struct {
        int closingDay, month;
        QDate first, last;
    } cases[] = {
        {20, 1, {2024, 12, 21}, {2025, 1, 20}},
        {31, 4, {2024, 4, 1}, {2024, 4, 30}},
        {31, 5, {2024, 5, 1}, {2024, 5, 31}},
        {99, 2, {2025, 2, 1}, {2025, 2, 28}},
    };
    for (const auto &c : cases) {
        yearSession().gCompanySime = c.closingDay;
        const MonthPeriod p = AccountingMonthPeriod(yearSession(), c.month);
        EXPECT_EQ(p.first, c.first) << c.closingDay << "/" << c.month;
        EXPECT_EQ(p.last, c.last) << c.closingDay << "/" << c.month;
    }
    // The closing day is still 99 from the last case, so only the fiscal start date changes here.
    yearSession().gFiscalStartDate = QStringLiteral("2024/04/01");
    EXPECT_EQ(AccountingMonthPeriod(yearSession(), 1).first, QDate(2025, 1, 1));
    EXPECT_EQ(AccountingMonthPeriod(yearSession(), 1).last, QDate(2025, 1, 31));
}

TEST_F(AccountingMonthsTest, AFailedRebuildLeavesTheRowsAsTheyWere) {
    sale(10, 0, {2024, 6, 9}, 2000, 200, 1);
    ASSERT_TRUE(RebuildAccountingMonth(yearSession(), 6).done);
    const QStringList before = dumpTtoD();
    // Gives the next rebuild something to change; without it, equal dumps would prove nothing
    // about undoing.
    sale(10, 0, {2024, 6, 10}, 700, 70, 1);
    // Makes the rebuild fail when it writes an opening balance. Whatever it wrote before that
    // point has to be undone as well, and the failure has to come back as a message.
    exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF Zenkaigaku ON TtoD BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_TRUE(RebuildAccountingMonth(yearSession(), 6).message.startsWith("エラー："));
    EXPECT_EQ(dumpTtoD(), before);
    // The trigger is still in place, yet the answer is the range message: the month is checked
    // before any opening balance is written.
    EXPECT_EQ(RebuildAccountingMonth(yearSession(), 13).message, "１から１２までを入力します。");
}

TEST_F(AccountingMonthsTest, TheFirstClosingDayMonthTakesThePreviousYearsSlipsInItsPeriod) {
    yearSession().gFiscalStartDate = QStringLiteral("2024/04/21");
    // With closing day 20, April runs from 21 March to 20 April, so its first days lie in the
    // previous year's file.
    yearSession().gCompanySime = 20;
    data.makeYear(2023);
    {
        // Held only within this block, so the test lets go of the previous year's file before the
        // rebuild reads it.
        const db::DatabasePtr last = data.openYear(2023);
        const auto line = [&](long dno, const char *date, long long amount, int getudo) {
            last->execute("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) VALUES (?, ?, 11, 0, 0, 1)",
                          {qlonglong(dno), date});
            last->execute("INSERT INTO Dud (Dno, Eda, Hizuke, Kubun, UGaku, ZeiGaku, ZeiFlag, TorCode, EigCode, Getudo) "
                          "VALUES (?, 1, ?, 0, ?, 0, 1, 11, 1, ?)",
                          {qlonglong(dno), date, amount, getudo});
        };
        line(1, "2024-03-25", 1000, 12);
        line(2, "2024-03-28", 500, 13);  // counted by this year already
        last->execute("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, NGaku, EigCode, Getudo) "
                      "VALUES (1, 1, '2024-03-30', 11, 0, 1, 300, 1, 12)");
    }
    sale(11, 0, {2024, 4, 10}, 2000, 0, 1);
    test::CurrentFolder here(data.root());
    const RebuildOutcome r = RebuildAccountingMonth(yearSession(), 4);
    ASSERT_TRUE(r.done) << r.message.toStdString();
    EXPECT_TRUE(r.message.isEmpty());
    // 1,000 from the previous year and 2,000 from this one. The 500 of 28 March lies in the period
    // too, but its month code 13 keeps it out.
    EXPECT_EQ(at("Gaku", 204, 11), Currency(3000));
    EXPECT_EQ(at("Zeigaku", 204, 11), Currency(300));  // per invoice over both years' lines, 10%
    EXPECT_EQ(at("Genkin", 204, 11), Currency(300));
    EXPECT_FALSE(yearSession().db().isAttached("prevyear"));

    // A missing previous year does not fail the rebuild: it finishes with a notice and counts this
    // year's slips alone, so the 3,000 drops to 2,000.
    ASSERT_TRUE(QDir(data.file("2023")).removeRecursively());
    const RebuildOutcome without = RebuildAccountingMonth(yearSession(), 4);
    ASSERT_TRUE(without.done);
    EXPECT_TRUE(without.message.startsWith("前年度の伝票ファイル")) << without.message.toStdString();
    EXPECT_EQ(at("Gaku", 204, 11), Currency(2000));
}

TEST_F(AccountingMonthsTest, AnOpeningBalanceIsStoredAndCarriedThroughTheYear) {
    // June is the only month with movement, so the balance entered for April must reach 206
    // unchanged and shift only from 207 on.
    exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, KTotal, Zeigaku, NTotal) "
         "VALUES (11, 1, 1, 206, 0, 4000, 400, 1000)");
    ASSERT_EQ(SaveOpeningBalance(yearSession(), 11, 1, 4, "-8,000"), QString());
    EXPECT_EQ(StoredOpeningBalance(yearSession().db(), 11, 1, 4, 1), Currency(-8000));
    EXPECT_EQ(at("Zenkaigaku", 206, 11, 1), Currency(-8000));
    // -8,000 + 4,000 + 400 - 1,000 = -4,600.
    EXPECT_EQ(at("Zenkaigaku", 207, 11, 1), Currency(-4600));
    EXPECT_EQ(at("Zenkaigaku", 203, 11, 1), Currency(-4600));
    // The balance belongs to place 1 alone. The customer's own row gets none although the place is
    // billed with it, and a balance never entered reads as no value, not as 0.
    EXPECT_FALSE(StoredOpeningBalance(yearSession().db(), 11, 0, 4, 1).has_value());
    // the widest figures the box shows are stored
    ASSERT_EQ(SaveOpeningBalance(yearSession(), 11, 1, 4, "999,999,999"), QString());
    EXPECT_EQ(at("Zenkaigaku", 206, 11, 1), Currency(999999999));
    // The limits are not symmetrical: a minus sign takes the place of one digit, so -99,999,999 is
    // the lowest figure taken and -100,000,000 is refused below.
    ASSERT_EQ(SaveOpeningBalance(yearSession(), 11, 1, 4, "-99,999,999"), QString());
    EXPECT_EQ(at("Zenkaigaku", 206, 11, 1), Currency(-99999999));

    // An empty answer means saved; each refusal has its own text. Months 13 and 0 get the range
    // message, while 6 and 3 are in range but are not the fiscal start month, 4.
    const struct {
        long tor;
        int month;
        const char *typed, *message;
    } refused[] = {
        {0, 4, "1000", "得意先を確認して下さい。"},
        {11, 13, "1000", "「月度」の範囲は１から１２です。"},
        {11, 0, "1000", "「月度」の範囲は１から１２です。"},
        // the chain from the fiscal start month sets every later month's
        {11, 6, "1000", "「月度」には期首月の4を入力して下さい。"},
        {11, 3, "1000", "「月度」には期首月の4を入力して下さい。"},
        {11, 4, "12-3", "「前月繰越額」には数値を入力してください。"},
        {11, 4, "1,000.5", "「前月繰越額」には整数を入力してください。"},
        {11, 4, "1000000000", "「前月繰越額」は999,999,999までの数値で入力してください。"},
        {11, 4, "-100,000,000", "「前月繰越額」は999,999,999までの数値で入力してください。"},
    };
    // Taken after the successful saves, so the comparison at the end shows that a refused entry
    // writes nothing.
    const QStringList before = dumpTtoD();
    for (const auto &c : refused) EXPECT_EQ(SaveOpeningBalance(yearSession(), c.tor, 0, c.month, c.typed), c.message) << c.typed;
    EXPECT_EQ(dumpTtoD(), before);
}
