// The keys of a list grid (foundation/ListGrid): its window's event
// filter answers the grid's keys, and the keys its other controls leave,
// as it answers those of its boxes; Tab, Shift+Tab and Up on the first
// row leave the grid, other keys move the cell cursor.
#include "foundation/ListGrid.h"
#include "foundation/ListModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// A list window as the program's are made: a box whose keys its filter
// answers, a grid of three rows and a button; Esc closes it, F9 is noted
// with the control it was pressed on.
class ListWindowOfThree : public QWidget {
public:
    ListWindowOfThree() : rows(new RowListModel<int>({{.heading = QStringLiteral("No"), .width = 600,
                                                       .text = [](const int &r) { return QString::number(r); }}},
                                                     this)) {
        auto *layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        box->installEventFilter(this);
        grid = makeListView(this, Currency(1), rows);
        button = new QPushButton(QStringLiteral("印刷 F9"), this);
        for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(grid), static_cast<QWidget *>(button)})
            layout->addWidget(w);
        rows->setRows({1, 2, 3});
        show();
        QApplication::setActiveWindow(this);
        QApplication::processEvents();
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Escape: close(); return true;
        case Qt::Key_F9: printedFrom << watched; return true;
        default: return false;
        }
    }

    RowListModel<int> *rows;
    QLineEdit *box;
    ListView *grid;
    QPushButton *button;
    QList<QObject *> printedFrom;
};

void press(QWidget *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(w, Qt::Key(key), modifiers);
    QApplication::processEvents();
}

}  // namespace

TEST(ListGrid, TheWindowAnswersItsKeysFromTheGridAndFromEveryOtherControl) {
    ListWindowOfThree w;
    press(w.grid, Qt::Key_F9);
    press(w.button, Qt::Key_F9);
    press(w.box, Qt::Key_F9);
    EXPECT_EQ(w.printedFrom, (QList<QObject *>{w.grid, &w, w.box}));
    for (const bool onGrid : {true, false}) {
        ListWindowOfThree other;
        QWidget *at = onGrid ? static_cast<QWidget *>(other.grid) : other.button;
        at->setFocus();
        press(at, Qt::Key_Escape);
        EXPECT_FALSE(other.isVisible()) << "Esc on the " << (onGrid ? "grid" : "button");
    }
}

TEST(ListGrid, TabShiftTabAndUpOnTheFirstRowLeaveTheGridOtherKeysMoveTheCursor) {
    const struct {
        int row;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *goesTo;  // "box", "button" or "grid"
        int rowAfter;
    } cases[] = {
        {1, Qt::Key_Tab, Qt::NoModifier, "button", 1},
        {1, Qt::Key_Backtab, Qt::ShiftModifier, "box", 1},
        {0, Qt::Key_Up, Qt::NoModifier, "box", 0},
        {0, Qt::Key_Up, Qt::KeypadModifier, "box", 0},
        {2, Qt::Key_Up, Qt::NoModifier, "grid", 1},
        {0, Qt::Key_Down, Qt::NoModifier, "grid", 1},
        {2, Qt::Key_Down, Qt::NoModifier, "grid", 2},
    };
    for (const auto &c : cases) {
        ListWindowOfThree w;
        SCOPED_TRACE(QStringLiteral("key %1 on row %2").arg(c.key).arg(c.row).toStdString());
        w.grid->setCurrentIndex(w.rows->index(c.row, 0));
        w.grid->setFocus();
        press(w.grid, c.key, c.modifiers);
        const QWidget *expected = QByteArray(c.goesTo) == "box"      ? static_cast<QWidget *>(w.box)
                                  : QByteArray(c.goesTo) == "button" ? static_cast<QWidget *>(w.button)
                                                                     : static_cast<QWidget *>(w.grid);
        EXPECT_EQ(QApplication::focusWidget(), expected);
        EXPECT_EQ(w.grid->currentIndex().row(), c.rowAfter);
    }
}
