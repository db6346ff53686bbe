// The partner screens as the menu and the lookup window open them.
#include "foundation/BinderServices.h"
#include "masters/partners/Deal_frm.h"
#include "masters/partners/Nou_frm.h"
#include "masters/partners/Tak_frm.h"
#include "masters/partners/Tan_frm.h"
#include "masters/partners/ms_frm.h"
#include "shell/Dispatcher.h"
#include "support/MenuKeys.h"
#include "support/MenuSessionTest.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

using namespace zv;

namespace {

using PartnerDispatchTest = test::MenuSessionTest;

TEST_F(PartnerDispatchTest, EveryTitleOpensItsScreenForItsKind) {
    struct Case { const char *title, *form, *kind, *screenTitle; };
    const Case cases[] = {
        {"単位", "ms_frm", "Tni", "単位マスター登録"},         {"棚番１", "ms_frm", "Tn1", "棚番１マスター登録"},
        {"棚番２", "ms_frm", "Tn2", "棚番２マスター登録"},     {"得意先分類", "ms_frm", "Tbn", "得意先分類マスター登録"},
        {"仕入先別分類", "ms_frm", "Sbn", "仕入先分類マスター登録"}, {"地区", "ms_frm", "Cku", "地区マスター登録"},
        {"地位", "ms_frm", "Chi", "地位マスター登録"},          {"宅配", "Tak_frm", "Tak", "宅配マスター"},
        {"担当者", "Tan_frm", "", "担当者"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        session.dispatcher().DispatchMenu(QString::fromUtf8(c.title));
        auto *screen = dynamic_cast<CodeMasterScreen *>(session.workForms().find(c.form, c.kind));
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(screen->label1[0]->text(), c.screenTitle);
    }
    session.dispatcher().DispatchMenu(QStringLiteral("納入先"));
    EXPECT_NE(dynamic_cast<Nou_frm *>(session.workForms().find("Nou_frm", "Nou")), nullptr);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

// Without a class of its kind the partner screen still opens: it says
// where on the menu a class is registered and waits in 分類コード; the
// menu item it names is the class master of that kind.
TEST_F(PartnerDispatchTest, APartnerScreenWithoutClassesSaysWhereToRegisterOneAndWaitsInItsClassBox) {
    test::fillMenu(menu.Table(), running().db());
    menu.Screen().start();
    const struct {
        const char *title, *kind, *message, *classTitle, *classScreen;
    } cases[] = {
        {"得意先", "Tor", "得意先分類が登録されていません。\nメニューの「得意先」にある「得意先分類」で登録してください。",
         "得意先分類", "得意先分類マスター登録"},
        {"仕入先", "Sir", "仕入先分類が登録されていません。\nメニューの「仕入先」にある「仕入先別分類」で登録してください。",
         "仕入先別分類", "仕入先分類マスター登録"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        dialogs.alerts.clear();
        test::chooseWithKeys(menu.Screen(), menu.Table(), QString::fromUtf8(c.title));
        QApplication::processEvents();
        auto *partners = dynamic_cast<Deal_frm *>(session.workForms().find("Deal_frm", c.kind));
        ASSERT_NE(partners, nullptr);
        EXPECT_TRUE(partners->isVisible());
        EXPECT_EQ(dialogs.alerts, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(QApplication::focusWidget(), partners->control(1)) << "分類コード";

        const QString named = dialogs.alerts.value(0).section(QStringLiteral("「"), -1).section(QStringLiteral("」"), 0, 0);
        EXPECT_EQ(named, QString::fromUtf8(c.classTitle));
        test::chooseWithKeys(menu.Screen(), menu.Table(), named);
        CodeMasterScreen *classes = nullptr;
        for (QWidget *w : session.workForms().openForms())
            if (auto *m = dynamic_cast<CodeMasterScreen *>(w)) classes = m;
        ASSERT_NE(classes, nullptr) << "the item named opens a screen";
        EXPECT_EQ(classes->label1[0]->text(), QString::fromUtf8(c.classScreen));
    }
}

TEST_F(PartnerDispatchTest, LookupWindowOpensTheMasterScreenOfItsTable) {
    EXPECT_TRUE(binderServices::openScreen(QStringLiteral("ms_frm"), QStringLiteral("Chi")));
    auto *titles = dynamic_cast<ms_frm *>(session.workForms().find("ms_frm", "Chi"));
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(titles->kind().kindCode, "Chi");
    EXPECT_TRUE(binderServices::openScreen(QStringLiteral("Tan_frm"), QString()));
    EXPECT_NE(dynamic_cast<Tan_frm *>(session.workForms().find("Tan_frm", "")), nullptr);
}

}  // namespace
