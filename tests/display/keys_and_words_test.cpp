// Keys and words with the real program on a desktop (a notebook's screen
// with a window manager), the keyboard alone:
// - 会計売掛残高一覧, once it has listed, is left by its own keys from the
//   list: Tab and Shift+Tab go on to the buttons and back, Up on the first
//   row to 表示する, F1 clears it, Esc closes it;
// - on 入金, a number typed over the receipt on show (another receipt's,
//   or no receipt's) with the slip kept is refused by F10 and F2 as the
//   sales screen refuses it, naming both numbers, the number box back on
//   the receipt shown; a receipt deleted here and its number typed again
//   is told as deleted here; walking on by Return into the next line
//   neither fills nor asks for a line nothing was typed into;
// - on 売上, a slip deleted here and its number typed again is told as
//   deleted here, not as a number out of sequence;
// - 台帳範囲 walks every box on show by Return, すべて選択's partners too,
//   and Up goes back from an empty month without a refusal; its class
//   left again as it stands keeps the customer chosen;
// - a ledger line of one office whose slip screen is open for another
//   names that screen as its caption reads and says whose it is;
// - a slip line's 区分 and unit refuse a code no entry carries naming
//   the box as its column's head reads.
// Each step waits until the keys are where it expects them.

#include "display/ProgramOnTheDesktop.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "slips/cash/CashKind.h"
#include "slips/cash/CashRegister.h"
#include "slips/entry/ProductRowsFixture.h"
#include "support/TestData.h"

#include <QDate>
#include <gtest/gtest.h>

namespace zv::test {
namespace {

const QString menuWindow = QStringLiteral("メニュー");
const QString cashScreen = QStringLiteral("入出金伝票");
const QString salesScreen = QStringLiteral("売上伝票処理");
const QString rangeWindow = QStringLiteral("台帳範囲");

// The offices 本店 (1) and 支店 (2); the customer 山田商店 (10), who pays
// by transfer (振込) as a rule; the pen of ProductRows. Sold today: sales
// slips 1 and 2 of 本店 and 1 of 支店; received: receipts 8 and 9 of 本店.
class KeysAndWordsOnTheDesktop : public ProgramOnTheDesktop {
protected:
    void SetUp() override {
        ASSERT_EQ(display.failure(), QString());
        const db::DatabasePtr db = makeYearOfToday();
        const auto exec = [&db](const char *sql) { db->execute(QString::fromUtf8(sql)); };
        exec("INSERT INTO Eig (Code, Namae, DurNo, DsrNo, MitNo, DcrNo, DhrNo, DnyNo, DshNo) "
             "VALUES (1, '本店', 1, 1, 1, 1, 1, 8, 1), (2, '支店', 1, 1, 1, 1, 1, 1, 1)");
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Ryaku, Kana, Zeituuchi, HsuType, Hsu, Sime, Shicode) "
             "VALUES (10, 1, '山田商店', '山田', 'ﾔﾏﾀﾞ', 3, 1, 1, 31, 3)");
        ProductRows::insert(*db);
        for (const auto &[office, number] : {std::pair{1, 1L}, {1, 2L}, {2, 1L}}) ASSERT_NO_FATAL_FAILURE(sellAPenToday(db, office, number));
        for (const long number : {8L, 9L}) ASSERT_NO_FATAL_FAILURE(receiveToday(db, number));
        walker.menu.read(*db);
    }

    // 2,000 by transfer from 山田商店 to 本店.
    void receiveToday(const db::DatabasePtr &db, long number) {
        Session s = sessionOf(db, 1);
        cash::CashSlip slip;
        slip.kind = cash::CashKind::of("Dny");
        slip.number = number;
        slip.date = QDate::currentDate();
        slip.classCode = 1;
        slip.partnerCode = 10;
        slip.getudo = QString::number(QDate::currentDate().month());
        slip.lines[0] = {3, QStringLiteral("振込"), Currency(2000)};
        ASSERT_TRUE(cash::RegisterCashSlip(s, slip, cash::CashMode::New).saved);
    }

    // The customer ledger's range asked for by `menuKeys` on the menu: the
    // question before it answered はい, the working year and the months
    // taken as proposed.
    Walk ledgerRangeBy(const QString &menuKeys) const {
        return {
            {menuWindow, "", menuKeys},
            {"選択", "", "{Down}{Return}", "はい"},
            // The year and the way of choosing, each under its own label.
            {rangeWindow, "対象", enter, QString::number(year)},
            {rangeWindow, "選択方法", enter, "月度で表示"},
        };
    }
    // This month's ledger shown from the range, and the ledger and the
    // range closed by Esc.
    static Walk ledgerShownAndLeft() {
        return {
            {rangeWindow, "月度", monthOfToday + enter, ""},
            {rangeWindow, "", enter, "表     示"},
            {"元帳", "#QScrollBar", "{Escape}"},
            {rangeWindow, "", "{Escape}", "表     示"},
        };
    }

    // The receipts stored, a line each: "number/line kind amount".
    QStringList receiptLines() {
        const db::DatabasePtr db = data.openYear(year);
        QStringList lines;
        db->forEachRow(QStringLiteral("SELECT Dno, Eda, Kubun, NGaku FROM Dny ORDER BY Dno, Eda"), {}, [&](const db::Recordset &r) {
            lines << QStringLiteral("%1/%2 %3 %4")
                         .arg(r.integer(QStringLiteral("Dno")))
                         .arg(r.integer(QStringLiteral("Eda")))
                         .arg(r.integer(QStringLiteral("Kubun")))
                         .arg(r.currency(QStringLiteral("NGaku")).toLong());
        });
        return lines;
    }
};

TEST_F(KeysAndWordsOnTheDesktop, TheReceivableListIsLeftByItsOwnKeysOnceItHasListed) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const QString w = QStringLiteral("会計売掛残高一覧");
    const QString rebuild = QStringLiteral("最新の情報に更新する");
    ASSERT_NO_FATAL_FAILURE(walk({
        {menuWindow, "", "[会計売掛残高一覧]"},
        {w, "", monthOfToday + enter, ""},
        {w, "", enter, rebuild},
        // Listed: the keys on the list; Tab, Shift+Tab and Up on its first
        // row go on to the buttons, Return on 表示する lists again.
        {w, "#View", "{Tab}"},
        {w, "", "{shift+Tab}", "画面ｸﾘｱ F1"},
        {w, "", enter, "表示する"},
        {w, "#View", "{shift+Tab}"},
        {w, "", enter, "表示する"},
        {w, "#View", "{Up}"},
        {w, "", enter, "表示する"},
        // F1 clears, the month typed again lists again.
        {w, "#View", "{F1}"},
        {w, "", monthOfToday + enter, ""},
        {w, "", enter, rebuild},
        {w, "#View", "{Escape}"},
    }));
    ASSERT_NO_FATAL_FAILURE(endProgram());
}

TEST_F(KeysAndWordsOnTheDesktop, TheCashScreenTakesNoTypedNumberForTheSlipOnShowAndTellsADeletionMadeHere) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const QString discard = QStringLiteral("この伝票は保存されていません。画面を消去してもよろしいですか？");
    const QString notShown = QStringLiteral("伝票番号 %1 は呼び出されていません。表示中の伝票 No.8 に戻します。");
    const QString day = QDate::currentDate().day() == 1 ? QStringLiteral("2") : QStringLiteral("1");
    Walk steps{
        {menuWindow, "", "[入金伝票処理]"},
        // Receipt 8 brought up and its day changed (the boxes of year, month
        // and day stand right of 年, of 年 and of 月): the keys back on its number.
        {cashScreen, "伝票Ｎｏ", "{ctrl+a}8{Return}", "10"},
        {cashScreen, "年", "{Return}{Return}"},
        {cashScreen, "月", "{ctrl+a}" + day + "{Up}{Up}{Up}"},
    };
    // Another receipt's number, and no receipt's: the slip kept, F10 and
    // F2 refused, the number back on 8.
    for (const char *typed : {"9", "99"}) {
        const QString number = QString::fromLatin1(typed);
        steps << Walk{
            {cashScreen, "伝票Ｎｏ", "{ctrl+a}" + number + enter, "8"},
            {"選択", discard, enter, "いいえ"},
            {cashScreen, "伝票Ｎｏ", "{F10}", number},
            {message, notShown.arg(number), enter},
            {cashScreen, "伝票Ｎｏ", "{ctrl+a}" + number + "{F2}", "8"},
            {message, notShown.arg(number), enter},
        };
    }
    // Receipt 8 deleted, and its number typed again: told as deleted here.
    steps << Walk{
        {cashScreen, "伝票Ｎｏ", "{F2}", "8"},
        {"選択", "この伝票を削除してよろしいですか？", "{Up}", "キャンセル"},
        {"選択", "この伝票を削除してよろしいですか？", enter, "OK"},
        {cashScreen, "伝票Ｎｏ", "{ctrl+a}8{Return}", ""},
        {message, "入金伝票 No.8 は、この端末で削除済みです。\n番号 8 で新しい伝票を始めます。", enter},
        {cashScreen, "年", "{Escape}"},
    };
    ASSERT_NO_FATAL_FAILURE(walk(steps));
    ASSERT_NO_FATAL_FAILURE(endProgram());
    EXPECT_EQ(receiptLines(), (QStringList{"9/1 3 2000"}));
}

// A new receipt of one line; Return into the second line, where the usual
// kind is proposed, and F10 there: saved as typed, the second line neither
// filled nor asked for.
TEST_F(KeysAndWordsOnTheDesktop, ReturnIntoTheNextCashLineNeitherFillsItNorAsksForIt) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(display.addKeysFor(QStringLiteral("集金")));
    ASSERT_NO_FATAL_FAILURE(walk(Walk{
        {menuWindow, "", "[入金伝票処理]"},
        {cashScreen, "伝票Ｎｏ", "{Return}{Return}{Return}{Return}", "10"},
        {cashScreen, "得意先分類", "1{Return}"},
        {cashScreen, "得意先", "10{Return}"},
    } + enters(cashScreen, {"納入先", "担当者", "請求No", "１/区分"}) +
                                 Walk{
                                     {cashScreen, "内容", "集金{Return}"},
                                     {cashScreen, "/金額", "1500{Return}"},
                                     {cashScreen, "２/区分", enter},
                                     {cashScreen, "内容", "{F10}"},
                                     {cashScreen, "伝票Ｎｏ", "{Escape}", "11"},
                                 }));
    ASSERT_NO_FATAL_FAILURE(endProgram());
    EXPECT_EQ(receiptLines(), (QStringList{"8/1 3 2000", "9/1 3 2000", "10/1 3 1500"}));
}

TEST_F(KeysAndWordsOnTheDesktop, ASalesSlipDeletedHereIsToldSoWhenItsNumberIsTypedAgain) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(walk({
        {menuWindow, "", "[売上伝票処理]"},
        {salesScreen, "伝票Ｎｏ", "{ctrl+a}2{Return}", "3"},
        {salesScreen, "年", "{Up}"},
        {salesScreen, "伝票Ｎｏ", "{F2}", "2"},
        {"選択", "この伝票を削除してもよろしいですか？", "{Up}", "取消"},
        {"選択", "この伝票を削除してもよろしいですか？", enter, "はい"},
        {salesScreen, "伝票Ｎｏ", "{ctrl+a}2{Return}"},
        {message, "売上伝票 No.2 は、この端末で削除済みです。\n番号 2 で新しい伝票を始めます。", enter},
        {salesScreen, "年", "{Escape}"},
    }));
    ASSERT_NO_FATAL_FAILURE(endProgram());
}

TEST_F(KeysAndWordsOnTheDesktop, TheLedgerRangeWalksEveryBoxShownAndUpGoesBackFromAnEmptyMonth) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(walk(ledgerRangeBy("[得意先元帳]") +
                                 Walk{
                                     {rangeWindow, "得意先分類", enter, "すべて選択"},
                                     {rangeWindow, "得意先", enter, ""},
                                     {rangeWindow, "納入先", enter, ""},
                                     {rangeWindow, "月度", "{Up}", ""},
                                     {rangeWindow, "納入先", enter, ""},
                                 } +
                                 ledgerShownAndLeft()));
    ASSERT_NO_FATAL_FAILURE(endProgram());
}

// The keys back from the delivery place to the class and on again by
// Return, nothing changed: the customer chosen is still chosen, and its
// ledger is the one shown.
TEST_F(KeysAndWordsOnTheDesktop, TheLedgerRangeKeepsItsCustomerWhenTheClassIsLeftAsItStands) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(walk(ledgerRangeBy("[得意先元帳]") +
                                 Walk{
                                     {rangeWindow, "得意先分類", "1{Return}", "すべて選択"},
                                     {rangeWindow, "得意先", "10{Return}", ""},
                                     {rangeWindow, "納入先", "{Up}"},
                                     {rangeWindow, "得意先", "{Up}", "山田商店"},
                                     {rangeWindow, "得意先分類", enter, "小売"},
                                     {rangeWindow, "得意先", enter, "山田商店"},
                                     {rangeWindow, "納入先", enter},
                                 } +
                                 ledgerShownAndLeft()));
    ASSERT_NO_FATAL_FAILURE(endProgram());
}

// The sales screen open for 本店 on its slip 1; the menu turned to 支店,
// whose ledger's line of its own slip 1 is asked for.
TEST_F(KeysAndWordsOnTheDesktop, ALedgerLineOfAnotherOfficeNamesTheOpenScreenAsItsCaptionReads) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(walk({
        {menuWindow, "", "[売上伝票処理]"},
        {salesScreen, "伝票Ｎｏ", "{ctrl+a}1{Return}", "3"},
        {salesScreen, "年", "{alt+Tab}"},
    }));
    // Space turns the menu to 支店, and the title is chosen there.
    ASSERT_NO_FATAL_FAILURE(walk(ledgerRangeBy(" " + walker.menu.keysFor(QStringLiteral("得意先元帳"))) + Walk{
        {rangeWindow, "得意先分類", "1{Return}", "すべて選択"},
        {rangeWindow, "得意先", "10{Return}", ""},
        {rangeWindow, "納入先", enter},
        {rangeWindow, "月度", monthOfToday + enter, ""},
        {rangeWindow, "", enter, "表     示"},
        {"元帳", "#QScrollBar", enter},
        {message,
         "この伝票（No.1）は営業所「支店」の伝票です。\n開いている「売上伝票処理」は、ほかの営業所の画面です。"
         "その画面を閉じてから開いてください。",
         enter},
        {"元帳", "#QScrollBar", "{Escape}"},
        {rangeWindow, "", "{Escape}", "表     示"},
    }));
    ASSERT_NO_FATAL_FAILURE(walk({{menuWindow, "", "{alt+Tab}"}, {salesScreen, "年", "{Escape}"}}));
    ASSERT_NO_FATAL_FAILURE(endProgram());
}

// A slip line's boxes refuse a code no entry carries naming the box as
// the operator reads it: 区分 by its column's head, not by the row's
// number; the unit by the lower half of 数量／単位, not by the head of the
// column beside it.
TEST_F(KeysAndWordsOnTheDesktop, ASlipLinesBoxesRefuseACodeNamingTheBoxAsItsHeadReads) {
    data.openYear(year)->execute(QStringLiteral("INSERT INTO Tni (Code, Namae) VALUES (2, '本')"));  // the pen's unit
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(walk(Walk{
        {menuWindow, "", "[売上伝票処理]"},
        {salesScreen, "伝票Ｎｏ", "{Return}{Return}{Return}{Return}", "3"},
        {salesScreen, "得意先分類", "1{Return}"},
        {salesScreen, "得意先", "10{Return}"},
        {salesScreen, "取 引", enter},
        {salesScreen, "納入先", enter},
    } + enters(salesScreen, {"担当者", "請求No", "宅配便", "個口", "摘 要"}) + Walk{
        {salesScreen, "1/区分", "2500{Return}"},
        {message, "「区分」にコード2500はありません。", enter},
        {salesScreen, "1/区分", "1{Return}"},
        {salesScreen, "商品／サイズ", "1001{Return}1{Return}", ""},
        {salesScreen, "商品／サイズ", enter, "ボールペンBP-1"},
        {salesScreen, "商品／サイズ", enter, "黒"},
        {salesScreen, "数量／単位", enter, "1"},
        {salesScreen, "数量／単位", "9{Return}"},
        {message, "「単位」にコード9はありません。\nメニューの「商品,ﾏｽﾀｰ」にある「単位」で登録してください。", enter},
        // The unit's own code taken, the slip saved, the screen left.
        {salesScreen, "数量／単位", "2{Return}"},
        {salesScreen, "原単価／単価", "{F10}"},
        {salesScreen, "伝票Ｎｏ", "{Escape}", "4"},
    }));
    ASSERT_NO_FATAL_FAILURE(endProgram());
}

}  // namespace
}  // namespace zv::test
