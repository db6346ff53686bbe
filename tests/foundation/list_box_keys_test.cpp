// The keys every list box takes (foundation/ListBoxKeys): where a window
// of its own leaves them alone, and where a screen or a dialog gives Down
// another meaning.
#include "foundation/ListBoxKeys.h"
#include "support/FakeDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// A window of two list boxes whose screen moves on from the first to the
// second on Return, as the screens do, and gives that as the first box's
// Enter; the second box's Return it leaves alone.
struct TwoLists : QObject {
    explicit TwoLists(QWidget *window) {
        auto *layout = new QVBoxLayout(window);
        for (QComboBox *&list : lists) {
            list = new QComboBox(window);
            for (int code : {3, 5, 8}) list->addItem(QStringLiteral("entry %1").arg(code), code);
            list->setCurrentIndex(0);
            list->installEventFilter(this);
            layout->addWidget(list);
        }
        ListBoxKeys::onEnter(lists[0], [this] { enter(); });
        window->show();
        QApplication::setActiveWindow(window);
        lists[0]->setFocus();
        QApplication::processEvents();
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != lists[0] || event->type() != QEvent::KeyPress) return false;
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Return) return false;
        enter();
        return true;
    }
    void enter() {
        ++entered;
        lists[1]->setFocus();
    }
    QComboBox *lists[2] = {};
    int entered = 0;
};

}  // namespace

// Down runs the box's Enter: a code typed first is chosen as Enter chooses
// it, a code no entry carries is refused and nothing moves on.
TEST(ListBoxKeys, DownMovesOnAsTheScreensReturnDoesAndKeepsTheChoice) {
    const struct {
        const char *typed;
        int choice;
        bool movesOn;
        const char *refusal;
    } cases[] = {
        {"", 0, true, ""},
        {"8", 2, true, ""},
        {"5", 1, true, ""},
        {"7", 0, false, "この一覧にコード7はありません。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        test::FakeDialogs dialogs;
        QWidget window;
        TwoLists screen(&window);
        QTest::keyClicks(screen.lists[0], QString::fromUtf8(c.typed));
        QTest::keyClick(screen.lists[0], Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), c.movesOn ? screen.lists[1] : screen.lists[0]);
        EXPECT_EQ(screen.entered, c.movesOn ? 1 : 0);
        EXPECT_EQ(screen.lists[0]->currentIndex(), c.choice);
        EXPECT_EQ(dialogs.alerts.join(QLatin1Char('|')), QString::fromUtf8(c.refusal));
    }
}

// A box whose screen gives Enter nothing: Down does nothing either, and
// the choice stays.
TEST(ListBoxKeys, DownOnABoxWithoutEnterKeepsTheFocusAndTheChoice) {
    test::FakeDialogs dialogs;
    QWidget window;
    TwoLists screen(&window);
    screen.lists[1]->setFocus();
    QApplication::processEvents();
    QTest::keyClick(screen.lists[1], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), screen.lists[1]);
    EXPECT_EQ(screen.lists[1]->currentIndex(), 0);
    EXPECT_EQ(screen.entered, 0);
}

TEST(ListBoxKeys, ABoxWhoseScreenRunsDownKeepsItsOwnDownAndTakesCodesStill) {
    test::FakeDialogs dialogs;
    QWidget window;
    TwoLists screen(&window);
    ListBoxKeys::leaveToScreen(screen.lists[0], ListBoxKeys::DownKey);
    EXPECT_TRUE(ListBoxKeys::screenRuns(screen.lists[0], ListBoxKeys::DownKey));
    EXPECT_FALSE(ListBoxKeys::screenRuns(screen.lists[0], ListBoxKeys::EveryKey));
    QTest::keyClick(screen.lists[0], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), screen.lists[0]) << "Down is the box's own";
    QTest::keyClicks(screen.lists[0], QStringLiteral("8"));
    QTest::keyClick(screen.lists[0], Qt::Key_Return);
    EXPECT_EQ(screen.lists[0]->currentData().toInt(), 8);
    EXPECT_EQ(QApplication::focusWidget(), screen.lists[1]);
}

// In a dialog Return answers it (the printer choice prints): Down moves
// the choice there and leaves the dialog open.
TEST(ListBoxKeys, InADialogDownMovesTheChoiceAndAnswersNothing) {
    test::FakeDialogs dialogs;
    QDialog dialog;
    TwoLists chooser(&dialog);
    QTest::keyClick(chooser.lists[1], Qt::Key_Down);
    EXPECT_EQ(chooser.lists[1]->currentIndex(), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
}
