// Two workstations typing receipts at once on a server year, each in its
// own "入金伝票処理" screen: every receipt is stored and posted, under the
// numbers 1, 2, 3 ... with none twice and none left out.
#include "ServerWorkstation.h"

#include "foundation/TextBox.h"
#include "slips/cash/newCashier_frm.h"

#include <QComboBox>
#include <QRegularExpression>

using namespace zv;
using test::JoiningWorkstation;
using test::ServerWorkstation;

namespace {

constexpr int ReceiptsPerWorkstation = 20;
constexpr int ReceiptAmount = 1000;

// The test's year, with a customer on account (class 1, staff 4) to
// receive from.
class ServerCashNumbers : public ServerWorkstation {
protected:
    void SetUp() override {
        ServerWorkstation::SetUp();
        if (IsSkipped()) return;
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
        exec("INSERT INTO Tan (Code, Namae) VALUES (4, '佐藤')");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Kana, Tenmei, KeishoCode, Yubin, Addr1, Sime, TanCode, "
             "Shicode, Zeituuchi) VALUES (100, 1, '山田商店', 'ﾔﾏﾀﾞ', '', 2, '5300001', '大阪市北区梅田1-1', 20, 4, 3, 1)");
    }
};

// A workstation the test below starts, joining its year.
class ReceiptWorkstation : public JoiningWorkstation {};

}  // namespace

TEST_F(ServerCashNumbers, TwoWorkstationsSaveReceiptsAtOnceUnderGapFreeNumbers) {
    runTwoWorkstations("ReceiptWorkstation.DISABLED_SavesReceipts");
    constexpr int receipts = 2 * ReceiptsPerWorkstation;
    EXPECT_EQ(seen("SELECT COUNT(*) FROM Dny").toInt(), receipts);
    EXPECT_EQ(seen("SELECT COUNT(DISTINCT Dno) FROM Dny").toInt(), receipts);
    EXPECT_EQ(seen("SELECT MIN(Dno) FROM Dny").toInt(), 1);
    EXPECT_EQ(seen("SELECT MAX(Dno) FROM Dny").toInt(), receipts);
    EXPECT_EQ(seen("SELECT DnyNo FROM Eig WHERE Code = 1").toInt(), receipts + 1);
    EXPECT_EQ(Currency::fromVariant(seen("SELECT SUM(NTotal) FROM TtoD WHERE TorCode = 100 AND NouCode = 0")),
              Currency(qint64(receipts) * ReceiptAmount));
}

TEST_F(ReceiptWorkstation, DISABLED_SavesReceipts) {
    running().gCashSlipDate = QDateTime(QDate(int(year), 5, 21), QTime());
    auto *form = open<cash::newCashier_frm>(QStringLiteral("入金伝票処理"));
    ASSERT_NE(form, nullptr);
    QApplication::setActiveWindow(form);
    settle();
    for (int i = 0; i < ReceiptsPerWorkstation;) {
        ASSERT_EQ(focus(), form->ebox[0]);
        enter();  // the proposed number
        // The other workstation stored a receipt under it meanwhile: never
        // shown, a new one begun under the next free number, and told.
        ASSERT_EQ(form->SlipMode, cash::CashMode::New);
        for (const QString &alert : dialogs.alerts)
            ASSERT_TRUE(alert.contains(QStringLiteral("ほかの端末ですでに使われました"))) << "receipt " << i << ": "
                                                                                   << alert.toStdString();
        dialogs.alerts.clear();
        enter(), enter(), enter();  // the proposed date
        choose(1);                  // class
        choose(100);                // customer
        enter();                    // the customer's own account
        enter();                    // staff
        enter(QStringLiteral("7"));  // invoice number
        if (auto *kind = qobject_cast<QComboBox *>(focus())) kind->setCurrentIndex(0);  // 現金
        enter();
        enter(QStringLiteral("集金"));
        enter(QString::number(ReceiptAmount));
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
