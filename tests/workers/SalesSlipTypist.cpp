// Types new sales slips into the menu's sales slip screen on the server
// year of the test that started it (support/Workers.h).
#include "shell/ServerWorkstation.h"
#include "support/Workers.h"

#include "foundation/TextBox.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/Slip_frm.h"
#include "support/ScreenControls.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zv;

namespace {

class SalesSlipTypist : public test::ServerWorkstation {};

TEST_F(SalesSlipTypist, TypesNewSalesSlips) {
    ASSERT_TRUE(joined()) << "ZORVEK_WORKSTATION_YEAR names no year";
    running().gSlipDate = QDateTime(QDate(int(year), 6, 10), QTime());
    auto *form = open<slips::Slip_frm>(QStringLiteral("売上伝票処理"));
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(form);
    settle();
    for (int i = 0; i < test::workers::SlipsTyped;) {
        ASSERT_EQ(focus(), zv::test::control<TextBox>(*form, QStringLiteral("ebox0")));
        enter();  // the proposed number
        // The other workstation saved a slip under it meanwhile: never
        // shown, a new slip begun under the next free number, and told.
        ASSERT_EQ(form->slip().mode, slips::SlipMode::New);
        static const QRegularExpression taken(QStringLiteral("^伝票番号 \\d+ は、ほかの端末ですでに使われました。\n"
                                                             "空いている番号 \\d+ で新しい伝票を始めます。$"));
        for (const QString &alert : dialogs.alerts)
            ASSERT_TRUE(taken.match(alert).hasMatch()) << "slip " << i << ": " << alert.toStdString();
        dialogs.alerts.clear();
        enter(), enter(), enter();  // the proposed date
        choose(1);                  // class
        choose(100);                // customer
        while (focus() != zv::test::control<TextBox>(*form, QStringLiteral("ebox4"))) enter();  // the header's proposals
        enter();                                   // no remark: the first line
        ASSERT_EQ(focus(), form->grid().row(0).fKubun);
        enter();  // 売上
        enter(QStringLiteral("1001"));  // its one size follows
        enter(), enter();  // name, size name
        ASSERT_EQ(focus(), form->grid().row(0).fSuu);
        enter(QStringLiteral("10"));
        enter();  // unit
        enter(QStringLiteral("100"));
        key(Qt::Key_F10);
        // A number the other workstation took meanwhile: saved under the next, and told.
        static const QRegularExpression renumbered(QStringLiteral("^伝票は、No.\\d+で登録されました。$"));
        for (const QString &alert : dialogs.alerts)
            ASSERT_TRUE(renumbered.match(alert).hasMatch()) << "slip " << i << ": " << alert.toStdString();
        dialogs.alerts.clear();
        ++i;
    }
}

}  // namespace
