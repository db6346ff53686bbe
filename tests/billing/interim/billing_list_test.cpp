/*
 * Checks a customer's billing list, which sums the lines of each product over a range of dates,
 * from the stored lines up to the screen and the print. The tests store slips with line(), then
 * read them as rows from BillingRows, as recorded pages from PrintBillingLists, or through the
 * SeikyuList_frm window. An amount includes its tax, and the negated copies of corrected or
 * deleted slips must not count at any of these levels. The window tests make FakeDialogs before
 * the window, and fill the customer box before they choose from it.
 */
#include "InterimFixture.h"

#include "billing/interim/BillingList.h"
#include "billing/interim/SeikyuList_frm.h"
#include "foundation/GridClipboard.h"
#include "shell/DispatchRegistry.h"
#include "support/ColumnTexts.h"
#include "support/ListCells.h"
#include "support/ModalAnswer.h"
#include "support/PdfReading.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

namespace zv::test {
namespace {

// Customers are added by the tests that need them, because BillingRows works from the stored lines
// alone while the print also shows the customer's name.
class BillingListTest : public InterimTest {
protected:
    // Stores one line of a slip, and its header if there is none yet. An invalid QVariant as tax
    // leaves the tax column NULL, which is not the same as a stored 0.
    void line(long dno, int eda, const QDate &date, const char *hin, Currency price, Currency suu, Currency amount,
              const QVariant &tax, long tor = 1) {
        // Lines of one slip share a header, so a second call for the same number keeps the date
        // and customer of the first.
        exec("INSERT OR IGNORE INTO Dur (Dno, Hizuke, TorCode, EigCode) VALUES (?, ?, ?, 1)",
             {qlonglong(dno), db::dateParam(date), qlonglong(tor)});
        // The size is the same for all lines, so products differ by code alone. The quantity goes
        // in before the price here, the reverse of the order of the arguments.
        exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, Suu, UTanka, UGaku, TorCode, "
             "ZeiGaku, ZeiFlag, EigCode, Getudo) VALUES (?, ?, 0, ?, ?, ?, '0000000000001', '720ml', ?, ?, ?, ?, ?, 1, 1, 3)",
             {qlonglong(dno), eda, db::dateParam(date), QString::fromLatin1(hin), QStringLiteral("商品") + QString::fromLatin1(hin),
              suu.toVariant(), price.toVariant(), amount.toVariant(), qlonglong(tor), tax});
    }
    // Both ends belong to the range given to the list.
    const QDate from{2024, 6, 1}, to{2024, 6, 30};
};

TEST_F(BillingListTest, ARowSumsAProductsLinesWithTheirTaxAndTakesTheFirstLinesPrice) {
    // Stored first but dated later than slip 10, so a price taken by order of entry would be 300.
    line(11, 1, QDate(2024, 6, 10), "A", Currency(300), Currency(2), Currency(600), Currency(60).toVariant());
    line(10, 2, QDate(2024, 6, 5), "A", Currency(250), Currency(1), Currency(250), QVariant());
    line(12, 1, QDate(2024, 7, 1), "A", Currency(999), Currency(9), Currency(9000), Currency(900).toVariant());  // after the range
    // Raw values count ten-thousandths: 12345600 is 1,234.56.
    line(13, 1, QDate(2024, 6, 7), "B", Currency(100), Currency(1), Currency::fromRaw(12345600), QVariant());
    const QList<interim::BillingRow> rows = interim::BillingRows(db(), 1, 1, from, to);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].uTanka, Currency(250)) << "the first line by date";
    EXPECT_EQ(rows[0].suu, Currency(3));
    // 600 + 60 for slip 11, plus 250 for slip 10, whose NULL tax must not turn the whole sum into
    // NULL.
    EXPECT_EQ(rows[0].amount, Currency(910)) << "an empty tax counts as 0";
    EXPECT_EQ(rows[1].amount, Currency::fromRaw(12345600)) << "a row without any tax still has its amount";
    // Column 5 is the amount, padded on the left to a fixed width.
    EXPECT_EQ(test::rowTexts(interim::BillingColumns(), rows[1])[5], QStringLiteral("    1,234.56"));
}

TEST_F(BillingListTest, ThePrintShowsTheAmountAndItsTruncatedYenAndLeavesCustomersWithoutLinesOut) {
    // Three customers are asked for but the second has no lines, so two pages come out and the
    // third customer is on page index 1.
    addCustomer(1, 20, QStringLiteral("山田商店"));
    addCustomer(2, 20, QStringLiteral("佐藤商店"));
    addCustomer(3, 20, QStringLiteral("鈴木商店"));
    line(10, 1, QDate(2024, 6, 5), "A", Currency(100), Currency(1), Currency::fromRaw(12345600), QVariant());
    line(20, 1, QDate(2024, 6, 5), "A", Currency(100), Currency(1), Currency::fromRaw(-12345600), QVariant(), 3);
    const print::RecordedDocument doc = interim::PrintBillingLists(session(), {1, 2, 3}, from, to);
    ASSERT_EQ(doc.pageCount(), 2);
    const auto texts = [&](int page) {
        QStringList all;
        for (const auto &t : doc.texts(page)) all << t.text.trimmed();
        return all;
    };
    EXPECT_TRUE(texts(0).contains(QStringLiteral("1,234.56")));
    EXPECT_TRUE(texts(0).contains(QStringLiteral("1,234")));
    EXPECT_TRUE(texts(0).contains(QStringLiteral("山田商店 殿")));
    EXPECT_TRUE(texts(0).contains(QStringLiteral("請 求 書 一 覧")));
    // The yen are cut towards zero: -1,234.56 gives -1,234, where rounding down would give -1,235.
    EXPECT_TRUE(texts(1).contains(QStringLiteral("-1,234")));
    EXPECT_TRUE(texts(1).contains(QStringLiteral("鈴木商店 殿")));
    EXPECT_EQ(interim::TruncatedYen(Currency::fromRaw(-12345600)), Currency(-1234));
}

// A posted slip that is corrected or deleted stays until the next ledger
// run as a copy with a negative number and negated figures. The list
// shows what the customer bought: the corrected slip's new figures, and
// nothing for a deleted one.
TEST_F(BillingListTest, ASlipKeptNegatedUntilTheLedgerRunDoesNotCountAgain) {
    const QDate day(2024, 6, 5);
    // Slip 10 corrected from 3 x 1,000 to 2 x 1,000: its old version kept as -10.
    line(-10, 1, day, "A", Currency(-1000), Currency(-3), Currency(-3000), Currency(-300).toVariant());
    // Counted together with its copy, the slip would come to 2 - 3 = -1 pieces and 2200 - 3300 =
    // -1100 yen.
    line(10, 1, day, "A", Currency(1000), Currency(2), Currency(2000), Currency(200).toVariant());
    // Slip 11 deleted: only its negated copy is left.
    line(-11, 1, day, "B", Currency(-500), Currency(-4), Currency(-2000), Currency(-200).toVariant());
    const QList<interim::BillingRow> rows = interim::BillingRows(db(), 1, 1, from, to);
    // Product B has nothing but a negated copy, so it gets no row at all, not one with -4 pieces.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].hinCode, QStringLiteral("A"));
    EXPECT_EQ(rows[0].suu, Currency(2));
    EXPECT_EQ(rows[0].uTanka, Currency(1000));
    // 2000 and its tax of 200, from the new version alone.
    EXPECT_EQ(rows[0].amount, Currency(2200));

    // The printed list of the customer reads the same rows.
    addCustomer(1, 20, QStringLiteral("山田商店"));
    // The print is checked separately, so that a deleted product cannot come back on paper while
    // the rows are right.
    const print::RecordedDocument doc = interim::PrintBillingLists(session(), {1}, from, to);
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList printed;
    for (const auto &t : doc.texts(0)) printed << t.text.trimmed();
    EXPECT_TRUE(printed.contains(QStringLiteral("2,200.00"))) << printed.join('|').toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("商品B"))) << printed.join('|').toStdString();
}

// A customer's billing list of a few hundred products shows each as its
// row in code order with its sums; the copy and the printed list hold
// every one, and F1 clears the screen.
// Where quantities take a decimal the screen shows the summed quantity
// with it, as the print does, not rounded to a whole number.
TEST_F(BillingListTest, TheScreenShowsADecimalQuantityAsThePrintDoes) {
    // -1 switches the decimals on, and it is set before the screen is made.
    s.gDecimalQuantities = -1;
    addCustomer(1, 20, QStringLiteral("山田商店"));
    // Raw 15000 is 1.5 pieces. With the next slip the row has 1.5 + 1 = 2.5 pieces and 150 + 15 +
    // 100 + 10 = 275.
    line(10, 1, QDate(2024, 6, 3), "A", Currency(100), Currency::fromRaw(15000), Currency(150), Currency(15).toVariant());
    line(11, 1, QDate(2024, 6, 4), "A", Currency(100), Currency(1), Currency(100), Currency(10).toVariant());
    FakeDialogs dialogs;
    interim::SeikyuList_frm screen({session(), {}, {}});
    screen.FillCustomers();
    // The customer is looked up by number, not by place in the box. findData gives -1 when the
    // number is not there, which would leave no customer chosen.
    screen.cbox[1]->setCurrentIndex(screen.cbox[1]->findData(1));
    // Year, month and day of the start, then of the end, in the order of the boxes.
    const char *dates[6] = {"2024", "6", "1", "2024", "6", "30"};
    for (int i = 0; i < 6; ++i) screen.ebox[i]->setText(QString::fromLatin1(dates[i]));
    screen.Action_Click();
    ASSERT_EQ(listRows(screen.List), 1);
    EXPECT_EQ(cellText(screen.List, 0, 3).trimmed(), QStringLiteral("2.5"));
    EXPECT_EQ(cellText(screen.List, 0, 5).trimmed(), QStringLiteral("275.00"));
}

// Dates typed and the list or the print asked for at once, without
// Enter: the boxes and weekdays beside them show the dates taken as Enter
// shows them, not the dates of the list before.
TEST_F(BillingListTest, DatesTakenWithoutEnterShowTheirWeekdaysAsEnterDoes) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    FakeDialogs dialogs;
    // Taking the array by reference makes the compiler insist on exactly six texts.
    const auto typeDates = [](interim::SeikyuList_frm &screen, const char *const (&dates)[6]) {
        for (int i = 0; i < 6; ++i) screen.ebox[i]->setText(QString::fromLatin1(dates[i]));
    };
    const char *const before[6] = {"2024", "5", "1", "2024", "5", "31"};
    const char *const typed[6] = {"2024", "6", "3", "2024", "6", "30"};
    // The model for the comparison: a screen whose dates are taken by Enter in the two day boxes,
    // 2 and 5.
    interim::SeikyuList_frm entered({session(), {}, {}});
    typeDates(entered, typed);
    for (int i : {2, 5}) QTest::keyClick(entered.ebox[i], Qt::Key_Return);
    ASSERT_FALSE(entered.weekday[0]->text().isEmpty());
    // 3 June 2024 is a Monday and the 30th a Sunday. Were the two labels empty or alike, the
    // comparison below could pass without proving anything.
    ASSERT_NE(entered.weekday[0]->text(), entered.weekday[1]->text());

    const std::function<void(interim::SeikyuList_frm &)> roads[] = {
        [](interim::SeikyuList_frm &screen) { screen.Action->click(); },
        [](interim::SeikyuList_frm &screen) {
            // Answers with cancel should the printer choice open, so the key press cannot block
            // the test.
            ModalAnswer printer({QStringLiteral("ｷｬﾝｾﾙ")});
            screen.cbox[1]->setFocus();
            QTest::keyClick(screen.cbox[1], Qt::Key_F9);
        }};
    for (const auto &road : roads) {
        // A new screen for each way, so that dates taken by the first cannot help the second.
        interim::SeikyuList_frm screen({session(), {}, {}});
        typeDates(screen, before);
        // Enter takes the May dates and sets their weekdays, Wednesday and Friday. The June dates
        // typed over them have other weekdays, so labels left from before would be noticed.
        for (int i : {2, 5}) QTest::keyClick(screen.ebox[i], Qt::Key_Return);
        typeDates(screen, typed);
        road(screen);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(screen.ebox[i]->text(), entered.ebox[i]->text()) << i;
        for (int i = 0; i < 2; ++i) EXPECT_EQ(screen.weekday[i]->text(), entered.weekday[i]->text()) << i;
    }
}

// The list or the print of one customer asked for with no customer chosen
// says so and puts the focus on the customers, before any printer choice.
TEST_F(BillingListTest, NoCustomerChosenIsToldBeforeTheListOrThePrinter) {
    // A customer exists, so the refusal comes from the missing choice and not from an empty box.
    addCustomer(1, 20, QStringLiteral("山田商店"));
    FakeDialogs dialogs;
    interim::SeikyuList_frm screen({session(), {}, {}});
    screen.show();
    // A widget gets the keyboard focus only in an active window, and the focus is checked below.
    QApplication::setActiveWindow(&screen);
    screen.FillCustomers();
    // Index -1 is a combo box without a choice; it undoes whatever FillCustomers selected.
    screen.cbox[1]->setCurrentIndex(-1);
    const char *dates[6] = {"2024", "6", "1", "2024", "6", "30"};
    for (int i = 0; i < 6; ++i) screen.ebox[i]->setText(QString::fromLatin1(dates[i]));
    const std::function<void()> roads[] = {[&] { screen.Action->click(); },
                                           [&] {
                                               // The first way left the focus on the customer box.
                                               // It is moved away, so that its return there is the
                                               // work of this one.
                                               screen.ebox[0]->setFocus();
                                               QTest::keyClick(screen.ebox[0], Qt::Key_F9);
                                           }};
    for (const auto &road : roads) {
        // The alert of the first way would otherwise still be in the list compared for the second.
        dialogs.alerts.clear();
        ModalAnswer printer({QStringLiteral("ｷｬﾝｾﾙ")});
        road();
        // The printer choice never opened: the customer is asked for first.
        EXPECT_EQ(printer.count(), 0);
        EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("得意先を選択して下さい。")});
        EXPECT_EQ(screen.focusWidget(), screen.cbox[1]);
    }
}

TEST_F(BillingListTest, TheScreenShowsCopiesAndPrintsSeveralHundredProducts) {
    addCustomer(1, 20, QStringLiteral("山田商店"));
    const int products = 300;
    // Padded to three digits, so that code order is number order; unpadded, P10 would sort before
    // P2.
    const auto hin = [](int i) { return QStringLiteral("P%1").arg(i, 3, 10, QChar('0')).toLatin1(); };
    for (int i = 0; i < products; ++i) {
        const Currency price(100 + i);
        // Price and tax grow with the number, so a row that took another product's figures shows.
        // P150 is 250 x 2 + 150 = 650.
        line(100 + i, 1, QDate(2024, 6, 3), hin(i).constData(), price, Currency(2), price * Currency(2), Currency(i).toVariant());
    }
    FakeDialogs dialogs;
    interim::SeikyuList_frm screen({session(), {}, {}});
    screen.FillCustomers();
    screen.cbox[1]->setCurrentIndex(screen.cbox[1]->findData(1));
    const char *dates[6] = {"2024", "6", "1", "2024", "6", "30"};
    for (int i = 0; i < 6; ++i) screen.ebox[i]->setText(QString::fromLatin1(dates[i]));
    screen.Action_Click();
    ASSERT_EQ(listRows(screen.List), products);
    // The first, a middle and the last row, which also proves the order of the codes.
    const struct {
        int row;
        QStringList texts;
    } rows[] = {{0, {"P000", "商品P000", "720ml", "2", "100.00", "200.00"}},
                {150, {"P150", "商品P150", "720ml", "2", "250.00", "650.00"}},
                {products - 1, {"P299", "商品P299", "720ml", "2", "399.00", "1,097.00"}}};
    for (const auto &r : rows) {
        QStringList shown;
        for (int c = 0; c < 6; ++c) shown << cellText(screen.List, r.row, c).trimmed();
        EXPECT_EQ(shown, r.texts) << r.row;
    }
    Utility::GridSelectAll(screen.List);
    // The copied text has one line for each row, ended by CR LF; the empty piece after the last
    // one is dropped before counting.
    EXPECT_EQ(Utility::GridSelectionText(screen.List).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), products);

    {
        // The answer has to be in place before PrintCustomer, which waits in the printer dialog.
        ModalAnswer printer({QStringLiteral("OK")});
        screen.PrintCustomer();
    }
    const QStringList pdfs = pdfFilesIn(pdfFolder.path());
    ASSERT_EQ(pdfs.size(), 1);
    const QString printed = pdfToText(QDir(pdfFolder.path()).filePath(pdfs.first()));
    // Exactly once each, so neither a lost row nor one repeated at a page break passes. The names
    // have equal length, so none is found inside another.
    for (int i = 0; i < products; ++i)
        EXPECT_EQ(printed.count(QStringLiteral("商品") + QString::fromLatin1(hin(i))), 1) << i;

    screen.List->setFocus();
    QTest::keyClick(screen.List, Qt::Key_F1);
    EXPECT_EQ(listRows(screen.List), 0);
    // The choice of customer is cleared along with the rows, so a new list needs a new choice.
    EXPECT_EQ(screen.cbox[1]->currentIndex(), -1);
}

}  // namespace
}  // namespace zv::test
