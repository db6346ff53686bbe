// A slip screen keeps the office it was opened for: the operator who
// turns the menu to another office (Space) while a sales slip screen is
// open still saves that slip in the office the screen was opened in.
#include "SlipKeyboardFixture.h"
#include "shell/Dispatcher.h"
#include "shell/MenuScreen.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/ScreenControls.h"

#include <QTest>

using namespace zv;

namespace zv::test {
namespace {

using SlipScreenOffice = SlipKeyboardFixture;

TEST_F(SlipScreenOffice, ASlipSavedAfterTheMenuTurnedToAnotherOfficeIsStoredInTheScreensOffice) {
    Session program = session;  // the session start-up made
    main_menu menu{program};
    menu.Session().dispatcher().DispatchMenu(QStringLiteral("売上伝票処理"));
    auto *screen = qobject_cast<slips::Slip_frm *>(menu.Session().workForms().find(QStringLiteral("Slip_frm"), "Dur"));
    ASSERT_NE(screen, nullptr);

    QTest::keyClick(&menu.Screen(), Qt::Key_Space);
    ASSERT_EQ(menu.EigListBox->text(), "支店");

    // Customer 10 at its place 1, two black pens, saved with F10.
    QApplication::setActiveWindow(screen);
    zv::test::clickInto(zv::test::control<TextBox>(*screen, QStringLiteral("ebox0")));
    settle();
    headerToFirstLine(*screen);
    penUpToQuantity();
    enter(QStringLiteral("2"));
    key(Qt::Key_F10);

    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(count("Dur", "EigCode=1"), 1);
    EXPECT_EQ(count("Dud", "EigCode=1"), 1);
    EXPECT_EQ(count("Dur", "EigCode=2"), 0);
    EXPECT_EQ(count("Dud", "EigCode=2"), 0);
    EXPECT_EQ(counter("Dur", 1), 2);
    EXPECT_EQ(counter("Dur", 2), 1);
    EXPECT_EQ(zv::test::control<QLabel>(*screen, QStringLiteral("EigName"))->text(), "本店");
    for (QWidget *w : menu.Session().workForms().openForms()) delete w;
}

}  // namespace
}  // namespace zv::test
