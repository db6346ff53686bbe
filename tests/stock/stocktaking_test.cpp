// Stock counts: the month code they are entered under, storing, throwing
// away and posting them into the product ledger, and the entry screen.

#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "masters/YearSessionFixture.h"
#include "platform/db/Recordset.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/MenuScreen.h"
#include "shell/main_menu.h"
#include "stock/MultiTana_frm.h"
#include "stock/SingleTana_frm.h"
#include "stock/Stocktaking.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/ListCells.h"
#include "support/TestData.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace zv::test {
namespace {

namespace st = stock::Stocktaking;

// Checks how stock counts wait in Ths, how posting moves them into the monthly ledger ThiD and the
// running stock in Thi, and how the two count screens feed them. The first tests call the
// Stocktaking functions directly through the fixture's helpers, and one of them runs on both
// database engines; the later ones drive the single entry and the shelf list. A count is stored
// for the office in session.gEigCode, corrected at posting by the slips dated after its day,
// carried through the later months to March, and then removed from Ths. Dialog answers, alerts and
// progress texts are collected in the fixture so that the tests can compare them.
const QString A = QStringLiteral("0000000000001");
const QString B = QStringLiteral("0000000000002");
const QString Set = QStringLiteral("0000000000009");
const QString CountedSize = QStringLiteral("0000000000001");

class StocktakingTest : public YearSessionFixture {
protected:
    // Lays down what the tests share: two offices and three products of one size each, where one
    // Set consists of 2 of A and 1 of B. No ledger rows are made here, so a test that needs a book
    // stock adds its own and the others show how posting creates them.
    void SetUp() override {
        YearSessionFixture::SetUp();
        // When the base fixture did not become ready, nothing is inserted.
        if (!ready()) return;
        exec("INSERT INTO Eig (Code, Namae) VALUES (1, '本店'), (2, '支店')");
        for (const QString &hin : {A, B, Set}) {
            // The names end in the last digit of the code, giving 商品1, 商品2 and 商品9, which the
            // screen tests compare.
            exec("INSERT INTO Hin (Code, Namae, ZaiFlag) VALUES (?, ?, 0)", {hin, "商品" + hin.right(1)});
            exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, ?, '720ml')", {hin, CountedSize});
        }
        exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES (?, ?, ?, ?, 2), (?, ?, ?, ?, 1)",
             {Set, CountedSize, A, CountedSize, Set, CountedSize, B, CountedSize});
    }
    // Adds a slip with a single line, to Dud for a sale or Dsd for a purchase. The line number is
    // fixed at 1, so slips in one table need different dno values.
    void line(const char *table, int dno, const QString &hin, const QDate &day, long suu, int eig = 1) {
        exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, Kubun, Hizuke, HinCode, SizCode, Suu, EigCode, Getudo) "
                            "VALUES (?, 1, 0, ?, ?, ?, ?, ?, ?)").arg(QString::fromLatin1(table)),
             {dno, db::dateParam(day), hin, CountedSize, qlonglong(suu), eig, day.month()});
    }
    // Stores a count for whichever office the session holds at that moment; tests switch gEigCode
    // around this call to count for the other one. Replace mode makes a later count of the same
    // size take the place of the earlier.
    void count(const QString &hin, const Currency &n, int getudo = 6) {
        st::StoreCount(session.db(), session.gEigCode, hin, CountedSize, n, getudo, st::Mode::Replace);
    }
    // The defaults post June as counted on the 10th: slips of that day are already in the count,
    // slips from the 11th on still change it.
    void post(const QDate &day = QDate(2024, 6, 10), int month = 6) {
        st::Post(session, session.gEigCode, day, month,
                 [this](const QString &text) { progress << text; });
    }
    // Reads one ledger field of office 1. The result is an invalid QVariant when the month has no
    // row, which is how tests tell "never posted" from a stock of zero.
    QVariant month(const QString &hin, int getudo, const char *field) {
        return scalar(QStringLiteral("SELECT %1 FROM ThiD WHERE HinCode=? AND SizCode=? AND EigCode=1 AND Getudo=?")
                                    .arg(QString::fromLatin1(field)),
                                {hin, CountedSize, getudo});
    }
    Currency counted(const QString &hin, int getudo = 6) { return Currency::fromVariant(month(hin, getudo, "TSuu")); }
    // The number of counts stored but not yet posted or thrown away for an office.
    qint64 waiting(int eig = 1) {
        return scalar("SELECT COUNT(*) FROM Ths WHERE EigCode=?", {eig}).toLongLong();
    }

    CurrentFolder here{data.root()};
    FakeDialogs dialogs;
    QStringList progress;
};

TEST_F(StocktakingTest, TheMonthCodeOfACountFollowsTheClosingDay) {
    // A day after the closing day belongs to the next month, and December runs over to 1, not 13.
    // The closing day itself, as in the next line, still belongs to its own month.
    EXPECT_EQ(st::EntryGetudo(QDate(2024, 12, 25), 20), 1);
    EXPECT_EQ(st::EntryGetudo(QDate(2024, 12, 20), 20), 12);
    // A closing day of 99 stands for the end of the month, so the 25th stays in December; 31 does
    // the same for a June of 30 days.
    EXPECT_EQ(st::EntryGetudo(QDate(2024, 12, 25), 99), 12);
    EXPECT_EQ(st::EntryGetudo(QDate(2024, 6, 30), 31), 6);
}

TEST_F(StocktakingTest, ACountIsCorrectedByTheSlipsAfterItsDay) {
    exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES (?, ?, 1, 15)", {A, CountedSize});
    exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, ZSuu, TSuu) VALUES (?, ?, 1, 6, 15, 15)", {A, CountedSize});
    count(A, 10);
    line("Dud", 1, A, QDate(2024, 6, 12), 4);
    line("Dsd", 1, A, QDate(2024, 6, 12), 6);
    line("Dud", 2, A, QDate(2024, 6, 10), 3);      // the count day is in the count
    line("Dud", 3, A, QDate(2024, 6, 12), 50, 2);  // another office
    post();
    // 10 counted, less 4 sold and plus 6 bought on the 12th, makes 12. The 3 sold on the count day
    // and the 50 of office 2 do not enter.
    EXPECT_EQ(counted(A), Currency(12));
    // The difference is taken from the corrected count, not the typed one: 12 - 15 = -3.
    EXPECT_EQ(Currency::fromVariant(month(A, 6, "KSuu")), Currency(-3));
    // Posting reports two passes, first the breaking down of sets and then the posting itself,
    // each with its own numbering.
    EXPECT_EQ(progress, (QStringList{"分解作業： 1 / 1", "転記作業： 1 / 1"}));
    EXPECT_EQ(waiting(), 0);
}

TEST_F(StocktakingTest, SetsArePostedAsTheirComponents) {
    count(Set, 3);
    count(A, 5);
    post();
    // 3 sets hold 3 x 2 = 6 of A, added to the 5 counted loose: 11. B gets 3 x 1 = 3 although it
    // was not counted by itself.
    EXPECT_EQ(counted(A), Currency(11));
    EXPECT_EQ(counted(B), Currency(3));
    // The comparison is with the text "0" because a missing row would also turn into zero as a
    // number; the set does get a ledger row, with no stock in it.
    EXPECT_EQ(month(Set, 6, "TSuu").toString(), "0") << "the stock under the set is in the count as its components";
}

TEST_F(StocktakingTest, SalesOfASetAfterTheCountTakeItsComponents) {
    count(A, 20);
    line("Dud", 1, Set, QDate(2024, 6, 11), 3);
    line("Dud", 2, A, QDate(2024, 6, 11), 1);
    post();
    // The 3 sets sold take 3 x 2 = 6 of A and the single sale takes 1: 20 - 6 - 1 = 13.
    EXPECT_EQ(counted(A), Currency(13));
}

TEST_F(StocktakingTest, CountsAreRoundedHalfToEvenAndACountTypedAgainReplacesTheEarlierOne) {
    struct Case {
        Currency counted;
        long posted;
    };
    // fromRaw counts in ten-thousandths, so these are 2.5 and 3.5. Both are halves and go to the
    // even neighbour, 2 and 4; plain rounding up would give 3 for the first.
    for (const Case &c : {Case{Currency::fromRaw(25000), 2}, Case{Currency::fromRaw(35000), 4}}) {
        count(A, c.counted);
        post();
        EXPECT_EQ(counted(A), Currency(c.posted));
    }
    // Typed again on a screen opened after the closing day (another month
    // code), and again under the first: the last count stands alone.
    struct Typed {
        int getudo;
        long n;
    };
    // B is typed as 4, 5 and 3 under months 6, 7 and 6. The month code does not keep counts apart,
    // so only the final 3 is left.
    for (const Typed &t : {Typed{6, 4}, Typed{7, 5}, Typed{6, 3}}) count(B, t.n, t.getudo);
    count(A, 2, 7);
    EXPECT_EQ(waiting(), 2) << "one count per size";
    // Posting June also takes A's count, though it was typed under month 7.
    post();
    EXPECT_EQ(counted(B), Currency(3));
    EXPECT_EQ(counted(A), Currency(2));
}

TEST_F(StocktakingTest, ACountIsCarriedToTheYearsEnd) {
    count(A, 30, 10);
    post(QDate(2024, 10, 5), 10);
    // The months are in the order of the business year, so January to March follow December. None
    // of these rows existed before, and posting creates each of them with the counted stock.
    for (int m : {10, 11, 12, 1, 2, 3}) EXPECT_EQ(counted(A, m), Currency(30)) << m;
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Zan FROM Thi WHERE HinCode=?", {A})), Currency(30));
}

TEST_F(StocktakingTest, TheLaterMonthsMovesCountOnce) {
    // Bought 10 on 5/10, sold 4 on 5/20 and 3 on 6/15, all posted; 5 are
    // counted on 5/31, one fewer than the book.
    line("Dsd", 1, A, QDate(2024, 5, 10), 10);
    line("Dud", 1, A, QDate(2024, 5, 20), 4);
    line("Dud", 2, A, QDate(2024, 6, 15), 3);
    exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES (?, ?, 1, 3)", {A, CountedSize});
    // Ledger as already posted: 0 in April, 6 in May, and 3 from June to March. SSuu holds May's
    // purchase, USuu the sales of May and June.
    for (int m : {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}) {
        const int stock = m == 4 ? 0 : m == 5 ? 6 : 3;
        exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu, USuu, ZSuu, TSuu, KSuu) "
             "VALUES (?, ?, 1, ?, ?, ?, ?, ?, 0)",
             {A, CountedSize, m, m == 5 ? 10 : 0, m == 5 ? 4 : m == 6 ? 3 : 0, stock, stock});
    }
    count(A, 5, 5);
    post(QDate(2024, 5, 31), 5);
    // May keeps the full 5, since the sale of June 15 falls in a later month and must not lower
    // May's closing stock.
    EXPECT_EQ(counted(A, 5), Currency(5));
    EXPECT_EQ(Currency::fromVariant(month(A, 5, "KSuu")), Currency(-1));
    // June's sale is taken off once, 5 - 3 = 2. Taking it both as a slip after the count and as
    // the month's ledger movement would leave -1.
    for (int m : {6, 7, 12, 1, 3}) EXPECT_EQ(counted(A, m), Currency(2)) << m;
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Zan FROM Thi WHERE HinCode=?", {A})), Currency(2));
}

TEST_F(StocktakingTest, AnotherOfficesCountsStay) {
    count(A, 10);
    session.gEigCode = 2;
    count(B, 7);
    session.gEigCode = 1;
    post();
    EXPECT_EQ(waiting(2), 1);
    // Office 1 gets no row at all for B, which only office 2 has counted.
    EXPECT_FALSE(month(B, 6, "TSuu").isValid());
    // The posting used up the first count, so another is needed for ClearCounts to have something
    // to remove.
    count(A, 10);
    st::ClearCounts(session.db(), session.gEigCode);
    EXPECT_EQ(waiting(1), 0);
    EXPECT_EQ(waiting(2), 1);
}

TEST_F(StocktakingTest, AFailedPostingChangesNothing) {
    count(A, 10);
    count(B, 7);
    // The trigger lets A's rows in and refuses B's. ABORT undoes just the failing statement, so
    // A's rows vanish only if the posting holds everything in one transaction and rolls it back.
    exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON ThiD WHEN NEW.HinCode='0000000000002' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(post(), db::DbError);
    EXPECT_FALSE(month(A, 6, "TSuu").isValid()) << "the first item is not posted either";
    EXPECT_EQ(waiting(), 2) << "the counts stay for another posting";
}

// The posting's statements on both engines: sets broken down, slips after
// the count taken off, a new ledger and a stored one, the carry to the
// year's end, and the other office left alone.
class StocktakingEnginesTest : public OnBothEngines<StocktakingTest> {};
ZV_ON_BOTH_ENGINES(StocktakingEnginesTest);

TEST_P(StocktakingEnginesTest, APostingOfSeveralItems) {
    exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES (?, ?, 1, 15)", {B, CountedSize});
    // B has a full year of rows at 15. July's purchase stands both here and as a slip below,
    // August's 5 only here, so the test shows that later months are built up from the ledger's own
    // movements.
    for (int m : {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3})
        exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu, ZSuu, TSuu) VALUES (?, ?, 1, ?, ?, 15, 15)",
             {B, CountedSize, m, m == 8 ? 5 : m == 7 ? 10 : 0});
    count(Set, 2);
    count(A, 7);
    count(B, 5);
    session.gEigCode = 2;
    // If offices were mixed up, this 99 would show at once in the stock of A.
    count(A, 99);
    session.gEigCode = 1;
    line("Dud", 1, Set, QDate(2024, 6, 20), 1);
    line("Dsd", 1, B, QDate(2024, 7, 2), 10);
    post();
    EXPECT_EQ(counted(A), Currency(9)) << "7 + 2 sets of 2, less 2 in the set sold";
    EXPECT_EQ(counted(B), Currency(6)) << "5 + 2 sets of 1, less 1 set sold in June";
    // B's corrected count of 6 against the 15 in the book.
    EXPECT_EQ(Currency::fromVariant(month(B, 6, "KSuu")), Currency(-9));
    EXPECT_EQ(counted(B, 7), Currency(16)) << "July's purchase of 10 on top of June's stock";
    EXPECT_EQ(counted(B, 8), Currency(21)) << "August's purchase on top of the count";
    // A had no ledger rows before; its 9 runs unchanged to March, the last month of the year.
    EXPECT_EQ(counted(A, 3), Currency(9));
    // The running stock equals the last month of the carry, 6 + 10 + 5 = 21, not the stock of the
    // counted month.
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Zan FROM Thi WHERE HinCode=? AND EigCode=1", {B})),
              Currency(21));
    // Thi had no row for A, so posting made one and took the name from the product table.
    EXPECT_EQ(scalar("SELECT HinNamae FROM Thi WHERE HinCode=? AND EigCode=1", {A}).toString(), "商品1");
    // A new item gets rows from the counted month on: June to December are 7, January to March 3.
    // April and May stay without one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ThiD WHERE HinCode=?", {A}).toInt(), 10);
    EXPECT_EQ(waiting(1), 0);
    EXPECT_EQ(waiting(2), 1);
}

class SingleTanaScreenTest : public StocktakingTest {};

TEST_F(SingleTanaScreenTest, ACountIsStoredOnlyForAKnownItemAndANumber) {
    stock::SingleTana_frm form(session);
    struct Case {
        const char *hin, *siz, *count, *message;
    };
    // The first two rows name an unknown product and an unknown size. The others show that text
    // with digits in it is still no number, that an empty box has its own message, and that the
    // limit of nine digits holds below zero too.
    const Case refused[] = {
        {"5", "1", "3", "商品とサイズを確認してください。"},
        {"1", "7", "3", "商品とサイズを確認してください。"},
        {"1", "1", "abc", "「棚卸数」には数値を入力してください。"},
        {"1", "1", "12-3", "「棚卸数」には数値を入力してください。"},
        {"1", "1", "", "棚卸数は数字で入力してください。"},
        {"1", "1", "1,000,000,000", "棚卸数は999,999,999までで入力してください。"},
        {"1", "1", "-1000000000", "棚卸数は999,999,999までで入力してください。"},
        {"1", "1", "99999999999999", "棚卸数は999,999,999までで入力してください。"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.count);
        dialogs.alerts.clear();
        form.eHinCode->setText(c.hin);
        form.eSizCode->setText(c.siz);
        form.dTsuu->setText(c.count);
        EXPECT_FALSE(form.Confirm());
        // Comparing the whole list makes sure a refusal gives one message and not several.
        EXPECT_EQ(dialogs.alerts, QStringList{c.message});
        EXPECT_EQ(waiting(), 0);
    }
    form.eHinCode->setText("1");
    form.LookupProduct();
    EXPECT_EQ(form.dSizNamae->text(), "720ml") << "a single size is filled at once";
    form.dTsuu->setText("1,234.5");
    EXPECT_TRUE(form.Confirm());
    // The group comma is accepted and the half is kept: 1234.5 is 12345000 in ten-thousandths. The
    // rounding seen in the posting tests therefore happens later than this.
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Tanaorosi FROM Ths")), Currency::fromRaw(12345000));
    EXPECT_EQ(form.eHinCode->text(), "");

    form.eHinCode->setText("1");
    form.LookupProduct();
    form.dTsuu->setText("999,999,999");
    EXPECT_TRUE(form.Confirm()) << "the largest count the box takes";
    // The query has no condition, which works because this count replaced the 1,234.5 of the same
    // size and left a single row.
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Tanaorosi FROM Ths")), Currency(999999999));
}

// A code typed over the one shown and "確認" pressed at once stores no
// count beside the other item's name and stock: the typed item is shown
// first, and its count stored on the next "確認".
TEST_F(SingleTanaScreenTest, ACodeTypedOverTheShownItemIsShownBeforeItsCountIsStored) {
    // A second size for B, so that its size can no longer be filled in by itself and the size box
    // decides which one is meant.
    exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, '0000000000002', '1.8L')", {B});
    stock::SingleTana_frm form(session);
    form.eHinCode->setText("1");
    form.LookupProduct();
    ASSERT_EQ(form.dHinNamae->text(), "商品1");
    struct Case {
        const char *hin, *siz, *name, *sizName;
    } const typedOver[] = {
        {"2", "1", "商品2", "720ml"},  // another product, the size left in its box
        {"2", "2", "商品2", "1.8L"},   // another size of it
    };
    for (const Case &c : typedOver) {
        SCOPED_TRACE(c.sizName);
        form.eHinCode->setText(c.hin);
        form.eSizCode->setText(c.siz);
        // setText changes the boxes without running a lookup, so the names on the screen are still
        // those of product 1 when the button is pressed.
        form.dTsuu->setText("12");
        form.Kakunin->click();
        EXPECT_EQ(waiting(), 0) << "nothing stored beside the item shown before";
        EXPECT_EQ(form.dHinNamae->text(), c.name);
        EXPECT_EQ(form.dSizNamae->text(), c.sizName);
        EXPECT_EQ(form.dTsuu->text(), "12") << "the count typed stays";
        form.Kakunin->click();
        // The boxes hold short codes while Ths holds them padded to 13 digits, so the size is
        // padded before it is compared.
        EXPECT_EQ(Currency::fromVariant(scalar("SELECT Tanaorosi FROM Ths WHERE SetHinCode=? AND SetSizCode=?",
                                               {B, Utility::PaddedCode13(QString::fromLatin1(c.siz))})),
                  Currency(12));
        EXPECT_EQ(form.dHinNamae->text(), "") << "stored, the entry is cleared";
        exec("DELETE FROM Ths");
        // Product 1 is shown again so that the next case also starts from another item's name and
        // stock.
        form.eHinCode->setText("1");
        form.LookupProduct();
    }
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << qPrintable(dialogs.alerts.join('\n'));
}

TEST_F(SingleTanaScreenTest, ItemsWithoutStockKeepingAndSetsAreRecognised) {
    // ZaiFlag 2 marks a product whose stock is not kept; the fixture gives 0.
    exec("UPDATE Hin SET ZaiFlag = 2 WHERE Code=?", {B});
    stock::SingleTana_frm form(session);
    form.eHinCode->setText("2");
    form.LookupProduct();
    EXPECT_EQ(dialogs.alerts, QStringList{"これは在庫管理を行わない商品です"});
    form.dTsuu->setText("3");
    // The warning alone is not enough: a count typed in spite of it must be refused as well.
    EXPECT_FALSE(form.Confirm());
    form.eHinCode->setText("9");
    form.LookupProduct();
    // A set has no stock of its own to show, so the stock field names it as a set.
    EXPECT_EQ(form.dZsuu->text(), "セット商品");
}

TEST_F(SingleTanaScreenTest, PostingWithADateThatIsNoDatePostsNothing) {
    count(A, 10);
    stock::SingleTana_frm form(session);
    form.show();
    QApplication::setActiveWindow(&form);
    // The box at fault is named, has the focus and its text selected.
    struct Date {
        const char *typed[3];
        int box;
        const char *message;
    } const dates[] = {
        {{"2024", "2", "30"}, 2, "棚卸日の「日」を確認してください。\n転記していません。"},
        {{"2024", "", "10"}, 1, "棚卸日の「月」を確認してください。\n転記していません。"},
        {{"2024", "0", "10"}, 1, "棚卸日の「月」を確認してください。\n転記していません。"},
        {{"x", "6", "10"}, 0, "「棚卸日（年）」には数値を入力してください。"},
    };
    for (const Date &d : dates) {
        SCOPED_TRACE(d.message);
        for (int i = 0; i < 3; ++i) form.ebox[i]->setText(QString::fromUtf8(d.typed[i]));
        // The focus is put on the button first, so finding it in a date box afterwards proves that
        // the refusal moved it there.
        form.Command[1]->setFocus();
        dialogs.alerts.clear();
        // The answer is yes each time, so it is the date and not the question that keeps the count
        // from being posted.
        dialogs.choices = {true};
        form.Command_Click(1);
        EXPECT_EQ(dialogs.alerts, QStringList{QString::fromUtf8(d.message)});
        EXPECT_TRUE(form.ebox[d.box]->hasFocus());
        EXPECT_EQ(form.ebox[d.box]->selectedText(), form.ebox[d.box]->text());
        EXPECT_EQ(waiting(), 1);
    }

    form.ebox[0]->setText("2024");
    form.ebox[1]->setText("6");
    form.ebox[2]->setText("10");
    dialogs.choices = {true};
    // The same form, once its date is put right, posts the count that was still waiting.
    form.Command_Click(1);
    EXPECT_EQ(counted(A), Currency(10));
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(dialogs.notices.last(), "転記作業： 1 / 1");
}

TEST_F(SingleTanaScreenTest, ACountDatedOutsideThePeriodIsRefusedAndOneOnItsEndsPosted) {
    // The period runs from 1 April 2024 to 31 March 2025, both ends included. 10 June 2023 has the
    // same month code as a June inside the period, so the refusal has to look at the full date and
    // not just at the month.
    struct Day {
        QDate date;
        bool posted;
    } const days[] = {
        {QDate(2024, 3, 31), false}, {QDate(2023, 6, 10), false}, {QDate(2025, 4, 1), false},
        {QDate(2024, 4, 1), true},   {QDate(2025, 3, 31), true},
    };
    for (const Day &d : days) {
        SCOPED_TRACE(d.date.toString(Qt::ISODate).toStdString());
        exec("DELETE FROM Ths");
        // The ledger is emptied between cases, because the check for a refused day expects no row
        // in it at all.
        exec("DELETE FROM ThiD");
        count(A, 10, d.date.month());
        stock::SingleTana_frm form(session);
        form.ebox[0]->setText(QString::number(d.date.year()));
        form.ebox[1]->setText(QString::number(d.date.month()));
        form.ebox[2]->setText(QString::number(d.date.day()));
        dialogs.alerts.clear();
        dialogs.choices = {true};
        form.Command_Click(1);
        if (d.posted) {
            EXPECT_TRUE(dialogs.alerts.isEmpty()) << qPrintable(dialogs.alerts.join('\n'));
            EXPECT_EQ(counted(A, d.date.month()), Currency(10));
            EXPECT_EQ(waiting(), 0);
        } else {
            ASSERT_EQ(dialogs.alerts.size(), 1);
            // Only the word for the current period is looked for, which leaves the rest of the
            // message free to change.
            EXPECT_TRUE(dialogs.alerts[0].contains(QStringLiteral("今期"))) << qPrintable(dialogs.alerts[0]);
            EXPECT_EQ(waiting(), 1) << "the count waits";
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM ThiD").toLongLong(), 0) << "nothing posted";
        }
    }
}

TEST_F(SingleTanaScreenTest, TheShelfListCountsRowByRow) {
    exec("INSERT INTO Tn1 (Code, Namae) VALUES (1, '棚A'), (2, '棚B')");
    // The set lands on shelf 1 as well, but has no row in Thi and is not listed, so the shelf
    // gives one row.
    exec("UPDATE Siz SET Tn1Code = 1");
    exec("UPDATE Siz SET Tn1Code = 2 WHERE HinCode=?", {B});
    exec("UPDATE Hin SET ZaiFlag = NULL WHERE Code=?", {A});
    // Thi carries the name 'x', which differs from the product table, so the entry's 商品1 below can
    // only have come from the product itself.
    for (const QString &hin : {A, B})
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, SizNamae, Zan) VALUES (?, ?, 1, 'x', '720ml', 1234567)",
             {hin, CountedSize});
    stock::MultiTana_frm list(session);
    list.cbox[0]->setCurrentIndex(0);
    list.Command_Click();
    ASSERT_EQ(listRows(list.List), 1) << "shelf A only; a product without a stock flag keeps stock";
    EXPECT_EQ(cellText(list.List, 0, 0), "1");
    EXPECT_EQ(cellText(list.List, 0, 4).trimmed(), "1,234,567");

    // The day is typed on the list before the entry opens and is expected in the entry's own day
    // box afterwards.
    list.ebox[2]->setText("10");
    setCurrentCell(list.List, 0, 1);
    QTest::keyClick(list.List, Qt::Key_Return);  // the row's count entry
    stock::SingleTana_frm *entry = list.entry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->dHinNamae->text(), "商品1") << "the product is named";
    EXPECT_EQ(entry->dSizNamae->text(), "720ml") << "the size lookup ran";
    EXPECT_EQ(entry->ebox[2]->text(), "10");
    entry->dTsuu->setText("12");
    EXPECT_TRUE(entry->Confirm());
    // Confirming does three things: it stores the count, writes it into the row the entry was
    // opened from and hides the entry.
    EXPECT_EQ(cellText(list.List, 0, 4), "12");
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(waiting(), 1);

    // A combo box reports a change only when its index really differs, so both are reset before
    // the first shelf is chosen again.
    list.cbox[0]->setCurrentIndex(-1);
    list.cbox[1]->setCurrentIndex(-1);
    exec("UPDATE Siz SET Tn1Code = 3");
    list.cbox[0]->setCurrentIndex(0);
    list.Command_Click();
    EXPECT_EQ(listRows(list.List), 0) << "a list that finds nothing is emptied";
}

// A count confirmed on the entry stands in the list's row of the size it
// was stored for: another size typed over on the entry, or the list made
// again for another shelf meanwhile, never puts it beside another size.
TEST_F(SingleTanaScreenTest, TheShelfListShowsACountBesideTheSizeItWasStoredFor) {
    exec("INSERT INTO Tn1 (Code, Namae) VALUES (1, '棚A'), (2, '棚B')");
    exec("UPDATE Siz SET Tn1Code = 1");
    exec("UPDATE Siz SET Tn1Code = 2 WHERE HinCode=?", {B});
    for (const QString &hin : {A, B})
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, SizNamae, Zan) VALUES (?, ?, 1, 'x', '720ml', 5)",
             {hin, CountedSize});
    stock::MultiTana_frm list(session);
    // With no shelf chosen the list covers both, with A in row 0 and B in row 1.
    list.Command_Click();
    ASSERT_EQ(listRows(list.List), 2);

    // The first row's entry, another product typed over.
    setCurrentCell(list.List, 0, 1);
    QTest::keyClick(list.List, Qt::Key_Return);
    stock::SingleTana_frm *entry = list.entry();
    ASSERT_NE(entry, nullptr);
    entry->eHinCode->setText(Utility::ShownCode(B));
    entry->dTsuu->setText("7");
    EXPECT_FALSE(entry->Confirm()) << "the product typed over is shown first";
    EXPECT_EQ(entry->dHinNamae->text(), "商品2");
    EXPECT_EQ(cellText(list.List, 0, 4).trimmed(), "5");
    ASSERT_TRUE(entry->Confirm());
    EXPECT_EQ(cellText(list.List, 0, 4).trimmed(), "5") << "the first row's size was not counted";
    // The count finds its row by product and size: typed on the entry opened from row 0, it shows
    // in row 1, where B stands.
    EXPECT_EQ(cellText(list.List, 1, 4).trimmed(), "7");

    // The first row's entry, then the list made for shelf B alone.
    setCurrentCell(list.List, 0, 1);
    QTest::keyClick(list.List, Qt::Key_Return);
    // The entry for A stays open while the list under it is made again, so row 0 now belongs to B.
    list.cbox[0]->setCurrentIndex(1);
    list.Command_Click();
    ASSERT_EQ(listRows(list.List), 1);
    entry->dTsuu->setText("9");
    ASSERT_TRUE(entry->Confirm());
    // B's own count of 7 is still waiting in Ths, yet the new list shows 5: it is filled from the
    // stock in Thi, not from counts waiting to be posted.
    EXPECT_EQ(cellText(list.List, 0, 4).trimmed(), "5") << "B's row shows its stock, not A's count";
    EXPECT_EQ(scalar("SELECT Tanaorosi FROM Ths WHERE SetHinCode = ?", {A}).toInt(), 9);
}

// With decimal quantities the shelf list shows the stock with its tenth,
// as the count entry and the stock list do.
TEST_F(SingleTanaScreenTest, TheShelfListShowsADecimalStockWhole) {
    session.gDecimalQuantities = 1;
    exec("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, SizNamae, Zan) VALUES (?, ?, 1, 'x', 'kg', 12.5), "
         "(?, ?, 1, 'x', 'kg', 0)",
         {A, CountedSize, B, CountedSize});
    stock::MultiTana_frm list(session);
    list.Command_Click();
    ASSERT_EQ(listRows(list.List), 2);
    EXPECT_EQ(cellText(list.List, 0, 4).trimmed(), "12.5");
    // With decimals on, a stock of zero is written out as 0.0, whereas in whole quantities it is
    // left blank.
    EXPECT_EQ(cellText(list.List, 1, 4).trimmed(), "0.0");
}

// A shelf of a few hundred sizes lists them all in code order, each with
// its stock; a count confirmed for a row far down stands in that row
// alone and is stored for its size, and the list filled again shows the
// stock on hand again.
TEST_F(SingleTanaScreenTest, AShelfOfSeveralHundredSizesIsCountedInItsOwnRow) {
    exec("INSERT INTO Tn1 (Code, Namae) VALUES (1, '棚A')");
    const int sizes = 300;
    // Codes start at 100, padded to 13 digits, so they stay clear of the fixture's 1, 2 and 9 and
    // sort in the order of i.
    const auto hinOf = [](int i) { return QStringLiteral("%1").arg(100 + i, 13, 10, QChar('0')); };
    for (int i = 0; i < sizes; ++i) {
        exec("INSERT INTO Hin (Code, Namae, ZaiFlag) VALUES (?, ?, 0)", {hinOf(i), QStringLiteral("棚の品%1").arg(i)});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Tn1Code) VALUES (?, ?, '1.8L', 1)", {hinOf(i), CountedSize});
        // The stock is ten times the index, so every row can be recognised by its figure: row 150
        // must show 1,500.
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, SizNamae, Zan) VALUES (?, ?, 1, ?, '1.8L', ?)",
             {hinOf(i), CountedSize, QStringLiteral("棚の品%1").arg(i), i * 10});
    }
    stock::MultiTana_frm list(session);
    list.cbox[0]->setCurrentIndex(0);
    list.Command_Click();
    ASSERT_EQ(listRows(list.List), sizes);
    for (const int row : {0, 150, sizes - 1}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cellText(list.List, row, 0), QString::number(100 + row));
        EXPECT_EQ(cellText(list.List, row, 1), QStringLiteral("棚の品%1").arg(row));
        EXPECT_EQ(cellText(list.List, row, 2), "1");
        // The cell is compared untrimmed, so the padding that lines the figures up on the right is
        // checked with the number.
        EXPECT_EQ(cellText(list.List, row, 4), Utility::RightFormat(Currency(row * 10), "###,###"));
    }
    EXPECT_EQ(cellText(list.List, 0, 4).trimmed(), "") << "no stock shows blank";

    const int far = 287;
    setCurrentCell(list.List, far, 1);
    list.ebox[2]->setText("10");
    QTest::keyClick(list.List, Qt::Key_Return);
    stock::SingleTana_frm *entry = list.entry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->dHinNamae->text(), QStringLiteral("棚の品%1").arg(far));
    entry->dTsuu->setText("15");
    ASSERT_TRUE(entry->Confirm());
    // A typed count stands without that padding, as the plain text 15.
    EXPECT_EQ(cellText(list.List, far, 4), "15");
    EXPECT_EQ(list.List->currentIndex().row(), far);
    // The cursor comes back to the same row, in the count column.
    EXPECT_EQ(list.List->currentIndex().column(), 4);
    // The neighbours keep 2,860 and 2,880, so the count did not slip by a row.
    for (const int other : {far - 1, far + 1})
        EXPECT_EQ(cellText(list.List, other, 4), Utility::RightFormat(Currency(other * 10), "###,###")) << other;
    EXPECT_EQ(scalar("SELECT Tanaorosi FROM Ths WHERE EigCode = 1 AND SetHinCode = ?", {hinOf(far)}).toInt(), 15);
    EXPECT_EQ(waiting(), 1);

    // Only the count column takes an entry.
    QAbstractItemModel *lines = list.List->model();
    // setData has to refuse by itself and not only through the flags, since code can call it on a
    // cell the view would not open for editing.
    EXPECT_FALSE(lines->setData(lines->index(far, 1), QStringLiteral("別の名")));
    EXPECT_EQ(cellText(list.List, far, 1), QStringLiteral("棚の品%1").arg(far));
    EXPECT_TRUE(lines->flags(lines->index(far, 4)) & Qt::ItemIsEditable);
    EXPECT_FALSE(lines->flags(lines->index(far, 1)) & Qt::ItemIsEditable);

    list.Command_Click();
    // Filling the list again brings back 2,870; the 15 has not been posted and remains a waiting
    // count.
    EXPECT_EQ(cellText(list.List, far, 4), Utility::RightFormat(Currency(far * 10), "###,###"));
}

// The office changed on the menu while the count screen is open: the
// count goes to the office the screen was opened for.
TEST_F(SingleTanaScreenTest, ACountAfterTheMenuChangedTheOfficeStaysWithTheScreensOffice) {
    main_menu menu{session};
    MenuSession &menuSession = menu.Session();
    menuSession.dispatcher().DispatchMenu(QStringLiteral("単品棚卸入力"));
    auto *form = qobject_cast<stock::SingleTana_frm *>(menuSession.workForms().find("SingleTana_frm", ""));
    ASSERT_NE(form, nullptr);
    QTest::keyClick(&menu.Screen(), Qt::Key_Space);  // the menu moves on to office 2
    // Typed keys and the focus changes they cause need the form as the active window, which the
    // menu may have been until now.
    QApplication::setActiveWindow(form);
    form->eHinCode->setFocus();
    QTest::keyClicks(form->eHinCode, "1");
    QTest::keyClick(form->eHinCode, Qt::Key_Return);  // the single size is filled, the focus in the count
    QTest::keyClicks(form->dTsuu, "7");
    QTest::keyClick(form->dTsuu, Qt::Key_Return);
    QTest::keyClick(form->Kakunin, Qt::Key_Return);  // 確認
    // Both offices are checked, so the count is neither lost nor stored for the office the menu
    // has moved to.
    EXPECT_EQ(waiting(1), 1);
    EXPECT_EQ(waiting(2), 0);
    for (QWidget *w : menuSession.workForms().openForms()) delete w;
}

TEST_F(SingleTanaScreenTest, TheMenuOpensTheScreen) {
    main_menu menu{session};
    MenuSession &menuSession = menu.Session();
    menuSession.dispatcher().DispatchMenu(QStringLiteral("単品棚卸入力"));
    QWidget *form = menuSession.workForms().find("SingleTana_frm", "");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    // The form is deleted before the menu goes out of scope.
    for (QWidget *w : menuSession.workForms().openForms()) delete w;
}

}  // namespace
}  // namespace zv::test
