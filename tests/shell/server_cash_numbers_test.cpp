// Two workstations typing receipts at once on a server year, each in its
// own "入金伝票処理" screen: every receipt is stored and posted, under the
// numbers 1, 2, 3 ... with none twice and none left out.
#include "ServerWorkstation.h"

#include "platform/Currency.h"
#include "support/Workers.h"

using namespace zv;
using test::ServerWorkstation;
using test::workers::ReceiptAmount;
using test::workers::ReceiptsTyped;

namespace {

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

}  // namespace

TEST_F(ServerCashNumbers, TwoWorkstationsSaveReceiptsAtOnceUnderGapFreeNumbers) {
    runTwoWorkstations(test::workers::ReceiptTypist);
    constexpr int receipts = 2 * ReceiptsTyped;
    EXPECT_EQ(seen("SELECT COUNT(*) FROM Dny").toInt(), receipts);
    EXPECT_EQ(seen("SELECT COUNT(DISTINCT Dno) FROM Dny").toInt(), receipts);
    EXPECT_EQ(seen("SELECT MIN(Dno) FROM Dny").toInt(), 1);
    EXPECT_EQ(seen("SELECT MAX(Dno) FROM Dny").toInt(), receipts);
    EXPECT_EQ(seen("SELECT DnyNo FROM Eig WHERE Code = 1").toInt(), receipts + 1);
    EXPECT_EQ(Currency::fromVariant(seen("SELECT SUM(NTotal) FROM TtoD WHERE TorCode = 100 AND NouCode = 0")),
              Currency(qint64(receipts) * ReceiptAmount));
}
