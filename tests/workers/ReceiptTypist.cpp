// Types receipts into the menu's receipt screen on the server year of the
// test that started it (support/Workers.h).
#include "shell/ServerWorkstation.h"
#include "support/Workers.h"

#include "foundation/TextBox.h"
#include "slips/cash/newCashier_frm.h"
#include "support/ScreenControls.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zv;

namespace {

class ReceiptTypist : public test::ServerWorkstation {};

TEST_F(ReceiptTypist, TypesReceipts) {
    ASSERT_TRUE(joined()) << "ZORVEK_WORKSTATION_YEAR names no year";
    running().gCashSlipDate = QDateTime(QDate(int(year), 5, 21), QTime());
    auto *form = open<cash::newCashier_frm>(QStringLiteral("入金伝票処理"));
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(form);
    settle();
    for (int i = 0; i < test::workers::ReceiptsTyped;) {
        ASSERT_EQ(focus(), zv::test::control<TextBox>(*form, QStringLiteral("ebox0")));
        enter();  // the proposed number
        // The other workstation stored a receipt under it meanwhile: never
        // shown, a new one begun under the next free number, and told.
        ASSERT_EQ(form->slip().mode, cash::CashMode::New);
        for (const QString &alert : dialogs.alerts)
            ASSERT_TRUE(alert.contains(QStringLiteral("ほかの端末ですでに使われました"))) << "receipt " << i << ": "
                                                                                   << alert.toStdString();
        dialogs.alerts.clear();
        typeCashReceipt(test::workers::ReceiptAmount);
        key(Qt::Key_F10);
        // A number the other workstation took meanwhile: the receipt is
        // stored under the next free one, and the operator told which.
        ASSERT_EQ(dialogs.errors, QStringList{}) << "receipt " << i;
        static const QRegularExpression renumbered(QStringLiteral("^伝票は、No.\\d+で保存されました。$"));
        for (const QString &alert : dialogs.alerts)
            ASSERT_TRUE(renumbered.match(alert).hasMatch()) << "receipt " << i << ": " << alert.toStdString();
        dialogs.alerts.clear();
        ++i;
    }
}

}  // namespace
