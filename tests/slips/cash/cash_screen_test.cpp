// The cash slip screen from the keyboard: amounts, the number box, a
// whole receipt saved and a failed save kept on screen, the picker, the
// ledger list's way in, the carry-over, the line keys and deleting.

#include "CashScreenFixture.h"
#include "foundation/Help_frm.h"
#include "shell/DispatchRegistry.h"
#include "slips/cash/CasherList_frm.h"
#include "slips/cash/CashLineEntry.h"
#include "slips/cash/CashPanel.h"
#include "slips/cash/CashRegister.h"
#include "support/ListCells.h"
#include "support/LookupLines.h"
#include "support/ModalAnswer.h"

#include <QPushButton>
#include <functional>
#include <QTableView>

using namespace zv;
using namespace zv::cash;

namespace {

class CashScreenTest : public test::CashScreenFixture {};

}  // namespace

TEST_F(CashScreenTest, AnAmountIsShownWholeInItsMaskOrRefused) {
    open("Dny");
    const struct {
        const char *typed;
        const char *shown;  // nullptr: refused, the text stays as typed
    } cases[] = {
        {"１２３４", "     1,234"}, {"", "         0"}, {"-9999999", "-9,999,999"}, {"12a34", nullptr}, {"123456789", nullptr},
        {"12.5", nullptr},
    };
    for (const auto &c : cases) {
        clickInto(dGaku(2));
        selectText();
        key(Qt::Key_Backspace);
        type(QString::fromUtf8(c.typed));
        dialogs.alerts.clear();
        key(Qt::Key_Return);
        if (c.shown) {
            EXPECT_EQ(text(dGaku(2)), c.shown) << c.typed;
            EXPECT_EQ(focus(), dKubun(3)) << c.typed;
            EXPECT_TRUE(dialogs.alerts.isEmpty()) << c.typed;
        } else {
            EXPECT_EQ(text(dGaku(2)), c.typed);
            EXPECT_EQ(focus(), dGaku(2)) << c.typed;
            EXPECT_EQ(dialogs.alerts.size(), 1) << c.typed;
        }
    }
    for (const auto &[line, typed] : {std::pair{2, "1234"}, std::pair{5, "99,999,999"}}) {
        clickInto(dGaku(line));
        selectText();
        enter(QString::fromLatin1(typed));
    }
    EXPECT_EQ(text(dGakukei()), "100,001,233");
}

TEST_F(CashScreenTest, EnterOnAnEmptyNumberRecallsTheCountersNumber) {
    exec("UPDATE Eig SET DnyNo=15 WHERE Code=1");
    open("Dny");
    EXPECT_EQ(text(ebox(0)), "15");
    EXPECT_EQ(form->windowTitle(), "入出金伝票");
    selectText();
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    EXPECT_EQ(text(ebox(0)).trimmed(), "15");
    EXPECT_EQ(text(mode()), "新規");
    EXPECT_EQ(form->slip().mode, CashMode::New);
    EXPECT_EQ(focus(), ebox(1));
    EXPECT_EQ(text(ebox(1)).trimmed(), "2024");
    EXPECT_EQ(text(ebox(2)).trimmed(), "5");
    EXPECT_EQ(text(ebox(3)).trimmed(), "21");
    EXPECT_EQ(text(weekDay()), "火曜");
}

TEST_F(CashScreenTest, AReceiptTypedAndSavedPostsOnceAndAFailedSaveKeepsTheSlip) {
    open("Dny");
    typeReceiptHeader();
    ASSERT_EQ(focus(), dKubun(0));
    EXPECT_EQ(text(cbox(2)), "佐藤");          // the customer's staff
    EXPECT_EQ(text(dZandaka()), "          -");  // no ledger rows yet
    enter();                                          // the usual kind: 振込
    EXPECT_EQ(text(dKubun(0)), "振  込");
    enter(QStringLiteral("集金"));
    enter(QStringLiteral("10000"));
    typeLine(1, QStringLiteral("現金"), QStringLiteral("5000"));
    EXPECT_EQ(text(dGakukei()), "     15,000");

    // A failing second line: nothing stored, the slip stays on screen.
    exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Dny WHEN NEW.Eda=2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QStringList before = dumpAll();
    key(Qt::Key_F10);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith("伝票を書き込めませんでした。"));
    EXPECT_EQ(dumpAll(), before);
    EXPECT_EQ(text(dGaku(1)), "     5,000");
    EXPECT_EQ(text(cbox(1)), "山田商店");
    EXPECT_EQ(text(ebox(0)).trimmed(), "1");

    exec("DROP TRIGGER refuse");
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(count("Dny", "Dno=1 AND TorCode=100 AND NouCode=0 AND NNo=7 AND TanCode=4"), 2);
    EXPECT_EQ(month("Furikomi", 6), Currency(10000));
    EXPECT_EQ(month("NTotal", 6), Currency(15000));
    EXPECT_EQ(text(ebox(0)), "2");  // cleared, the next number proposed
    EXPECT_EQ(text(dGaku(0)), "");
    EXPECT_EQ(focus(), ebox(0));
    EXPECT_EQ(menu.gCashSlipDate.date(), QDate(2024, 5, 21));
}

TEST_F(CashScreenTest, TheLastAmountAsksBeforeSaving) {
    open("Dny");
    typeReceiptHeader(200, 2);
    for (int i = 0; i < 7; ++i) key(Qt::Key_Down);
    ASSERT_EQ(focus(), dKubun(7));
    dialogs.choices = {false, true};
    typeLine(1, QString(), QStringLiteral("800"));
    EXPECT_EQ(dialogs.questions, QStringList{"登録します。\nよろしいですか？"});
    EXPECT_EQ(count("Dny"), 0);
    EXPECT_EQ(focus(), ebox(0));

    clickInto(dGaku(7));
    key(Qt::Key_Return);
    EXPECT_EQ(count("Dny", "Dno=1 AND Eda=1 AND NGaku=800"), 1);
    EXPECT_EQ(focus(), ebox(0));
}

TEST_F(CashScreenTest, SavingIsRefusedOutsideTheYearAndWithoutAPartner) {
    open("Dsh");
    enter();
    selectText();
    enter(QStringLiteral("2025"));
    selectText();
    enter(QStringLiteral("6"));
    selectText();
    type(QStringLiteral("1"));
    clickInto(dKubun(0));
    choose(1);  // 現  金
    enter();
    type(QStringLiteral("100"));
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{"「日付」が対象年度の範囲内ではありません。"});
    EXPECT_EQ(focus(), ebox(1));
    selectText();
    type(QStringLiteral("2024"));
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts.last(), "仕入先を確認して下さい。");  // a payment names its supplier box
    EXPECT_EQ(focus(), cbox(1));
    EXPECT_EQ(count("Dsh"), 0);
    EXPECT_EQ(text(dGaku(0)), "100");
}

TEST_F(CashScreenTest, F6PicksASlipFromThePartnersListNewestFirst) {
    ASSERT_TRUE(save(receipt(1, 0, QDate(2024, 5, 1), "5"), CashMode::New).saved);
    ASSERT_TRUE(save(receipt(2, 0, QDate(2024, 6, 2), "6"), CashMode::New).saved);
    // The key in the number box, and the button that names it from any box.
    const std::function<void()> ways[] = {
        [this] {
            clickInto(ebox(0));
            key(Qt::Key_F6);
        },
        [this] {
            clickInto(dNaiyou(2));
            Command(3)->click();
        },
    };
    for (const auto &pick : ways) {
        open("Dny");
        QStringList listed;
        test::ModalAnswer answers([&](QWidget *w) {
            if (auto *lookup = qobject_cast<Help_frm *>(w)) {
                QTest::keyClick(test::kanaBox(lookup), Qt::Key_Return);  // class 1, then customer 100
                return;
            }
            auto *list = qobject_cast<CasherList_frm *>(w);
            ASSERT_NE(list, nullptr);
            for (int r = 0; r < test::listRows(list->List); ++r)
                listed << test::cellText(list->List, r, 0) + ' ' + test::cellText(list->List, r, 1);
            QTest::keyClick(list->List, Qt::Key_Down);
            QTest::keyClick(list->List, Qt::Key_Return);
        });
        pick();
        EXPECT_EQ(listed, (QStringList{"2 2024 年 6 月 2 日 日曜", "1 2024 年 5 月 1 日 水曜"}));
        EXPECT_EQ(text(ebox(0)).trimmed(), "1");
        EXPECT_EQ(text(mode()), "参照");
        EXPECT_EQ(text(ebox(3)).trimmed(), "1");
        EXPECT_EQ(text(dGaku(0)), "     10,000");
        EXPECT_EQ(focus(), ebox(1));
    }
}

TEST_F(CashScreenTest, TheLedgerListOpensAStoredSlipByItsNumber) {
    ASSERT_EQ(RegisterKurikoshi(session, receipts(), 100, 6, "40,000"), QString());
    ASSERT_TRUE(save(receipt(3, 6), CashMode::New).saved);
    exec("UPDATE Tor SET TbnCode=2 WHERE Code=100");  // moved to another class since
    open("Dny", true);
    ASSERT_TRUE(form->openSlip(3));
    settle();
    EXPECT_EQ(form->objectName(), "Cashier_frm");
    EXPECT_EQ(form->slip().mode, CashMode::Edit);
    EXPECT_EQ(text(cbox(0)), "小売");  // the class stored with the slip
    EXPECT_EQ(text(cbox(3)), "駅前");
    EXPECT_EQ(text(dKubun(1)), "振  込");
    EXPECT_EQ(text(dGakukei()), "     15,000");
    EXPECT_EQ(text(dKurikoshi()), "     40,000");
    EXPECT_EQ(text(dZandaka()), "     25,000");
    EXPECT_EQ(text(Results(2)), "     15,000");  // June
    EXPECT_EQ(text(DayCaption(0)), "20");
    EXPECT_EQ(focus(), ebox(1));
}

TEST_F(CashScreenTest, F10InTheCarryOverBoxRegistersIt) {
    open("Dsh");
    enter();
    enter(), enter(), enter();
    choose(3);
    choose(300);
    EXPECT_EQ(text(dZandaka()), "          -");
    EXPECT_EQ(text(PanelDayHeading()), "支払日");
    EXPECT_EQ(text(MonthCaption(0)), " 4 月");
    EXPECT_EQ(text(MonthCaption(11)), " 3 月");
    clickInto(dKurikoshi());
    selectText();
    type("1,200,000");
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{"繰越しを登録しました。"});
    EXPECT_EQ(text(dKurikoshi()), "  1,200,000");
    EXPECT_EQ(text(dZandaka()), "  1,200,000");
    EXPECT_EQ(text(DayCaption(5)), "31");  // the company's closing day
    EXPECT_EQ(supplierMonth("Zenkaigaku", 4), Currency(1200000));
    EXPECT_EQ(count("Dsh"), 0);  // the slip on screen is not saved
    EXPECT_EQ(focus(), ebox(0));
}

// F10 on a slip of no line, or of a line without its kind or amount, is
// refused in the box to mend; the header typed stays and nothing is stored.
TEST_F(CashScreenTest, ASlipWithoutACompleteLineIsRefusedInItsLine) {
    for (const char *kind : {"Dny", "Dsh"}) {
        SCOPED_TRACE(kind);
        open(kind);
        enter();
        enter(), enter(), enter();
        choose(kind == QLatin1String("Dny") ? 1 : 3);
        choose(kind == QLatin1String("Dny") ? 100 : 300);
        if (kind == QLatin1String("Dny")) enter();  // the customer's own rows
        enter();                                    // staff
        enter();                                    // invoice number
        ASSERT_EQ(focus(), dKubun(0));
        dialogs.alerts.clear();
        key(Qt::Key_F10);
        EXPECT_EQ(dialogs.alerts, QStringList{NoLinesMessage()});
        EXPECT_EQ(focus(), dKubun(0));
        EXPECT_NE(cbox(1)->currentIndex(), -1);  // the header typed is kept
        EXPECT_EQ(count("Dny") + count("Dsh"), 0);

        // a kind and a text, no amount: the amount box of that line
        dialogs.alerts.clear();
        choose(1);
        enter(QStringLiteral("集金"));
        ASSERT_EQ(focus(), dGaku(0));
        key(Qt::Key_F10);
        EXPECT_EQ(dialogs.alerts, QStringList{"1行目の金額を入力して下さい。"});
        EXPECT_EQ(focus(), dGaku(0));
        EXPECT_EQ(count("Dny") + count("Dsh"), 0);
    }
}

// A receipt stored for a delivery place billed through the customer
// (SeiFlag 1), which the list of places billed on their own does not
// hold, keeps its place when it is recalled and saved again: the place's
// rows and the customer's keep the amount once.
TEST_F(CashScreenTest, AReceiptOfAPlaceBilledThroughTheCustomerKeepsItsPlaceWhenSavedAgain) {
    for (const bool fromLedger : {false, true}) {
        SCOPED_TRACE(fromLedger ? "the ledger's screen" : "the menu's screen");
        clearSlips();
        exec("DELETE FROM TtoD");
        exec("DELETE FROM Tto");
        cash::CashSlip stored = receipt(3, 5);  // 本町, billed through customer 100
        stored.tanCode = 0;                     // no staff, where the customer has one
        ASSERT_TRUE(save(stored, CashMode::New).saved);
        const Currency place = month("NTotal", 6, 100, 5), own = month("NTotal", 6, 100, 0);
        ASSERT_FALSE(place.isZero());
        open("Dny", fromLedger);
        ASSERT_TRUE(form->openSlip(3));
        settle();
        EXPECT_EQ(text(cbox(3)), "本町");
        key(Qt::Key_F10);
        EXPECT_EQ(dialogs.alerts, QStringList{});
        EXPECT_EQ(count("Dny", "Dno=3 AND NouCode=5 AND TanCode=0"), count("Dny", "Dno=3"));
        EXPECT_EQ(month("NTotal", 6, 100, 5), place);
        EXPECT_EQ(month("NTotal", 6, 100, 0), own);
    }
}

// A customer typed into the partner box over another and saved there with
// F10, without Enter: the receipt is the new customer's with one of its
// own places, never under the place of the customer chosen before.
TEST_F(CashScreenTest, ACustomerChosenInItsBoxAndSavedThereTakesItsOwnPlaces) {
    exec("UPDATE Tor SET TbnCode=1 WHERE Code=200");  // both customers in class 1
    const auto received = [this](long tor, long nou) {
        return Currency::fromVariant(scalar("SELECT SUM(NTotal) FROM TtoD WHERE TorCode=? AND NouCode=?",
                                            {qlonglong(tor), qlonglong(nou)}));
    };
    struct Case {
        const char *name;
        long first, firstPlace;  // the customer chosen by Enter and its place (-1: the box passed)
        long typed;              // the customer typed over it and saved from the box
        long placeToChoose;      // the place then chosen (-1: saved at once)
    };
    for (const Case c : {Case{"from a separately billed place to a customer without places", 100, 6, 200, -1},
                         Case{"from a customer without places to one billed at its places", 200, -1, 100, 6},
                         Case{"from a customer to the customer's own rows of another", 200, -1, 100, 0}}) {
        SCOPED_TRACE(c.name);
        clearSlips();
        exec("DELETE FROM TtoD");
        exec("DELETE FROM Tto");
        dialogs.alerts.clear();
        open("Dny");
        enter();
        enter(), enter(), enter();
        choose(1);
        choose(c.first);
        if (c.firstPlace >= 0) choose(c.firstPlace);
        else enter();
        enter();
        enter(QStringLiteral("7"));
        typeLine(1, QStringLiteral("現金"), QStringLiteral("5000"));
        clickInto(cbox(1));
        settle();
        for (QChar ch : QString::number(c.typed)) QTest::keyClick(focus(), Qt::Key(ch.unicode()), Qt::KeypadModifier);
        key(Qt::Key_F10);
        long place = 0;
        if (c.placeToChoose >= 0) {
            EXPECT_EQ(count("Dny"), 0) << "the customer's places are offered first";
            EXPECT_EQ(dialogs.alerts, QStringList{"納入先を確認して下さい。"});
            EXPECT_EQ(focus(), cbox(3));
            EXPECT_EQ(cbox(3)->currentIndex(), -1);
            choose(c.placeToChoose);
            key(Qt::Key_F10);
            place = c.placeToChoose;
        }
        ASSERT_EQ(count("Dny"), 1) << dialogs.alerts.join('\n').toStdString();
        EXPECT_EQ(count("Dny", "TorCode=? AND NouCode=?", {qlonglong(c.typed), qlonglong(place)}), 1);
        EXPECT_EQ(received(c.typed, place), Currency(5000));
        EXPECT_EQ(count("TtoD", "TorCode<>? OR NouCode<>?", {qlonglong(c.typed), qlonglong(place)}), 0)
            << "nothing posted to the customer or place chosen before";
    }

    // The customer taken over by Enter keeps the staff cleared since.
    clearSlips();
    open("Dny");
    typeReceiptHeader();
    typeLine(1, QStringLiteral("現金"), QStringLiteral("5000"));
    clickInto(cbox(2));
    settle();
    key(Qt::Key_Delete);
    key(Qt::Key_F10);
    EXPECT_EQ(count("Dny", "TorCode=100 AND NouCode=0 AND TanCode=0"), 1) << dialogs.alerts.join('\n').toStdString();
}

// An invoice number typed over and saved from its box with F10, without
// Enter: one its box refuses is refused there, naming the box, and nothing
// is stored; one it takes is stored as typed.
TEST_F(CashScreenTest, AnInvoiceNumberSavedFromItsBoxIsReadAsEnterReadsIt) {
    const struct {
        const char *typed;
        long stored;  // -1: refused
    } cases[] = {{"12.5", -1}, {"1234567", -1}, {"ab", -1}, {"999999", 999999}, {"", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        clearSlips();
        dialogs.alerts.clear();
        open("Dny");
        typeReceiptHeader();
        typeLine(1, QStringLiteral("現金"), QStringLiteral("5000"));
        clickInto(ebox(4));
        settle();
        ebox(4)->clear();
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_F10);
        if (c.stored < 0) {
            EXPECT_EQ(count("Dny"), 0);
            ASSERT_EQ(dialogs.alerts.size(), 1);
            EXPECT_TRUE(dialogs.alerts[0].startsWith("「請求No」")) << dialogs.alerts[0].toStdString();
            EXPECT_EQ(focus(), ebox(4));
            EXPECT_EQ(ebox(4)->text(), QString::fromLatin1(c.typed));
        } else {
            EXPECT_EQ(count("Dny", "NNo=?", {qlonglong(c.stored)}), 1) << dialogs.alerts.join('\n').toStdString();
        }
    }
}

// A carry-over with a fraction or wider than the panel shows is refused
// in its box, not stored as a figure never shown.
TEST_F(CashScreenTest, ACarryOverTheBoxCannotShowIsRefusedThere) {
    open("Dny");
    enter();
    enter(), enter(), enter();
    choose(1);
    choose(100);
    for (const char *typed : {"12,345.6", "1234567890"}) {
        dialogs.alerts.clear();
        clickInto(dKurikoshi());
        selectText();
        type(QString::fromLatin1(typed));
        key(Qt::Key_F10);
        ASSERT_EQ(dialogs.alerts.size(), 1) << typed;
        EXPECT_TRUE(dialogs.alerts[0].startsWith("「繰越」")) << dialogs.alerts[0].toStdString();
        EXPECT_EQ(focus(), dKurikoshi()) << typed;
        EXPECT_EQ(text(dKurikoshi()), QString::fromLatin1(typed));
        EXPECT_EQ(count("TtoD"), 0) << typed;
    }
}

// The panel's figures are the ledger's as stored, which the slips of a
// year may carry past the panel's mask: each is shown whole, none cut to
// its rightmost digits, the carry-over box included.
TEST_F(CashScreenTest, ThePanelShowsTheWidestFiguresWhole) {
    ASSERT_EQ(RegisterKurikoshi(session, receipts(), 100, 0, "-99,999,999"), QString());
    exec("UPDATE TtoD SET Zenkaigaku=-99999999, KTotal=9876543210, Zeigaku=987654321, NTotal=-1234567890 "
         "WHERE TorCode=100 AND NouCode=0 AND Getudo=4");
    exec("UPDATE Tto SET Zan=12345678901 WHERE TorCode=100 AND NouCode=0");
    open("Dny");
    enter();
    enter(), enter(), enter();
    choose(1);
    choose(100);
    choose(0);  // the customer's own rows
    const auto whole = [](QWidget *w, const QString &text) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(zv::test::shownText(w).trimmed(), text);
        const QFontMetrics m(w->font());
        EXPECT_LE(m.horizontalAdvance(text), w->contentsRect().width() - 4);
    };
    whole(dZandaka(), "12,345,678,901");
    whole(named<QLabel>("Refers", 0), "10,864,197,531");
    whole(Results(0), "-1,234,567,890");
    whole(dKurikoshi(), "-99,999,999");
}

// The panel shows one partner's figures at a time: a place chosen again
// whose rows do not exist yet shows none of the place shown before, so
// that F10 in the carry-over box cannot register the other's figure.
TEST_F(CashScreenTest, APartnerWithoutRowsShowsNoneOfThePanelBefore) {
    ASSERT_EQ(RegisterKurikoshi(session, receipts(), 100, 6, "40,000"), QString());
    open("Dny");
    enter();
    enter(), enter(), enter();
    choose(1);
    choose(100);
    choose(6);  // 駅前, billed on its own
    ASSERT_EQ(text(dKurikoshi()), "     40,000");
    ASSERT_EQ(text(DayCaption(0)), "20");
    key(Qt::Key_Up);  // from the staff back to the delivery place
    ASSERT_EQ(focus(), cbox(3));
    choose(0);  // the customer's own rows: none yet
    EXPECT_EQ(text(dZandaka()), "          -");
    EXPECT_EQ(text(dKurikoshi()), "");
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(text(Results(i)), "") << i;
        EXPECT_EQ(text(DayCaption(i)), "") << i;
    }
}

TEST_F(CashScreenTest, LineKeysDeleteAndInsertLines) {
    open("Dny");
    clickInto(dKubun(0));
    for (int i = 0; i < CashLineCount; ++i) typeLine(i % 6 + 1, QString::number(i + 1), QString::number((i + 1) * 100));
    const auto lines = [this] {
        QStringList l;
        for (int i = 0; i < CashLineCount; ++i) l << text(dNaiyou(i));
        return l.join(',');
    };
    // Eight lines filled: inserting one would drop the eighth, and is
    // refused with a word; once a line is free it opens. F3 deletes and F4
    // inserts a line at the line of the keys, as the buttons say, in every
    // box of the line.
    const struct {
        QWidget *(*box)(newCashier_frm &);
        int key;
        const char *after;
        const char *total;
        bool refused;
    } cases[] = {
        {[](newCashier_frm &f) -> QWidget * { return zv::test::control<QComboBox>(f, QStringLiteral("dKubun2")); }, Qt::Key_F4, "1,2,3,4,5,6,7,8", "      3,600", true},
        {[](newCashier_frm &f) -> QWidget * { return zv::test::control<TextBox>(f, QStringLiteral("dGaku0")); }, Qt::Key_F4, "1,2,3,4,5,6,7,8", "      3,600", true},
        {[](newCashier_frm &f) -> QWidget * { return zv::test::control<QComboBox>(f, QStringLiteral("dKubun2")); }, Qt::Key_F3, "1,2,4,5,6,7,8,", "      3,300", false},
        {[](newCashier_frm &f) -> QWidget * { return zv::test::control<TextBox>(f, QStringLiteral("dGaku0")); }, Qt::Key_F4, ",1,2,4,5,6,7,8", "      3,300", false},
        {[](newCashier_frm &f) -> QWidget * { return zv::test::control<TextBox>(f, QStringLiteral("dNaiyou0")); }, Qt::Key_F3, "1,2,4,5,6,7,8,", "      3,300", false},
        {[](newCashier_frm &f) -> QWidget * { return zv::test::control<QComboBox>(f, QStringLiteral("dKubun6")); }, Qt::Key_Delete, "1,2,4,5,6,7,,", "      2,500", false},
        {[](newCashier_frm &f) -> QWidget * { return zv::test::control<QComboBox>(f, QStringLiteral("dKubun2")); }, Qt::Key_F4, "1,2,,4,5,6,7,", "      2,500", false},
    };
    for (const auto &c : cases) {
        QWidget *box = c.box(*form);
        dialogs.alerts.clear();
        clickInto(box);
        key(c.key);
        EXPECT_EQ(lines(), c.after);
        EXPECT_EQ(text(dGakukei()), c.total);
        EXPECT_EQ(focus(), box);
        EXPECT_EQ(dialogs.alerts, c.refused ? QStringList{FullSlipMessage()} : QStringList()) << c.after;
    }
    // the button inserts as the key does
    clickInto(dKubun(0));
    key(Qt::Key_F4);
    ASSERT_EQ(lines(), ",1,2,,4,5,6,7");
    dialogs.alerts.clear();
    Command(5)->click();
    settle();
    EXPECT_EQ(lines(), ",1,2,,4,5,6,7");
    EXPECT_EQ(dialogs.alerts, QStringList{FullSlipMessage()});
    clickInto(dKubun(0));
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), ebox(4));
}

TEST_F(CashScreenTest, DeletingAStoredSlipAsksThenClears) {
    ASSERT_TRUE(save(receipt(4), CashMode::New).saved);
    open("Dny");
    selectText();
    enter(QStringLiteral("4"));
    dialogs.choices = {false};
    DeleteSlip()->click();
    settle();
    EXPECT_EQ(dialogs.questions, QStringList{"この伝票を削除してよろしいですか？"});
    EXPECT_EQ(count("Dny", "Dno=4"), 2);
    dialogs.choices = {true};
    DeleteSlip()->click();
    settle();
    EXPECT_EQ(count("Dny", "Dno=4"), 0);
    EXPECT_EQ(month("NTotal", 6), Currency(0));
    EXPECT_EQ(text(dGaku(0)), "");
    EXPECT_EQ(text(ebox(0)), "");
}

TEST_F(CashScreenTest, BothMenuTitlesOpenTheScreenForTheirKind) {
    for (const auto &[kindCode, title] : {std::pair{"Dny", "入金伝票処理"}, std::pair{"Dsh", "支払伝票処理"}}) {
        const ScreenFactory make = ScreenRegistry::find(QStringLiteral("newCashier_frm"));
        ASSERT_TRUE(make);
        std::unique_ptr<QWidget> screen(make(ScreenOpening{session, QString::fromLatin1(kindCode), {}}));
        auto *cashier = qobject_cast<newCashier_frm *>(screen.get());
        ASSERT_NE(cashier, nullptr);
        EXPECT_EQ(text(zv::test::control<QLabel>(*cashier, QStringLiteral("Title"))), QString::fromUtf8(title));
        EXPECT_EQ(zv::test::control<QComboBox>(*cashier, QStringLiteral("cbox3"))->isHidden(), QLatin1String(kindCode) == QLatin1String("Dsh"));
    }
    EXPECT_TRUE(ScreenRegistry::find(QStringLiteral("Cashier_frm")));
}

TEST_F(CashScreenTest, AStoredSlipsChoicesAreKeptFromStrayKeys) {
    ASSERT_TRUE(save(receipt(5), CashMode::New).saved);
    open("Dny");
    selectText();
    enter(QStringLiteral("5"));
    for (QComboBox *combo : {cbox(0), cbox(1), cbox(2)}) {
        clickInto(combo);
        const int before = combo->currentIndex();
        for (int k : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Delete})
            key(k);
        EXPECT_EQ(combo->currentIndex(), before);
        EXPECT_GE(before, 0);
    }
}

TEST_F(CashScreenTest, CtrlClickOnTheOfficeNameMovesToTheNextOffice) {
    open("Dny");
    clickInto(dGaku(0));
    type(QStringLiteral("100"));
    dialogs.choices = {true};  // the amount typed may go
    QTest::mouseClick(EigName(), Qt::LeftButton, Qt::ControlModifier);
    settle();
    EXPECT_EQ(dialogs.questions, QStringList{"この伝票は保存されていません。画面を消去してもよろしいですか？"});
    EXPECT_EQ(menu.gEigCode, 2);
    EXPECT_EQ(text(EigName()), "支店");
    EXPECT_EQ(text(dGaku(0)), "");
    EXPECT_EQ(focus(), ebox(0));
    QTest::mouseClick(EigName(), Qt::LeftButton);  // without Ctrl nothing happens
    EXPECT_EQ(menu.gEigCode, 2);
}

TEST_F(CashScreenTest, OpenedWithoutAMenuTheOfficeSwitchTurnsTheScreensOwnOffice) {
    form = std::make_unique<cash::newCashier_frm>(ScreenOpening{session, QStringLiteral("Dny"), {}});
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    QApplication::setActiveWindow(form.get());
    settle();
    QTest::mouseClick(EigName(), Qt::LeftButton, Qt::ControlModifier);
    settle();
    EXPECT_EQ(form->session().gEigCode, 2);
    EXPECT_EQ(text(EigName()), "支店");
    EXPECT_EQ(session.gEigCode, 1) << "the test's session is not the screen's";
}

// Receipt 8 on show and edited, another number typed over its number and
// the screen kept (いいえ to the question): F10 and F2 take the number for
// no slip the screen read, as on the sales and purchase screens: refused,
// naming both numbers, the number box back on 8 and nothing stored or
// deleted, whether the number typed is another slip's or no slip's.
TEST_F(CashScreenTest, ANumberTypedOverTheSlipOnShowIsNotTakenForIt) {
    ASSERT_TRUE(save(receipt(8), CashMode::New).saved);
    ASSERT_TRUE(save(receipt(9), CashMode::New).saved);
    for (const char *typed : {"9", "99"}) {
        SCOPED_TRACE(typed);
        open("Dny");
        selectText();
        enter(QStringLiteral("8"));
        clickInto(dNaiyou(1));
        type(QStringLiteral("振込分"));
        clickInto(ebox(0));
        selectText();
        dialogs.choices = {false};
        enter(QString::fromLatin1(typed));
        ASSERT_EQ(dialogs.questions.size(), 1) << dialogs.questions.join('|').toStdString();
        const QStringList before = dumpAll();
        const QString refusal = QStringLiteral("伝票番号 %1 は呼び出されていません。表示中の伝票 No.8 に戻します。").arg(typed);
        for (const int command : {Qt::Key_F10, Qt::Key_F2}) {
            clickInto(ebox(0));
            selectText();
            type(QString::fromLatin1(typed));
            dialogs.alerts.clear();
            key(command);
            EXPECT_EQ(dialogs.alerts, QStringList{refusal}) << "key " << command;
            EXPECT_EQ(text(ebox(0)).trimmed(), "8");
            EXPECT_EQ(focus(), ebox(0));
        }
        EXPECT_EQ(dumpAll(), before);
        EXPECT_EQ(text(dNaiyou(1)).trimmed(), "振込分");  // the slip stays as edited
        dialogs.questions.clear();
    }
}

// A receipt deleted here and its number typed again: a new slip under it,
// told as deleted on this workstation.
TEST_F(CashScreenTest, ANumberWhoseSlipWasDeletedHereIsToldSo) {
    ASSERT_TRUE(save(receipt(4), CashMode::New).saved);
    open("Dny");
    selectText();
    enter(QStringLiteral("4"));
    dialogs.choices = {true};
    DeleteSlip()->click();
    settle();
    ASSERT_EQ(count("Dny", "Dno=4"), 0);
    clickInto(ebox(0));
    selectText();
    enter(QStringLiteral("4"));
    EXPECT_EQ(dialogs.alerts, QStringList{"入金伝票 No.4 は、この端末で削除済みです。\n番号 4 で新しい伝票を始めます。"});
    EXPECT_EQ(text(mode()), "新規");
}

// Walking on by Enter from a line typed whole: the next line's kind list
// proposes the partner's usual kind (振込) while the keys are on that line,
// but a line nothing was typed into is no line of the slip: F10 saves the
// first alone, and leaving the line takes the proposal back.
TEST_F(CashScreenTest, ALineNotStartedIsNeitherFilledNorAskedFor) {
    for (const bool leaveFirst : {false, true}) {
        SCOPED_TRACE(leaveFirst ? "the keys walk past the second line first" : "F10 on the second line");
        clearSlips();
        open("Dny");
        typeReceiptHeader();
        enter();  // the usual kind
        enter(QStringLiteral("集金"));
        enter(QStringLiteral("1000"));
        ASSERT_EQ(focus(), dKubun(1));
        enter();
        EXPECT_EQ(text(dKubun(1)), "振  込");
        if (leaveFirst) {
            enter(), enter();  // the text and amount boxes left empty: to the third line
            ASSERT_EQ(focus(), dKubun(2));
            EXPECT_EQ(text(dKubun(1)), "");
            EXPECT_EQ(text(dGaku(1)).trimmed(), "");
        }
        dialogs.alerts.clear();
        key(Qt::Key_F10);
        EXPECT_EQ(dialogs.alerts, QStringList{});
        EXPECT_EQ(count("Dny", "Dno=1"), 1);
        EXPECT_EQ(count("Dny", "Dno=1 AND Eda=1 AND Kubun=3 AND NGaku=1000"), 1);
    }
}
