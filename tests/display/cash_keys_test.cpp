// The function keys of the receipt and payment screens from the boxes of
// their lines, with the real program on a desktop (a notebook's screen with
// a window manager), the keyboard alone. A stored receipt of two lines is
// recalled; in its first line's 内容 F2 asks whether to delete it (キャンセル
// chosen, Return keeps it) and F6 opens the list of slips (Esc closes it);
// in its 金額 F3 deletes the line, F4 opens an empty one and F3 takes it out
// again, and F10 there saves the slip, read back at the end. On the payment
// screen F2 in a line's 区分 asks as well.

#include "display/ProgramOnTheDesktop.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "slips/cash/CashKind.h"
#include "slips/cash/CashRegister.h"
#include "slips/cash/CashSlip.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace zv::test {
namespace {

// The window of both screens.
const QString cashWindow = QStringLiteral("入出金伝票");
const QString deleteQuestion = QStringLiteral("この伝票を削除してよろしいですか？");

class CashKeysOnTheDesktop : public ProgramOnTheDesktop {
protected:
    void SetUp() override {
        ASSERT_EQ(display.failure(), QString());
        const db::DatabasePtr db = makeYearOfToday();
        const auto exec = [&db](const char *sql) { db->execute(QString::fromUtf8(sql)); };
        exec("INSERT INTO Eig (Code, Namae, DnyNo, DshNo) VALUES (1, '本店', 1, 1)");
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
        exec("INSERT INTO Sbn (Code, Namae) VALUES (3, '問屋')");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Kana, Tenmei, Sime) VALUES (100, 1, '山田商店', 'ﾔﾏﾀﾞ', '', 31)");
        exec("INSERT INTO Sir (Code, SbnCode, Namae, Kana, Sime, SimeFlag) VALUES (300, 3, '丸一問屋', 'ﾏﾙｲﾁ', 31, 1)");
        ASSERT_NO_FATAL_FAILURE(storeSlip(db, "Dny", 100, 1));
        ASSERT_NO_FATAL_FAILURE(storeSlip(db, "Dsh", 300, 3));
        walker.menu.read(*db);
    }
    // Slip No.1 of the kind dated today: 現金 10,000 and 振込 5,000.
    void storeSlip(const db::DatabasePtr &db, const char *kind, long partner, long partnerClass) {
        Session s = sessionOf(db, 1);
        cash::CashSlip slip;
        slip.kind = cash::CashKind::of(QString::fromLatin1(kind));
        slip.number = 1;
        slip.date = QDate::currentDate();
        slip.classCode = partnerClass;
        slip.partnerCode = partner;
        slip.getudo = monthOfToday;
        slip.lines[0] = {1, QStringLiteral("集金"), Currency(10000)};
        slip.lines[1] = {3, QStringLiteral("振込分"), Currency(5000)};
        ASSERT_TRUE(cash::RegisterCashSlip(s, slip, cash::CashMode::New).saved);
    }
};

TEST_F(CashKeysOnTheDesktop, EveryFunctionKeyActsFromTheLines) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const QString &w = cashWindow;
    ASSERT_NO_FATAL_FAILURE(walk({
        {"メニュー", "", "[入金伝票処理]"},
        // Slip No.1 recalled; the keys go on from the date to its first line's 内容.
        {w, "伝票Ｎｏ", "{End}{BackSpace}1{Return}"},
        {w, "", enter.repeated(9)},
        // F2 in 内容: asked, キャンセル chosen; Return keeps the slip.
        {w, "/内容", "{F2}", "集金"},
        {"選択", deleteQuestion, enter, "キャンセル"},
        // F6 in 内容: the list of slips opens on its classes; Esc closes it.
        {w, "/内容", "{F6}", "集金"},
        {"一覧 - 得意先分類", "", "{Escape}"},
        {w, "/内容", enter, "集金"},
        // F3 in 金額 deletes the line, F4 opens an empty one, F3 takes it out again.
        {w, "/金額", "{F3}", "10,000"},
        {w, "/金額", "{F4}", "5,000"},
        {w, "/金額", "{F3}", ""},
        // F10 in 金額 saves the slip of one line; the next number is proposed.
        {w, "/金額", "{F10}", "5,000"},
        {w, "伝票Ｎｏ", "{Escape}", "2"},
        {"メニュー", "", "[支払伝票処理]"},
        {w, "伝票Ｎｏ", "{End}{BackSpace}1{Return}"},
        {w, "", enter.repeated(7)},
        // F2 in 区分 asks as in 内容.
        {w, "/区分", "{F2}"},
        {"選択", deleteQuestion, enter, "キャンセル"},
        {w, "/区分", "{Escape}"},
    }));
    ASSERT_NO_FATAL_FAILURE(endProgram());

    const db::DatabasePtr db = data.openYear(year);
    db::Recordset lines = db->openRecordset(QStringLiteral("SELECT Eda, Nnaiyo, NGaku FROM Dny WHERE Dno = 1 ORDER BY Eda"));
    ASSERT_EQ(lines.recordCount(), 1);
    EXPECT_EQ(lines.text(QStringLiteral("Nnaiyo")), QStringLiteral("振込分"));
    EXPECT_EQ(lines.integer(QStringLiteral("NGaku")), 5000);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Dsh WHERE Dno = 1")).toInt(), 2);
}

}  // namespace
}  // namespace zv::test
