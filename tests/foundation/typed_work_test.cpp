// Typed work on a screen bound to the binder is not dropped without the
// question: closing the window (by Esc or by whatever closes it), F1 and
// another code looked up ask, with いいえ the answer it opens on; a row
// shown or saved asks nothing. F10 and F1 act on the confirmation box as
// on every item.
#include "BinderTestForm.h"
#include "support/FakeDialogs.h"

#include <gtest/gtest.h>

namespace zv::test {
namespace {

const QString closeQuestion = QStringLiteral("入力した内容は保存されていません。閉じてもよろしいですか？");
const QString clearQuestion = QStringLiteral("入力した内容は保存されていません。画面を消去してもよろしいですか？");

class TypedWork : public ::testing::Test {
protected:
    void SetUp() override {
        td.makeYear(2026);
        session.MasterDB = td.openYear(2026);
        makeKisoTables(*session.MasterDB);
        session.MasterDB->execute(QStringLiteral("INSERT INTO Kiso (Code, Namae, ZeiFlag, BgrCode) VALUES (2, '二', 2, 12)"));
    }
    int rows() const { return session.MasterDB->scalar(QStringLiteral("SELECT COUNT(*) FROM Kiso")).toInt(); }
    TestData td;
    Session session;
    FakeDialogs dialogs;
};

TEST_F(TypedWork, EveryRoadThatDropsTypedWorkAsksAndNoKeepsIt) {
    KisoForm f(session);
    f.binder.askBeforeDropping();
    showActive(f);
    enter(QStringLiteral("5"));  // a new code: no work yet
    press(Qt::Key_Escape);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(f.isVisible());

    showActive(f);
    enter(QStringLiteral("5"));
    enter(QStringLiteral("ﾏﾙ"));
    type(QStringLiteral("丸"));
    for (const int key : {int(Qt::Key_Escape), int(Qt::Key_F1)}) {
        press(key);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("丸"));
    }
    EXPECT_FALSE(f.close()) << "closed from outside (the menu ending the program): asked as well";
    // Another code looked up would show its row over the typed one.
    f.binder.focusItem(0);
    enter(QStringLiteral("2"));
    EXPECT_EQ(f.ebox[0]->text().trimmed(), QStringLiteral("5"));
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("丸"));
    EXPECT_EQ(dialogs.questions, (QStringList{closeQuestion, clearQuestion, closeQuestion, clearQuestion}));
    EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions) << "いいえ chosen when it opens";

    dialogs.questions.clear();
    dialogs.choices = {true};
    press(Qt::Key_Escape);
    EXPECT_EQ(dialogs.questions, QStringList{closeQuestion});
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(rows(), 1);
}

TEST_F(TypedWork, ARowShownOrSavedAsksNothing) {
    KisoForm f(session);
    f.binder.askBeforeDropping();
    showActive(f);
    enter(QStringLiteral("2"));  // shown
    press(Qt::Key_F1);
    enter(QStringLiteral("2"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());

    showActive(f);
    enter(QStringLiteral("7"));
    enter();
    enter(QStringLiteral("七"));
    press(Qt::Key_F10);
    EXPECT_EQ(rows(), 2);
    press(Qt::Key_Escape);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(f.isVisible());
}

TEST_F(TypedWork, TheConfirmationBoxTakesF10AndF1) {
    KisoForm f(session);
    f.binder.askBeforeDropping();
    showActive(f);
    enter(QStringLiteral("8"));
    enter();
    enter(QStringLiteral("八"));
    while (QApplication::focusWidget() != f.RecField) enter();
    press(Qt::Key_F10);
    EXPECT_EQ(f.registered, QStringList{QStringLiteral("NEW")});
    EXPECT_EQ(rows(), 2);

    enter(QStringLiteral("9"));
    enter();
    enter(QStringLiteral("九"));
    while (QApplication::focusWidget() != f.RecField) enter();
    dialogs.choices = {true};
    press(Qt::Key_F1);
    EXPECT_EQ(dialogs.questions, QStringList{clearQuestion});
    EXPECT_EQ(f.ebox[2]->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
    EXPECT_EQ(rows(), 2);
}

}  // namespace
}  // namespace zv::test
