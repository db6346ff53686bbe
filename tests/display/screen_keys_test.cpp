// The keys of six screens with the real program on a desktop (a
// notebook's screen with a window manager), the keyboard alone: Return on
// the focused button presses it, and the list boxes take a code on the
// digit row, F6 and Down. On 商品別集計 Return on 最新の情報に更新 totals
// the day's sale, Tab goes through its list to the print, which asks for
// the printer; on 残高一覧 the
// month, Return, Return and Return list the balances; on 単価表 the class
// and the customer are chosen by their codes, F6 opens the customers and
// Down moves on to 表示, which Return presses; on 得意先元帳 the range is
// typed, the ledger opens on its lines and Return opens the marked line's
// slip; on 仕入先 Esc with a name typed asks, いいえ keeps the supplier and
// F10 saves it; on 御見積書 Return goes from box to box and presses 発行.
// Each step waits until the keys are where it expects them.

#include "display/ProgramOnTheDesktop.h"
#include "platform/db/Database.h"
#include "slips/entry/ProductRowsFixture.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace zv::test {
namespace {

// Where the keys must be before a step presses its keys: the active
// window by its title, the control with the focus by its class (its last
// part: "QPushButton", "ListView") and, when given, what it holds.
struct KeysAt {
    QString window;
    QString control;
    QString holds = {};  // null: anything
};

bool keysAreAt(const Seen &s, const KeysAt &at) {
    if (s.active != at.window) return false;
    if (!s.focusClass.endsWith(at.control)) return false;
    return at.holds.isNull() || s.text.trimmed() == at.holds;
}

class ScreenKeysOnTheDesktop : public ProgramOnTheDesktop {
protected:
    void SetUp() override {
        ASSERT_EQ(display.failure(), QString());
        const db::DatabasePtr db = makeYearOfToday();
        const auto exec = [&db](const char *sql) { db->execute(QString::fromUtf8(sql)); };
        exec("INSERT INTO Eig (Code, Namae, DurNo, DsrNo, MitNo, DcrNo, DhrNo, DnyNo, DshNo) "
             "VALUES (1, '本店', 1, 1, 1, 1, 1, 1, 1)");
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売'), (2, '卸')");
        exec("INSERT INTO Sbn (Code, Namae) VALUES (1, '酒造')");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Ryaku, Kana, Zeituuchi, HsuType, Hsu, Sime) VALUES "
             "(10, 1, '山田商店', '山田', 'ﾔﾏﾀﾞ', 3, 1, 1, 31), (11, 2, '川村商会', '川村', 'ｶﾜﾑﾗ', 3, 1, 1, 31), "
             "(12, 2, '北野商事', '北野', 'ｷﾀﾉ', 3, 1, 1, 31)");
        ProductRows::insert(*db);
        db->execute(QStringLiteral("INSERT INTO Tka (TorCode, HinCode, SizCode, Kake, Tanka) VALUES (12, ?, ?, 90, 1350)"),
                    {ProductRows::Pen, ProductRows::Size1});
        ASSERT_NO_FATAL_FAILURE(sellAPenToday(db, 1, 1));
        walker.menu.read(*db);
    }

    // Once the keys are at `at`, and the window system sends them there,
    // `keys` are pressed.
    void press(const KeysAt &at, const QString &keys) {
        const Seen seen = program->waitFor([&](const Seen &s) { return keysAreAt(s, at) && keysGoTo(s); });
        ASSERT_TRUE(keysAreAt(seen, at) && keysGoTo(seen))
            << "expected the keys in \"" << at.window.toStdString() << "\" on a " << at.control.toStdString()
            << (at.holds.isNull() ? "" : " holding \"") << at.holds.toStdString() << (at.holds.isNull() ? "" : "\"")
            << " after " << last_.toStdString() << ", but: " << seen.describe().toStdString();
        display.press(keys);
        last_ = QStringLiteral("%1 on a %2 in \"%3\"").arg(keys, at.control, at.window);
    }

    // The title chosen on the menu with the arrow keys.
    void choose(const QString &title) {
        const QString keys = walker.menu.keysFor(title);
        ASSERT_FALSE(keys.isEmpty()) << "no such title on the menu: " << title.toStdString();
        ASSERT_NO_FATAL_FAILURE(press({QStringLiteral("メニュー"), QStringLiteral("MenuScreen")}, keys));
    }

    bool keysGoTo(const Seen &s) const { return s.activeId != 0 && display.keyboardWindow() == s.activeId; }

private:
    QString last_ = QStringLiteral("the start");
};

const QString returnKey = QStringLiteral("{Return}");

TEST_F(ScreenKeysOnTheDesktop, ReturnPressesTheFocusedButtonAndListBoxesTakeDigitsF6AndDown) {
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // 商品別集計: Return through the date boxes and the partner box to the
    // button, Return on it totals; the print then asks for the printer.
    const QString totals = QStringLiteral("商品別集計");
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("商品別売上集計")));
    ASSERT_NO_FATAL_FAILURE(press({totals, "QLineEdit", monthOfToday}, returnKey.repeated(6)));
    ASSERT_NO_FATAL_FAILURE(press({totals, "QPushButton", "最新の情報に更新"}, returnKey + QStringLiteral("{Tab}")));
    ASSERT_NO_FATAL_FAILURE(press({totals, "QScrollBar"}, QStringLiteral("{Tab}")));
    ASSERT_NO_FATAL_FAILURE(press({totals, "QPushButton", "売上印刷"}, returnKey));
    ASSERT_NO_FATAL_FAILURE(press({"印刷", "QComboBox"}, QStringLiteral("{Escape}")));
    ASSERT_NO_FATAL_FAILURE(press({totals, "QPushButton", "売上印刷"}, QStringLiteral("{Escape}")));

    // 残高一覧, after the ledger run the menu offers: the month, Return on
    // it and on the closing day reach the button, Return on it lists (a
    // year without balances says so).
    const QString balances = QStringLiteral("残高一覧表");
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("売掛残高一覧")));
    ASSERT_NO_FATAL_FAILURE(press({"選択", "QRadioButton", "はい"}, QStringLiteral("{Down}") + returnKey));
    ASSERT_NO_FATAL_FAILURE(press({balances, "QLineEdit", ""}, monthOfToday + returnKey + returnKey));
    ASSERT_NO_FATAL_FAILURE(press({balances, "QPushButton", "最新の情報に更新する。"}, returnKey));
    ASSERT_NO_FATAL_FAILURE(press({"Zorvek", "QPushButton", "OK"}, returnKey));
    ASSERT_NO_FATAL_FAILURE(press({balances, "QPushButton", "最新の情報に更新する。"}, QStringLiteral("{Escape}")));

    // 単価表: the class by its code and Return, the customer by its code
    // and Down (Shift+Tab back shows each chosen), F6 opens the customers'
    // list, Down moves on to 表示 and Return on it lists the prices into
    // the grid.
    const QString prices = QStringLiteral("単価表");
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("顧客別価格表")));
    ASSERT_NO_FATAL_FAILURE(press({prices, "QComboBox", ""}, QStringLiteral("2") + returnKey + QStringLiteral("{shift+Tab}")));
    ASSERT_NO_FATAL_FAILURE(press({prices, "QComboBox", "卸"}, QStringLiteral("{Tab}12{Down}")));
    ASSERT_NO_FATAL_FAILURE(press({prices, "QPushButton", "表　　示"}, QStringLiteral("{shift+Tab}")));
    ASSERT_NO_FATAL_FAILURE(press({prices, "QComboBox", "北野商事"}, QStringLiteral("{F6}")));
    ASSERT_NO_FATAL_FAILURE(press({prices, "ListView"}, QStringLiteral("{Escape}")));
    ASSERT_NO_FATAL_FAILURE(press({prices, "QComboBox", "北野商事"}, QStringLiteral("{Down}")));
    ASSERT_NO_FATAL_FAILURE(press({prices, "QPushButton", "表　　示"}, returnKey));
    ASSERT_NO_FATAL_FAILURE(press({prices, "ListView"}, QStringLiteral("{Escape}")));

    // 得意先元帳 of 山田商店 for this month, the range by keys: the ledger
    // opens on its lines, the newest marked, and Return opens its slip
    // (the sale No.1, its number one Up from the date the keys rest on).
    const QString range = QStringLiteral("台帳範囲");
    const QString ledger = QStringLiteral("元帳");
    const QString sales = QStringLiteral("売上伝票処理");
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("得意先元帳")));
    ASSERT_NO_FATAL_FAILURE(press({"選択", "QRadioButton", "はい"}, QStringLiteral("{Down}") + returnKey));
    ASSERT_NO_FATAL_FAILURE(press({range, "QLineEdit"}, returnKey));
    ASSERT_NO_FATAL_FAILURE(press({range, "QComboBox", "月度で表示"}, returnKey));
    ASSERT_NO_FATAL_FAILURE(press({range, "QComboBox", "すべて選択"}, QStringLiteral("1") + returnKey));
    ASSERT_NO_FATAL_FAILURE(press({range, "QComboBox"}, QStringLiteral("10") + returnKey));
    ASSERT_NO_FATAL_FAILURE(press({range, "QComboBox"}, returnKey));  // every place
    ASSERT_NO_FATAL_FAILURE(press({range, "QLineEdit", ""}, monthOfToday + returnKey));
    ASSERT_NO_FATAL_FAILURE(press({range, "QPushButton"}, returnKey));
    ASSERT_NO_FATAL_FAILURE(press({ledger, "QScrollBar"}, returnKey));
    ASSERT_NO_FATAL_FAILURE(press({sales, "TextBox"}, QStringLiteral("{Up}")));
    ASSERT_NO_FATAL_FAILURE(press({sales, "TextBox", "1"}, QStringLiteral("{Escape}")));
    ASSERT_NO_FATAL_FAILURE(press({ledger, "QScrollBar"}, QStringLiteral("{Escape}")));
    ASSERT_NO_FATAL_FAILURE(press({range, "QPushButton"}, QStringLiteral("{Escape}")));

    // 仕入先: a supplier's name typed and not saved. Esc asks, いいえ
    // chosen; Return keeps the screen with the keys where they were, F10
    // there saves the supplier (read back below), and Esc on the emptied
    // screen closes it without a question.
    const QString partners = QStringLiteral("取引先");
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("仕入先")));
    ASSERT_NO_FATAL_FAILURE(press({partners, "TextBox", ""}, returnKey));  // the next free code
    ASSERT_NO_FATAL_FAILURE(press({partners, "QComboBox"}, QStringLiteral("1") + returnKey));
    ASSERT_NO_FATAL_FAILURE(press({partners, "TextBox", ""}, returnKey));  // ふりがな
    ASSERT_NO_FATAL_FAILURE(press({partners, "TextBox", ""}, QStringLiteral("KYOTO") + returnKey));
    ASSERT_NO_FATAL_FAILURE(press({partners, "TextBox"}, QStringLiteral("{Escape}")));
    ASSERT_NO_FATAL_FAILURE(press({"選択", "QRadioButton", "いいえ"}, returnKey));
    ASSERT_NO_FATAL_FAILURE(press({partners, "TextBox"}, QStringLiteral("{F10}")));
    ASSERT_NO_FATAL_FAILURE(press({partners, "TextBox", ""}, QStringLiteral("{Escape}")));
    {
        const db::DatabasePtr db = data.openYear(year);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT Namae FROM Sir WHERE Code = 1")).toString(), QStringLiteral("KYOTO"));
    }

    // 御見積書, shown by F9 on an estimate: Return from box to box, Tab
    // through the texts to 発行, Return on it asks for the printer.
    const QString estimate = QStringLiteral("見積伝票処理");
    const QString quotation = QStringLiteral("御見積書");
    ASSERT_NO_FATAL_FAILURE(choose(estimate));
    ASSERT_NO_FATAL_FAILURE(press({estimate, "TextBox", "1"}, returnKey.repeated(4)));
    ASSERT_NO_FATAL_FAILURE(press({estimate, "QComboBox", ""}, QStringLiteral("1") + returnKey));
    ASSERT_NO_FATAL_FAILURE(press({estimate, "QComboBox", ""}, QStringLiteral("10") + returnKey));
    ASSERT_NO_FATAL_FAILURE(press({estimate, "QComboBox", "売掛"}, returnKey.repeated(8)));
    ASSERT_NO_FATAL_FAILURE(press({estimate, "QLineEdit", ""}, QStringLiteral("1001{Return}1{Return}")));
    ASSERT_NO_FATAL_FAILURE(press({estimate, "QLineEdit", "ボールペンBP-1"}, QStringLiteral("{F9}")));
    ASSERT_NO_FATAL_FAILURE(press({quotation, "QLineEdit", "No.1"}, returnKey));
    ASSERT_NO_FATAL_FAILURE(press({quotation, "QLineEdit"}, returnKey));
    ASSERT_NO_FATAL_FAILURE(press({quotation, "QLineEdit", "山田商店"}, returnKey));
    ASSERT_NO_FATAL_FAILURE(press({quotation, "QPlainTextEdit"}, QStringLiteral("{Tab}").repeated(5)));
    ASSERT_NO_FATAL_FAILURE(press({quotation, "QPushButton", "発行"}, returnKey));
    ASSERT_NO_FATAL_FAILURE(press({"印刷", "QComboBox"}, QStringLiteral("{Escape}")));
    ASSERT_NO_FATAL_FAILURE(press({quotation, "QPushButton", "発行"}, QStringLiteral("{Escape}")));
}

}  // namespace
}  // namespace zv::test
