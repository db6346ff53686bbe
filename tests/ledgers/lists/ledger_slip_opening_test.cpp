// A ledger line's slip, opened as the operator opens it: the ledger chosen
// on the menu, its range typed into the range dialog, the line's date
// double-clicked. The slip or cash slip screen shows the slip as the
// entry of its number would, or refuses a slip deleted since the ledger
// was read and stays as it was.

#include "ListsFixture.h"
#include "ShownLedger.h"

#include "ledgers/lists/Daichou_frm.h"
#include "foundation/LabelPage.h"
#include "foundation/TextBox.h"
#include "ledgers/lists/ListDaichou_frm.h"
#include "shell/DispatchTable.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "slips/cash/newCashier_frm.h"
#include "slips/entry/Slip_frm.h"
#include "support/KeyTyping.h"
#include "support/ScreenControls.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace zv::test {
namespace {

// One line of a ledger and the screen its slip opens in.
struct LineCase {
    const char *ledgerTitle;  // the menu title of the ledger
    bool customer;
    const char *form;         // the screen the slip opens in, with its kind
    const char *kind;
    const char *slipTable;    // where the slip is stored (header or only table)
    const char *linesTable;   // its lines, when apart
    long dno;
    int row;                  // its row in the ledger, newest first
    const char *slipName;     // as a refusal names it
    const char *total;        // the slip's amount as the screen shows it
};

const LineCase Lines[] = {
    {"得意先元帳", true, "Slip_frm", "Dur", "Dur", "Dud", 4, 1, "売上伝票", "1,000"},
    {"得意先元帳", true, "Cashier_frm", "Dny", "Dny", "", 11, 0, "入金伝票", "1,500"},
    {"仕入先元帳", false, "Slip_frm", "Dsr", "Dsr", "Dsd", 5, 1, "仕入伝票", "800"},
    {"仕入先元帳", false, "Cashier_frm", "Dsh", "Dsh", "", 7, 0, "支払伝票", "600"},
};

// What a slip screen shows of its slip, whichever kind it is.
struct ShownSlip {
    QString mode, number, month, day, total;
    QWidget *focus = nullptr;   // the screen's focused box
    QWidget *numberBox = nullptr;
    QWidget *yearBox = nullptr;
};

class LedgerSlipOpeningTest : public ListsTest, public KeyTyping {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
        exec("INSERT INTO Sbn (Code, Namae) VALUES (1, '酒造')");
        addCustomer(100, QStringLiteral("山田商店"));
        addSupplier(200, QStringLiteral("川村酒造"));
    }
    // Two lines in each ledger, whatever a case before deleted.
    void storeSlips() {
        for (const char *table : {"Dur", "Dud", "Dny", "Dsr", "Dsd", "Dsh"}) exec(QStringLiteral("DELETE FROM %1").arg(table));
        sale(4, 100, 0, QDate(2024, 6, 5), 6, 1000);
        receipt(11, 100, 0, QDate(2024, 6, 10), 6, 1500);
        purchase(5, 200, QDate(2024, 6, 7), 6, 800);
        payment(7, 200, QDate(2024, 6, 12), 6, 600);
    }

    // The ledger of the case's partner for June, as the operator asks for
    // it: the menu title, then the range dialog's boxes with the keyboard.
    lists::ListDaichou_frm *openLedger(MenuSession &menu, const LineCase &c) {
        menu.dispatcher().DispatchMenu(QString::fromUtf8(c.ledgerTitle));
        auto *range = qobject_cast<lists::Daichou_frm *>(
            menu.workForms().find(QStringLiteral("Daichou_frm"), c.customer ? QStringLiteral("Tdc") : QStringLiteral("Sdc")));
        if (!range) return nullptr;
        QApplication::setActiveWindow(range);
        if (!QTest::qWaitForWindowActive(range)) return nullptr;
        control(*range, "eNendo")->setFocus();
        key(Qt::Key_Return);  // the working year
        key(Qt::Key_Return);  // by month
        key(Qt::Key_1);       // the first class, by its code
        key(Qt::Key_Return);
        enter(QString::number(c.customer ? 100 : 200));
        if (c.customer) key(Qt::Key_Return);  // every delivery place
        enter(QStringLiteral("6"));
        key(Qt::Key_Return);  // 表示
        return shownLedger();
    }

    static ShownSlip shown(QWidget *screen) {
        ShownSlip s;
        const auto fill = [&s](auto *f, QLabel *total) {
            s.mode = zv::test::control<QLabel>(*f, QStringLiteral("mode"))->text();
            s.number = zv::test::control<TextBox>(*f, QStringLiteral("ebox0"))->text().trimmed();
            s.month = zv::test::control<TextBox>(*f, QStringLiteral("ebox2"))->text().trimmed();
            s.day = zv::test::control<TextBox>(*f, QStringLiteral("ebox3"))->text().trimmed();
            s.total = total->text().trimmed();
            s.focus = f->focusWidget();
            s.numberBox = zv::test::control<TextBox>(*f, QStringLiteral("ebox0"));
            s.yearBox = zv::test::control<TextBox>(*f, QStringLiteral("ebox1"));
        };
        if (auto *slip = qobject_cast<slips::Slip_frm *>(screen)) fill(slip, zv::test::control<QLabel>(*slip, QStringLiteral("Label30")));
        else if (auto *cash = qobject_cast<cash::newCashier_frm *>(screen)) fill(cash, zv::test::control<QLabel>(*cash, QStringLiteral("dGakukei")));
        return s;
    }

    QWidget *slipScreen(MenuSession &menu, const LineCase &c) const {
        return menu.workForms().find(QString::fromUtf8(c.form), QString::fromUtf8(c.kind));
    }

    static void closeAll(MenuSession &menu) {
        for (QWidget *w : menu.workForms().openForms()) delete w;
    }

    // For each line case: the slips stored afresh, the case's ledger
    // opened on a menu of its own and showing its two lines, `work(case,
    // menu, ledger)` done there, and every screen closed and the alerts
    // forgotten after it. Stops at the first case that fails fatally.
    template <typename Work>
    void onEachLedger(Work work) {
        for (const LineCase &c : Lines) {
            SCOPED_TRACE(c.form + std::string(" ") + c.kind);
            storeSlips();
            main_menu menu{session};
            MenuSession &running = menu.Session();
            QPointer<lists::ListDaichou_frm> ledger = openLedger(running, c);
            ASSERT_NE(ledger, nullptr);
            ASSERT_EQ(ledger->LineCount(), 2);
            work(c, running, ledger.data());
            delete ledger;
            closeAll(running);
            dialogs.alerts.clear();
            if (HasFatalFailure()) return;
        }
    }
};

TEST_F(LedgerSlipOpeningTest, ADoubleClickedLineShowsItsSlipReadyForTheNextBox) {
    onEachLedger([this](const LineCase &c, MenuSession &running, lists::ListDaichou_frm *ledger) {
        QTest::mouseDClick(ledger->Cells[c.row][0], Qt::LeftButton);
        settle();

        QWidget *screen = slipScreen(running, c);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
        const ShownSlip s = shown(screen);
        EXPECT_EQ(s.mode, "参照");
        EXPECT_EQ(s.number, QString::number(c.dno));
        EXPECT_EQ(s.month, "6");
        EXPECT_EQ(s.total, c.total);
        EXPECT_EQ(s.focus, s.yearBox) << "Enter in the number box moves on to the date";
    });
}

// Without a mouse: Down from 印刷 reaches the list, Down marks the next
// line, Return opens the marked line's slip as the double click does.
TEST_F(LedgerSlipOpeningTest, ReturnOnAMarkedLineShowsItsSlip) {
    onEachLedger([this](const LineCase &c, MenuSession &running, lists::ListDaichou_frm *ledger) {
        QApplication::setActiveWindow(ledger);
        ASSERT_TRUE(QTest::qWaitForWindowActive(ledger));
        ledger->Command->setFocus();
        key(Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), ledger->Bar);
        EXPECT_EQ(ledger->page().markedRow(), 0);
        for (int i = 0; i < c.row; ++i) key(Qt::Key_Down);
        key(Qt::Key_Down);  // past the last line the mark stays on it
        EXPECT_EQ(ledger->page().markedRow(), 1);
        for (int i = c.row; i < 1; ++i) key(Qt::Key_Up);
        EXPECT_EQ(ledger->page().markedRow(), c.row);
        key(Qt::Key_Return);

        QWidget *screen = slipScreen(running, c);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
        const ShownSlip s = shown(screen);
        EXPECT_EQ(s.number, QString::number(c.dno));
        EXPECT_EQ(s.total, c.total);
    });
}

// The slip screen already open works for another office (the menu turned
// to it after the ledger opened): it is not asked for the slip, and the
// operator is told which office holds it, not that it was deleted.
TEST_F(LedgerSlipOpeningTest, ASlipScreenOpenForAnotherOfficeIsToldWhichOfficeHoldsTheSlip) {
    exec("INSERT INTO Eig (Code, Namae) VALUES (2, '駅前店')");
    const LineCase &c = Lines[0];
    storeSlips();
    main_menu menu{session};
    MenuSession &running = menu.Session();
    QPointer<lists::ListDaichou_frm> ledger = openLedger(running, c);
    ASSERT_NE(ledger, nullptr);
    running.session().gEigCode = 2;
    running.session().gEigName = QStringLiteral("駅前店");
    MenuRoute route;
    route.form = QString::fromUtf8(c.form);
    route.kind = QString::fromUtf8(c.kind);
    QWidget *screen = running.dispatcher().openForm(route);
    ASSERT_NE(screen, nullptr);
    const ShownSlip before = shown(screen);
    ledger->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ledger));
    QTest::mouseDClick(ledger->Cells[c.row][0], Qt::LeftButton);
    settle();
    EXPECT_EQ(QApplication::activeWindow(), ledger.data()) << "the other office's screen stays behind";
    // The screen named as its caption reads, what it holds not guessed at.
    EXPECT_EQ(dialogs.alerts, QStringList{"この伝票（No.4）は営業所「本店」の伝票です。\n"
                                          "開いている「売上伝票処理」は、ほかの営業所の画面です。その画面を閉じてから開いてください。"});
    EXPECT_EQ(shown(screen).number, before.number) << "the screen stays as it was";
    delete ledger;
    closeAll(running);
}

TEST_F(LedgerSlipOpeningTest, ASlipDeletedSinceTheLedgerWasReadIsRefusedAndTheScreenStaysAsItWas) {
    onEachLedger([this](const LineCase &c, MenuSession &running, lists::ListDaichou_frm *ledger) {
        // Another workstation deletes the slip.
        exec(QStringLiteral("DELETE FROM %1 WHERE Dno=%2").arg(QString::fromUtf8(c.slipTable)).arg(c.dno));
        if (*c.linesTable) exec(QStringLiteral("DELETE FROM %1 WHERE Dno=%2").arg(QString::fromUtf8(c.linesTable)).arg(c.dno));
        QTest::mouseDClick(ledger->Cells[c.row][0], Qt::LeftButton);
        settle();

        QWidget *screen = slipScreen(running, c);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(dialogs.alerts,
                  QStringList{QStringLiteral("%1 No.%2 はありません。ほかの端末で削除された可能性があります。")
                                  .arg(QString::fromUtf8(c.slipName))
                                  .arg(c.dno)});
        const ShownSlip s = shown(screen);
        EXPECT_NE(s.total, c.total) << "nothing of the slip is shown";
        EXPECT_NE(s.number, QString::number(c.dno)) << "the number box holds what it held before";
        EXPECT_EQ(s.focus, s.numberBox);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Dno=%2").arg(QString::fromUtf8(c.slipTable)).arg(c.dno)).toInt(), 0)
            << "nothing was started or written";
    });
}

}  // namespace
}  // namespace zv::test
