// The accounting receivable ledgers: which receipts and lines each ledger
// lists, its head, the page numbers of a run and the next year's lines.

#include "accounting/ReceivableLedger.h"

#include "accounting/AccountingMonths.h"

#include "accounting/KaikeiDaichou_frm.h"
#include "foundation/TextBox.h"
#include "shell/DispatchRegistry.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipStamp.h"
#include "support/FakeDialogs.h"

#include "foundation/YearFixture.h"
#include "platform/db/Recordset.h"
#include "platform/print/RecordedDocument.h"
#include "print/PB.h"
#include "print/dialog.h"
#include "print/PrintLayoutCheck.h"
#include "support/CurrentFolder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zv;
using namespace zv::accounting;

namespace {

class ReceivableLedgerTest : public test::YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        // Customer 10 with place 1 billed with it and place 2 billed
        // separately; customers 11 and 12.
        exec("INSERT INTO Tor (Code, Namae) VALUES (10, '山田商店'), (11, '川村商会'), (12, '北商')");
        exec("INSERT INTO Nou (TorCode, Code, Namae, SeiFlag) VALUES (10, 1, '本町', 1), (10, 2, '駅前', 2)");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, '本')");
    }
    long dno_ = 0;
    void sale(long tor, long nou, const char *date, long long amount, int settlement = 0, const QString &db = {}) {
        ++dno_;
        const db::DatabasePtr target = db.isEmpty() ? yearSession().MasterDB : other_;
        target->execute("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) VALUES (?, ?, ?, ?, ?, 1)",
                        {qlonglong(dno_), date, qlonglong(tor), qlonglong(nou), settlement});
        target->execute("INSERT INTO Dud (Dno, Eda, Hizuke, Kubun, HinNamae, SizNamae, Suu, TniCode, UTanka, UGaku, "
                        "TorCode, EigCode) VALUES (?, 1, ?, 0, ?, ' ', 1, 1, ?, ?, ?, 1)",
                        {qlonglong(dno_), date, QStringLiteral("商品%1").arg(dno_), amount, amount, qlonglong(tor)});
    }
    void receipt(long tor, long nou, const char *date, long long amount) {
        ++dno_;
        exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, Nnaiyo, NGaku, EigCode) "
             "VALUES (?, 1, ?, ?, ?, 3, '集金', ?, 1)",
             {qlonglong(dno_), date, qlonglong(tor), qlonglong(nou), amount});
    }
    // The product names and receipt texts a ledger lists, in order.
    QStringList listed(const LedgerKey &key, int month = 6, const QString &nextYear = {}) {
        ReceivableLedgerPrint ledger(yearSession());
        QStringList out;
        if (!ledger.BuildJob(key, month, QString::number(month), nextYear)) return out;
        for (db::Recordset &r = *ledger.job().Data; !r.eof(); r.moveNext()) out << r.text("HinNamae");
        return out;
    }
    db::DatabasePtr other_;
};

}  // namespace

TEST_F(ReceivableLedgerTest, EachLedgerListsItsOwnReceiptsAndLines) {
    sale(10, 0, "2024-06-03", 1000);        // 商品1
    sale(10, 1, "2024-06-04", 2000);        // 商品2, place billed with it
    sale(10, 2, "2024-06-05", 3000);        // 商品3, place billed separately
    sale(10, 0, "2024-06-06", 400, 1);      // 商品4, a cash sale
    sale(10, 2, "2024-06-07", 500, 1);      // 商品5, a cash sale of the separate place
    sale(10, 0, "2024-07-01", 9000);        // 商品6, next month
    receipt(10, 0, "2024-06-10", 700);
    receipt(10, 1, "2024-06-11", 800);
    receipt(10, 2, "2024-06-12", 900);
    EXPECT_EQ(listed({10, 0}), (QStringList{"商品1", "商品2", "振  込: 集金", "振  込: 集金"}));
    EXPECT_EQ(listed({10, 2}), (QStringList{"商品3", "商品5", "振  込: 集金"}));
    EXPECT_TRUE(listed({11, 0}).isEmpty());
}

// A place not billed on its own counts in its customer's total row
// whatever its billing mark (unset, or a place gone from the master): its
// sales on account and its receipts stand on the customer's ledger, whose
// head figures include them.
TEST_F(ReceivableLedgerTest, APlaceWithoutABillingOfItsOwnIsListedOnItsCustomersLedger) {
    exec("INSERT INTO Nou (TorCode, Code, Namae, SeiFlag) VALUES (10, 3, '倉庫', 0), (10, 4, '支店', NULL)");
    sale(10, 3, "2024-06-03", 1000);  // 商品1
    sale(10, 4, "2024-06-04", 2000);  // 商品2
    sale(10, 8, "2024-06-05", 3000);  // 商品3, a place gone from the master
    receipt(10, 3, "2024-06-10", 700);
    EXPECT_EQ(listed({10, 0}), (QStringList{"商品1", "商品2", "商品3", "振  込: 集金"}));
}

// A posted slip corrected or deleted before the ledger run leaves its
// negated copy (a number below 0) until that run: the ledger lists the
// slips as they now stand, the corrected one once and the deleted one not.
TEST_F(ReceivableLedgerTest, SlipsCorrectedOrDeletedBeforeTheLedgerRunAreListedAsTheyNowStand) {
    sale(10, 0, "2024-06-03", 1000);  // 商品1, corrected
    sale(10, 1, "2024-06-04", 2000);  // 商品2, deleted
    sale(10, 2, "2024-06-05", 3000);  // 商品3, the separate place's, deleted
    exec("UPDATE Dud SET ThiFlag = 0");
    const slips::SlipKind &sales = *slips::SlipKind::of(QStringLiteral("Dur"));
    {
        db::Transaction correction(yearSession().db());
        ASSERT_EQ(slips::RemoveStoredSlip(yearSession(), sales, 1, 1, true), slips::Removal::Negated);
        yearSession().db().execute("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) "
                                   "VALUES (1, '2024-06-03', 10, 0, 0, 1)");
        yearSession().db().execute("INSERT INTO Dud (Dno, Eda, Hizuke, Kubun, HinNamae, SizNamae, Suu, TniCode, UTanka, "
                                   "UGaku, TorCode, EigCode) VALUES (1, 1, '2024-06-03', 0, '訂正後', ' ', 1, 1, 1500, "
                                   "1500, 10, 1)");
        correction.commit();
    }
    for (const long dno : {2L, 3L})
        ASSERT_TRUE(slips::DeleteStoredSlip(yearSession(), sales, dno, 1,
                                            slips::StoredSlipStamp(yearSession().db(), sales.tables(), dno, 1))
                        .committed);
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM Dud WHERE Dno < 0").toInt(), 3);
    EXPECT_EQ(listed({10, 0}), QStringList{"訂正後"});
    EXPECT_TRUE(listed({10, 2}).isEmpty());
}

TEST_F(ReceivableLedgerTest, TheLedgersRowsStandInTheWorkTableWithTheReceiptsAmountAndText) {
    sale(10, 0, "2024-06-03", 1000);
    receipt(10, 0, "2024-06-10", 700);
    ReceivableLedgerPrint ledger(yearSession());
    ASSERT_TRUE(ledger.BuildJob({10, 0}, 6, "6", {}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM temp.Mei").toInt(), 2);
    EXPECT_EQ(scalar("SELECT Ngaku FROM temp.Mei WHERE UriFlag = '*'").toInt(), 700);
    EXPECT_EQ(scalar("SELECT Nnaiyo FROM temp.Mei WHERE UriFlag = '*'").toString(), "集金");
    EXPECT_EQ(scalar("SELECT UGaku FROM temp.Mei WHERE UriFlag IS NULL").toInt(), 1000);
    // The next ledger starts from an empty table.
    ASSERT_FALSE(ledger.BuildJob({11, 0}, 6, "6", {}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM temp.Mei").toInt(), 0);
}

TEST_F(ReceivableLedgerTest, ARunNumbersItsLedgersOnAndHeadsThemWithTheirFigures) {
    {
        db::Transaction tx(yearSession().db());
        for (int i = 0; i < 60; ++i) sale(10, 0, "2024-06-03", 100);   // two pages
        for (int i = 0; i < 10; ++i) sale(11, 0, "2024-06-03", 100);   // one page
        for (int i = 0; i < 120; ++i) sale(12, 0, "2024-06-03", 100);  // three pages
        tx.commit();
    }
    exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, KTotal, Zeigaku, NTotal) "
         "VALUES (11, 0, 1, 206, 5000, 1000, 100, 2000)");
    QString why;
    const QVector<LedgerKey> keys = LedgerKeys(yearSession().db(), "10", "12", &why);
    ASSERT_TRUE(why.isEmpty());
    ASSERT_EQ(keys.size(), 4);  // 10, its separate place 2, 11, 12
    QList<QStringList> pagesOfLedgers;
    QStringList heads;
    int chosen = 0;
    const QStringList errors = IssueLedgers(
        yearSession(), keys, 6, "6", [&] { return ++chosen > 0; },
        [&](PrintJobState &job) {
            PB::RunJob(job);
            const print::RecordedDocument &doc = PB::LastDocument(job);
            QStringList pages;
            for (int p = 0; p < doc.pageCount(); ++p)
                for (const auto &t : doc.texts(p))
                    if (t.text.startsWith("ページ")) pages << t.text;
            pagesOfLedgers << pages;
            if (const auto name = doc.find(0, "川村商会")) heads << name->text;
            if (const auto balance = doc.find(0, "売掛残高：         4,100")) heads << balance->text;
        });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(chosen, 1);  // the printer is chosen once for the run
    EXPECT_EQ(pagesOfLedgers, (QList<QStringList>{{"ページ 1", "ページ 2"}, {"ページ 3"},
                                                   {"ページ 4", "ページ 5", "ページ 6"}}));
    EXPECT_EQ(heads, (QStringList{"川村商会", "売掛残高：         4,100"}));
}

// The master takes customer codes of seven digits: the head prints such a
// code whole, for the customer's own ledger and a place billed on its own,
// and clear of the name beside it.
TEST_F(ReceivableLedgerTest, TheHeadPrintsASevenDigitCodeWhole) {
    exec("INSERT INTO Tor (Code, Namae) VALUES (9876543, '株式会社長い名前の得意先本店営業部')");
    exec("INSERT INTO Nou (TorCode, Code, Namae, SeiFlag) VALUES (9876543, 3, '第二倉庫', 2)");
    for (const LedgerKey key : {LedgerKey{9876543, 0}, LedgerKey{9876543, 3}}) {
        SCOPED_TRACE(key.place);
        sale(key.customer, key.place, "2024-06-03", 1000);
        exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, KTotal, Zeigaku, NTotal) "
             "VALUES (?, ?, 1, 206, 5000, 1000, 100, 2000)",
             {qlonglong(key.customer), qlonglong(key.place)});
        ReceivableLedgerPrint ledger(yearSession());
        ASSERT_TRUE(ledger.BuildJob(key, 6, "6", {}));
        PB::RunJob(ledger.job());
        const print::RecordedDocument &doc = PB::LastDocument(ledger.job());
        ASSERT_TRUE(doc.find(0, "9876543"));
        EXPECT_FALSE(doc.find(0, "876543"));
        // the code stands clear of the name beside it
        const QStringList faults = test::layoutFaults(doc).filter("9876543");
        EXPECT_EQ(faults, QStringList()) << test::faultReport(faults);
        const auto code = doc.find(0, "9876543");
        const auto name = doc.find(0, key.place == 0 ? "株式会社長い名前の得意先本店営業部" : "株式会社長い名前の得意先本店営業部 第二倉庫");
        ASSERT_TRUE(name);
        EXPECT_EQ(code->y, name->y);
        EXPECT_LT(code->x, name->x);
    }
}

// Product names of the long form fill fifty bytes: the ledger prints such a
// name whole with its size, as it prints the short form's thirty, and
// the widest figures of its columns clear of each other.
TEST_F(ReceivableLedgerTest, ProductNamesThatFillTheirFieldArePrintedWhole) {
    const QString longName = QStringLiteral("特選北海道産天然真昆布使用業務用だし醤油詰合せ木箱");  // 50 bytes
    const QString shortName = QStringLiteral("業務用だし醤油詰合せ特選品箱入");                      // 30 bytes
    const QString size = QStringLiteral("一升瓶六本入木箱");
    struct Case {
        int longNames;
        QString name;
    };
    for (const Case &c : {Case{0, shortName}, Case{1, longName}}) {
        SCOPED_TRACE(c.longNames);
        yearSession().gLongProductNames = c.longNames;
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        sale(10, 0, "2024-06-03", 99999999);
        exec("UPDATE Dud SET HinNamae = ?, SizNamae = ?, Suu = 999999, UTanka = 99999999 WHERE Dno = ?",
             {c.name, size, qlonglong(dno_)});
        receipt(10, 0, "2024-06-10", 99999999);
        dialog::SetPaper(ReceivableLedgerPrint::paper().paper, ReceivableLedgerPrint::paper().orientation);
        ReceivableLedgerPrint ledger(yearSession());
        ASSERT_TRUE(ledger.BuildJob({10, 0}, 6, "6", {}));
        PB::RunJob(ledger.job());
        const print::RecordedDocument &doc = PB::LastDocument(ledger.job());
        bool whole = false;
        for (const auto &t : doc.texts(0)) whole |= t.text.contains(c.name) && t.text.contains(size);
        if (!whole) {
            const bool name = doc.find(0, c.name).has_value(), sized = doc.find(0, size).has_value();
            EXPECT_TRUE(name && sized) << "name " << name << ", size " << sized;
        }
        const QStringList faults = test::layoutFaults(doc);
        EXPECT_EQ(faults, QStringList()) << test::faultReport(faults);
    }
}

// A line's quantity and unit price print with their decimals (the unit
// price always with its two, the quantity with its one when quantities
// take one), so 1.5 never reads as 2 nor 12.5 yen as 13 beside an amount
// worked from them; the widest figures stay whole and clear of their
// neighbours.
TEST_F(ReceivableLedgerTest, QuantitiesAndUnitPricesPrintWithTheirDecimals) {
    const struct {
        int decimals;
        const char *quantity, *price, *shownQuantity, *shownPrice;
    } cases[] = {
        {0, "15", "100", "15", "100.00"},
        {1, "1.5", "12.5", "1.5", "12.50"},
        {1, "-2.5", "-0.25", "-2.5", "-0.25"},
        {1, "99999.9", "999999999.99", "99999.9", "999,999,999.99"},
    };
    dialog::SetPaper(ReceivableLedgerPrint::paper().paper, ReceivableLedgerPrint::paper().orientation);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quantity);
        yearSession().gDecimalQuantities = c.decimals;
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        sale(10, 0, "2024-06-03", 1500);
        exec("UPDATE Dud SET Suu = ?, UTanka = ? WHERE Dno = ?",
             {QString::fromLatin1(c.quantity).toDouble(), QString::fromLatin1(c.price), qlonglong(dno_)});
        ReceivableLedgerPrint ledger(yearSession());
        ASSERT_TRUE(ledger.BuildJob({10, 0}, 6, "6", {}));
        PB::RunJob(ledger.job());
        const print::RecordedDocument &doc = PB::LastDocument(ledger.job());
        int shown = 0;
        for (const auto &t : doc.texts(0))
            shown += (t.text.trimmed() == QLatin1String(c.shownQuantity)) + 2 * (t.text.trimmed() == QLatin1String(c.shownPrice));
        EXPECT_EQ(shown, 3) << "1: the quantity alone, 2: the price alone";
        const QStringList faults = test::layoutFaults(doc);
        EXPECT_EQ(faults, QStringList()) << test::faultReport(faults);
    }
}

TEST_F(ReceivableLedgerTest, CodesMustBeWholeNumbers) {
    QString why;
    EXPECT_TRUE(LedgerKeys(yearSession().db(), "1a", "", &why).isEmpty());
    EXPECT_EQ(why, "得意先コードは数字で入力して下さい。");
    why.clear();
    EXPECT_EQ(LedgerKeys(yearSession().db(), "11", "", &why).size(), 1);  // a first code alone: that customer
    EXPECT_EQ(LedgerKeys(yearSession().db(), "", "", &why).size(), 4);    // none: every customer and separate place
    EXPECT_TRUE(why.isEmpty());
}

TEST_F(ReceivableLedgerTest, TheYearsLastMonthTakesTheNextYearsLinesOfThatMonth) {
    data.makeYear(2025);
    other_ = data.openYear(2025);
    sale(10, 0, "2025-03-05", 100);
    sale(10, 0, "2025-03-02", 200, 0, "next");
    other_.reset();
    test::CurrentFolder here(data.root());
    {
        NextYearSlips next(yearSession(), 3);
        ASSERT_EQ(next.tables(), "nextyear.");
        EXPECT_EQ(listed({10, 0}, 3, next.tables()), (QStringList{"商品2", "商品1"}));
    }
    EXPECT_FALSE(yearSession().db().isAttached("nextyear"));
    NextYearSlips notTheLastMonth(yearSession(), 2);
    EXPECT_EQ(notTheLastMonth.tables(), "");
    EXPECT_FALSE(yearSession().db().isAttached("nextyear"));
}

TEST_F(ReceivableLedgerTest, TheYearsLastMonthBeforeTheNextYearExistsTakesTheWorkingYearsLinesAlone) {
    sale(10, 0, "2025-03-05", 100);
    test::CurrentFolder here(data.root());
    NextYearSlips next(yearSession(), 3);
    EXPECT_EQ(next.tables(), "");
    EXPECT_EQ(listed({10, 0}, 3, next.tables()), (QStringList{"商品1"}));
}

// With months that end on the company closing day (20 here) a ledger
// lists the lines of the period its head's accounting-month row sums, from
// the day after the last closing day to its own, not the calendar month;
// across the turn of the year too.
TEST_F(ReceivableLedgerTest, ClosingDayMonthsListTheLinesOfTheirClosingPeriod) {
    yearSession().gFiscalStartDate = QStringLiteral("2024/04/21");
    yearSession().gCompanySime = 20;
    sale(10, 0, "2024-05-20", 100);  // 商品1: May's period
    receipt(10, 0, "2024-05-21", 50);  // 2: the first day of June's
    sale(10, 0, "2024-06-03", 300);  // 商品3
    sale(10, 0, "2024-06-20", 400);  // 商品4: June's closing day
    sale(10, 0, "2024-06-21", 500);  // 商品5: July's period
    sale(10, 0, "2024-12-20", 600);  // 商品6: December's
    sale(10, 0, "2024-12-21", 700);  // 商品7: January's, of the next calendar year
    sale(10, 0, "2025-01-20", 800);  // 商品8
    sale(10, 0, "2025-01-31", 900);  // 商品9: February's
    const struct {
        int month;
        QStringList lines;
    } cases[] = {
        {5, {"商品1"}},
        {6, {"振  込: 集金", "商品3", "商品4"}},
        {7, {"商品5"}},
        {12, {"商品6"}},
        {1, {"商品7", "商品8"}},
        {2, {"商品9"}},
    };
    for (const auto &c : cases) EXPECT_EQ(listed({10, 0}, c.month), c.lines) << c.month;

    // The page adds up: the lines of the month are what the rebuild of
    // that month sums into the head.
    ASSERT_TRUE(RebuildAccountingMonth(yearSession(), 6).done);
    const Currency sales = Currency::fromVariant(scalar("SELECT KTotal FROM TtoD WHERE TorCode=10 AND NouCode=0 AND Getudo=206"));
    const Currency received = Currency::fromVariant(scalar("SELECT NTotal FROM TtoD WHERE TorCode=10 AND NouCode=0 AND Getudo=206"));
    EXPECT_EQ(sales, Currency(700));
    EXPECT_EQ(received, Currency(50));

    // Calendar months when the fiscal year begins on a 1st.
    yearSession().gFiscalStartDate = QStringLiteral("2024/04/01");
    EXPECT_EQ(listed({10, 0}, 6), (QStringList{"商品3", "商品4", "商品5"}));
}

// The first closing period of the year begins in the previous fiscal
// year: its ledger lists that year's lines and receipts of the period too,
// but those the previous year counted to its month 13, as the rebuild
// sums them; the previous year is let go of after the run.
TEST_F(ReceivableLedgerTest, TheFirstClosingDayMonthListsThePreviousYearsLinesOfItsPeriod) {
    yearSession().gFiscalStartDate = QStringLiteral("2024/04/21");
    yearSession().gCompanySime = 20;
    data.makeYear(2023);
    {
        const db::DatabasePtr last = data.openYear(2023);
        const auto line = [&](long dno, const char *date, long long amount, int getudo) {
            last->execute("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) VALUES (?, ?, 10, 0, 0, 1)",
                          {qlonglong(dno), date});
            last->execute("INSERT INTO Dud (Dno, Eda, Hizuke, Kubun, HinNamae, SizNamae, Suu, TniCode, UTanka, UGaku, "
                          "TorCode, EigCode, Getudo) VALUES (?, 1, ?, 0, ?, ' ', 1, 1, ?, ?, 10, 1, ?)",
                          {qlonglong(dno), date, QStringLiteral("前年%1").arg(dno), amount, amount, getudo});
        };
        line(1, "2024-03-20", 100, 12);  // before the period
        line(2, "2024-03-25", 1000, 12);
        line(3, "2024-03-28", 500, 13);  // counted by this year already
        last->execute("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, Nnaiyo, NGaku, EigCode, Getudo) "
                      "VALUES (4, 1, '2024-03-30', 10, 0, 1, '前年入金', 300, 1, 12), "
                      "(5, 1, '2024-03-31', 10, 0, 1, '繰越分', 200, 1, 13)");
    }
    sale(10, 0, "2024-04-10", 2000);  // 商品1
    sale(10, 0, "2024-04-21", 3000);  // 商品2: May's period
    test::CurrentFolder here(data.root());
    QStringList lines;
    const QStringList errors = IssueLedgers(
        yearSession(), {{10, 0}}, 4, "4", [] { return true; },
        [&](PrintJobState &job) {
            for (job.Data->moveFirst(); !job.Data->eof(); job.Data->moveNext()) lines << job.Data->text("HinNamae");
        });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(lines, (QStringList{"前年2", "現  金: 前年入金", "商品1"}));
    EXPECT_FALSE(yearSession().db().isAttached("lastyear"));
    // Any other month, and calendar months, leave the previous year alone.
    EXPECT_EQ(PreviousYearSlips(yearSession(), 5).tables(), "");
    yearSession().gFiscalStartDate = QStringLiteral("2024/04/01");
    EXPECT_EQ(PreviousYearSlips(yearSession(), 4).tables(), "");
}

TEST_F(ReceivableLedgerTest, TheScreenTakesMonthAndRangeByKeyboard) {
    test::FakeDialogs dialogs;
    std::unique_ptr<QWidget> made(ScreenRegistry::find(QStringLiteral("KaikeiDaichou_frm"))(ScreenOpening{yearSession(), {}, {}}));
    auto *form = qobject_cast<KaikeiDaichou_frm *>(made.get());
    ASSERT_TRUE(form);
    form->show();
    QApplication::setActiveWindow(form);
    QCoreApplication::processEvents();
    const auto enter = [](const char *text) {
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        box->setText(QString::fromUtf8(text));
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    form->ebox[0]->setFocus();
    enter("13");  // refused as it is entered
    EXPECT_EQ(dialogs.alerts, QStringList{"「対象月度」の範囲は１から１２です。"});
    EXPECT_EQ(QApplication::focusWidget(), form->ebox[0]);
    dialogs.alerts.clear();
    enter("6");
    enter("11");
    EXPECT_EQ(form->ebox[2]->text().trimmed(), "11");  // the last code follows the first
    EXPECT_EQ(form->dTorNamae[0]->text(), "川村商会");
    enter("12");
    EXPECT_EQ(form->dTorNamae[1]->text(), "北商");
    EXPECT_EQ(QApplication::focusWidget(), form->Command);
    EXPECT_EQ(dialogs.alerts, QStringList{});
    form->ebox[0]->setText("13");  // changed without leaving the box by a key
    form->Command->click();
    EXPECT_EQ(dialogs.alerts, QStringList{"「対象月度」の範囲は１から１２です。"});
    EXPECT_EQ(QApplication::focusWidget(), form->ebox[0]);

    // A range without a line in the month prints nothing and says so.
    dialogs.alerts.clear();
    form->ebox[0]->setText("6");
    form->Command->click();
    EXPECT_EQ(dialogs.alerts, QStringList{"対象がありません。"});
    EXPECT_EQ(QApplication::focusWidget(), form->ebox[0]);
}
