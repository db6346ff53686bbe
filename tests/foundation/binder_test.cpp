// The binder driven from the keyboard alone, on a small code-keyed form.
#include "BinderTestForm.h"
#include "foundation/BinderDescriptor.h"
#include "support/FakeDialogs.h"

#include <QPushButton>

using namespace zv;
using namespace zv::test;

namespace {

class Binder : public ::testing::Test {
protected:
    void SetUp() override {
        td.makeYear(2026);
        session.MasterDB = td.openYear(2026);
        makeKisoTables(*session.MasterDB);
    }
    void addKiso(long code, const char *name) {
        session.MasterDB->execute(QStringLiteral("INSERT INTO Kiso (Code, Kana, Namae, Kake, ZeiFlag, BgrCode) "
                                                 "VALUES (?, 'ｶﾅ', ?, 50, 2, 12)"),
                                  {qlonglong(code), QString::fromUtf8(name)});
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
    int rows() const { return session.MasterDB->scalar(QStringLiteral("SELECT COUNT(*) FROM Kiso")).toInt(); }
    QVariant kisoValue(long code, const char *field) const {
        return session.MasterDB->scalar(QStringLiteral("SELECT %1 FROM Kiso WHERE Code = ?").arg(QLatin1String(field)),
                                        {qlonglong(code)});
    }
    TestData td;
    Session session;  // year 2026, office 1
    FakeDialogs dialogs;  // every message is kept
};

TEST_F(Binder, NewRecordFromTheKeyboardAlone) {
    KisoForm f(session);
    showActive(f);
    EXPECT_EQ(focus(), f.ebox[0]);
    enter();  // empty code box over an empty table: code 1, new
    EXPECT_EQ(f.ebox[0]->text(), QStringLiteral(" 1"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    EXPECT_EQ(f.binder.EditMode(), QStringLiteral("NEW"));
    EXPECT_EQ(focus(), f.ebox[1]);
    EXPECT_EQ(f.message->text(), QStringLiteral("↑で戻ります｡リターンキーで次の項目に移動｡"));
    enter(QStringLiteral("めーかー"));  // a reading is kept in half-width katakana
    EXPECT_EQ(f.ebox[1]->text(), QStringLiteral("ﾒｰｶｰ"));
    enter(QStringLiteral("東京"));
    enter(QStringLiteral("1.5"));
    EXPECT_EQ(f.ebox[3]->text(), QStringLiteral(" 1.50"));
    EXPECT_EQ(focus(), f.cbox[0]);
    EXPECT_EQ(f.message->text(), QStringLiteral("コードかF6で選択、↑で戻ります｡リターンキーで次の項目に移動｡Deleteでクリア"));
    press(Qt::Key_3, Qt::KeypadModifier);
    press(Qt::Key_Return);  // keypad 3 + Enter chooses 非課税
    EXPECT_EQ(Utility::SelectedItemData(f.cbox[0]), 3);
    press(Qt::Key_Tab);     // Tab acts as Enter
    EXPECT_EQ(focus(), f.cbox[1]);
    press(Qt::Key_1, Qt::KeypadModifier);
    press(Qt::Key_2, Qt::KeypadModifier);
    press(Qt::Key_Down);    // Down moves on without choosing
    EXPECT_EQ(f.cbox[1]->currentIndex(), -1);
    EXPECT_EQ(focus(), f.RecField);
    EXPECT_EQ(f.message->text(), QStringLiteral("リターンキーで登録、↑で前に戻る。"));
    press(Qt::Key_Up);
    EXPECT_EQ(focus(), f.cbox[1]);
    press(Qt::Key_1, Qt::KeypadModifier);
    press(Qt::Key_2, Qt::KeypadModifier);
    press(Qt::Key_Return);
    EXPECT_EQ(Utility::SelectedItemData(f.cbox[1]), 12);
    press(Qt::Key_Return);  // confirmation box: save, then clear
    EXPECT_EQ(f.registered, QStringList{QStringLiteral("NEW")});
    EXPECT_EQ(kisoValue(1, "Namae").toString(), QStringLiteral("東京"));
    EXPECT_EQ(kisoValue(1, "Kake").toDouble(), 1.5);
    EXPECT_EQ(kisoValue(1, "ZeiFlag").toInt(), 3);
    EXPECT_EQ(kisoValue(1, "BgrCode").toInt(), 12);
    EXPECT_EQ(f.ebox[2]->text(), QString());
    EXPECT_EQ(f.cbox[0]->currentIndex(), 0);  // "04*" clears to its first entry
    EXPECT_EQ(f.cbox[1]->currentIndex(), -1);
    EXPECT_EQ(f.mode->text(), QStringLiteral("参照"));
    EXPECT_EQ(f.binder.EditMode(), QStringLiteral("VIEW"));
    EXPECT_EQ(f.message->text(), QStringLiteral("登録しました。"));
    EXPECT_EQ(focus(), f.ebox[0]);
}

TEST_F(Binder, NextFreeCodeFollowsTheHighestCode) {
    addKiso(3, "甲");
    addKiso(37, "乙");
    KisoForm f(session);
    showActive(f);
    enter(QStringLiteral("0"));  // 0 counts as empty
    EXPECT_EQ(f.ebox[0]->text(), QStringLiteral("38"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    // A row another workstation adds meanwhile is counted.
    addKiso(40, "丙");
    press(Qt::Key_Up);
    EXPECT_EQ(focus(), f.ebox[0]);  // Up on item 0 stays there
    press(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    KisoForm g(session);
    showActive(g);
    enter();
    EXPECT_EQ(g.ebox[0]->text(), QStringLiteral("41"));
}

TEST_F(Binder, EditExistingRecord) {
    addKiso(2, "旧名");
    KisoForm f(session);
    showActive(f);
    enter(QStringLiteral("2"));  // found: shown, focus stays on the code
    EXPECT_EQ(f.binder.EditMode(), QStringLiteral("EDIT"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("参照"));
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("旧名"));
    EXPECT_EQ(f.ebox[3]->text(), QStringLiteral("50.00"));
    EXPECT_EQ(focus(), f.ebox[0]);
    EXPECT_EQ(f.ebox[0]->selectedText(), f.ebox[0]->text());
    enter();  // same code: no new lookup, on to item 1
    EXPECT_EQ(focus(), f.ebox[1]);
    EXPECT_EQ(f.mode->text(), QStringLiteral("修正"));
    enter();
    type(QStringLiteral("新名"));
    press(Qt::Key_F10);
    EXPECT_EQ(f.registered, QStringList{QStringLiteral("EDIT")});
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(kisoValue(2, "Namae").toString(), QStringLiteral("新名"));
    EXPECT_EQ(kisoValue(2, "BgrCode").toInt(), 12);
    EXPECT_EQ(f.mode->text(), QStringLiteral("参照"));
    EXPECT_EQ(f.ebox[0]->text(), QString());
}

// A button of the form's own with the focus leaves the keys that act on
// the entries unanswered: they act on the form as from its items.
TEST_F(Binder, TheEntryKeysActFromAButtonOfTheFormsOwn) {
    struct Case {
        Qt::Key key;
        const char *named;
        QStringList registered;
        int rowsLeft;
        const char *nameLeft;  // of code 2, when a row is left
    };
    const Case cases[] = {{Qt::Key_F10, "F10 saves", {QStringLiteral("EDIT")}, 1, "新名"},
                          {Qt::Key_F2, "F2 deletes", {}, 0, nullptr},
                          {Qt::Key_F1, "F1 clears without saving", {}, 1, "旧名"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.named);
        session.MasterDB->execute(QStringLiteral("DELETE FROM Kiso"));
        addKiso(2, "旧名");
        KisoForm f(session);
        auto *own = new QPushButton(QStringLiteral("参照"), &f);
        f.layout()->addWidget(own);
        showActive(f);
        enter(QStringLiteral("2"));
        enter();
        enter();
        type(QStringLiteral("新名"));
        const int clearsBefore = f.clears;
        own->setFocus();
        press(c.key);
        EXPECT_EQ(f.registered, c.registered);
        EXPECT_EQ(rows(), c.rowsLeft);
        if (c.nameLeft) {
            EXPECT_EQ(kisoValue(2, "Namae").toString(), QString::fromUtf8(c.nameLeft));
        }
        EXPECT_GT(f.clears, clearsBefore) << "the screen is cleared for the next record";
        EXPECT_EQ(f.ebox[0]->text(), QString());
    }
}

TEST_F(Binder, ChangedCodeIsLookedUpAgain) {
    addKiso(2, "二");
    addKiso(5, "五");
    KisoForm f(session);
    showActive(f);
    enter(QStringLiteral("2"));
    enter();
    press(Qt::Key_Up);
    EXPECT_EQ(focus(), f.ebox[0]);
    enter();  // the same code again: moves on without showing it anew
    EXPECT_EQ(focus(), f.ebox[1]);
    press(Qt::Key_Up);
    type(QStringLiteral("5"));
    enter();
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("五"));
    EXPECT_EQ(focus(), f.ebox[0]);
}

// A new record whose code another workstation saved meanwhile never
// overwrites that row: it goes to the next free code, and the user is told.
TEST_F(Binder, ANewCodeTakenMeanwhileGoesToTheNextFreeCode) {
    KisoForm f(session);
    showActive(f);
    enter(QStringLiteral("5"));  // not stored yet: new
    EXPECT_EQ(f.binder.EditMode(), QStringLiteral("NEW"));
    type(QStringLiteral("ﾃｽﾄ"));
    enter();
    type(QStringLiteral("こちら"));
    auto other = td.openYear(2026);
    other->execute(QStringLiteral("INSERT INTO Kiso (Code, Namae) VALUES (5, 'あちら')"));
    press(Qt::Key_F10);
    EXPECT_EQ(f.registered, QStringList{QStringLiteral("NEW")});
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(kisoValue(5, "Namae").toString(), QStringLiteral("あちら"));
    EXPECT_EQ(kisoValue(6, "Namae").toString(), QStringLiteral("こちら"));
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("コードが使われていたため、No.6で登録しました。")});
    EXPECT_EQ(f.ebox[0]->text(), QString());  // saved and cleared as usual
}

// A stored code typed over the record on show (not looked up) is not the
// record shown: the save is new and leaves that row alone.
TEST_F(Binder, AStoredCodeTypedOverTheRecordOnShowIsNeverOverwritten) {
    addKiso(2, "二");
    addKiso(5, "五");
    KisoForm f(session);
    showActive(f);
    enter(QStringLiteral("2"));
    enter();
    enter();
    type(QStringLiteral("二の写し"));
    f.binder.focusItem(0);
    type(QStringLiteral("5"));
    press(Qt::Key_F10);
    EXPECT_EQ(f.registered, QStringList{QStringLiteral("NEW")});
    EXPECT_EQ(kisoValue(5, "Namae").toString(), QStringLiteral("五"));
    EXPECT_EQ(kisoValue(2, "Namae").toString(), QStringLiteral("二"));
    EXPECT_EQ(kisoValue(6, "Namae").toString(), QStringLiteral("二の写し"));
}

// The record on show, deleted elsewhere meanwhile, is added again.
TEST_F(Binder, TheRecordOnShowDeletedMeanwhileIsAddedAgain) {
    addKiso(2, "二");
    KisoForm f(session);
    showActive(f);
    enter(QStringLiteral("2"));
    enter();
    enter();
    type(QStringLiteral("新二"));
    td.openYear(2026)->execute(QStringLiteral("DELETE FROM Kiso WHERE Code = 2"));
    press(Qt::Key_F10);
    EXPECT_EQ(f.registered, QStringList{QStringLiteral("NEW")});
    EXPECT_EQ(kisoValue(2, "Namae").toString(), QStringLiteral("新二"));
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

TEST_F(Binder, F10WithANewCodeNeverLookedUpAdds) {
    KisoForm f(session);
    showActive(f);
    type(QStringLiteral("9"));
    QTest::mouseClick(f.ebox[2], Qt::LeftButton);
    type(QStringLiteral("九"));
    press(Qt::Key_F10);
    EXPECT_EQ(f.registered, QStringList{QStringLiteral("NEW")});
    EXPECT_EQ(kisoValue(9, "Namae").toString(), QStringLiteral("九"));
}

TEST_F(Binder, RequiredItemRefusesTheSave) {
    KisoForm f(session);
    showActive(f);
    type(QStringLiteral("9"));
    press(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("「名称」が入力されていません。"));
    EXPECT_TRUE(f.registered.isEmpty());
    EXPECT_EQ(focus(), f.ebox[2]);
    type(QStringLiteral("九"));
    press(Qt::Key_F10);
    EXPECT_EQ(f.registered, QStringList{QStringLiteral("NEW")});
    EXPECT_EQ(kisoValue(9, "Namae").toString(), QStringLiteral("九"));
}

TEST_F(Binder, RefusedSaveKeepsTheEntries) {
    KisoForm f(session);
    f.refuseSave = true;
    showActive(f);
    enter();
    enter(QStringLiteral("ｱ"));
    enter(QStringLiteral("名前"));
    press(Qt::Key_F10);
    EXPECT_EQ(f.registered, QStringList{QStringLiteral("NEW")});
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("名前"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    EXPECT_EQ(f.binder.EditMode(), QStringLiteral("NEW"));
    EXPECT_NE(f.message->text(), QStringLiteral("登録しました。"));
}

TEST_F(Binder, NumbersAreRefusedNotCut) {
    KisoForm f(session);
    showActive(f);
    struct Case {
        int item;
        const char *typed;
        const char *message;
    } cases[] = {
        {0, "123", "「コード」は99までの数値で入力してください。"},
        {0, "abc", "「コード」には数値を入力してください。"},
        {0, "1.5", "「コード」には整数を入力してください。"},
        {3, "123", "「掛率」は99.99までの数値で入力してください。"},
        {3, "1.2.3", "「掛率」には数値を入力してください。"},
        {3, "12-3", "「掛率」には数値を入力してください。"},
        {3, "1.255", "「掛率」は小数点以下2桁までで入力してください。"},
    };
    enter();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        f.binder.focusItem(c.item);
        f.ebox[c.item]->clear();
        type(QString::fromUtf8(c.typed));
        press(Qt::Key_Return);
        EXPECT_EQ(dialogs.alerts.last(), QString::fromUtf8(c.message));
        EXPECT_EQ(focus(), f.ebox[c.item]);
        EXPECT_EQ(f.ebox[c.item]->text(), QString::fromUtf8(c.typed));  // never cut
    }
    f.ebox[3]->clear();
    type(QStringLiteral("-9.5"));
    enter();
    EXPECT_EQ(f.ebox[3]->text(), QStringLiteral("-9.50"));
    f.binder.focusItem(3);
    f.ebox[3]->clear();
    type(QStringLiteral("１２.３"));  // full-width digits are digits
    enter();
    EXPECT_EQ(f.ebox[3]->text(), QStringLiteral("12.30"));
}

TEST_F(Binder, NumberLayoutInTheMask) {
    KisoForm f(session);
    showActive(f);
    enter();
    f.binder.focusItem(3);
    enter();  // an empty number box shows zero in the mask's width
    EXPECT_EQ(f.ebox[3]->text(), QStringLiteral(" 0.00"));
    f.binder.focusItem(3);
    type(QStringLiteral("5"));
    press(Qt::Key_Up);  // Up lays the number out as well
    EXPECT_EQ(f.ebox[3]->text(), QStringLiteral(" 5.00"));
    EXPECT_EQ(focus(), f.ebox[2]);
}

TEST_F(Binder, TextIsCutAtAWholeCharacter) {
    KisoForm f(session);
    showActive(f);
    enter();
    enter();
    type(QStringLiteral("六文字の名前"));  // 12 bytes in a 10-byte box
    enter();
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("六文字の名"));
    f.binder.focusItem(2);
    f.ebox[2]->clear();
    type(QStringLiteral("abcdefghi漢"));  // 11 bytes: the double-byte character goes whole
    enter();
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("abcdefghi"));
}

TEST_F(Binder, TextIsCutWhenTheBoxIsLeftWithTheMouse) {
    KisoForm f(session);
    showActive(f);
    enter();
    enter();
    type(QStringLiteral("六文字の名前"));
    QTest::mouseClick(f.ebox[4], Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("六文字の名"));
    EXPECT_EQ(focus(), f.ebox[4]);
}

TEST_F(Binder, WrongNumberLeftWithTheMouseTakesTheFocusBack) {
    KisoForm f(session);
    showActive(f);
    enter();
    f.binder.focusItem(3);
    type(QStringLiteral("x"));
    QTest::mouseClick(f.ebox[4], Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("「掛率」には数値を入力してください。"));
    EXPECT_EQ(focus(), f.ebox[3]);
}

TEST_F(Binder, DeleteOnlyTheRecordOnShow) {
    addKiso(2, "二");
    addKiso(3, "三");
    KisoForm f(session);
    showActive(f);
    press(Qt::Key_F2);  // nothing on show
    EXPECT_EQ(rows(), 2);
    enter(QStringLiteral("2"));
    press(Qt::Key_Backspace);
    type(QStringLiteral("4"));
    press(Qt::Key_F2);  // a code typed over it and not looked up: nothing deleted
    EXPECT_EQ(rows(), 2);
    f.ebox[0]->clear();
    enter(QStringLiteral("3"));
    f.deleteAnswer = false;
    press(Qt::Key_F2);  // the form declines
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("三"));
    f.deleteAnswer = true;
    press(Qt::Key_F2);
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(kisoValue(3, "Namae").isNull());
    EXPECT_EQ(f.ebox[2]->text(), QString());
    EXPECT_EQ(f.binder.LastCode(), 0);
    press(Qt::Key_F2);  // cleared: a second F2 deletes nothing more
    EXPECT_EQ(rows(), 1);
}

TEST_F(Binder, ComboBoxKeys) {
    KisoForm f(session);
    showActive(f);
    f.binder.focusItem(4);
    f.cbox[0]->setCurrentIndex(2);
    press(Qt::Key_F2);  // nothing happens in a combo box
    EXPECT_EQ(f.cbox[0]->currentIndex(), 2);
    press(Qt::Key_Delete);  // "04*": back to the first entry
    EXPECT_EQ(f.cbox[0]->currentIndex(), 0);
    f.binder.focusItem(6);
    f.cbox[1]->setCurrentIndex(1);
    press(Qt::Key_Delete);  // "06": no entry
    EXPECT_EQ(f.cbox[1]->currentIndex(), -1);
    f.cbox[1]->setCurrentIndex(1);
    press(Qt::Key_9, Qt::KeypadModifier);
    press(Qt::Key_Return);  // no entry carries 9: said so, and the choice and the focus stay
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("「グループ」にコード9はありません。\nメニューの「部門グループ」で登録してください。"));
    EXPECT_EQ(f.cbox[1]->currentIndex(), 1);
    EXPECT_EQ(focus(), f.cbox[1]);
    press(Qt::Key_1, Qt::KeypadModifier);
    press(Qt::Key_Return);  // the digits were forgotten: only the new one counts
    EXPECT_EQ(Utility::SelectedItemData(f.cbox[1]), 1);
    f.binder.focusItem(6);
    f.cbox[1]->setCurrentIndex(1);
    press(Qt::Key_Up);  // navigation never changes the selection
    EXPECT_EQ(f.cbox[1]->currentIndex(), 1);
    EXPECT_EQ(focus(), f.ebox[4]);
    press(Qt::Key_Backtab, Qt::ShiftModifier);  // Shift+Tab acts as Up
    EXPECT_EQ(focus(), f.cbox[0]);
}

// The digit row above the letters chooses as the keypad does, on a
// keyboard without a keypad; what is typed stands on the box until Enter.
TEST_F(Binder, DigitsOfTheDigitRowOrTheKeypadChooseByCode) {
    for (const Qt::KeyboardModifiers digits : {Qt::NoModifier, Qt::KeypadModifier}) {
        SCOPED_TRACE(digits == Qt::NoModifier ? "digit row" : "keypad");
        KisoForm f(session);
        showActive(f);
        f.binder.focusItem(6);
        const auto shown = [&f]() -> QString {
            const auto *typed = f.cbox[1]->findChild<QLabel *>(QStringLiteral("typedCode"));
            return typed && typed->isVisible() ? typed->text() : QStringLiteral("(nothing)");
        };
        press(Qt::Key_1, digits);
        press(Qt::Key_3, digits);
        EXPECT_EQ(shown(), QStringLiteral("コード 13"));
        press(Qt::Key_Backspace);  // takes the last digit back
        press(Qt::Key_2, digits);
        EXPECT_EQ(shown(), QStringLiteral("コード 12"));
        EXPECT_EQ(f.cbox[1]->currentIndex(), -1);  // nothing chosen before Enter
        press(Qt::Key_Return);
        EXPECT_EQ(Utility::SelectedItemData(f.cbox[1]), 12);
        EXPECT_EQ(f.cbox[1]->currentText(), QStringLiteral("Lグループ"));
        EXPECT_EQ(focus(), f.RecField);
        EXPECT_EQ(shown(), QStringLiteral("(nothing)"));
        press(Qt::Key_Up);
        press(Qt::Key_2, digits);
        press(Qt::Key_Up);  // leaving the box forgets the digits
        EXPECT_EQ(shown(), QStringLiteral("(nothing)"));
        f.binder.focusItem(6);
        press(Qt::Key_Return);
        EXPECT_EQ(Utility::SelectedItemData(f.cbox[1]), 12);
        EXPECT_EQ(dialogs.alerts, QStringList{});
    }
}

// Digits typed into a list box are never dropped on the way: F10 takes
// them as Enter does (or refuses them, naming the box, and saves nothing),
// a click on another box takes them before that box is entered, and the
// window losing the keys for a while keeps them. Clearing the screen
// forgets them.
TEST_F(Binder, ACodeTypedIntoAListBoxIsTakenByF10AndByAClickAsByEnter) {
    KisoForm f(session);
    showActive(f);
    const auto shown = [&f]() -> QString {
        const auto *typed = f.cbox[1]->findChild<QLabel *>(QStringLiteral("typedCode"));
        return typed && typed->isVisible() ? typed->text() : QStringLiteral("(nothing)");
    };
    const auto typeInGroup = [&](const char *digits) {
        f.binder.focusItem(6);
        for (const char *d = digits; *d; ++d) press(Qt::Key_0 + (*d - '0'));
    };
    enter();
    enter();
    type(QStringLiteral("東京"));
    typeInGroup("9");
    press(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{"「グループ」にコード9はありません。\nメニューの「部門グループ」で登録してください。"});
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(focus(), f.cbox[1]);

    typeInGroup("12");
    press(Qt::Key_F10);
    EXPECT_EQ(f.registered, QStringList{QStringLiteral("NEW")});
    EXPECT_EQ(kisoValue(1, "BgrCode").toInt(), 12);

    typeInGroup("2");
    QTest::mouseClick(f.ebox[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Utility::SelectedItemData(f.cbox[1]), 2);
    EXPECT_EQ(focus(), f.ebox[1]);

    typeInGroup("1");
    QWidget other;
    showActive(other);
    showActive(f);
    EXPECT_EQ(focus(), f.cbox[1]);
    EXPECT_EQ(shown(), QStringLiteral("コード 1"));
    press(Qt::Key_Return);
    EXPECT_EQ(Utility::SelectedItemData(f.cbox[1]), 1);

    typeInGroup("12");
    press(Qt::Key_F1);
    EXPECT_EQ(shown(), QStringLiteral("(nothing)"));
    f.binder.focusItem(6);
    press(Qt::Key_Return);
    EXPECT_EQ(f.cbox[1]->currentIndex(), -1);
    EXPECT_EQ(dialogs.alerts.size(), 1);
}

TEST_F(Binder, HiddenItemIsSkipped) {
    KisoForm f(session, /*hideMemo=*/true);
    showActive(f);
    f.binder.focusItem(4);
    press(Qt::Key_Return);
    EXPECT_EQ(focus(), f.cbox[1]);
    press(Qt::Key_Up);
    EXPECT_EQ(focus(), f.cbox[0]);
    f.ebox[4]->setText(QStringLiteral("残る"));
    press(Qt::Key_F1);
    EXPECT_EQ(f.ebox[4]->text(), QStringLiteral("残る"));  // clearing skips it too
    EXPECT_EQ(focus(), f.ebox[0]);
    EXPECT_GE(f.clears, 1);
    f.binder.focusItem(6);
    press(Qt::Key_Return);
    press(Qt::Key_Up);  // from the confirmation box to the last active item
    EXPECT_EQ(focus(), f.cbox[1]);
}

TEST_F(Binder, ClearKeepsTheModeAndForgetsTheCode) {
    addKiso(2, "二");
    KisoForm f(session);
    showActive(f);
    enter(QStringLiteral("2"));
    enter();
    press(Qt::Key_F1);
    EXPECT_EQ(f.ebox[2]->text(), QString());
    EXPECT_EQ(f.binder.EditMode(), QStringLiteral("EDIT"));
    EXPECT_EQ(f.binder.LastCode(), 0);
    enter(QStringLiteral("2"));  // looked up again
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("二"));
}

TEST_F(Binder, EngineErrorIsReportedAndTheEntriesStay) {
    KisoForm f(session);
    showActive(f);
    enter();
    enter();
    type(QStringLiteral("名前"));
    session.MasterDB->execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Kiso BEGIN "
                                     "SELECT RAISE(ABORT, 'locked'); END"));
    press(Qt::Key_F10);
    EXPECT_TRUE(dialogs.alerts.last().startsWith(QStringLiteral("エラー：")));
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("名前"));
    EXPECT_EQ(rows(), 0);
}

TEST(BinderDescriptor, ReadsTheThreeKinds) {
    const auto s = BinderDescriptor::forTextBox(QStringLiteral("07_S30"));
    EXPECT_EQ(s.item, 7);
    EXPECT_EQ(s.kind, QChar('S'));
    EXPECT_EQ(s.maxBytes, 30);
    const auto n = BinderDescriptor::forTextBox(QStringLiteral("26_N#0.00"));
    EXPECT_EQ(n.item, 26);
    EXPECT_EQ(n.kind, QChar('N'));
    EXPECT_EQ(n.numFormat, QStringLiteral("#0.00"));
    const auto c = BinderDescriptor::forComboBox(QStringLiteral("16*"));
    EXPECT_EQ(c.item, 16);
    EXPECT_TRUE(c.clearToFirst);
    EXPECT_FALSE(BinderDescriptor::forComboBox(QStringLiteral("29")).clearToFirst);
    EXPECT_THROW(BinderDescriptor::forTextBox(QStringLiteral("xx_S10")), std::invalid_argument);
    EXPECT_THROW(BinderDescriptor::forTextBox(QStringLiteral("01_X10")), std::invalid_argument);
}

TEST(BinderDescriptor, FormLoadRefusesGapsAndDoubles) {
    class Plain : public QWidget, public BinderForm {
    public:
        bool Register(const QString &) override { return true; }
    } form;
    mBureaucrat binder(form, &form);
    TextBox a(&form), b(&form);
    EXPECT_THROW(binder.formLoad({{&a, "00_S10", {}}, {&b, "00_S10", {}}}), std::logic_error);
    EXPECT_THROW(binder.formLoad({{&a, "00_S10", {}}, {&b, "02_S10", {}}}), std::logic_error);
    EXPECT_NO_THROW(binder.formLoad({{&b, "01_N##", {}}, {&a, "00_S10", {}}}));
    EXPECT_EQ(binder.itemOf(&b), 1);
}

}  // namespace
