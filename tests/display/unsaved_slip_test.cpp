// A sales slip typed and not saved, with the real program on a desktop: a
// notebook's screen with a window manager, the keyboard alone. A customer
// and a line are typed; Esc takes the keys to the slip number, where
// Return would start the slip afresh: the question comes up over the
// slip screen with "いいえ" chosen, Return on it keeps the slip with the
// keys back on the slip number, and F10 there saves the slip as it was
// typed, read back from the database at the end.

#include "display/ProgramOnTheDesktop.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace zv::test {
namespace {

const QString slipWindow = QStringLiteral("売上伝票処理");
const QString discardQuestion = QStringLiteral("この伝票は保存されていません。画面を消去してもよろしいですか？");

// The year is today's fiscal year, so the slip date the screen proposes
// lies in it.
class UnsavedSlipOnTheDesktop : public ProgramOnTheDesktop {
protected:
    void SetUp() override {
        ASSERT_EQ(display.failure(), QString());
        const db::DatabasePtr db = makeShopOfToday();
        const auto exec = [&db](const char *sql) { db->execute(QString::fromUtf8(sql)); };
        exec("INSERT INTO Tor (Code, TbnCode, Kana, Namae, Sime, Zeituuchi, HsuType, Hsu) "
             "VALUES (1, 1, 'ｶﾜｸﾞﾁ', '川口工業', 20, 3, 1, 1)");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, '本')");
        exec("INSERT INTO Hin (Code, Namae, TniCode, ZeiFlag) VALUES ('0000000001001', '万年筆', 1, 1)");
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika, STanka, Uri1, Uri2, Uri3, Uri4, Uri5) "
             "VALUES ('0000000001001', '0000000000001', '黒', 1000, 600, 1000, 1000, 1000, 1000, 1000)");
        walker.menu.read(*db);
    }
};

TEST_F(UnsavedSlipOnTheDesktop, ReturnOnTheSlipNumberAsksAndNoKeepsTheSlip) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const QString &w = slipWindow;
    ASSERT_NO_FATAL_FAILURE(walk({
        {"メニュー", "", "[売上伝票処理]"},
        // The number and the date proposed, the customer by its class and code.
        {w, "伝票Ｎｏ", enter.repeated(4), "1"},
        {w, "得意先分類", "1{Return}"},
        {w, "得意先", "1{Return}"},
    }));
    ASSERT_NO_FATAL_FAILURE(walk(enters(w, {"取 引", "納入先", "担当者", "請求No", "宅配便", "個口", "摘 要", "1/区分"})));
    ASSERT_NO_FATAL_FAILURE(walk({
        // Two of the pen (its one size, black, taken by itself) at 1,000.
        {w, "商品／サイズ", "1001{Return}", ""},
        {w, "商品／サイズ", enter, "万年筆"},
        {w, "商品／サイズ", enter, "黒"},
        {w, "数量／単位", "2{Return}"},
        {w, "数量／単位", enter, "本"},  // the unit
        {w, "原単価／単価", "1000{Return}"},
        {w, "原価／金額", enter, "2,000"},
        // Esc to the slip number, Return there: asked, "いいえ" chosen.
        {w, "2/区分", "{Escape}"},
        {w, "伝票Ｎｏ", enter, "1"},
        // (The keys wait on "いいえ" beside the question: with "はい"
        // chosen this step would not find them there.)
        {"選択", discardQuestion, enter, "いいえ"},
        // The slip is kept: the keys on its number, and F10 there saves it as typed.
        {w, "伝票Ｎｏ", "{F10}", "1"},
        {w, "伝票Ｎｏ", "{Escape}", "2"},
    }));
    ASSERT_NO_FATAL_FAILURE(endProgram());

    const db::DatabasePtr db = data.openYear(year);
    db::Recordset head = db->openRecordset(QStringLiteral("SELECT Dno, TorCode FROM Dur"));
    ASSERT_FALSE(head.eof());
    EXPECT_EQ(head.integer(QStringLiteral("Dno")), 1);
    EXPECT_EQ(head.integer(QStringLiteral("TorCode")), 1);
    db::Recordset line = db->openRecordset(QStringLiteral("SELECT HinCode, SizCode, Suu, UGaku FROM Dud WHERE Dno = 1"));
    ASSERT_FALSE(line.eof());
    EXPECT_EQ(line.text(QStringLiteral("HinCode")), QStringLiteral("0000000001001"));
    EXPECT_EQ(line.text(QStringLiteral("SizCode")), QStringLiteral("0000000000001"));
    EXPECT_EQ(line.integer(QStringLiteral("Suu")), 2);
    EXPECT_EQ(line.integer(QStringLiteral("UGaku")), 2000);
}

}  // namespace
}  // namespace zv::test
