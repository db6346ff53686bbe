// The mouse on the master and slip screens: a click lands where the window
// puts it, focuses the box it hits (which then shows the focus and becomes
// the binder's current item) and opens a list box's list, with the entries
// that the box just left gave it.

#include "ShopYearFixture.h"
#include "foundation/mBureaucrat.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QWindow>

using namespace zv;

namespace {

class Clicks : public test::ShopYearFixture {
protected:
    // A left click as the window system delivers it: to whatever lies at
    // that point of the window.
    static void click(QWidget *w) {
        const QPoint at = w->mapTo(w->window(), QPoint(qMin(10, w->width() / 2), w->height() / 2));
        QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        settle();
    }
    static bool listOpen(const QComboBox *box) { return box->view()->isVisible(); }
    // The entry of that code chosen in an open list with its keys.
    static void pick(QComboBox *box, long code) {
        QAbstractItemView *list = box->view();
        const int row = box->findData(qlonglong(code));
        list->setCurrentIndex(box->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Return);
        settle();
    }
    // The controls a click can focus, but the buttons that run commands.
    static QList<QWidget *> clickable(QWidget *form) {
        QList<QWidget *> out;
        for (QWidget *w : form->findChildren<QWidget *>())
            if (w->isVisible() && w->isEnabled() && !w->isWindow() && (w->focusPolicy() & Qt::ClickFocus) &&
                !w->focusProxy() && !qobject_cast<QPushButton *>(w))
                out << w;
        return out;
    }
};

TEST_F(Clicks, AClickFocusesWhatItHitsOnEveryMasterAndSlipScreen) {
    const char *titles[] = {"得意先分類", "仕入先別分類", "地区",   "地位",     "棚番１",   "棚番２",   "単位",
                            "担当者",     "宅配",         "営業所", "メーカー", "部門グループ", "部門", "大分類",
                            "中分類",     "小分類",       "得意先", "仕入先",   "納入先",   "商品",     "セット商品",
                            "部材管理",   "得意先別単価", "仕入先別単価", "売上ランク", "会社", "売上伝票処理",
                            "見積伝票処理", "注文伝票処理", "仕入伝票処理", "発注伝票処理", "入金伝票処理", "支払伝票処理"};
    for (const char *title : titles) {
        SCOPED_TRACE(title);
        QWidget *form = openScreen(title);
        ASSERT_NE(form, nullptr);
        int clicked = 0;
        for (QWidget *w : clickable(form)) {
            const QString where = QString::fromUtf8(title) + QStringLiteral(": ") + describe(w);
            click(w);
            ++clicked;
            if (auto *box = qobject_cast<QComboBox *>(w); box && box->count() > 0) {
                EXPECT_TRUE(listOpen(box)) << where.toStdString() << ": the list did not open";
                if (listOpen(box)) QTest::keyClick(box->view(), Qt::Key_Escape);
                settle();
            }
            EXPECT_EQ(focus(), w) << where.toStdString() << " has not the focus, " << describe(focus()).toStdString() << " has";
            if (focus() != w) continue;
            expectFocusShown(where);
        }
        EXPECT_GE(clicked, 3);
        EXPECT_EQ(dialogs.alerts, QStringList{});
        closeScreens();
    }
}

// The delivery places of the sales slip are listed once the customer is
// left; a click on the place box right after choosing the customer with
// the mouse opens its list with that customer's places.
TEST_F(Clicks, AListClickedRightAfterTheBoxBeforeOpensWithWhatThatBoxGaveIt) {
    QWidget *form = openScreen("売上伝票処理");
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < 4; ++i) {  // the number and the date proposed
        QTest::keyClick(focus(), Qt::Key_Return);
        settle();
    }
    auto *classes = qobject_cast<QComboBox *>(focus());
    ASSERT_NE(classes, nullptr);
    QList<QComboBox *> boxes = form->findChildren<QComboBox *>();
    // The boxes of the header in the order they are entered: class, customer, settlement, place.
    const auto *binder = form->findChild<mBureaucrat *>();
    std::sort(boxes.begin(), boxes.end(), [binder](QComboBox *a, QComboBox *b) {
        return unsigned(binder->itemOf(a)) < unsigned(binder->itemOf(b));
    });
    ASSERT_EQ(boxes[0], classes);
    QComboBox *customers = boxes[1], *places = boxes[3];

    click(classes);
    ASSERT_TRUE(listOpen(classes));
    pick(classes, 2);
    click(customers);
    ASSERT_TRUE(listOpen(customers));
    EXPECT_EQ(customers->count(), 1);  // the customers of class 2 alone
    pick(customers, 11);
    ASSERT_EQ(places->count(), 0);
    click(places);
    ASSERT_TRUE(listOpen(places));
    EXPECT_EQ(places->count(), 2);
    pick(places, 2);
    EXPECT_EQ(places->currentText().trimmed(), QStringLiteral("倉庫"));
    EXPECT_EQ(focus(), places);
    // The keys work on the box clicked: Up goes back from it to the item
    // before it, not from the customer box to the class box.
    QTest::keyClick(places, Qt::Key_Up);
    settle();
    EXPECT_GT(binder->itemOf(focus()), binder->itemOf(customers));
    EXPECT_LT(binder->itemOf(focus()), binder->itemOf(places));
}

}  // namespace
