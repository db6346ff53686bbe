// The keyboard's road into the lists of the list windows, with the real
// program on a desktop (a notebook's screen with a window manager) and
// lists longer than their windows: 500 customers with a balance, 40
// products sold today by 40 staff, their stock outside its proper range.
// On 残高一覧表, 商品別集計, 担当者別売上 and 適正在庫 the keys go from the
// button that fills the list into it by Down or Tab; there Down moves the
// current row and the list follows it past its foot, PageDown moves a
// page; F1 does what the window's button says, and Esc leaves. Each step
// waits until the keys are where it expects them.

#include "display/ProgramOnTheDesktop.h"
#include "platform/db/Database.h"
#include "support/LongLists.h"
#include "support/TestData.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zv::test::list_keys {

const QString MenuWindow = QStringLiteral("メニュー");

class ListKeysOnTheDesktop : public ProgramOnTheDesktop {
protected:
    void SetUp() override {
        ASSERT_EQ(display.failure(), QString());
        const db::DatabasePtr db = makeYearOfToday();
        db->execute(QStringLiteral("INSERT INTO Eig (Code, Namae) VALUES (1, '本店')"));
        db->execute(QStringLiteral("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')"));
        fillLongLists(*db, QDate::currentDate(), QDate::currentDate().month());
        walker.menu.read(*db);
    }

    // Once the keys are in the grid of `window` on a row below `row` and
    // with a row below `top` first in view, the step's keys are pressed:
    // the grid holds "row R from T" (the observer's words).
    void pressOnRowsBelow(const QString &window, int row, int top, const QString &keys) {
        static const QRegularExpression where(QStringLiteral("^row (\\d+) from (\\d+)$"));
        const auto moved = [&](const Seen &s) {
            const QRegularExpressionMatch m = where.match(s.text);
            return s.active == window && s.focusClass.endsWith(QLatin1String("View")) && m.hasMatch() &&
                   m.captured(1).toInt() > row && m.captured(2).toInt() > top;
        };
        const Seen seen = program->waitFor(moved);
        ASSERT_TRUE(moved(seen)) << "expected the keys in the list of \"" << window.toStdString() << "\" on a row below "
                                 << row << " with a row below " << top << " first in view, but: " << seen.describe().toStdString();
        display.press(keys);
    }
};

TEST_F(ListKeysOnTheDesktop, EveryListIsEnteredFromItsButtonAndScrolledByDownAndPageDown) {
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // 残高一覧表 of 500 customers: Down from the button into the list;
    // fifteen rows in view, the sixteenth Down takes the list on a row,
    // PageDown a page; F1 clears the screen as 画面ｸﾘｱ F1 does, to the
    // month, where Esc leaves.
    const QString balances = QStringLiteral("残高一覧表");
    const QString listButton = QStringLiteral("最新の情報に更新する。");
    ASSERT_NO_FATAL_FAILURE(walk({
        {MenuWindow, "", "[売掛残高一覧]"},
        {"選択", "#QRadioButton", "{Down}{Return}", "はい"},
        {balances, "#QLineEdit", monthOfToday + "{Return}{Return}", ""},
        {balances, "#QPushButton", "{Return}{Down}", listButton},
        {balances, "#QScrollBar", QStringLiteral("{Down}").repeated(15), "0"},
        {balances, "#QScrollBar", "{Page_Down}", "1"},
        {balances, "#QScrollBar", "{shift+Tab}", "16"},
        {balances, "#QPushButton", "{Tab}", listButton},
        {balances, "#QScrollBar", "{F1}", "16"},
        {balances, "#QLineEdit", "{Escape}", ""},
    }));

    // 商品別集計 of the 40 products sold today: Tab from the button into
    // the list of ten rows, Down and PageDown as above, Esc from the list.
    const QString totals = QStringLiteral("商品別集計");
    const QString totalsButton = QStringLiteral("最新の情報に更新");
    ASSERT_NO_FATAL_FAILURE(walk({
        {MenuWindow, "", "[商品別売上集計]"},
        {totals, "#QLineEdit", enter.repeated(6), monthOfToday},
        {totals, "#QPushButton", "{Return}{Tab}", totalsButton},
        {totals, "#QScrollBar", QStringLiteral("{Down}").repeated(10), "0"},
        {totals, "#QScrollBar", "{Page_Down}", "1"},
        {totals, "#QScrollBar", "{Escape}", "11"},
    }));

    // 担当者別売上 of the 40 staff: the grid takes its current row down
    // by Down and a page on by PageDown, its first row in view with it.
    const QString summary = QStringLiteral("帳端");
    const QString summaryButton = QStringLiteral("最新の情報に更新する");
    ASSERT_NO_FATAL_FAILURE(walk({
        {MenuWindow, "", "[担当者別売上]"},
        {summary, "#QLineEdit", enter.repeated(6)},
        {summary, "#QComboBox", enter},
        {summary, "#QPushButton", "{Return}{Down}", summaryButton},
        {summary, "#View", "{Down}", "row 0 from 0"},
        {summary, "#View", "{Page_Down}", "row 1 from 0"},
    }));
    ASSERT_NO_FATAL_FAILURE(pressOnRowsBelow(summary, 2, 0, QStringLiteral("{Escape}")));

    // 適正在庫 of the 40 sizes outside their range, the same by Tab.
    const QString proper = QStringLiteral("適正在庫");
    const QString properButton = QStringLiteral("最新の情報に更新");
    ASSERT_NO_FATAL_FAILURE(walk({
        {MenuWindow, "", "[適正在庫]"},
        {proper, "#QPushButton", "{Return}{Tab}", properButton},
        {proper, "#View", "{Down}", "row 0 from 0"},
        {proper, "#View", "{Page_Down}", "row 1 from 0"},
    }));
    ASSERT_NO_FATAL_FAILURE(pressOnRowsBelow(proper, 2, 0, QStringLiteral("{Escape}")));

    ASSERT_NO_FATAL_FAILURE(endProgram());
}

}  // namespace zv::test::list_keys
