// A sales slip typed and not saved, with the real program on a desktop: a
// notebook's screen with a window manager, the keyboard alone. A customer
// and a line are typed; Esc takes the keys to the slip number, where
// Return would start the slip afresh: the question comes up over the
// slip screen with "いいえ" chosen, Return on it keeps the slip with the
// keys back on the slip number, and F10 there saves the slip as it was
// typed, read back from the database at the end.

#include "display/ObservedProgram.h"
#include "display/RealDisplay.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/MenuTable.h"
#include "support/MenuKeys.h"
#include "support/TestData.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace zv::test {
namespace {

const QString slipWindow = QStringLiteral("売上伝票処理");
const QString discardQuestion = QStringLiteral("この伝票は保存されていません。画面を消去してもよろしいですか？");

// The fiscal year (April to March) that holds today, so the slip date the
// screen proposes lies in it.
int fiscalYear() {
    const QDate today = QDate::currentDate();
    return today.month() >= 4 ? today.year() : today.year() - 1;
}

class UnsavedSlipOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(display.failure(), QString());
        data.makeYear(year);
        const db::DatabasePtr db = data.openYear(year);
        const auto exec = [&db](const char *sql, const QVariantList &params = {}) {
            db->execute(QString::fromUtf8(sql), params);
        };
        exec("UPDATE Com SET Kaisya='山田酒店', Tenmei='本店', SKai=?, EKai=?",
             {QString::number(year) + QStringLiteral("0401"), QString::number(year + 1) + QStringLiteral("0331")});
        exec("INSERT INTO Eig (Code, Namae) VALUES (1, '本店')");
        exec("INSERT INTO Tbn (Code, Kana, Namae, Ryaku) VALUES (1, 'ｺｳﾘ', '小売', '小売')");
        exec("INSERT INTO Tor (Code, TbnCode, Kana, Namae, Sime, Zeituuchi, HsuType, Hsu) "
             "VALUES (1, 1, 'ｶﾜｸﾞﾁ', '川口工業', 20, 3, 1, 1)");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, '本')");
        exec("INSERT INTO Hin (Code, Namae, TniCode, ZeiFlag) VALUES ('0000000001001', '万年筆', 1, 1)");
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika, STanka, Uri1, Uri2, Uri3, Uri4, Uri5) "
             "VALUES ('0000000001001', '0000000000001', '黒', 1000, 600, 1000, 1000, 1000, 1000, 1000)");
        fillMenu(menu, *db);
    }

    // Once the keys are in `window` on the box labelled `box` (any box for
    // ""; "label/head" names a box by its label and the head above it),
    // holding `holds` unless that is null, `keys` are pressed there.
    void at(const QString &window, const QString &box, const QString &keys, const QString &holds = {}) {
        const Seen seen = program->waitFor([&](const Seen &s) { return isAt(s, window, box, holds) && keysGoTo(s); });
        ASSERT_TRUE(isAt(seen, window, box, holds) && keysGoTo(seen))
            << "expected the keys in \"" << window.toStdString() << "\" on \"" << box.toStdString() << "\" holding \""
            << holds.toStdString() << "\", but: " << seen.describe().toStdString();
        display.press(keys);
    }
    static bool isAt(const Seen &s, const QString &window, const QString &box, const QString &holds) {
        if (s.active != window || s.focusWindow != window) return false;
        if (!holds.isNull() && s.text.trimmed() != holds) return false;
        if (box.isEmpty()) return true;
        const qsizetype slash = box.indexOf(QLatin1Char('/'));
        return slash < 0 ? s.box == box : s.box == box.left(slash) && s.head == box.mid(slash + 1);
    }
    bool keysGoTo(const Seen &s) const { return s.activeId != 0 && display.keyboardWindow() == s.activeId; }

    // The arrow keys that choose `title` on the menu as it opens (on the
    // first title of the first category), and Enter.
    QString menuKeys(const QString &title) const {
        const int group = menu.groupOf(title);
        int slot = 0;
        while (slot < menu.count(group) && menu.title(group, slot) != title) ++slot;
        return QStringLiteral("{Left}") + QStringLiteral("{Down}").repeated(group) + QStringLiteral("{Right}") +
               QStringLiteral("{Down}").repeated(slot) + QStringLiteral("{Return}");
    }

    const int year = fiscalYear();
    TestData data;
    RealDisplay display{data.file(QStringLiteral("home"))};
    std::unique_ptr<ObservedProgram> program;
    MenuTable menu;
};

TEST_F(UnsavedSlipOnTheDesktop, ReturnOnTheSlipNumberAsksAndNoKeepsTheSlip) {
    const QString enter = QStringLiteral("{Return}");
    program = std::make_unique<ObservedProgram>(display, data.file(QStringLiteral("home")), data.root());
    ASSERT_EQ(program->start(), QString());
    ASSERT_NO_FATAL_FAILURE(at(QStringLiteral("Zorvek"), QStringLiteral("パスワードを入力してください。"), enter));
    ASSERT_GE(menu.groupOf(slipWindow), 0);
    ASSERT_NO_FATAL_FAILURE(at(QStringLiteral("メニュー"), QString(), menuKeys(slipWindow)));

    // The number and the date proposed, the customer by its class and code.
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("伝票Ｎｏ"), enter.repeated(4), QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("得意先分類"), QStringLiteral("1{Return}")));
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("得意先"), QStringLiteral("1{Return}")));
    for (const char *box : {"取 引", "納入先", "担当者", "請求No", "宅配便", "個口", "摘 要", "1/区分"})
        ASSERT_NO_FATAL_FAILURE(at(slipWindow, QString::fromUtf8(box), enter));
    // Two of the pen (its one size, black, taken by itself) at 1,000.
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("商品／サイズ"), QStringLiteral("1001{Return}"), QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("商品／サイズ"), enter, QStringLiteral("万年筆")));
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("商品／サイズ"), enter, QStringLiteral("黒")));
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("数量"), QStringLiteral("2{Return}")));
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("商品／サイズ"), enter, QString()));  // the unit
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("原単価／単価"), QStringLiteral("1000{Return}")));
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("原価／金額"), enter, QStringLiteral("2,000")));

    // Esc to the slip number, Return there: asked, "いいえ" chosen.
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("2/区分"), QStringLiteral("{Escape}")));
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("伝票Ｎｏ"), enter, QStringLiteral("1")));
    // (The keys wait on "いいえ" beside the question: with "はい" chosen
    // this step would not find them there.)
    ASSERT_NO_FATAL_FAILURE(at(QStringLiteral("選択"), discardQuestion, enter, QStringLiteral("いいえ")));

    // The slip is kept: the keys on its number, and F10 there saves it as typed.
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("伝票Ｎｏ"), QStringLiteral("{F10}"), QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(at(slipWindow, QStringLiteral("伝票Ｎｏ"), QStringLiteral("{Escape}"), QStringLiteral("2")));
    ASSERT_NO_FATAL_FAILURE(at(QStringLiteral("メニュー"), QString(), QStringLiteral("{Escape}")));
    ASSERT_NO_FATAL_FAILURE(at(QStringLiteral("選択"), QStringLiteral("終了しますか？"), enter));
    EXPECT_TRUE(program->endedWell()) << program->diagnostics().toStdString();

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
