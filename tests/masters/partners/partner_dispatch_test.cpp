// The partner screens as the menu and the lookup window open them.
#include "foundation/BinderServices.h"
#include "foundation/Help_frm.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "masters/partners/Deal_frm.h"
#include "masters/partners/Nou_frm.h"
#include "masters/partners/Tak_frm.h"
#include "masters/partners/Tan_frm.h"
#include "masters/partners/ms_frm.h"
#include "shell/Dispatcher.h"
#include "support/KeyTyping.h"
#include "support/LookupLines.h"
#include "support/MenuKeys.h"
#include "support/MenuSessionTest.h"
#include "support/ModalAnswer.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace zv;

namespace {

using PartnerDispatchTest = test::MenuSessionTest;

// Open forms are found by form name and kind together, which is how seven of the titles can share
// ms_frm and still be told apart. Each title is dispatched as text, then the form is fetched under
// the expected pair and its heading compared, so a title wired to the wrong kind fails at the
// lookup.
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
        // The cast gives null both when no form is open under this pair and when the form is of
        // another type, so one assertion covers both. The common base type gives access to the
        // heading of all three form classes.
        auto *screen = dynamic_cast<CodeMasterScreen *>(session.workForms().find(c.form, c.kind));
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(screen->label1[0]->text(), c.screenTitle);
    }
    session.dispatcher().DispatchMenu(QStringLiteral("納入先"));
    // Nou_frm is checked by its own type, outside the table, with no heading compared.
    EXPECT_NE(dynamic_cast<Nou_frm *>(session.workForms().find("Nou_frm", "Nou")), nullptr);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

// Without a class of its kind the partner screen still opens: it says
// where on the menu a class is registered and waits in 分類コード with the
// next free code taken, so the record can be saved once a class is there;
// the menu item it names is the class master of that kind.
TEST_F(PartnerDispatchTest, APartnerScreenWithoutClassesSaysWhereToRegisterOneAndWaitsInItsClassBox) {
    // The menu has to be filled and started before its items can be chosen with keys.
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
        // Without this the supplier case would also see the customer case's alert and fail the
        // exact comparison.
        dialogs.alerts.clear();
        test::chooseWithKeys(menu.Screen(), menu.Table(), QString::fromUtf8(c.title));
        // Lets events posted while the screen opened run before its alert and focus are checked.
        QApplication::processEvents();
        auto *partners = dynamic_cast<Deal_frm *>(session.workForms().find("Deal_frm", c.kind));
        ASSERT_NE(partners, nullptr);
        EXPECT_TRUE(partners->isVisible());
        EXPECT_EQ(dialogs.alerts, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(QApplication::focusWidget(), partners->control(1)) << "分類コード";
        EXPECT_EQ(qobject_cast<QLineEdit *>(partners->control(0))->text().trimmed(), QStringLiteral("1")) << "the next free code taken";

        // The message holds two bracketed names and the last one is wanted. Taking what follows
        // the last 「 gives 得意先分類」で登録してください。, and cutting that at the first 」 leaves 得意先分類.
        const QString named = dialogs.alerts.value(0).section(QStringLiteral("「"), -1).section(QStringLiteral("」"), 0, 0);
        EXPECT_EQ(named, QString::fromUtf8(c.classTitle));
        // The menu is worked with the name read from the message itself, so a wording that names
        // no menu item fails here.
        test::chooseWithKeys(menu.Screen(), menu.Table(), named);
        CodeMasterScreen *classes = nullptr;
        // The search goes by type, not by kind, because what the named item opens is the very
        // thing in question. The last match is kept, not the first, since this test closes no
        // screen between its two cases; the heading then tells whether it is the right one.
        for (QWidget *w : session.workForms().openForms())
            if (auto *m = dynamic_cast<CodeMasterScreen *>(w)) classes = m;
        ASSERT_NE(classes, nullptr) << "the item named opens a screen";
        EXPECT_EQ(classes->label1[0]->text(), QString::fromUtf8(c.classScreen));
    }
}

// The class registered after the partner screen said there was none joins
// its 分類コード: typed on the digit row once the menu shows the screen
// again, and picked with F6 when it was registered while the screen stood
// behind without being shown again from the menu.
TEST_F(PartnerDispatchTest, AClassRegisteredAfterThePartnerScreenOpenedIsTypedAndPicked) {
    test::fillMenu(menu.Table(), running().db());
    menu.Screen().start();
    const struct {
        const char *title, *kind, *classTitle, *classTable;
    } cases[] = {{"得意先", "Tor", "得意先分類", "Tbn"}, {"仕入先", "Sir", "仕入先別分類", "Sbn"}};
    // Typed keys go to the active window, so each change between the two screens waits until the
    // window really is active. A failed ASSERT leaves only this lambda, not the test.
    const auto activate = [](QWidget *w) {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    };
    // Starts from the first item whatever was done before. The five Returns take the next free
    // code, enter the kana, enter the name and, with two empty ones, run on to the save; the first
    // class becomes 1 and the second 2.
    const auto registerClass = [&](CodeMasterScreen *classes, const char *name) {
        activate(classes);
        classes->binder()->focusItem(0);
        for (const QString &step : {QString(), QStringLiteral("ｼﾝｷ"), QString::fromUtf8(name), QString(), QString()})
            test::KeyTyping::enter(step);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        test::chooseWithKeys(menu.Screen(), menu.Table(), QString::fromUtf8(c.title));
        QApplication::processEvents();
        auto *partners = dynamic_cast<Deal_frm *>(session.workForms().find("Deal_frm", c.kind));
        ASSERT_NE(partners, nullptr);
        // Exactly one alert is expected, and it is then cleared so that the later checks for an
        // empty list speak only of what follows.
        ASSERT_EQ(dialogs.alerts.size(), 1) << "the screen says that no class is registered";
        dialogs.alerts.clear();
        // This pointer is used to the end of the case. It stays good because the menu shows the
        // same form again and does not build a new one, which is asserted below.
        auto *classBox = qobject_cast<QComboBox *>(partners->control(1));

        test::chooseWithKeys(menu.Screen(), menu.Table(), QString::fromUtf8(c.classTitle));
        QApplication::processEvents();
        auto *classes = dynamic_cast<CodeMasterScreen *>(session.workForms().find("ms_frm", c.classTable));
        ASSERT_NE(classes, nullptr);
        registerClass(classes, "卸");
        ASSERT_EQ(running().db().scalar(QStringLiteral("SELECT Namae FROM %1 WHERE Code = 1").arg(QLatin1String(c.classTable))).toString(),
                  QStringLiteral("卸"));

        test::chooseWithKeys(menu.Screen(), menu.Table(), QString::fromUtf8(c.title));
        QApplication::processEvents();
        ASSERT_EQ(session.workForms().find("Deal_frm", c.kind), partners) << "the screen open is shown again";
        // The list is checked before anything is typed, so a stale list is told apart from a digit
        // that was not understood.
        EXPECT_EQ(Utility::ComboTextOfItemData(classBox, 1), QStringLiteral("卸")) << "its list offers the class";
        activate(partners);
        partners->binder()->focusItem(1);
        test::KeyTyping::key(Qt::Key_1);
        test::KeyTyping::key(Qt::Key_Return);
        EXPECT_EQ(dialogs.alerts, QStringList{});
        EXPECT_EQ(Utility::SelectedItemData(classBox), 1);

        // From here the partner screen is only activated, not chosen from the menu, so the second
        // class has to reach the box through F6.
        registerClass(classes, "小売");
        activate(partners);
        partners->binder()->focusItem(1);
        // The lookup starts on the first class, so Down moves to the second and Return picks it.
        // It is set up before F6 because the window is modal.
        test::ModalAnswer second([](QWidget *w) {
            auto *lookup = static_cast<Help_frm *>(w);
            QTest::keyClick(test::kanaBox(lookup), Qt::Key_Down);
            QTest::keyClick(test::kanaBox(lookup), Qt::Key_Return);
        });
        test::KeyTyping::key(Qt::Key_F6);
        EXPECT_EQ(second.count(), 1);
        EXPECT_EQ(Utility::SelectedItemData(classBox), 2) << "the class picked is chosen in its box";
        EXPECT_EQ(dialogs.alerts, QStringList{});
        // The supplier case has to start without the customer case's screens.
        for (QWidget *w : session.workForms().openForms()) delete w;
    }
}

// Uses the call by which other code asks for a screen by form name and kind, without going through
// a menu title.
TEST_F(PartnerDispatchTest, LookupWindowOpensTheMasterScreenOfItsTable) {
    EXPECT_TRUE(binderServices::openScreen(QStringLiteral("ms_frm"), QStringLiteral("Chi")));
    auto *titles = dynamic_cast<ms_frm *>(session.workForms().find("ms_frm", "Chi"));
    ASSERT_NE(titles, nullptr);
    // The kind must reach the screen itself and not only the key under which it is found.
    EXPECT_EQ(titles->kind().kindCode, "Chi");
    // A screen without kinds is opened and found under the empty kind.
    EXPECT_TRUE(binderServices::openScreen(QStringLiteral("Tan_frm"), QString()));
    EXPECT_NE(dynamic_cast<Tan_frm *>(session.workForms().find("Tan_frm", "")), nullptr);
}

}  // namespace
