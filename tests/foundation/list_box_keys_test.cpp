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
// second on Return, as the screens do.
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
        window->show();
        QApplication::setActiveWindow(window);
        lists[0]->setFocus();
        QApplication::processEvents();
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != lists[0] || event->type() != QEvent::KeyPress) return false;
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Return) return false;
        lists[1]->setFocus();
        return true;
    }
    QComboBox *lists[2] = {};
};

}  // namespace

TEST(ListBoxKeys, DownMovesOnAsTheScreensReturnDoesAndKeepsTheChoice) {
    test::FakeDialogs dialogs;
    QWidget window;
    TwoLists screen(&window);
    QTest::keyClick(screen.lists[0], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), screen.lists[1]);
    EXPECT_EQ(screen.lists[0]->currentIndex(), 0);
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
