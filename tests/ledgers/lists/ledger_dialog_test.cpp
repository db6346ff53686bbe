// The ledger range dialog: its warnings, the range it hands on and the
// closing-day run; and the ledger and balance list as the menu opens them.

#include "ListsFixture.h"
#include "ShownLedger.h"

#include "foundation/BoxCaption.h"
#include "foundation/comboSetting.h"
#include "ledgers/lists/Daichou_frm.h"
#include "ledgers/lists/LedgerQueries.h"
#include "ledgers/lists/ListDaichou_frm.h"
#include "ledgers/lists/Zandaka_frm.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/Nendo_frm.h"
#include "shell/main_menu.h"
#include "support/ModalAnswer.h"
#include "support/FocusKeys.h"
#include "support/ScreenControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <memory>

namespace zv::test {
namespace {

using lists::Daichou_frm;

class LedgerDialogTest : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
    }
    static void leave(QWidget *w) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(w, &out);
    }
    template <class Control = QLineEdit>
    static Control *box(const QWidget &d, const char *name) {
        return control<Control>(d, QLatin1String(name));
    }
    static QComboBox *list(const QWidget &d, int index) { return control<QComboBox>(d, QStringLiteral("cbox%1").arg(index)); }
    static void monthMode(const QWidget &d, const QString &month) {
        box<QComboBox>(d, "ModeBox")->setCurrentIndex(0);
        leave(box<QComboBox>(d, "ModeBox"));
        box(d, "eGetudo")->setText(month);
    }
    // Customers of closing day 20 with movement in June: 山田商店 with a
    // place billed with it (北店) and one billed separately (南店), and
    // 海野酒販, whose only movement is at its place billed separately.
    void customersOfTheTwentieth() {
        addCustomer(100, QStringLiteral("山田商店"), 20);
        addCustomer(103, QStringLiteral("海野酒販"), 20);
        addPlace(100, 1, QStringLiteral("北店"), 1);
        addPlace(100, 2, QStringLiteral("南店"), 2);
        addPlace(103, 5, QStringLiteral("駅前店"), 2);
        customerMonth(100, 0, 6, {0, 0, 3000}, 0, 20);
        customerMonth(100, 1, 6, {0, 0, 1000}, 1, 20);
        customerMonth(100, 2, 6, {0, 0, 700}, 2, 20);
        customerMonth(103, 0, 6, {}, 0, 20);
        customerMonth(103, 5, 6, {0, 0, 400}, 2, 20);
        sale(1, 100, 0, QDate(2024, 6, 5), 6, 2000);
        sale(2, 100, 1, QDate(2024, 6, 6), 6, 1000);
        sale(3, 100, 2, QDate(2024, 6, 7), 6, 700);
        sale(4, 103, 5, QDate(2024, 6, 8), 6, 400);
    }
    // "表     示".
    static void show(const QWidget &d) { box<QPushButton>(d, "DispCommand")->click(); }
};

// Each box of the dialog is named by a caption of its own, the year box
// as the year it is ("対象 2024 年度"), on every ledger it opens for.
TEST_F(LedgerDialogTest, EveryBoxCarriesACaptionOfItsOwn) {
    for (const char *kind : {"Tdc", "Sdc", "Jdc", "Hdc"}) {
        SCOPED_TRACE(kind);
        Daichou_frm d(opening(kind));
        d.show();
        QStringList captions;
        for (const char *name : {"eNendo", "ModeBox", "cbox0", "cbox1", "cbox2"}) {
            const QWidget *b = control(d, QLatin1String(name));
            if (b->isVisibleTo(&d)) captions << Utility::CaptionOfBox(b);
        }
        EXPECT_EQ(captions.first(), "「対象」");
        EXPECT_EQ(QSet<QString>(captions.begin(), captions.end()).size(), captions.size()) << captions.join(' ').toStdString();
    }
}

TEST_F(LedgerDialogTest, PeriodBoxesWarnOfValuesOutOfRange) {
    Daichou_frm d(opening("Tdc"));
    struct Case {
        QLineEdit *box;
        const char *text;
        const char *warning;
    };
    const Case cases[] = {
        {box(d, "StartMonth"), "13", "「月（より）」の範囲は１から１２です。"},
        {box(d, "EndMonth"), "0", "「月（まで）」の範囲は１から１２です。"},
        {box(d, "EndMonth"), "-1", "「月（まで）」の範囲は１から１２です。"},
        {box(d, "StartDay"), "32", "「日（より）」の範囲は１から３１です。"},
        {box(d, "EndDay"), "99", "「日（まで）」の範囲は１から３１です。"},
        {box(d, "eGetudo"), "14", "「月度」の範囲は１から１３です。"},
        {box(d, "eGetudo"), "13", nullptr},
        {box(d, "StartDay"), "31", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        dialogs.alerts.clear();
        c.box->setText(QString::fromUtf8(c.text));
        leave(c.box);
        EXPECT_EQ(dialogs.alerts, c.warning ? QStringList{QString::fromUtf8(c.warning)} : QStringList{});
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.text)) << "the value stays";
    }
}

// A partner code typed in the partner box on the digit row, as on the
// keypad, chooses the partner and its class; a code no partner has is
// told and the focus stays.
TEST_F(LedgerDialogTest, APartnerCodeTypedOnTheDigitRowChoosesThePartnerAndItsClass) {
    exec("INSERT INTO Tbn (Code, Namae) VALUES (2, '卸')");
    addCustomer(100, QStringLiteral("山田商店"));
    addCustomer(210, QStringLiteral("川村商会"), 31, 2);
    Daichou_frm d(opening("Tdc"));
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const auto key = [](int k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
        QApplication::processEvents();
    };
    for (int k : {Qt::Key_Return, Qt::Key_Return, Qt::Key_1, Qt::Key_Return}) key(k);  // year, mode, class 小売 by its code
    ASSERT_EQ(QApplication::focusWidget(), list(d, 1));
    for (int k : {Qt::Key_9, Qt::Key_9, Qt::Key_Return}) key(k);
    EXPECT_EQ(dialogs.alerts, QStringList{"「得意先」にコード99はありません。\nメニューの「得意先」で登録してください。"});
    EXPECT_EQ(QApplication::focusWidget(), list(d, 1));
    for (int k : {Qt::Key_2, Qt::Key_1, Qt::Key_0, Qt::Key_Return}) key(k);
    EXPECT_EQ(Utility::SelectedItemData(list(d, 1)), 210);
    EXPECT_EQ(Utility::SelectedItemData(list(d, 0)), 2);
    EXPECT_EQ(QApplication::focusWidget(), list(d, 2));
    EXPECT_EQ(dialogs.alerts.size(), 1);
}

// A partner code typed and 表示 clicked at once, without Enter: the ledger
// is the typed partner's, not the one chosen before; a code no partner
// has is told, the focus back in the partner box, and no ledger runs.
TEST_F(LedgerDialogTest, APartnerCodeTypedAndShownByAClickIsTheLedgerShown) {
    exec("INSERT INTO Tbn (Code, Namae) VALUES (2, '卸')");
    addCustomer(100, QStringLiteral("山田商店"));
    addCustomer(210, QStringLiteral("川村商会"), 31, 2);
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    sale(2, 210, 0, QDate(2024, 6, 6), 6, 2000);
    Daichou_frm d(opening("Tdc"));
    monthMode(d, "6");
    list(d, 0)->setCurrentIndex(1);
    leave(list(d, 0));
    list(d, 1)->setCurrentIndex(0);  // 山田商店
    const auto typeAndClick = [&d](std::initializer_list<Qt::Key> keys) {
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        list(d, 1)->setFocus();
        for (Qt::Key k : keys) QTest::keyClick(list(d, 1), k);
        QTest::mouseClick(box<QPushButton>(d, "DispCommand"), Qt::LeftButton);
        QApplication::processEvents();
    };
    d.show();
    typeAndClick({Qt::Key_2, Qt::Key_1, Qt::Key_0});
    lists::ListDaichou_frm *ledger = shownLedger();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->TorName->text(), "川村商会");
    EXPECT_EQ(Utility::SelectedItemData(list(d, 0)), 2);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    delete ledger;

    typeAndClick({Qt::Key_9, Qt::Key_9});
    EXPECT_EQ(dialogs.alerts, QStringList{"「得意先」にコード99はありません。\nメニューの「得意先」で登録してください。"});
    EXPECT_EQ(QApplication::focusWidget(), list(d, 1));
    EXPECT_EQ(shownLedger(), nullptr);
}

// Enter walks every box on show, the partner boxes of すべて選択 too, to
// the month; Up goes back the same road, an empty month not refused
// (it is refused when entered), for customer and supplier ledgers.
TEST_F(LedgerDialogTest, EnterWalksEveryBoxShownAndUpGoesBackWithoutARefusal) {
    addCustomer(100, QStringLiteral("山田商店"));
    exec("INSERT INTO Sbn (Code, Namae) VALUES (1, '問屋')");
    for (const char *kind : {"Tdc", "Sdc"}) {
        SCOPED_TRACE(kind);
        const bool customers = QByteArray(kind) == "Tdc";
        Daichou_frm d(opening(kind));
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        const auto press = [](int k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
            QApplication::processEvents();
        };
        dialogs.alerts.clear();
        for (int k : {Qt::Key_Return, Qt::Key_Return}) press(k);  // the year, the month mode
        ASSERT_EQ(QApplication::focusWidget(), list(d, 0));
        ASSERT_EQ(list(d, 0)->currentText(), "すべて選択");
        QList<QWidget *> road{list(d, 1)};
        if (customers) road << list(d, 2);
        road << box(d, "eGetudo");
        for (QWidget *next : road) {
            press(Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), next);
        }
        ASSERT_EQ(box(d, "eGetudo")->text(), "");
        press(Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), road[road.size() - 2]);
        EXPECT_EQ(dialogs.alerts, QStringList{});
        // Entered empty, the month is refused there.
        box(d, "eGetudo")->setFocus();
        press(Qt::Key_Return);
        EXPECT_EQ(dialogs.alerts, QStringList{"「月度」の範囲は１から１３です。"});
        EXPECT_EQ(QApplication::focusWidget(), box(d, "eGetudo"));
    }
}

TEST_F(LedgerDialogTest, TheRangeHandedToTheLedger) {
    addCustomer(100, QStringLiteral("山田商店"));
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    Daichou_frm d(opening("Tdc"));
    monthMode(d, "6");
    list(d, 0)->setCurrentIndex(1);
    leave(list(d, 0));
    list(d, 1)->setCurrentIndex(0);
    // The ledger shown: the partner, the month of the year, not a range of days.
    show(d);
    lists::ListDaichou_frm *ledger = shownLedger();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->TorName->text(), "山田商店");
    EXPECT_EQ(ledger->tukiBox->text(), "2024年度6月度");
    EXPECT_FALSE(ledger->tukiBox->isHidden());
    EXPECT_TRUE(ledger->Range[0]->isHidden());
    // すべて選択 lists the partners of every class, none chosen: every partner.
    list(d, 0)->setCurrentIndex(0);
    leave(list(d, 0));
    ASSERT_FALSE(list(d, 1)->isHidden());
    EXPECT_EQ(list(d, 1)->currentIndex(), -1);
    show(d);
    EXPECT_EQ(ledger->TorName->text(), "全てを選択");
    // A partner chosen there is the one shown.
    list(d, 1)->setCurrentIndex(0);
    show(d);
    EXPECT_EQ(ledger->TorName->text(), "山田商店");
    list(d, 1)->setCurrentIndex(-1);

    // A year below 1 is the screen's year again; text that is no number is
    // refused in its box, never read as a year.
    box(d, "eNendo")->setText("0");
    leave(box(d, "eNendo"));
    EXPECT_EQ(box(d, "eNendo")->text(), "2024");
    dialogs.alerts.clear();
    box(d, "eNendo")->setText("abc");
    leave(box(d, "eNendo"));
    EXPECT_EQ(dialogs.alerts, QStringList{"「年度」には数値を入力してください。"});
    EXPECT_EQ(box(d, "eNendo")->text(), "abc");
    box(d, "eNendo")->setText("２０２４");
    leave(box(d, "eNendo"));
    show(d);
    EXPECT_EQ(ledger->tukiBox->text(), "2024年度6月度") << "the year stays";
    delete ledger;
}

TEST_F(LedgerDialogTest, NothingToShowOpensNoLedgerAndTheFocusStaysInTheRange) {
    addCustomer(100, QStringLiteral("山田商店"));
    Daichou_frm d(opening("Tdc"));
    monthMode(d, "6");
    list(d, 0)->setCurrentIndex(1);
    leave(list(d, 0));
    list(d, 1)->setCurrentIndex(0);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d, 2000));
    box<QPushButton>(d, "DispCommand")->setFocus();
    QTest::keyClick(box<QPushButton>(d, "DispCommand"), Qt::Key_Return);
    EXPECT_EQ(dialogs.alerts, QStringList{"対象がありません。"});
    EXPECT_EQ(shownLedger(), nullptr);
    EXPECT_TRUE(d.isAncestorOf(QApplication::focusWidget()));
}

// Days out of range, or typed backwards in the fiscal year, are refused
// at the box to correct (for days backwards, the end box where the two
// dates part); no ledger opens.
TEST_F(LedgerDialogTest, DaysOutOfRangeOrTypedBackwardsAreRefusedAtTheirBox) {
    addCustomer(100, QStringLiteral("山田商店"));
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    Daichou_frm d(opening("Tdc"));
    test::showActive(d);
    box<QComboBox>(d, "ModeBox")->setCurrentIndex(1);
    leave(box<QComboBox>(d, "ModeBox"));
    list(d, 0)->setCurrentIndex(1);
    leave(list(d, 0));
    list(d, 1)->setCurrentIndex(0);
    struct Case {
        const char *start[2], *end[2], *endBox, *message;
    };
    const Case cases[] = {
        // A month or day out of range, warned of when its box was left.
        {{"13", "1"}, {"4", "30"}, "StartMonth", "「月（より）」の範囲は１から１２です。"},
        {{"4", "1"}, {"4", "0"}, "EndDay", "「日（まで）」の範囲は１から３１です。"},
        // The year starts in April: March is the year's last month.
        {{"3", "1"}, {"4", "30"}, "EndMonth", "終了日が開始日より前です。「月（まで）」を直して下さい。"},
        {{"6", "10"}, {"6", "9"}, "EndDay", "終了日が開始日より前です。「日（まで）」を直して下さい。"},
        {{"6", "10"}, {"5", "31"}, "EndMonth", "終了日が開始日より前です。「月（まで）」を直して下さい。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        dialogs.alerts.clear();
        box(d, "StartMonth")->setText(c.start[0]);
        box(d, "StartDay")->setText(c.start[1]);
        box(d, "EndMonth")->setText(c.end[0]);
        box(d, "EndDay")->setText(c.end[1]);
        show(d);
        EXPECT_EQ(dialogs.alerts, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(shownLedger(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), box(d, c.endBox));
    }
    // In order, across the turn of the calendar year, the ledger opens.
    dialogs.alerts.clear();
    box(d, "StartMonth")->setText("4");
    box(d, "StartDay")->setText("1");
    box(d, "EndMonth")->setText("3");
    box(d, "EndDay")->setText("31");
    show(d);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
    std::unique_ptr<lists::ListDaichou_frm> ledger(shownLedger());
    EXPECT_NE(ledger, nullptr);
}

TEST_F(LedgerDialogTest, TheClosingDayRunPrintsEachPartnerOnceInOneJob) {
    session.gLedgerByClosingDay = -1;
    addCustomer(100, QStringLiteral("山田商店"), 20);
    addCustomer(101, QStringLiteral("川村酒店"), 20);
    addCustomer(102, QStringLiteral("月末の店"), 31);
    addPlace(100, 1, QStringLiteral("北店"), 1);
    customerMonth(100, 0, 6, {0, 0, 3000}, 0, 20);
    customerMonth(100, 1, 6, {0, 0, 1000}, 1, 20);
    customerMonth(101, 0, 6, {0, 500}, 0, 20);
    customerMonth(102, 0, 6, {0, 0, 800}, 0, 31);
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 2000);
    sale(2, 100, 1, QDate(2024, 6, 6), 6, 1000);
    receipt(11, 101, 0, QDate(2024, 6, 7), 6, 500);
    sale(3, 102, 0, QDate(2024, 6, 8), 6, 800);

    Daichou_frm d(opening("Tdc"));
    monthMode(d, "6");
    list(d, 0)->setCurrentIndex(0);
    dialogs.answers = {"20"};
    ModalAnswer printer({"OK"});
    show(d);
    EXPECT_EQ(dialogs.prompts, QStringList{"締日を入れてください。"});
    EXPECT_EQ(printer.count(), 1) << "the printer is chosen once";
    EXPECT_EQ(filesStarting("印刷", "PDF").size(), 1) << "one job";
    EXPECT_EQ(dialogs.notices.last(), "元帳を出力しています。 2 / 2") << "each partner once";
    EXPECT_TRUE(box<QPushButton>(d, "DispCommand")->isEnabled());
    ASSERT_NE(shownLedger(), nullptr);
    EXPECT_EQ(shownLedger()->TorName->text(), "川村酒店");
    delete shownLedger();
}

// A delivery place billed separately is an account of its own: the run
// prints its ledger under its name beside the customer's, also when only
// the place moved; a place billed with its customer is in the customer's.
// A closing day without a partner that moved in the month says so and
// asks for no printer; in date mode, which has no month to choose the
// partners by, the run is refused at the mode box.
TEST_F(LedgerDialogTest, AClosingDayRunWithoutPartnersSaysSoAndNeedsAMonth) {
    session.gLedgerByClosingDay = -1;
    customersOfTheTwentieth();
    Daichou_frm d(opening("Tdc"));
    showActive(d);
    monthMode(d, "6");
    list(d, 0)->setCurrentIndex(0);
    ModalAnswer printer({"OK"});
    dialogs.answers = {"25"};
    show(d);
    EXPECT_EQ(dialogs.alerts, QStringList{"対象がありません。"});
    box<QComboBox>(d, "ModeBox")->setCurrentIndex(1);
    leave(box<QComboBox>(d, "ModeBox"));
    for (const char *name : {"StartMonth", "StartDay", "EndMonth", "EndDay"}) box(d, name)->setText("6");
    dialogs.answers = {"20"};
    show(d);
    EXPECT_EQ(dialogs.alerts, (QStringList{"対象がありません。", "締日ごとの元帳は「月度で表示」を選んで出力して下さい。"}))
        << "by days the run would take the partners of the month box not on show";
    EXPECT_EQ(QApplication::focusWidget(), box<QComboBox>(d, "ModeBox"));
    EXPECT_EQ(printer.count(), 0);
    EXPECT_TRUE(filesStarting("印刷", "PDF").isEmpty());
    EXPECT_EQ(shownLedger(), nullptr);
    delete shownLedger();
}

TEST_F(LedgerDialogTest, TheClosingDayRunPrintsEachPlaceBilledSeparatelyAsItsOwnLedger) {
    session.gLedgerByClosingDay = -1;
    customersOfTheTwentieth();

    EXPECT_EQ(lists::LedgerQueries::PartnersWithMovement(session.db(), true, 20, 6, 1),
              (QVector<lists::LedgerQueries::LedgerAccount>{{100, 0}, {100, 2}, {103, 5}}));

    Daichou_frm d(opening("Tdc"));
    monthMode(d, "6");
    list(d, 0)->setCurrentIndex(0);
    dialogs.answers = {"20"};
    ModalAnswer printer({"OK"});
    show(d);
    EXPECT_EQ(printer.count(), 1);
    EXPECT_EQ(dialogs.notices.last(), "元帳を出力しています。 3 / 3");
    const QStringList pdfs = filesStarting("印刷", "PDF");
    ASSERT_EQ(pdfs.size(), 1);
    const QString text = pdfToText(pdfs[0]);
    EXPECT_TRUE(text.contains("山田商店 南店")) << text.toStdString();
    EXPECT_TRUE(text.contains("海野酒販 駅前店")) << text.toStdString();
    EXPECT_FALSE(text.contains("山田商店 北店")) << "billed with its customer";
    ASSERT_NE(shownLedger(), nullptr);
    EXPECT_EQ(shownLedger()->TorName->text(), "海野酒販 駅前店");
    delete shownLedger();
}

// A customer's order ledger takes the orders of all its places: the run
// prints one order ledger a customer.
TEST_F(LedgerDialogTest, TheClosingDayRunPrintsOneOrderLedgerACustomer) {
    session.gLedgerByClosingDay = -1;
    customersOfTheTwentieth();
    exec("INSERT INTO Dcr (Dno, Hizuke, TorCode, NouCode, EigCode) VALUES (51, '2024-06-08', 103, 5, 1)");
    exec("INSERT INTO Dcd (Dno, Eda, Kubun, Hizuke, HinNamae, UGaku, TorCode, EigCode, Getudo) "
         "VALUES (51, 1, 0, '2024-06-08', '清酒', 900, 103, 1, 6)");
    Daichou_frm orders(opening("Jdc"));
    monthMode(orders, "6");
    list(orders, 0)->setCurrentIndex(0);
    dialogs.answers = {"20"};
    ModalAnswer printer({"OK"});
    show(orders);
    EXPECT_EQ(dialogs.notices.last(), "元帳を出力しています。 2 / 2");
    ASSERT_NE(shownLedger(), nullptr);
    EXPECT_EQ(shownLedger()->TorName->text(), "海野酒販");
    delete shownLedger();
}

TEST_F(LedgerDialogTest, AClosingDayOutOfRangeIsRefused) {
    session.gLedgerByClosingDay = -1;
    Daichou_frm d(opening("Tdc"));
    monthMode(d, "6");
    list(d, 0)->setCurrentIndex(0);
    for (const char *answer : {"99", "32", "70000", "-5"}) {
        SCOPED_TRACE(answer);
        dialogs.alerts.clear();
        dialogs.answers = {QString::fromUtf8(answer)};
        show(d);
        EXPECT_EQ(dialogs.alerts, QStringList{"「締日」の範囲は１から３１です。"});
    }
    dialogs.alerts.clear();
    dialogs.answers = {""};
    show(d);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << "no answer ends the run";
    EXPECT_EQ(shownLedger(), nullptr);
}

TEST_F(LedgerDialogTest, ThroughTheMenuALedgerIsShownPrintedAndExportedAndReceivablesListed) {
    main_menu menu{session};
    MenuSession &session = menu.Session();
    addCustomer(100, QStringLiteral("山田商店"));
    customerMonth(100, 0, 6, {50000, 30000, 40000}, 0, 31, 1, QStringLiteral("山田商店"));
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 40000);

    session.dispatcher().DispatchMenu(QStringLiteral("得意先元帳"));
    auto *d = qobject_cast<Daichou_frm *>(session.workForms().find("Daichou_frm", "Tdc"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(shownText(box<QLabel>(*d, "Label1")), "得意先");
    monthMode(*d, "6");
    list(*d, 0)->setCurrentIndex(1);
    leave(list(*d, 0));
    Utility::SelectByItemData(list(*d, 1), 100);
    show(*d);
    lists::ListDaichou_frm *ledger = shownLedger();
    ASSERT_NE(ledger, nullptr);
    EXPECT_TRUE(ledger->isVisible());
    EXPECT_EQ(ledger->SheetTitle->text(), "得意先元帳");
    EXPECT_EQ(ledger->LabelHValue[6]->text().trimmed(), "60,000");
    {
        ModalAnswer printer({"OK"});
        ledger->DoAction();
    }
    EXPECT_EQ(filesStarting("印刷", "PDF").size(), 1);
    ledger->DoExcel_Click();
    EXPECT_EQ(filesStarting("元帳").size(), 1) << dialogs.alerts.join('\n').toStdString();

    session.dispatcher().DispatchMenu(QStringLiteral("売掛残高一覧"));
    auto *balances = qobject_cast<lists::Zandaka_frm *>(session.workForms().find("Zandaka_frm", "Uza"));
    ASSERT_NE(balances, nullptr);
    EXPECT_EQ(shownText(control(*balances, "SheetTitle")), "2024年度売掛残高一覧");
    balances->ebox[0]->setText("6");
    balances->Command_Click();
    EXPECT_EQ(balances->Cells[0][0]->text(), "100");
    EXPECT_EQ(balances->Cells[0][1]->text(), "山田商店");
    EXPECT_EQ(shownText(control(*balances, "Total6")), "60,000");
    delete ledger;
    for (QWidget *w : session.workForms().openForms()) delete w;
}

// "A4元帳で印刷" is the menu's: ticked in a ledger window it holds for the
// next ledger the menu opens, after the office moved on and in the year
// switched to, and not for a ledger working on another session.
TEST_F(LedgerDialogTest, TheSheetOptionHoldsForTheNextLedgerOfTheSameMenuOnly) {
    exec("INSERT INTO Eig (Code, Namae) VALUES (2, '支店')");
    addCustomer(100, QStringLiteral("山田商店"));
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    sale(2, 100, 0, QDate(2024, 6, 5), 6, 2000, 2);
    const Session other = session;  // a session of its own, before the menu's choice
    main_menu menu{session};
    MenuSession &running = menu.Session();
    const auto openLedger = [&]() -> lists::ListDaichou_frm * {
        running.dispatcher().DispatchMenu(QStringLiteral("得意先元帳"));
        auto *d = qobject_cast<Daichou_frm *>(running.workForms().find("Daichou_frm", "Tdc"));
        if (!d) return nullptr;
        monthMode(*d, "6");
        list(*d, 0)->setCurrentIndex(1);
        leave(list(*d, 0));
        Utility::SelectByItemData(list(*d, 1), 100);
        show(*d);
        return shownLedger();
    };
    const auto closeAll = [&](lists::ListDaichou_frm *ledger) {
        delete ledger;
        for (QWidget *w : running.workForms().openForms()) delete w;
    };

    lists::ListDaichou_frm *first = openLedger();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->SheetOption->isChecked());
    first->SheetOption->setChecked(true);
    closeAll(first);

    running.nextOffice();  // the Space key on the menu
    ASSERT_EQ(session.gEigCode, 2);
    lists::ListDaichou_frm *next = openLedger();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->SheetOption->isChecked()) << "the next ledger of the menu";
    closeAll(next);

    lists::ListDaichou_frm elsewhere(ScreenOpening{other, QStringLiteral("Tdc"), QStringLiteral("Menu")}, nullptr);
    lists::LedgerRange range;
    range.month = 6;
    range.torCode = 100;
    ASSERT_TRUE(elsewhere.init(range));
    EXPECT_FALSE(elsewhere.SheetOption->isChecked()) << "a ledger on another session";
    Session otherMenu = other;
    lists::ListDaichou_frm onOtherMenu(ScreenOpening{other, QStringLiteral("Tdc"), QStringLiteral("Menu")}, &otherMenu);
    ASSERT_TRUE(onOtherMenu.init(range));
    EXPECT_FALSE(onOtherMenu.SheetOption->isChecked()) << "a ledger of another menu";

    // The year switch makes the next year's session the menu's.
    Session switched = session;
    NendoSwitch::makeWorkingYear(switched, NendoSwitch::yearSession(switched, 2025));
    EXPECT_TRUE(switched.gListSheets.customerLedger);
    EXPECT_FALSE(switched.gListSheets.supplierLedger);
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// The ledger comes up ready for the keyboard: Esc closes it at once.
TEST_F(LedgerDialogTest, TheLedgerTakesKeysAsSoonAsItIsShown) {
    main_menu menu{session};
    MenuSession &session = menu.Session();
    addCustomer(100, QStringLiteral("山田商店"));
    customerMonth(100, 0, 6, {50000, 30000, 40000}, 0, 31, 1, QStringLiteral("山田商店"));
    session.dispatcher().DispatchMenu(QStringLiteral("得意先元帳"));
    auto *d = qobject_cast<Daichou_frm *>(session.workForms().find("Daichou_frm", "Tdc"));
    ASSERT_NE(d, nullptr);
    monthMode(*d, "6");
    list(*d, 0)->setCurrentIndex(1);
    leave(list(*d, 0));
    Utility::SelectByItemData(list(*d, 1), 100);
    QApplication::setActiveWindow(d);
    box<QPushButton>(*d, "DispCommand")->setFocus();
    QTest::keyClick(box<QPushButton>(*d, "DispCommand"), Qt::Key_Return);
    QPointer<lists::ListDaichou_frm> ledger = shownLedger();
    ASSERT_NE(ledger, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(ledger, 2000));
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && ledger->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_TRUE(ledger.isNull() || !ledger->isVisible());
    for (QWidget *w : session.workForms().openForms()) delete w;
}

}  // namespace
}  // namespace zv::test
