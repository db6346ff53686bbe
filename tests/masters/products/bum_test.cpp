// Department groups, departments and the three classes from the keyboard:
// next free codes within the parents, lookups, new rows, saves that say
// what happened, the deletion guard and the confirmation.

#include "../../foundation/BinderTestForm.h"
#include "MastersFixture.h"
#include "foundation/TextBox.h"
#include "masters/products/Bum_frm.h"
#include "masters/products/Bunnrui_frm.h"
#include "shell/DispatchRegistry.h"
#include "support/FakeDialogs.h"
#include "support/ScreenControls.h"

#include <QComboBox>
#include <QLabel>

using namespace zv;
using namespace zv::test;

namespace {

// Drives the screens by key presses over a few stored rows. Group 3 holds departments 1 and 7, a
// gap that tells "highest plus one" from "lowest free"; group 4 holds department 20, which tells
// numbering within a group from numbering across groups.
class BumScreen : public MastersFixture {
protected:
    void SetUp() override {
        MastersFixture::SetUp();
        exec("INSERT INTO Bgr (Code, Namae) VALUES (3, '食品'), (4, '雑貨')");
        exec("INSERT INTO Bum (BgrCode, Code, Namae, Kake1) VALUES (3, 1, '野菜', 80), (3, 7, '果物', 0), "
             "(4, 20, '文具', 0)");
        // The row that Tn1Code=5 points to in ShownRowKeepsItsChoicesAndRates, so that its choice
        // list has a name to show.
        exec("INSERT INTO Tn1 (Code, Namae) VALUES (5, '第一棚')");
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
    // The field name is put into the SQL text because a column cannot be a bound value, so pass
    // literals here. The codes are bound, and widened first because a plain long is ambiguous
    // among the constructors of QVariant.
    QVariant bum(long bgr, long code, const char *field) {
        return scalar(QStringLiteral("SELECT %1 FROM Bum WHERE BgrCode=? AND Code=?").arg(QLatin1String(field)),
                      {qlonglong(bgr), qlonglong(code)});
    }
    // From the item with the focus to the confirmation box.
    void toConfirmation(MasterScreen &f) {
        // The limit of 30 turns a tab order that misses the confirmation box into a failed check
        // instead of an endless loop.
        for (int i = 0; i < 30 && focus() != f.lines.RecField; ++i) enter();
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its next key.
        ASSERT_EQ(focus(), f.lines.RecField);
    }
    // Answers are queued in choices before the key that asks; alerts and questions keep the texts
    // that were shown. GoogleTest builds a new fixture for each test, so the lists don't carry
    // over.
    FakeDialogs dialogs;
};

// Goes through a new group by Enter alone: code, reading, name, the remaining items, the
// confirmation box and the save.
TEST_F(BumScreen, EmptyGroupCodeStartsTheNextGroup) {
    Bum_frm f(opening(QStringLiteral("Bgr")));
    showActive(f);
    EXPECT_EQ(f.title->text(), QStringLiteral("部門グループマスター"));
    EXPECT_FALSE(f.ebox[1]->isVisible());
    enter();
    // The highest stored group is 4, so the next is 5, shown right-aligned in three places.
    EXPECT_EQ(f.ebox[0]->text(), QStringLiteral("  5"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    EXPECT_EQ(focus(), f.ebox[2]);  // the reading; the department code is hidden
    enter(QStringLiteral("ﾆﾁﾖｳ"));
    enter(QStringLiteral("日用品"));
    EXPECT_EQ(f.ebox[4]->text(), QStringLiteral("日用品"));  // the short name follows the name
    toConfirmation(f);
    enter();
    EXPECT_EQ(scalar("SELECT Namae FROM Bgr WHERE Code=5").toString(), QStringLiteral("日用品"));
    EXPECT_EQ(scalar("SELECT Flag FROM Bgr WHERE Code=5").toInt(), 0);  // no choice made
    // After the save the screen is back in its starting mode with an empty code box, ready for the
    // next group.
    EXPECT_EQ(f.mode->text(), QStringLiteral("参照"));
    EXPECT_EQ(f.ebox[0]->text(), QString());
}

TEST_F(BumScreen, DepartmentsAreNumberedWithinTheirGroup) {
    Bum_frm f(opening(QStringLiteral("Bum")));
    showActive(f);
    enter(QStringLiteral("3"));
    EXPECT_EQ(shownText(control(f, "BgrLabel")), QStringLiteral("食品"));
    EXPECT_EQ(focus(), f.ebox[1]);
    enter();
    // Group 3 ends at 7, so 8 follows. Filling the gap would give 2, and counting over both groups
    // would give 21.
    EXPECT_EQ(f.ebox[1]->text(), QStringLiteral("  8"));
    EXPECT_EQ(f.ebox[0]->text(), QStringLiteral("  3"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    enter(QStringLiteral("ｶｼ"));
    enter(QStringLiteral("菓子"));
    // F10 saves from the item being edited, without the walk to the confirmation box.
    press(Qt::Key_F10);
    EXPECT_EQ(bum(3, 8, "Namae").toString(), QStringLiteral("菓子"));
    EXPECT_EQ(bum(3, 8, "Kake1").toInt(), 0);
}

// Follows a stored row through lookup, leaving the code box, a change and the save.
TEST_F(BumScreen, StoredDepartmentIsShownAndTheCursorStays) {
    Bum_frm f(opening(QStringLiteral("Bum")));
    showActive(f);
    enter(QStringLiteral("3"));
    enter(QStringLiteral("1"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("参照"));
    EXPECT_EQ(f.ebox[3]->text(), QStringLiteral("野菜"));
    EXPECT_EQ(f.ebox[5]->text(), QStringLiteral(" 80.00"));
    // The code is left selected with the cursor on it, so typing another code replaces it and
    // looks up the next department. A second Enter on the unchanged code is what moves on to the
    // reading.
    EXPECT_EQ(f.ebox[1]->selectedText(), f.ebox[1]->text());
    EXPECT_EQ(focus(), f.ebox[1]);
    enter();
    EXPECT_EQ(focus(), f.ebox[2]);
    // Changed and saved: the row is updated, not added again.
    f.binder().focusItem(3);
    f.ebox[3]->setText(QStringLiteral("青果"));
    press(Qt::Key_F10);
    EXPECT_EQ(bum(3, 1, "Namae").toString(), QStringLiteral("青果"));
    // SetUp stores two departments in group 3; an insert in place of the update would make it
    // three.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bum WHERE BgrCode=3"), 2);
}

// Only groups 3 and 4 are stored. An unknown parent must not leave its code or an earlier name on
// show, and the cursor returns to the group box for another try.
TEST_F(BumScreen, UnknownGroupEmptiesTheScreen) {
    Bum_frm f(opening(QStringLiteral("Bum")));
    showActive(f);
    enter(QStringLiteral("9"));
    EXPECT_EQ(f.ebox[0]->text(), QString());
    EXPECT_EQ(shownText(control(f, "BgrLabel")), QString());
    EXPECT_EQ(focus(), f.ebox[0]);
}

// A parent code typed over and not taken with Enter is taken by F10: one
// that names no row is refused in its box, naming where it is registered,
// and nothing is saved; one that does is where the row goes.
TEST_F(BumScreen, F10TakesAParentCodeTypedAndRefusesOneThatIsNotThere) {
    Bum_frm f(opening(QStringLiteral("Bum")));
    showActive(f);
    enter(QStringLiteral("3"));
    enter();  // the next free department, 8
    enter(QStringLiteral("ｶｼ"));
    // Typed without Enter, so the name has not been taken by the screen when F10 is pressed.
    type(QStringLiteral("菓子"));
    // The steps run on one open screen in this order: two refusals, then a group that exists. The
    // department entered above has to survive both refusals to be saved by the third step.
    const struct {
        const char *typed;
        QString refusal;
    } steps[] = {
        {"9", QStringLiteral("「部門ｸﾞﾙｰﾌﾟｺｰﾄﾞ」にコード9はありません。\nメニューの「部門グループ」で登録してください。")},
        {"", QStringLiteral("「部門ｸﾞﾙｰﾌﾟｺｰﾄﾞ」が入力されていません。")},
        {"4", QString()},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.typed);
        // Each step compares the whole list of alerts, so those of the step before must go first.
        dialogs.alerts.clear();
        f.ebox[0]->setFocus();
        // With the old code selected, the typed digit replaces it instead of being added to it.
        f.ebox[0]->selectAll();
        // An empty step has no key to type, so Delete removes the selected code.
        if (*step.typed) type(QString::fromLatin1(step.typed));
        else press(Qt::Key_Delete);
        press(Qt::Key_F10);
        if (step.refusal.isEmpty()) {
            EXPECT_EQ(dialogs.alerts, QStringList{});
        } else {
            EXPECT_EQ(dialogs.alerts, QStringList{step.refusal});
            EXPECT_EQ(focus(), f.ebox[0]);
            EXPECT_EQ(f.ebox[3]->text(), QStringLiteral("菓子"));
        }
    }
    // One row in total: the refused steps stored nothing and the last one stored once.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bum WHERE Namae='菓子'"), 1);
    // The department keeps the 8 it was given under group 3. It is not numbered again for group 4,
    // where the next free code would be 21.
    EXPECT_EQ(bum(4, 8, "Namae").toString(), QStringLiteral("菓子"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bum WHERE BgrCode NOT IN (SELECT Code FROM Bgr)"), 0);
}

// Two users take the same free code, and the later save must neither overwrite the earlier row nor
// change its number silently.
TEST_F(BumScreen, CodeTakenMeanwhileIsSavedUnderTheNextAndTold) {
    Bum_frm f(opening(QStringLiteral("Bum")));
    showActive(f);
    enter(QStringLiteral("3"));
    enter(QStringLiteral("9"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    enter(QStringLiteral("ﾀﾞｲﾁｮｳ"));
    type(QStringLiteral("後から"));
    // Written straight to the table while the screen still holds 9 as a new code, as a save from
    // another workstation would be.
    exec("INSERT INTO Bum (BgrCode, Code, Namae) VALUES (3, 9, '先に保存')");
    press(Qt::Key_F10);
    // Ends the test here if nothing was told, because last() must not be called on an empty list.
    ASSERT_FALSE(dialogs.alerts.isEmpty());
    // With 9 now the highest code in group 3, the save moves on to 10 and the message gives that
    // number.
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("部門は、No.10で保存されました。"));
    EXPECT_EQ(bum(3, 9, "Namae").toString(), QStringLiteral("先に保存"));
    EXPECT_EQ(bum(3, 10, "Namae").toString(), QStringLiteral("後から"));
}

TEST_F(BumScreen, FailedSaveSaysSoAndKeepsTheScreen) {
    Bum_frm f(opening(QStringLiteral("Bum")));
    showActive(f);
    enter(QStringLiteral("3"));
    enter();
    enter(QStringLiteral("ﾐｽ"));
    type(QStringLiteral("保存できない"));
    // The trigger aborts each insert into Bum, so the save fails for a reason that another code
    // number can't cure.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON Bum BEGIN SELECT RAISE(ABORT, 'locked'); END");
    press(Qt::Key_F10);
    ASSERT_FALSE(dialogs.alerts.isEmpty());
    EXPECT_TRUE(dialogs.alerts.last().startsWith(QStringLiteral("エラー：")));
    // Mode, name and code stay as they were, so the user can press F10 again without retyping. The
    // code is still 8, not moved on by the failed attempt.
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    EXPECT_EQ(f.ebox[3]->text(), QStringLiteral("保存できない"));
    EXPECT_EQ(f.ebox[1]->text(), QStringLiteral("  8"));
}

TEST_F(BumScreen, LockedDatabaseIsToldAfterBoundedRetries) {
    Bum_frm f(opening(QStringLiteral("Bgr")));
    showActive(f);
    enter();
    type(QStringLiteral("ﾛｯｸ"));
    // Another workstation holds the write lock for the whole save.
    auto other = data.openYear(2024);
    // SQLite admits one writer at a time, so this uncommitted insert on a second connection blocks
    // the save until the rollback below.
    other->begin();
    other->execute("INSERT INTO Bgr (Code, Namae) VALUES (90, 'x')");
    // A short wait for the lock lets the retries run out quickly.
    session.db().setBusyTimeout(50);
    press(Qt::Key_F10);
    ASSERT_FALSE(dialogs.alerts.isEmpty());
    EXPECT_TRUE(dialogs.alerts.last().contains(QStringLiteral("3260")));
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    other->rollback();
    // The same screen is saved again with nothing retyped. It keeps code 5, which was given before
    // the other connection wrote its row 90, and that row is gone with the rollback.
    press(Qt::Key_F10);
    EXPECT_EQ(scalar("SELECT Kana FROM Bgr WHERE Code=5").toString(), QStringLiteral("ﾛｯｸ"));
}

// A product in group 3 blocks the deletion of that group; group 4, with no product, can go.
TEST_F(BumScreen, GroupInUseIsNotDeleted) {
    storeProduct("0000000000001", "りんご", {.bgr = 3, .bum = 1});
    Bum_frm f(opening(QStringLiteral("Bgr")));
    showActive(f);
    enter(QStringLiteral("3"));
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("この部門ｸﾞﾙｰﾌﾟ、部門は商品に存在するので、削除は出来ません。"));
    // The check for products comes before the question, so the user is not asked about a deletion
    // that would be refused.
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bgr WHERE Code=3"), 1);

    // A group no product uses goes after the question; its departments stay.
    f.binder().Action(mBureaucrat::Command::Clear);
    enter(QStringLiteral("4"));
    // Queued before F2, because the question is answered while the key press is still being
    // handled.
    dialogs.choices.push_back(true);
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.questions.last(), QStringLiteral("この部門ｸﾞﾙｰﾌﾟ、部門を削除しても良いですか？"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bgr WHERE Code=4"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bum WHERE BgrCode=4"), 1);
    EXPECT_EQ(f.ebox[0]->text(), QString());
}

// F2 must work on the row that was looked up, not on whatever number stands in the code box.
TEST_F(BumScreen, DeleteActsOnTheStoredRowOnShowOnly) {
    Bum_frm f(opening(QStringLiteral("Bum")));
    showActive(f);
    enter(QStringLiteral("3"));
    enter(QStringLiteral("1"));
    // The code typed over the shown one and not looked up deletes nothing.
    f.ebox[1]->setText(QStringLiteral("7"));
    // With a yes waiting, a question asked by mistake would lead to a deletion and show in the
    // count of 3.
    dialogs.choices.push_back(true);
    press(Qt::Key_F2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bum"), 3);
    // Nor does a new code.
    f.ebox[1]->setText(QStringLiteral("9"));
    enter();
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    dialogs.choices.push_back(true);
    press(Qt::Key_F2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bum"), 3);
    // Neither press of F2 got as far as the question, so both queued answers are still unused.
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

// Saving a row that was only looked at must write back the values it had, including choices and
// rates the user did not touch.
TEST_F(BumScreen, ShownRowKeepsItsChoicesAndRates) {
    exec("UPDATE Bum SET Flag=2, ZeiFlag=3, Tn1Code=5, Kake2=12.5 WHERE BgrCode=3 AND Code=7");
    Bum_frm f(opening(QStringLiteral("Bum")));
    showActive(f);
    enter(QStringLiteral("3"));
    enter(QStringLiteral("7"));
    EXPECT_EQ(f.cbox[0]->currentText(), QStringLiteral("割引禁止"));
    EXPECT_EQ(f.cbox[1]->currentText(), QStringLiteral("非課税"));
    EXPECT_EQ(f.cbox[2]->currentText(), QStringLiteral("第一棚"));
    // Tn2Code was not set, and that shows as no selection rather than as the first entry. The save
    // below turns it into 0.
    EXPECT_EQ(f.cbox[3]->currentIndex(), -1);
    EXPECT_EQ(f.ebox[6]->text(), QStringLiteral(" 12.50"));
    press(Qt::Key_F10);
    EXPECT_EQ(bum(3, 7, "Flag").toInt(), 2);
    EXPECT_EQ(bum(3, 7, "Tn1Code").toInt(), 5);
    EXPECT_EQ(bum(3, 7, "Tn2Code").toInt(), 0);
    // Currency counts in ten-thousandths, so 12.5 is 12.5 × 10000 = 125000 in raw form.
    EXPECT_EQ(Currency::fromVariant(bum(3, 7, "Kake2")), Currency::fromRaw(125000));
}

// Adds the three class levels. Middle codes 1 and 2 stand under large class 1 and code 1 again
// under large class 2, so a middle code means nothing without its large class.
class BunnruiScreen : public BumScreen {
protected:
    void SetUp() override {
        BumScreen::SetUp();
        exec("INSERT INTO Dai (DaiCode, Namae) VALUES (1, '衣料'), (2, '食料')");
        exec("INSERT INTO Chu (DaiCode, ChuCode, Namae) VALUES (1, 1, '紳士'), (1, 2, '婦人'), (2, 1, '生鮮')");
        exec("INSERT INTO Sho (DaiCode, ChuCode, ShoCode, Namae) VALUES (1, 2, 4, 'ｽｶｰﾄ'), (1, 1, 9, 'ｽｰﾂ')");
    }
};

TEST_F(BunnruiScreen, SmallClassesAreNumberedWithinTheirMiddleClass) {
    Bunnrui_frm f(opening(QStringLiteral("Sho")));
    showActive(f);
    EXPECT_EQ(f.title->text(), QStringLiteral("小分類マスター"));
    enter(QStringLiteral("1"));
    EXPECT_EQ(shownText(control(f, "DaiLabel")), QStringLiteral("衣料"));
    enter(QStringLiteral("2"));
    EXPECT_EQ(shownText(control(f, "ChuLabel")), QStringLiteral("婦人"));
    enter();
    // Class 1-2 ends at small class 4, so 5 follows. Counting over the whole of large class 1
    // would find the 9 under 1-1 and give 10.
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("  5"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    // Starting a new row must not wipe the parent names found on the way.
    EXPECT_EQ(shownText(control(f, "DaiLabel")), QStringLiteral("衣料"));
    enter(QStringLiteral("ｽﾞﾎﾞﾝ"));
    enter(QStringLiteral("ズボン"));
    press(Qt::Key_F10);
    EXPECT_EQ(scalar("SELECT Namae FROM Sho WHERE DaiCode=1 AND ChuCode=2 AND ShoCode=5").toString(),
              QStringLiteral("ズボン"));
}

// Middle class 2 exists under large class 1, so a lookup by the middle code alone would wrongly
// find it. The refusal clears the large class as well and starts again at the first box.
TEST_F(BunnruiScreen, UnknownMiddleClassEmptiesEveryBox) {
    Bunnrui_frm f(opening(QStringLiteral("Sho")));
    showActive(f);
    enter(QStringLiteral("2"));
    enter(QStringLiteral("2"));  // large class 2 has no middle class 2
    EXPECT_EQ(f.ebox[0]->text(), QString());
    EXPECT_EQ(f.ebox[1]->text(), QString());
    EXPECT_EQ(shownText(control(f, "ChuLabel")), QString());
    EXPECT_EQ(focus(), f.ebox[0]);
}

// The product is in class 1-2. Class 2-1 uses the same two numbers the other way round and must
// still be free to go, so the check has to compare each level with its own column.
TEST_F(BunnruiScreen, ClassInUseIsNotDeletedAndOthersUnderTheSameCodesAre) {
    storeProduct("0000000000001", "ｽｶｰﾄ", {.dai = 1, .chu = 2, .sho = 4});
    Bunnrui_frm f(opening(QStringLiteral("Chu")));
    showActive(f);
    EXPECT_FALSE(f.ebox[2]->isVisible());
    enter(QStringLiteral("1"));
    enter(QStringLiteral("2"));
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("この分類は商品に存在するので、削除はできません。"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Chu WHERE DaiCode=1 AND ChuCode=2"), 1);

    f.binder().Action(mBureaucrat::Command::Clear);
    enter(QStringLiteral("2"));
    enter(QStringLiteral("1"));
    // Three code boxes come first on this screen, so the reading is box 3 and the name box 4, one
    // further on than for departments.
    EXPECT_EQ(f.ebox[4]->text(), QStringLiteral("生鮮"));
    dialogs.choices.push_back(true);
    press(Qt::Key_F2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Chu WHERE DaiCode=2"), 0);
}

TEST_F(BunnruiScreen, LargeClassOnItsOwn) {
    Bunnrui_frm f(opening(QStringLiteral("Dai")));
    showActive(f);
    EXPECT_FALSE(f.ebox[1]->isVisible());
    EXPECT_FALSE(f.ebox[2]->isVisible());
    enter();
    EXPECT_EQ(f.ebox[0]->text(), QStringLiteral("  3"));
    // The cursor skips the two hidden code boxes and lands on the reading.
    EXPECT_EQ(focus(), f.ebox[3]);
}

TEST_F(BunnruiScreen, MenuOpensEachKindWhichKeepsItsOwnCopy) {
    struct Case {
        const char *form, *kind, *title;
    } cases[] = {{"Bum_frm", "Bgr", "部門グループマスター"}, {"Bum_frm", "Bum", "部門マスター"},
                 {"Bunnrui_frm", "Dai", "大分類マスター"},   {"Bunnrui_frm", "Chu", "中分類マスター"},
                 {"Bunnrui_frm", "Sho", "小分類マスター"}};
    for (const Case &c : cases) {
        ScreenOpening o = opening(QString::fromUtf8(c.kind));
        const ScreenFactory make = ScreenRegistry::find(QString::fromUtf8(c.form));
        // Calling an empty factory would crash or throw, so an unregistered form name ends the
        // test here.
        ASSERT_TRUE(make) << c.form;
        std::unique_ptr<QWidget> w(make(o));
        // A screen that held on to the caller's opening instead of its own copy would now report
        // Mak as its kind.
        o.kind = QStringLiteral("Mak");  // the opening used again for another screen
        // The factory returns a plain QWidget; the cast shows that both forms share the base that
        // carries kind and title.
        auto *screen = dynamic_cast<ClassMasterScreen *>(w.get());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->kind(), QString::fromUtf8(c.kind));
        EXPECT_EQ(screen->title->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(w->objectName(), QString::fromUtf8(c.form));
    }
}

// Checks that the registry key, the object name and the caption agree for the remaining forms.
// Set_frm is listed twice because two kinds open it under one caption.
TEST_F(BunnruiScreen, EveryScreenOfTheseMastersOpensByItsFormName) {
    struct Case {
        const char *form, *kind, *caption;
    } cases[] = {{"Maker_frm", "Mak", "メーカー"},  {"Set_frm", "Set", "セット商品"},
                 {"Set_frm", "Buzai", "セット商品"}, {"OrigCode_frm", "", "オリジナルコード"},
                 {"HinPicture_frm", "", "商品写真"},  {"AiteCode_frm", "", "相手先ｺｰﾄﾞ"}};
    for (const Case &c : cases) {
        const ScreenFactory make = ScreenRegistry::find(QString::fromUtf8(c.form));
        ASSERT_TRUE(make) << c.form;
        // The opening is a temporary that is gone after this statement, before the name and
        // caption are read.
        std::unique_ptr<QWidget> w(make(opening(QString::fromUtf8(c.kind))));
        EXPECT_EQ(w->objectName(), QString::fromUtf8(c.form));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
    }
}

}  // namespace
