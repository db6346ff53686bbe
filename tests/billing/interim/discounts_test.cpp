#include "InterimFixture.h"

#include "billing/interim/Bubiki_frm.h"
#include "billing/interim/DiscountRates.h"
#include "billing/interim/DiscountSlips.h"
#include "shell/DispatchRegistry.h"
#include "support/CurrentFolder.h"
#include "support/ListCells.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <string>

namespace zv::test {
namespace {

class DiscountsTest : public InterimTest {
protected:
    void SetUp() override {
        InterimTest::SetUp();
        exec("UPDATE Eig SET DurNo = 1 WHERE Code = 1");
    }
    void rate(long tor, int getudo, Currency r) {
        exec("INSERT INTO BBK (Getudo, TorCode, Nebikiritu) VALUES (?, ?, ?)", {getudo, qlonglong(tor), r.toVariant()});
    }
    // A customer taxed per line (or by the notice unit given), truncating
    // its tax to the yen.
    void customerWithTotal(long tor, Currency total, Currency r, int getudo = 3, int notice = 3) {
        addCustomer(tor);
        exec("UPDATE Tor SET HsuType = 1, Hsu = 1, Zeituuchi = ? WHERE Code = ?", {notice, qlonglong(tor)});
        monthRow(tor, 0, getudo, {0, 0, total});
        rate(tor, getudo, r);
    }
    void clearProductsSlipsAndCustomers() {
        for (const char *table : {"Hin", "Dud", "Dur", "BBK", "Tor", "Tto", "TtoD"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
    long durNo() { return long(scalar("SELECT DurNo FROM Eig WHERE Code = 1").toLongLong()); }
    const QDate slipDate{2024, 6, 20};
};

TEST_F(DiscountsTest, TheDiscountIsTheRatesShareOfTheTotalFlooredAndNegated) {
    struct Case {
        Currency total, rate, discount;
        QString name;
    } cases[] = {
        {Currency(10000), Currency(5), Currency(-500), QStringLiteral("値引き 5 %")},
        {Currency(999), Currency::fromRaw(25000), Currency(-24), QStringLiteral("値引き 2.5 %")},
        {Currency(-1001), Currency(3), Currency(31), QStringLiteral("値引き 3 %")},
        {Currency(5000), Currency(0), Currency(0), QStringLiteral("値引き 0 %")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(interim::DiscountOf(c.total, c.rate), c.discount) << c.total.raw();
        EXPECT_EQ(interim::DiscountName(c.rate), c.name);
    }
}

TEST_F(DiscountsTest, SlipsAreNumberedPastTheHighestSlipAndASecondRunWritesNothing) {
    customerWithTotal(1, Currency(10000), Currency(5));
    customerWithTotal(2, Currency(999), Currency::fromRaw(25000));
    customerWithTotal(3, Currency(4000), Currency(5));
    exec("UPDATE Tor SET Sime = 10 WHERE Code = 3");  // another closing day
    addPlace(1, 1, 1);
    monthRow(1, 1, 3, {0, 0, Currency(7000)});  // a place's row makes no slip of its own
    addSale(120, 9, 0, QDate(2024, 6, 1), 3, {{0, Currency(1)}});

    const interim::DiscountResult r = interim::MakeDiscountSlips(session(), 3, 20, slipDate);
    EXPECT_EQ(r.slips, (QList<long>{121, 122}));
    EXPECT_EQ(durNo(), 123);
    const db::Recordset line = db().openRecordset("SELECT * FROM Dud WHERE Dno = 121");
    ASSERT_FALSE(line.eof());
    EXPECT_EQ(line.text("HinNamae"), QStringLiteral("値引き 5 %"));
    EXPECT_EQ(line.integer("Kubun"), 2);
    EXPECT_EQ(line.currency("UTanka"), Currency(-500));
    EXPECT_EQ(line.currency("UGaku"), Currency(-500));
    EXPECT_EQ(line.currency("ZeiGaku"), Currency(-50));
    EXPECT_EQ(line.integer("ThiFlag"), -1);
    EXPECT_EQ(scalar("SELECT UGaku FROM Dud WHERE Dno = 122").toString(), Currency(-24).toVariant().toString());
    EXPECT_EQ(scalar("SELECT TorCode FROM Dur WHERE Dno = 122").toInt(), 2);

    const interim::DiscountResult again = interim::MakeDiscountSlips(session(), 3, 20, slipDate);
    EXPECT_TRUE(again.slips.isEmpty());
    EXPECT_EQ(again.skipped.size(), 2);
    EXPECT_EQ(durNo(), 123);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Dud WHERE HinCode = '0000000000999'").toInt(), 2);
}

// A place billed on its own is an account of its own: its sales are in
// no total row of the customer, so it gets a discount slip of its own,
// made out to it; a place billed through the customer is discounted in
// the customer's total.
TEST_F(DiscountsTest, APlaceBilledOnItsOwnGetsItsOwnDiscountSlip) {
    customerWithTotal(1, Currency(10000), Currency(5));
    addPlace(1, 1, 1);
    addPlace(1, 2, 2);
    monthRow(1, 1, 3, {0, 0, Currency(3000)}, 1);
    monthRow(1, 2, 3, {0, 0, Currency(4000)}, 2);
    const interim::DiscountResult r = interim::MakeDiscountSlips(session(), 3, 20, slipDate);
    ASSERT_EQ(r.slips, (QList<long>{1, 2}));
    const struct {
        long dno, nou;
        Currency amount;
    } slips[] = {{1, 0, Currency(-500)}, {2, 2, Currency(-200)}};
    for (const auto &c : slips) {
        EXPECT_EQ(scalar("SELECT NouCode FROM Dur WHERE Dno = ?", {qlonglong(c.dno)}).toInt(), c.nou) << c.dno;
        EXPECT_EQ(Currency::fromVariant(scalar("SELECT UGaku FROM Dud WHERE Dno = ?", {qlonglong(c.dno)})), c.amount) << c.dno;
    }
    const interim::DiscountResult again = interim::MakeDiscountSlips(session(), 3, 20, slipDate);
    EXPECT_TRUE(again.slips.isEmpty());
    EXPECT_EQ(again.skipped, (QStringList{QStringLiteral("得意先 1：この月度の分引伝票はすでにあります。"),
                                          QStringLiteral("得意先 1-2：この月度の分引伝票はすでにあります。")}));
}

// Working in an earlier year than the program started in, the start
// year's counter is raised past the slips made as well.
TEST_F(DiscountsTest, InAnEarlierYearTheStartYearsCounterIsRaisedToo) {
    customerWithTotal(1, Currency(10000), Currency(5));
    data.makeYear(2025, false);
    const db::DatabasePtr startYear = db::Database::open(data.file(QStringLiteral("2025/SLIP.MDB")));
    startYear->execute("DELETE FROM Eig WHERE Code = 1");
    startYear->execute("INSERT INTO Eig (Code, Namae, DurNo) VALUES (1, '本店', 1)");
    CurrentFolder here(data.root());
    s.gCounterNendo = 2025;
    const interim::DiscountResult r = interim::MakeDiscountSlips(session(), 3, 20, slipDate);
    s.gCounterNendo = 0;
    EXPECT_EQ(r.slips, QList<long>{1});
    EXPECT_EQ(durNo(), 2);
    EXPECT_EQ(startYear->scalar("SELECT DurNo FROM Eig WHERE Code = 1").toInt(), 2);
}

// The tax kind and the customer's notice unit decide the line's tax as
// they decide it on any slip on account: a customer taxed per invoice or
// exempt keeps none on a tax-added line (the invoice taxes its amount, or
// nothing does), only the tax a tax-included amount holds.
TEST_F(DiscountsTest, AHigherCounterIsNeverLoweredAndTheTaxKindAndNoticeUnitDecideTheLinesTax) {
    struct Case {
        int zeiFlag;  // of the discount product; 0: no product row
        int notice;   // 1 per invoice, 2 per delivery note, 3 per line, 4 exempt
        Currency uGaku, tax;
    } cases[] = {{0, 3, Currency(-500), Currency(-50)}, {2, 3, Currency(-455), Currency(-45)},
                 {3, 3, Currency(-500), Currency(0)},   {4, 3, Currency(-500), Currency(0)},
                 {1, 2, Currency(-500), Currency(-50)}, {1, 1, Currency(-500), Currency(0)},
                 {1, 4, Currency(-500), Currency(0)},   {2, 1, Currency(-455), Currency(-45)},
                 {2, 4, Currency(-455), Currency(-45)}, {1, 0, Currency(-500), Currency(-50)}};
    long expected = 200;
    exec("UPDATE Eig SET DurNo = 200 WHERE Code = 1");
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1, notice %2").arg(c.zeiFlag).arg(c.notice).toStdString());
        clearProductsSlipsAndCustomers();
        if (c.zeiFlag) exec("INSERT INTO Hin (Code, Namae, ZeiFlag) VALUES ('0000000000999', '値引', ?)", {c.zeiFlag});
        customerWithTotal(1, Currency(10000), Currency(5), 3, c.notice);
        const interim::DiscountResult r = interim::MakeDiscountSlips(session(), 3, 20, slipDate);
        ASSERT_EQ(r.slips, QList<long>{expected});
        EXPECT_EQ(Currency::fromVariant(scalar("SELECT UGaku FROM Dud")), c.uGaku);
        EXPECT_EQ(Currency::fromVariant(scalar("SELECT ZeiGaku FROM Dud")), c.tax);
        EXPECT_EQ(durNo(), ++expected);
    }
}

// The discount line's tax is at the rates of the session the run is
// given.
TEST_F(DiscountsTest, TheLinesTaxIsAtTheRatesOfTheSessionGiven) {
    struct Case {
        int zeiFlag;
        Currency uGaku, tax;
    } cases[] = {{1, Currency(-500), Currency(-40)}, {2, Currency(-463), Currency(-37)}};
    Session other = s;
    other.gTaxRateAfter = Currency(8);
    for (const Case &c : cases) {
        clearProductsSlipsAndCustomers();
        exec("INSERT INTO Hin (Code, Namae, ZeiFlag) VALUES ('0000000000999', '値引', ?)", {c.zeiFlag});
        customerWithTotal(1, Currency(10000), Currency(5));
        ASSERT_EQ(interim::MakeDiscountSlips(other, 3, 20, slipDate).slips.size(), 1) << c.zeiFlag;
        EXPECT_EQ(Currency::fromVariant(scalar("SELECT UGaku FROM Dud")), c.uGaku) << c.zeiFlag;
        EXPECT_EQ(Currency::fromVariant(scalar("SELECT ZeiGaku FROM Dud")), c.tax) << c.zeiFlag;
    }
}

TEST_F(DiscountsTest, RatesAreWrittenInOneGoAndRefusedOutsideTheRangeOrTwice) {
    addCustomer(1);
    addCustomer(2);
    rate(1, 3, Currency(2));
    interim::SaveRates(db(), 3, {{1, Currency(5)}, {2, Currency::fromRaw(25000)}});
    const QList<interim::RateLine> lines = interim::LoadRates(db(), 3, 0);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].rate.rate, Currency(5));
    EXPECT_EQ(lines[0].shown, QStringLiteral("  5.00"));
    const QList<QList<interim::Rate>> refused = {{{1, Currency(101)}}, {{1, Currency(-1)}}, {{2, Currency(1)}, {2, Currency(3)}}};
    for (const QList<interim::Rate> &rates : refused) {
        EXPECT_FALSE(interim::RefusalOf(rates).isEmpty());
        EXPECT_THROW(interim::SaveRates(db(), 3, rates), std::exception);
        EXPECT_EQ(Currency::fromVariant(scalar("SELECT Nebikiritu FROM BBK WHERE TorCode = 2")), Currency::fromRaw(25000));
    }
}

TEST_F(DiscountsTest, TheScreenEmptiesItsListForAMonthWithoutRatesAndTakesNoCustomerTwice) {
    FakeDialogs dialogs;
    addCustomer(1);
    rate(1, 3, Currency(5));
    interim::Bubiki_frm form(ScreenOpening{session(), {}, {}});
    form.ebox[0]->setText("3");
    form.Command_Click();
    ASSERT_EQ(listRows(form.List), 1);
    EXPECT_EQ(cellText(form.List, 0, 2), QStringLiteral("  5.00"));
    EXPECT_FALSE(form.AddCustomer(1));
    EXPECT_EQ(listRows(form.List), 1);
    form.ebox[0]->setText("4");
    form.Command_Click();
    EXPECT_EQ(listRows(form.List), 0) << "April's list does not inherit March's rates";
    EXPECT_TRUE(form.AddCustomer(1));
    setCurrentCell(form.List, 0, 2);
    form.EditRate();
    form.ebox[1]->setText("150");
    form.PutRate();
    EXPECT_EQ(cellText(form.List, 0, 2), QStringLiteral("0"));
    form.ebox[1]->setText("7.5");
    form.PutRate();
    ASSERT_TRUE(form.SaveRates());
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Nebikiritu FROM BBK WHERE Getudo = 4 AND TorCode = 1")),
              Currency::fromRaw(75000));
}

// A month no rates can have, typed and listed at once without Enter, is
// refused in its box: the list of the month before stays, with any rate
// typed into it, and nothing is asked.
TEST_F(DiscountsTest, ListingAMonthOutOfRangeIsRefusedInItsBoxAndKeepsTheList) {
    FakeDialogs dialogs;
    addCustomer(1);
    rate(1, 3, Currency(5));
    interim::Bubiki_frm form(ScreenOpening{session(), {}, {}});
    form.show();
    QApplication::setActiveWindow(&form);
    form.ebox[0]->setText("3");
    form.Command_Click();
    ASSERT_EQ(listRows(form.List), 1);
    setCurrentCell(form.List, 0, 2);
    form.EditRate();
    form.ebox[1]->setText("9");
    ASSERT_TRUE(form.PutRate());
    const QList<interim::Rate> typed = form.Rates();
    const struct {
        const char *month, *told;
    } refused[] = {{"", "「月度」の範囲は１から１２です。"},
                   {"0", "「月度」の範囲は１から１２です。"},
                   {"13", "「月度」の範囲は１から１２です。"},
                   {"x", "「月度」には数値を入力してください。"}};
    for (const auto &[month, told] : refused) {
        SCOPED_TRACE(month);
        dialogs.alerts.clear();
        form.ebox[0]->setText(QString::fromLatin1(month));
        form.Command->click();
        EXPECT_EQ(dialogs.alerts, QStringList{QString::fromUtf8(told)});
        EXPECT_TRUE(dialogs.questions.isEmpty());
        EXPECT_EQ(form.focusWidget(), form.ebox[0]);
        EXPECT_EQ(form.Rates(), typed);
    }
}

// A month's list of a few hundred customers shows each with its name and
// rate; a rate put far down the list changes that row alone, a refused
// one changes nothing, and F10 writes the whole list.
TEST_F(DiscountsTest, TheScreenEditsAndWritesAMonthOfSeveralHundredCustomers) {
    FakeDialogs dialogs;
    const int customers = 300;
    for (int tor = 1; tor <= customers; ++tor) {
        addCustomer(tor, 20, QStringLiteral("得意先%1").arg(tor));
        rate(tor, 3, Currency(tor % 50));
    }
    interim::Bubiki_frm form(ScreenOpening{session(), {}, {}});
    form.ebox[0]->setText("3");
    form.Command_Click();
    ASSERT_EQ(listRows(form.List), customers);
    for (const int row : {0, 149, customers - 1}) {
        EXPECT_EQ(cellText(form.List, row, 0), QString::number(row + 1));
        EXPECT_EQ(cellText(form.List, row, 1), QStringLiteral("得意先%1").arg(row + 1));
        EXPECT_EQ(cellText(form.List, row, 2).trimmed(), QStringLiteral("%1.00").arg((row + 1) % 50)) << row;
    }

    const int far = 276;
    setCurrentCell(form.List, far, 2);
    form.EditRate();
    EXPECT_EQ(form.ebox[1]->text(), QStringLiteral("27.00"));
    form.ebox[1]->setText("1a2");  // no number the rate takes
    form.PutRate();
    EXPECT_EQ(dialogs.alerts, QStringList{"分引率は０から１００の範囲で入力して下さい。"});
    EXPECT_EQ(cellText(form.List, far, 2).trimmed(), QStringLiteral("27.00"));
    form.ebox[1]->setText("12.5");
    form.PutRate();
    EXPECT_EQ(cellText(form.List, far, 2), QStringLiteral("12.5"));
    EXPECT_EQ(form.List->currentIndex().row(), far);
    EXPECT_EQ(cellText(form.List, far - 1, 2).trimmed(), QStringLiteral("26.00"));
    EXPECT_EQ(cellText(form.List, far + 1, 2).trimmed(), QStringLiteral("28.00"));

    ASSERT_TRUE(form.SaveRates());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BBK WHERE Getudo = 3").toInt(), customers);
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Nebikiritu FROM BBK WHERE Getudo = 3 AND TorCode = ?", {far + 1})),
              Currency::fromRaw(125000));
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Nebikiritu FROM BBK WHERE Getudo = 3 AND TorCode = ?", {far})),
              Currency(26));
}

// F10 pressed while a rate is still in the rate box writes that rate
// too, instead of writing the list without it and saying it was
// written; a rate the box cannot take writes nothing and is named.
TEST_F(DiscountsTest, F10TakesTheRateStillInTheRateBox) {
    addCustomer(1);
    addCustomer(2);
    rate(1, 3, Currency(5));
    rate(2, 3, Currency(8));
    const struct {
        const char *typed;
        bool written;
        Currency stored;
        const char *shown;
    } cases[] = {{"7", true, Currency(7), "7"}, {"１２", true, Currency(12), "12"}, {"1a2", false, Currency(5), nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        exec("UPDATE BBK SET Nebikiritu = 5 WHERE Getudo = 3 AND TorCode = 1");
        FakeDialogs dialogs;
        interim::Bubiki_frm form(ScreenOpening{session(), {}, {}});
        form.show();
        form.ebox[0]->setText("3");
        form.Command_Click();
        ASSERT_EQ(listRows(form.List), 2);
        setCurrentCell(form.List, 0, 2);
        form.List->setFocus();
        QTest::keyClick(form.List, Qt::Key_Return);
        ASSERT_EQ(form.focusWidget(), form.ebox[1]);
        form.ebox[1]->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(form.ebox[1], Qt::Key_F10);
        EXPECT_EQ(Currency::fromVariant(scalar("SELECT Nebikiritu FROM BBK WHERE Getudo = 3 AND TorCode = 1")), c.stored);
        EXPECT_EQ(Currency::fromVariant(scalar("SELECT Nebikiritu FROM BBK WHERE Getudo = 3 AND TorCode = 2")), Currency(8));
        if (c.written) {
            EXPECT_EQ(dialogs.alerts, QStringList{"書き込みました。"});
            EXPECT_EQ(cellText(form.List, 0, 2).trimmed(), QString::fromUtf8(c.shown));
        } else {
            EXPECT_EQ(dialogs.alerts, QStringList{"分引率は０から１００の範囲で入力して下さい。"});
            EXPECT_EQ(form.focusWidget(), form.ebox[1]);
        }
    }
}

// A rate typed or a customer added and not written is dropped by F1, by
// listing the month again, by Esc or by the window's close box only after
// the question; いいえ, the answer it opens on, keeps the list as typed.
// A list as read or as written asks nothing.
TEST_F(DiscountsTest, TheScreenAsksBeforeTypedRatesAreDropped) {
    FakeDialogs dialogs;
    addCustomer(1);
    addCustomer(2);
    rate(1, 3, Currency(5));
    interim::Bubiki_frm form(ScreenOpening{session(), {}, {}});
    form.show();
    const QString askClear = QStringLiteral("入力した内容は保存されていません。画面を消去してもよろしいですか？");
    const QString askClose = QStringLiteral("入力した内容は保存されていません。閉じてもよろしいですか？");
    struct Road {
        const char *name;
        std::function<void()> take;
        QString question;
    };
    const Road roads[] = {
        {"F1", [&] { QTest::keyClick(form.List, Qt::Key_F1); }, askClear},
        {"listing again", [&] { form.Command_Click(); }, askClear},
        {"Esc", [&] { QTest::keyClick(form.List, Qt::Key_Escape); }, askClose},
        {"close box", [&] { form.close(); }, askClose},
    };
    struct Typing {
        const char *name;
        std::function<void()> type;
    };
    const Typing typings[] = {
        {"a rate typed",
         [&] {
             setCurrentCell(form.List, 0, 2);
             form.EditRate();
             form.ebox[1]->setText("9");
             form.PutRate();
         }},
        {"a customer added", [&] { ASSERT_TRUE(form.AddCustomer(2)); }},
    };
    // March listed afresh, whatever the last walk kept.
    const auto listMarch = [&] {
        form.show();
        form.ebox[0]->setText("3");
        dialogs.choices = {true};
        form.Command_Click();
        dialogs.choices.clear();
        ASSERT_EQ(listRows(form.List), 1);
    };
    for (const Typing &typing : typings)
        for (const Road &road : roads)
            for (const bool agreed : {false, true}) {
                SCOPED_TRACE(std::string(typing.name) + ", " + road.name + (agreed ? ", はい" : ", いいえ"));
                ASSERT_NO_FATAL_FAILURE(listMarch());
                ASSERT_NO_FATAL_FAILURE(typing.type());
                const QList<interim::Rate> typed = form.Rates();
                dialogs.questions.clear();
                dialogs.riskyQuestions.clear();
                dialogs.choices = {agreed};
                road.take();
                EXPECT_EQ(dialogs.questions, QStringList{road.question});
                EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions) << "keeping the list is the default";
                if (agreed) {
                    EXPECT_TRUE(!form.isVisible() || form.Rates() != typed);
                    continue;
                }
                EXPECT_TRUE(form.isVisible());
                EXPECT_EQ(form.Rates(), typed);
            }

    // As read, and as written: nothing to lose, nothing asked.
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        ASSERT_NO_FATAL_FAILURE(listMarch());
        dialogs.questions.clear();
        road.take();
        EXPECT_TRUE(dialogs.questions.isEmpty());
        ASSERT_NO_FATAL_FAILURE(listMarch());
        ASSERT_TRUE(form.AddCustomer(2));
        ASSERT_TRUE(form.SaveRates());
        dialogs.questions.clear();
        road.take();
        EXPECT_TRUE(dialogs.questions.isEmpty());
        exec("DELETE FROM BBK WHERE TorCode = 2");
    }
}

}  // namespace
}  // namespace zv::test
