// The ring that marks the focus: seen on every kind of control, whether the
// focus came by a form moving it (as the binder does on Enter) or by Tab,
// and following the focus from control to control.
#include "foundation/FocusRing.h"
#include "foundation/TextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// How many of the four edges' midpoints show the ring's colour.
int ringEdges(QWidget *w) {
    const QImage seen = w->grab().toImage();
    const QRgb ring = FocusRing::colour().rgb() & 0xFFFFFF;
    const int x = seen.width() / 2, y = seen.height() / 2;
    int edges = 0;
    for (const QPoint &p : {QPoint(x, 0), QPoint(x, seen.height() - 1), QPoint(0, y), QPoint(seen.width() - 1, y)})
        edges += (seen.pixel(p) & 0xFFFFFF) == ring;
    return edges;
}

TEST(FocusRing, EveryKindOfControlShowsTheFocusHoweverItCame) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new TextBox(&window);
    auto *list = new QComboBox(&window);
    list->addItems({QStringLiteral("小売"), QStringLiteral("卸")});
    auto *button = new QPushButton(QStringLiteral("実行"), &window);
    auto *check = new QCheckBox(QStringLiteral("A4で印刷"), &window);
    auto *grid = new QTableWidget(3, 2, &window);
    QWidget *const controls[] = {box, list, button, check, grid};
    for (QWidget *c : controls) layout->addWidget(c);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    for (QWidget *c : controls) {
        SCOPED_TRACE(c->metaObject()->className());
        c->setFocus(Qt::OtherFocusReason);  // as a form moves it
        QApplication::processEvents();
        ASSERT_TRUE(c->hasFocus());
        EXPECT_EQ(ringEdges(c), 4);
        for (QWidget *other : controls)
            if (other != c) {
                EXPECT_EQ(ringEdges(other), 0) << "the ring left " << other->metaObject()->className();
            }
    }
    box->setFocus(Qt::OtherFocusReason);
    for (QWidget *c : {static_cast<QWidget *>(list), static_cast<QWidget *>(button), static_cast<QWidget *>(check)}) {
        SCOPED_TRACE(c->metaObject()->className());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // as the platform moves it
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c);
        EXPECT_EQ(ringEdges(c), 4);
    }
}

// A control that grows keeps the ring along its new edges.
TEST(FocusRing, TheRingFollowsAControlThatIsResized) {
    QWidget window;
    auto *box = new TextBox(&window);
    box->setGeometry(10, 10, 80, 24);
    window.resize(300, 100);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    box->setGeometry(10, 10, 200, 40);
    QApplication::processEvents();
    EXPECT_EQ(ringEdges(box), 4);
}

}  // namespace
