// The slip screens as the menu opens them reach the pickers by their keys
// and buttons.
#include "shell/Dispatcher.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/Slip_frm.h"
#include "support/MenuSessionTest.h"
#include "support/ScreenControls.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace zv;
using namespace zv::slips;

namespace {

using SlipExtrasMenu = test::MenuSessionTest;

TEST_F(SlipExtrasMenu, SalesAndPurchaseSlipsOfferTheirPickersFromTheMenu) {
    running().gLineImport = -1;  // the menu opens its screens with its session
    struct Case { const char *title, *kind, *history, *noPartner; bool imports; };
    const Case cases[] = {
        {"売上伝票処理", "Dur", "販売歴(F5)", "得意先が記入されていません。", true},
        {"仕入伝票処理", "Dsr", "仕入歴(F5)", "仕入先が記入されていません。", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        dialogs.alerts.clear();
        session.dispatcher().DispatchMenu(QString::fromUtf8(c.title));
        auto *slip = dynamic_cast<Slip_frm *>(session.workForms().find("Slip_frm", c.kind));
        ASSERT_NE(slip, nullptr);
        EXPECT_EQ(zv::test::control<QPushButton>(*slip, QStringLiteral("History"))->text(), c.history);
        EXPECT_TRUE(zv::test::control<QPushButton>(*slip, QStringLiteral("Posting"))->isVisible());
        EXPECT_EQ(zv::test::control<QPushButton>(*slip, QStringLiteral("Mitumoro"))->isVisible(), c.imports);
        // Without a partner the buttons, like their keys, list nothing.
        zv::test::control<QPushButton>(*slip, QStringLiteral("History"))->click();
        zv::test::control<QPushButton>(*slip, QStringLiteral("Posting"))->click();
        QApplication::setActiveWindow(slip);
        slip->grid().row(0).fKubun->setFocus();
        QTest::keyClick(slip->grid().row(0).fKubun, Qt::Key_F7);
        EXPECT_EQ(dialogs.alerts, QStringList(3, QString::fromUtf8(c.noPartner)));
    }
}

}  // namespace
