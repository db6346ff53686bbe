// F10 on the sales slip screen opened from the menu while another
// workstation's ledger run holds the slip tables (on a year of files and
// on the server): the notice that the save waits is read whole, the
// attempt's count included.
#include "LedgerRunHold.h"
#include "SlipKeyboardFixture.h"
#include "foundation/Message_frm.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/ScreenTexts.h"

using namespace zv;

namespace zv::test {
namespace {

class SlipWaitNotice : public OnBothEngines<SlipKeyboardFixture> {};
ZV_ON_BOTH_ENGINES(SlipWaitNotice);

TEST_P(SlipWaitNotice, TheNoticeOfAnotherWorkstationsLedgerRunIsReadWhole) {
    session.db().setBusyTimeout(200);
    Session program = session;  // the session start-up made
    main_menu menu{program};
    menu.Session().dispatcher().DispatchMenu(QStringLiteral("売上伝票処理"));
    const QList<QWidget *> open = menu.Session().workForms().openForms();
    ASSERT_EQ(open.size(), 1);
    auto *screen = qobject_cast<slips::Slip_frm *>(open.first());
    ASSERT_NE(screen, nullptr);
    // Customer 10 at its place 1, one black pen.
    headerToFirstLine(*screen);
    penUpToQuantity();
    enter(QStringLiteral("2"));

    auto workstation2 = connectAgain();
    LedgerRunHold run(*workstation2);
    const PaintedTexts painted([](const QLabel *l) {
        const auto *notice = qobject_cast<const Message_frm *>(l->window());
        return notice && l == notice->Message;
    });
    key(Qt::Key_F10);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].contains(QStringLiteral("何も書き込んでいません"))) << dialogs.alerts[0].toStdString();
    const QStringList texts = painted.texts();
    ASSERT_FALSE(texts.isEmpty()) << "the wait is shown";
    for (const QString &t : texts) EXPECT_TRUE(t.contains(QStringLiteral("台帳処理")) && t.contains(QStringLiteral("回目)"))) << qPrintable(t);
    EXPECT_EQ(painted.cut(), QStringList{});
    run.end();
    for (QWidget *w : menu.Session().workForms().openForms()) delete w;
}

}  // namespace
}  // namespace zv::test
