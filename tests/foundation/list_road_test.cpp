// The road into a list window's list (foundation/ListRoad) and the keys of
// a page of label rows (foundation/LabelPage): the road holds against a
// window whose own filter takes Tab and Down on every control, into a
// grid and into label rows alike; the page keys move the marked row and
// the page with it, never past either end.
#include "foundation/LabelPage.h"
#include "foundation/ListGrid.h"
#include "foundation/ListModel.h"
#include "foundation/ListRoad.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace zv;

namespace {

QVector<ListColumn<int>> roadColumns() {
    return {{.heading = QStringLiteral("No"), .width = 600, .text = [](const int &r) { return QString::number(r); }}};
}

QVector<int> roadRows(int last) {
    QVector<int> rows;
    for (int r = 1; r <= last; ++r) rows << r;
    return rows;
}

// A list window whose own filter sends Tab and Down on its buttons to the
// button after, as a window's keys between its boxes do; its list is a
// grid of forty rows, or ten lines of labels over them with a scroll bar.
class RoadWindow : public QWidget {
public:
    explicit RoadWindow(bool labels) : rows(new RowListModel<int>(roadColumns(), this)) {
        auto *layout = new QVBoxLayout(this);
        lead = new QPushButton(QStringLiteral("最新の情報に更新"), this);
        layout->addWidget(lead);
        if (labels) {
            QVector<QVector<QLabel *>> lines;
            for (int l = 0; l < 10; ++l) {
                lines << QVector<QLabel *>{new QLabel(this)};
                layout->addWidget(lines.last().first());
            }
            bar = new QScrollBar(Qt::Vertical, this);
            layout->addWidget(bar);
            page = new LabelPage(lines, this);
            page->setScrollBar(bar);
            page->setModel(rows);
            page->setKeys(bar);
            list = bar;
        } else {
            grid = makeListView(this, Currency(1), rows);
            layout->addWidget(grid);
            list = grid;
        }
        after = new QPushButton(QStringLiteral("エクセル"), this);
        layout->addWidget(after);
        for (QWidget *w : {lead, after}) w->installEventFilter(this);
        if (page) ListRoad::lay(lead, page);
        else ListRoad::lay(lead, grid);
        rows->setRows(roadRows(40));
        show();
        QApplication::setActiveWindow(this);
        QApplication::processEvents();
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((watched != lead && watched != after) || (key != Qt::Key_Tab && key != Qt::Key_Down)) return false;
        (watched == lead ? after : lead)->setFocus();
        return true;
    }
    int current() const { return page ? page->markedRow() : grid->currentIndex().row(); }

    RowListModel<int> *rows;
    QPushButton *lead = nullptr, *after = nullptr;
    QWidget *list = nullptr;
    ListView *grid = nullptr;
    QScrollBar *bar = nullptr;
    LabelPage *page = nullptr;
};

void roadKey(QWidget *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(w, Qt::Key(key), modifiers);
    QApplication::processEvents();
}

class ListRoadTest : public ::testing::TestWithParam<bool> {};

}  // namespace

TEST_P(ListRoadTest, TabAndDownOnTheButtonEnterTheListAndShiftTabAndUpOnTheFirstRowGoBack) {
    RoadWindow w(GetParam());
    for (const int key : {Qt::Key_Tab, Qt::Key_Down}) {
        w.lead->setFocus();
        roadKey(w.lead, key);
        EXPECT_EQ(QApplication::focusWidget(), w.list) << "key " << key;
    }
    roadKey(w.list, Qt::Key_Down);
    EXPECT_EQ(w.current(), 1);
    roadKey(w.list, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w.list) << "Up off the second row stays in the list";
    EXPECT_EQ(w.current(), 0);
    roadKey(w.list, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w.lead) << "Up on the first row";
    w.list->setFocus();
    roadKey(w.list, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.lead) << "Shift+Tab";
    w.list->setFocus();
    roadKey(w.list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.after) << "Tab goes on past the list";
}

// The road needs a list that takes keys: into a hidden list it does not go.
TEST_P(ListRoadTest, AHiddenListIsNotEntered) {
    RoadWindow w(GetParam());
    w.list->hide();
    w.lead->setFocus();
    roadKey(w.lead, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w.after) << "the window's own Down";
}

INSTANTIATE_TEST_SUITE_P(GridAndLabels, ListRoadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Labels" : "Grid"; });

// The page keys of ten label lines over forty rows: where the mark and the
// page stand after each key, from the first row.
TEST(LabelPageKeys, TheMarkMovesByLinesAndPagesAndThePageFollowsIt) {
    RoadWindow w(true);
    const struct {
        int key, marked, position;
    } walk[] = {
        {Qt::Key_Down, 1, 0},      {Qt::Key_PageDown, 11, 10}, {Qt::Key_PageDown, 21, 20}, {Qt::Key_PageDown, 31, 30},
        {Qt::Key_PageDown, 39, 30},  // the last row; the last page stays full
        {Qt::Key_PageUp, 29, 20},  {Qt::Key_Home, 0, 0},       {Qt::Key_PageUp, 0, 0},     {Qt::Key_End, 39, 30},
        {Qt::Key_Down, 39, 30},    {Qt::Key_Home, 0, 0},
    };
    w.bar->setFocus();
    for (int i = 0; i < 9; ++i) roadKey(w.bar, Qt::Key_Down);
    EXPECT_EQ(w.page->markedRow(), 9);
    EXPECT_EQ(w.page->position(), 0) << "the mark moves down the page before the page moves";
    roadKey(w.bar, Qt::Key_Down);
    EXPECT_EQ(w.page->position(), 1) << "past the foot the page follows the mark";
    roadKey(w.bar, Qt::Key_Home);
    for (const auto &step : walk) {
        roadKey(w.bar, step.key);
        EXPECT_EQ(w.page->markedRow(), step.marked) << "key " << step.key;
        EXPECT_EQ(w.page->position(), step.position) << "key " << step.key;
        EXPECT_EQ(w.bar->value(), step.position) << "the scroll bar stands with the page";
        EXPECT_EQ(w.page->label(step.marked - step.position, 0)->text(), QString::number(step.marked + 1));
    }
}
