// The customer price table (単価表), the rank price table (ランク別価格表)
// and the rank of makers (メーカー別ランク) with the real program on a
// desktop (a notebook's screen with a window manager), the keyboard
// alone: the customer chosen stays chosen while its list is shown and
// when the keys go back through the boxes, so a list never stands under
// an empty customer box, and an empty box lets the keys leave. Each step
// waits until the keys are where it expects them.

#include "display/ProgramOnTheDesktop.h"
#include "platform/db/Database.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <memory>

namespace zv::test::price_tables {

const QString MenuWindow = QStringLiteral("メニュー");
const QString ShowButton = QStringLiteral("表　　示");

// The customer 山田商店 (10) of class 小売 (1) with a price of product
// 1001 of maker 髙﨑酒造 (5); another customer, 川村商会 (11), in the
// same class.
class PriceTablesOnTheDesktop : public ProgramOnTheDesktop {
protected:
    void SetUp() override {
        ASSERT_EQ(display.failure(), QString());
        const db::DatabasePtr db = makeYearOfToday();
        const auto exec = [&db](const char *sql) { db->execute(QString::fromUtf8(sql)); };
        exec("INSERT INTO Eig (Code, Namae) VALUES (1, '本店')");
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Ryaku, Kana, Zeituuchi, HsuType, Hsu, Sime) VALUES "
             "(10, 1, '山田商店', '山田', 'ﾔﾏﾀﾞ', 3, 1, 1, 31), (11, 1, '川村商会', '川村', 'ｶﾜﾑﾗ', 3, 1, 1, 31)");
        exec("INSERT INTO Mak (Code, Namae, Ryaku) VALUES (5, '髙﨑酒造', '髙﨑')");
        exec("INSERT INTO Hin (Code, Namae, Ryaku, MakCode, ZeiFlag) VALUES ('0000000001001', '純米', '純米', 5, 1)");
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika, Uri1) VALUES ('0000000001001', '0000000000001', '1.8L', 300, 280)");
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Kake, Tanka) VALUES (10, '0000000001001', '0000000000001', 83.33, 250)");
        walker.menu.read(*db);
    }
};

// The list shown for 山田商店: the keys back from the list up to the
// customer box find it still chosen.
TEST_F(PriceTablesOnTheDesktop, TheRankPriceTableKeepsItsCustomerWhileItsListShows) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const QString w = QStringLiteral("ランク別価格表");
    ASSERT_NO_FATAL_FAILURE(walk({
        {MenuWindow, "", "[ランク別価格表]"},
        {w, "得意先分類", "1{Return}"},
        {w, "得意先", "10{Return}"},
        {w, "メーカー", "5{Return}"},
        {w, "/ランク", "1{Return}"},
        {w, "", enter, ShowButton},
        {w, "#View", "{Up}"},
        {w, "", "{Up}", ShowButton},
        {w, "/ランク", "{Up}", "A"},
        {w, "メーカー", "{Up}", "髙﨑酒造"},
        {w, "得意先", "{Escape}", "山田商店"},
    }));
    ASSERT_NO_FATAL_FAILURE(endProgram());
}

// The class box left again as it stands keeps the customer chosen.
TEST_F(PriceTablesOnTheDesktop, TheCustomerPriceTableKeepsItsCustomerWhenTheClassIsLeftAsItStands) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const QString w = QStringLiteral("単価表");
    ASSERT_NO_FATAL_FAILURE(walk({
        {MenuWindow, "", "[顧客別価格表]"},
        {w, "得意先分類", "1{Return}"},
        {w, "得意先", "10{Return}"},
        {w, "", enter, ShowButton},
        {w, "#View", "{Up}"},
        {w, "", "{Up}", ShowButton},
        {w, "得意先", "{Up}", "山田商店"},
        {w, "得意先分類", enter, "小売"},
        {w, "得意先", "{Escape}", "山田商店"},
    }));
    ASSERT_NO_FATAL_FAILURE(endProgram());
}

// The rank of makers (メーカー別ランク) with its maker box empty: Up goes
// back to the rank and Esc leaves the screen for the menu, as from every
// other box.
TEST_F(PriceTablesOnTheDesktop, TheMakerRankScreenIsLeftByEscFromItsEmptyMakerBox) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const QString w = QStringLiteral("メーカー別ランク");
    ASSERT_NO_FATAL_FAILURE(walk({
        {MenuWindow, "", "[売上ランク]"},
        {w, "ランク", "2{Return}"},
        {w, "メーカー", "{Up}", ""},
        {w, "ランク", enter, "B"},
        {w, "メーカー", "{Escape}", ""},
    }));
    ASSERT_NO_FATAL_FAILURE(endProgram());
}

}  // namespace zv::test::price_tables
