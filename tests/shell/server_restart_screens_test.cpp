// The database server restarts while the workstation's screens stay open:
// the next new slip on each of them is proposed as before (its number,
// its class list) without an error box, and a receipt typed after the
// restart is saved under that number, the one after it proposed next.
#include "ServerWorkstation.h"

#include "foundation/TextBox.h"
#include "slips/cash/newCashier_frm.h"
#include "slips/entry/Slip_frm.h"
#include "support/PrivateServer.h"

#include <QComboBox>
#include <QLineEdit>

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
    const OpenScreen screens[] = {{"売上伝票処理", slip->ebox[0], slip->cbox[0], Qt::Key_F1},
                                  {"入金伝票処理", cash->ebox[0], cash->cbox[0], Qt::Key_Return}};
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
    EXPECT_EQ(cash->ebox[0]->text().trimmed(), QStringLiteral("2"));
}
