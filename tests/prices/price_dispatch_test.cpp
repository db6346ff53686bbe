// The price screens as the menu opens them, each for its title and kind;
// "標準仕入価格" opens the group screen when STankaByGroup is on.

#include "foundation/Session.h"
#include "prices/Price_frm.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "shell/DispatchRegistry.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Drives the real menu and dispatcher over a test year, with the dialogs replaced by fakes.
class PriceDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The year has to be made before it can be opened. The menu already exists by now, since
        // members are built before SetUp runs, so it is created without a database.
        data.makeYear(2026);
        program.MasterDB = data.openYear(2026);
        program.db().execute("INSERT INTO Eig (Code, Namae) VALUES (1, '本社')");
    }
    void TearDown() override {
        // The screens go while the database is still open; MasterDB is released after them and
        // before `data` is destroyed.
        for (QWidget *w : session.workForms().openForms()) delete w;
        program.MasterDB.reset();
    }
    test::TestData data;
    // Uses `data`, so it must be declared after it. In the same way `menu` needs `program`, and
    // `session` refers into `menu`; reordering these members would break their construction.
    test::CurrentFolder here{data.root()};
    test::FakeDialogs dialogs;
    Session program;  // what start-up makes: settings at their defaults
    main_menu menu{program};
    MenuSession &session = menu.Session();
};

TEST_F(PriceDispatchTest, EveryTitleOpensItsScreen) {
    struct Case {
        // `kind` tells apart two screens of the same form, such as Price_frm for customers and for
        // suppliers.
        const char *title, *form, *kind, *caption;
    };
    const Case cases[] = {
        {"得意先別単価", "Price_frm", "Tka", "単価"},         {"仕入先別単価", "Price_frm", "Ska", "単価"},
        {"売上ランク", "Rk1_frm", "", "メーカー別ランク"},     {"顧客別価格表", "Tanka_frm", "Tor", "単価表"},
        {"ランク別価格表", "hinTanka_frm", "Tor", "ランク別価格表"}, {"商品別価格表", "PriceList_frm", "", "商品別価格表"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        session.dispatcher().DispatchMenu(QString::fromUtf8(c.title));
        QWidget *screen = session.workForms().find(c.form, c.kind);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(screen->windowTitle().trimmed(), QString::fromUtf8(c.caption));
    }
    // Both Price_frm screens are open under the same caption, so only the title label shows that
    // the supplier one was set up for its kind.
    auto *suppliers = qobject_cast<Price_frm *>(session.workForms().find("Price_frm", "Ska"));
    ASSERT_NE(suppliers, nullptr);
    EXPECT_EQ(suppliers->Title->text(), "仕入先別単価の設定");
    EXPECT_FALSE(suppliers->PrtTka->isVisible());  // the price list print is off
}

TEST_F(PriceDispatchTest, StandardPurchasePriceScreenFollowsTheSwitch) {
    // -1 is the value that switches the group screen on; the title dispatched next stays the same.
    program.gSTankaByGroup = -1;
    session.dispatcher().DispatchMenu(QStringLiteral("標準仕入価格"));
    QWidget *group = session.workForms().find("STankaBgr_frm", "");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->windowTitle().trimmed(), "仕入単価の設定");
    // The correction screen opens by name from the data recovery screen.
    EXPECT_TRUE(bool(ScreenRegistry::find("SizToSka_frm")));
    // Only looked up, not opened: the product run's screen stays registered even while the switch
    // sends the menu title to the group screen.
    EXPECT_TRUE(bool(ScreenRegistry::find("STanka1_frm")));
}

}  // namespace
