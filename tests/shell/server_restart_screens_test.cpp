// The database server restarts while the workstation's screens stay open:
// the next new slip on each of them is proposed as before (its number,
// its class list) without an error box, and a receipt typed after the
// restart is saved under that number, the one after it proposed next.
#include "ServerWorkstation.h"

#include "foundation/Message_frm.h"
#include "foundation/TextBox.h"
#include "slips/cash/newCashier_frm.h"
#include "slips/entry/Slip_frm.h"
#include "support/PrivateServer.h"
#include "support/ScreenTexts.h"
#include "support/ScreenControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>

using namespace zv;

namespace {

class ServerRestartScreens : public test::ServerWorkstation {
protected:
    void SetUp() override {
        ZV_REQUIRE_SERVER();
        server = std::make_unique<test::PrivateServer>();
        ASSERT_EQ(server->failure(), QString());
        ServerWorkstation::SetUp();
        if (IsSkipped()) return;
        running().MasterDB->setStatementTimeout(5000);
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売'), (2, '卸')");
        exec("INSERT INTO Tan (Code, Namae) VALUES (4, '佐藤')");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Kana, Tenmei, KeishoCode, Yubin, Addr1, Sime, TanCode, "
             "Shicode, Zeituuchi) VALUES (100, 1, '山田商店', 'ﾔﾏﾀﾞ', '', 2, '5300001', '大阪市北区梅田1-1', 20, 4, 3, 1)");
    }
    void TearDown() override {
        ServerWorkstation::TearDown();
        server.reset();
    }
    std::unique_ptr<test::PrivateServer> server;
};

struct OpenScreen {
    const char *title;
    QLineEdit *number;
    QComboBox *classes;
    Qt::Key begin;  // how the operator begins the next slip there
};

}  // namespace

TEST_F(ServerRestartScreens, EveryOpenScreenProposesItsNextSlipAsBefore) {
    running().gCashSlipDate = QDateTime(QDate(int(year), 5, 21), QTime());
    auto *slip = open<slips::Slip_frm>(QStringLiteral("売上伝票処理"));
    auto *cash = open<cash::newCashier_frm>(QStringLiteral("入金伝票処理"));
    ASSERT_NE(slip, nullptr);
    ASSERT_NE(cash, nullptr);
    const OpenScreen screens[] = {{"売上伝票処理", zv::test::control<TextBox>(*slip, QStringLiteral("ebox0")), zv::test::control<QComboBox>(*slip, QStringLiteral("cbox0")), Qt::Key_F1},
                                  {"入金伝票処理", zv::test::control<TextBox>(*cash, QStringLiteral("ebox0")), zv::test::control<QComboBox>(*cash, QStringLiteral("cbox0")), Qt::Key_Return}};
    for (const OpenScreen &s : screens) {
        SCOPED_TRACE(s.title);
        QApplication::setActiveWindow(s.number->window());
        s.number->setFocus();
        ASSERT_EQ(s.number->text().trimmed(), QStringLiteral("1"));
        ASSERT_EQ(s.classes->count(), 2);
        server->restartAtOnce();
        key(s.begin);
        EXPECT_EQ(dialogs.alerts, QStringList{});
        EXPECT_EQ(dialogs.errors, QStringList{});
        EXPECT_EQ(s.number->text().trimmed(), QStringLiteral("1"));
        EXPECT_EQ(s.classes->count(), 2);
        dialogs.alerts.clear();
        dialogs.errors.clear();
    }

    // A receipt typed after one more restart is saved under the number
    // proposed, and the next one proposed.
    QApplication::setActiveWindow(cash);
    key(Qt::Key_F1);
    server->restartAtOnce();
    enter();  // the proposed number
    enter(), enter(), enter();  // the proposed date
    choose(1);
    choose(100);
    enter();
    enter();
    enter(QStringLiteral("7"));
    if (auto *kind = qobject_cast<QComboBox *>(focus())) kind->setCurrentIndex(0);  // 現金
    enter();
    enter(QStringLiteral("集金"));
    enter(QStringLiteral("1000"));
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(dialogs.errors, QStringList{});
    EXPECT_EQ(seen("SELECT COUNT(*) FROM Dny WHERE Dno = 1").toInt(), 1);
    EXPECT_EQ(zv::test::control<TextBox>(*cash, QStringLiteral("ebox0"))->text().trimmed(), QStringLiteral("2"));
}

// The server stops while a sales slip and a receipt are typed in, on a
// workstation that has saved slips on both screens before: F10 on each
// screen says at once, in Japanese, that the slip is not stored (the
// commit never went out: nothing is looked up, which on a stopped server
// could only end in "cannot tell", and no notice of a look-up shows) and
// what to do, the slip stays on screen, and once the server runs again
// F10 stores it once. The server stops as its service stops it (each
// session is told) and at once.
TEST_F(ServerRestartScreens, ASlipSavedWhileTheServerIsStoppedIsToldNotStoredAndStoredOnceItRuns) {
    exec("INSERT INTO Tni (Code, Namae) VALUES (1, '本')");
    exec("INSERT INTO Hin (Code, Namae, TniCode, ZeiFlag) VALUES ('0000000001001', 'ボールペン', 1, 1)");
    exec("INSERT INTO Siz (HinCode, Code, Namae, Teika, Uri1) VALUES ('0000000001001', '0000000000001', '黒', 150, 120)");
    running().gSlipDate = QDateTime(QDate(int(year), 6, 10), QTime());
    running().gCashSlipDate = QDateTime(QDate(int(year), 5, 21), QTime());
    auto *slip = open<slips::Slip_frm>(QStringLiteral("売上伝票処理"));
    auto *cash = open<cash::newCashier_frm>(QStringLiteral("入金伝票処理"));
    ASSERT_NE(slip, nullptr);
    ASSERT_NE(cash, nullptr);
    // A sales slip of 10 pens at 100 yen, from its proposed number on.
    // The operator turns to a screen: its window active, the keyboard in
    // `box`, or where it was left.
    const auto turnTo = [&](QWidget *screen, QWidget *box) {
        settle();  // what the window shown last still has to do
        QApplication::setActiveWindow(screen);
        if (box) box->setFocus();
        settle();
        ASSERT_EQ(focus()->window(), screen);
    };
    const auto typeSalesSlip = [&] {
        turnTo(slip, zv::test::control<TextBox>(*slip, QStringLiteral("ebox0")));
        enter();                    // the proposed number
        enter(), enter(), enter();  // the proposed date
        choose(1);                  // class
        choose(100);                // customer
        for (int box = 0; box < 12 && focus() != zv::test::control<TextBox>(*slip, QStringLiteral("ebox4")); ++box) enter();  // the header's proposals
        ASSERT_EQ(focus(), zv::test::control<TextBox>(*slip, QStringLiteral("ebox4")));
        enter();  // no remark: the first line
        enter();                                   // 売上
        enter(QStringLiteral("1001"));             // its one size follows
        enter(), enter();                          // name, size name
        enter(QStringLiteral("10"));
        enter();  // unit
        enter(QStringLiteral("100"));
    };
    // A receipt of 1,000 yen, from its proposed number on.
    const auto typeReceipt = [&] {
        turnTo(cash, zv::test::control<TextBox>(*cash, QStringLiteral("ebox0")));
        enter();  // the proposed number
        typeCashReceipt(1000);
    };
    const struct {
        const char *title;
        QWidget *screen;
        std::function<void()> type;
    } screens[] = {{"売上伝票処理", slip, typeSalesSlip}, {"入金伝票処理", cash, typeReceipt}};
    const auto saveOn = [&](QWidget *screen) {
        turnTo(screen, nullptr);
        key(Qt::Key_F10);
    };
    const struct {
        const char *how;
        std::function<void()> stop;
    } stops[] = {{"stopped as a service", [&] { server->stop(); }}, {"stopped at once", [&] { server->stopAtOnce(); }}};
    int stored = 0;  // slips of each screen
    for (const auto &stop : stops) {
        SCOPED_TRACE(stop.how);
        for (const auto &s : screens) {
            SCOPED_TRACE(s.title);
            s.type();
            saveOn(s.screen);
            ASSERT_EQ(dialogs.alerts, QStringList{});
            s.type();
        }
        ++stored;

        stop.stop();
        for (const auto &s : screens) {
            SCOPED_TRACE(s.title);
            const test::PaintedTexts notices([](const QLabel *l) {
                const auto *notice = qobject_cast<const Message_frm *>(l->window());
                return notice && l == notice->Message;
            });
            saveOn(s.screen);
            EXPECT_EQ(notices.texts(), QStringList{}) << "no look-up, no wait";
            EXPECT_EQ(dialogs.errors, QStringList{});
            ASSERT_EQ(dialogs.alerts.size(), 1);
            const QStringList told = dialogs.alerts[0].split('\n');
            EXPECT_EQ(told.value(0), QStringLiteral("データベース サーバーに接続できないため、伝票は登録されていません。"));
            EXPECT_TRUE(told.value(1).contains(QStringLiteral("もう一度登録してください"))) << told.value(1).toStdString();
            EXPECT_FALSE(dialogs.alerts[0].contains(QStringLiteral("確かめられません"))) << "nothing was looked up";
            dialogs.alerts.clear();
        }
        EXPECT_EQ(slip->slip().mode, slips::SlipMode::New);
        EXPECT_TRUE(slip->lines().firstSlotHasLine()) << "the slip stays on screen";
        EXPECT_EQ(zv::test::control<TextBox>(*cash, QStringLiteral("dGaku0"))->text().trimmed(), QStringLiteral("1,000"));

        server->start();
        for (const auto &s : screens) {
            SCOPED_TRACE(s.title);
            saveOn(s.screen);
            EXPECT_EQ(dialogs.alerts, QStringList{});
            EXPECT_EQ(dialogs.errors, QStringList{});
        }
        ++stored;
        EXPECT_EQ(seen("SELECT COUNT(*) FROM Dur").toInt(), stored);
        EXPECT_EQ(seen("SELECT COUNT(*) FROM Dud WHERE Suu = 10").toInt(), stored);
        EXPECT_EQ(seen("SELECT COUNT(*) FROM Dny WHERE NGaku = 1000").toInt(), stored);
    }
}
