// What a master or price screen saves, worked with the real program on a
// desktop (a notebook's screen with a window manager), the keyboard
// alone:
// - 商品マスター, a new product's first size (1005): Return and F10 on
//   the empty サイズコード are refused, the code 1 typed then is taken
//   without a question and F10 saves the size under it;
// - 商品マスター, two new products on a year without groups, classes,
//   makers or units: the lists that offer nothing are told once;
// - 得意先別単価: a price typed for 1001 stays as the keys go back past
//   the size to the product; 1002 typed over the code asks, いいえ keeps
//   1001 with the price typed, はい proposes 1002's size, where F10 shows
//   1002's own figures without saving them and the next F10 saves them;
//   an unknown code typed over 1001 with a price typed gives 1001 back;
// - セット商品: an unknown product code and an unknown size code are
//   refused naming their box, and another set's product code empties the
//   size and the rows of the set shown before;
// - 納入先マスター: a new destination typed is asked for before another
//   destination's code, of its customer or another's, replaces it.
// Each step waits until the keys are where it expects them; the saved
// rows are read back from the database once the program has ended.

#include "display/ProgramOnTheDesktop.h"
#include "foundation/RateUnit.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TestData.h"

#include <QStringList>
#include <algorithm>
#include <utility>
#include <gtest/gtest.h>

namespace zv::test::master_codes {

const QString QuestionWindow = QStringLiteral("選択");
const QString AskClear = QStringLiteral("入力した内容は保存されていません。画面を消去してもよろしいですか？");
const QString Return = QStringLiteral("{Return}");

class MasterCodesOnTheDesktop : public ProgramOnTheDesktop {
protected:
    void SetUp() override {
        ASSERT_EQ(display.failure(), QString());
        const db::DatabasePtr db = makeShopOfToday();
        const auto exec = [&db](const char *sql, const QVariantList &params = {}) {
            db->execute(QString::fromUtf8(sql), params);
        };
        exec("INSERT INTO Tor (Code, TbnCode, Kana, Namae, Ryaku, Sime, Zeituuchi, HsuType, Hsu) "
             "VALUES (10, 1, 'ﾔﾏﾀﾞ', '山田商店', '山田', 20, 3, 1, 1)");
        // Two products with a size each and the customer's prices of them;
        // three more for the sets, two of which are sets of the third.
        exec("INSERT INTO Hin (Code, Namae, Ryaku, ZeiFlag) VALUES ('0000000001001', '純米', '純米', 1), "
             "('0000000001002', '本醸造', '本醸造', 1), ('0000000000100', '詰合せ', '詰合せ', 1), "
             "('0000000000123', '猪口', '猪口', 1), ('0000000000124', '贈答箱', '贈答箱', 1)");
        exec("INSERT INTO Siz (HinCode, Code, Namae, Ryaku, Teika) VALUES "
             "('0000000001001', '0000000000001', '1.8L', '1.8L', 300), ('0000000001002', '0000000000001', '1.8L', '1.8L', 280), "
             "('0000000000100', '0000000000001', '単品', '単品', 0), ('0000000000123', '0000000000001', '単品', '単品', 0), "
             "('0000000000124', '0000000000001', '単品', '単品', 0)");
        // The rates are percents already (the year is marked so): the
        // learned row keeps 82.14.
        exec("INSERT INTO UserOP (Code, contents) VALUES (?, '1')", {RateUnit::PercentRatesMark});
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Kake, Tanka, Rivate, IFlag) VALUES "
             "(10, '0000000001001', '0000000000001', 83.33, 250, 0, 1), (10, '0000000001002', '0000000000001', 82.14, 230, 0, 0)");
        exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES "
             "('0000000000100', '0000000000001', '0000000000123', '0000000000001', 2), "
             "('0000000000124', '0000000000001', '0000000000123', '0000000000001', 5)");
        walker.menu.read(*db);
    }

    // The program started, logged in and `title` chosen on its menu.
    void open(const QString &title) {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_NO_FATAL_FAILURE(walk({{QStringLiteral("メニュー"), QString(), QStringLiteral("[%1]").arg(title)}}));
    }

    // The screen closed with Esc (nothing left to ask about) and the
    // program ended from its menu.
    void closeAndEnd(const QString &window, const QString &box) {
        ASSERT_NO_FATAL_FAILURE(at(window, box, QStringLiteral("{Escape}")));
        ASSERT_NO_FATAL_FAILURE(endProgram());
    }

    // Once the keys are in `window` on the box labelled `box` (any box for
    // ""; "label/head" names a box by its label and the head above it),
    // holding `holds` unless that is null, `keys` are pressed there.
    void at(const QString &window, const QString &box, const QString &keys, const QString &holds = {}) {
        walk({{window, box, keys, holds}});
    }
    // On 得意先別単価 (window `screen`) for customer 10, product 1001's
    // first size taken and 222 typed over its price of 250.
    void typeAPriceForProduct1001(const QString &screen, const QString &product) {
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("得意先別単価")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("得意先分類"), QStringLiteral("1") + Return));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("得意先"), QStringLiteral("10") + Return));
    ASSERT_NO_FATAL_FAILURE(at(screen, product, QStringLiteral("1001") + Return, QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("サイズコード"), Return, QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("掛率"), Return, QStringLiteral("83.33")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("単価"), QStringLiteral("222") + Return, QStringLiteral("250")));
    }
    // The program's message that starts with `text` is on show, the keys
    // on its button: Return closes it.
    void told(const QString &text) {
        const auto shows = [&](const Seen &s) {
            return s.modal == message && s.active == message && s.focusClass.endsWith(QLatin1String("QPushButton")) &&
                   std::any_of(s.modalTexts.cbegin(), s.modalTexts.cend(), [&](const QString &t) { return t.startsWith(text); }) &&
                   s.activeId != 0 && display.keyboardWindow() == s.activeId;
        };
        const Seen seen = program->waitFor(shows);
        ASSERT_TRUE(shows(seen)) << "expected the message \"" << text.toStdString() << "\", but: " << seen.describe().toStdString();
        display.press(Return);
    }
};

TEST_F(MasterCodesOnTheDesktop, ANewProductsFirstSizeIsSavedUnderTheCodeTyped) {
    const QString screen = QStringLiteral("商品マスター");
    const QString sizeCode = QStringLiteral("サイズコード");
    const QString notEntered = QStringLiteral("「サイズコード」が入力されていません。");
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("商品")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("商品コード"), QStringLiteral("1005") + Return, QStringLiteral("")));
    // Down past the product's boxes and lists to the size code.
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("商品名"), QStringLiteral("{Down}").repeated(19), QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(at(screen, sizeCode, Return, QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(told(notEntered));
    ASSERT_NO_FATAL_FAILURE(at(screen, sizeCode, QStringLiteral("{F10}"), QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(told(notEntered));
    // The code typed is taken as it stands: no question, on to the size's
    // reading and name.
    ASSERT_NO_FATAL_FAILURE(at(screen, sizeCode, QStringLiteral("1") + Return, QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("ふりがな"), Return, QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("サイズ名"), QStringLiteral("ISSHO") + Return, QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("略称"), QStringLiteral("{F10}"), QStringLiteral("ISSHO")));
    // Saved: the next size code is proposed.
    ASSERT_NO_FATAL_FAILURE(closeAndEnd(screen, sizeCode));

    const db::DatabasePtr db = data.openYear(year);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Namae FROM Siz WHERE HinCode='0000000001005' AND Code='0000000000001'")).toString(),
              QStringLiteral("ISSHO"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Siz WHERE HinCode='0000000001005'")).toInt(), 1);
}

// No group, class, maker or unit is registered yet: the first Return on a
// list that offers nothing tells, in one message, every such list and
// where its rows are registered; Return passes the other lists, and every
// list of the next product, without a word.
TEST_F(MasterCodesOnTheDesktop, ListsThatOfferNothingAreToldOnceHoweverManyProductsAreTyped) {
    const QString screen = QStringLiteral("商品マスター");
    const QString sizeCode = QStringLiteral("サイズコード");
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("商品")));
    bool first = true;
    for (const QString &code : {QStringLiteral("1006"), QStringLiteral("1007")}) {
        SCOPED_TRACE(code.toStdString());
        ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("商品コード"), code + Return, QStringLiteral("")));
        ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("商品名"), QStringLiteral("SAKE") + code + Return, QStringLiteral("")));
        for (const char *box : {"ふりがな", "印刷用商品名", "略称"}) ASSERT_NO_FATAL_FAILURE(at(screen, QString::fromUtf8(box), Return));
        ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("部門グループ"), Return, QStringLiteral("")));
        if (std::exchange(first, false))
            ASSERT_NO_FATAL_FAILURE(told(QStringLiteral("部門グループ、大分類、メーカー、単位の一覧に選べるものがありません。")));
        for (const char *list : {"部門コード", "大分類コード", "中分類コード", "小分類コード", "メーカーコード"})
            ASSERT_NO_FATAL_FAILURE(at(screen, QString::fromUtf8(list), Return, QStringLiteral("")));
        ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("性格"), Return));
        ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("商品型名"), Return));
        ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("単位コード"), Return, QStringLiteral("")));
        // Down past the other boxes of the product to its first size, saved with F10.
        ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("税区分"), QStringLiteral("{Down}").repeated(6)));
        ASSERT_NO_FATAL_FAILURE(at(screen, sizeCode, QStringLiteral("1") + Return, QStringLiteral("")));
        ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("ふりがな"), Return, QStringLiteral("")));
        ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("サイズ名"), QStringLiteral("ISSHO") + Return, QStringLiteral("")));
        ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("略称"), QStringLiteral("{F10}"), QStringLiteral("ISSHO")));
        ASSERT_NO_FATAL_FAILURE(at(screen, sizeCode, QStringLiteral("{F1}")));
    }
    ASSERT_NO_FATAL_FAILURE(closeAndEnd(screen, QStringLiteral("商品コード")));

    const db::DatabasePtr db = data.openYear(year);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Siz WHERE HinCode IN ('0000000001006', '0000000001007')")).toInt(), 2);
}

TEST_F(MasterCodesOnTheDesktop, ACustomersPricesStayWithTheProductTheyWereShownFor) {
    const QString screen = QStringLiteral("単価");
    const QString product = QStringLiteral("商品コード");
    ASSERT_NO_FATAL_FAILURE(typeAPriceForProduct1001(screen, product));
    // Back to the product code, past the size: the price typed stays.
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("リベート"), QStringLiteral("{Up}")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("単価"), QStringLiteral("{Up}{Up}{Up}"), QStringLiteral("222.00")));
    ASSERT_NO_FATAL_FAILURE(at(screen, product, QStringLiteral("1002") + Return, QStringLiteral("1001")));
    // Asked; いいえ keeps 1001 with its price typed.
    ASSERT_NO_FATAL_FAILURE(at(QuestionWindow, AskClear, Return, QStringLiteral("いいえ")));
    ASSERT_NO_FATAL_FAILURE(at(screen, product, QStringLiteral("{Down}{Down}{Down}"), QStringLiteral("1001")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("単価"), QStringLiteral("{Up}{Up}{Up}"), QStringLiteral("222.00")));
    // はい: 1002's first size proposed; F10 there shows 1002's own figures
    // without saving them, and F10 again saves them.
    ASSERT_NO_FATAL_FAILURE(at(screen, product, QStringLiteral("1002") + Return, QStringLiteral("1001")));
    ASSERT_NO_FATAL_FAILURE(at(QuestionWindow, AskClear, QStringLiteral("{Up}"), QStringLiteral("いいえ")));
    ASSERT_NO_FATAL_FAILURE(at(QuestionWindow, AskClear, Return, QStringLiteral("はい")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("サイズコード"), QStringLiteral("{F10}"), QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("掛率"), QStringLiteral("{F10}"), QStringLiteral("82.14")));
    ASSERT_NO_FATAL_FAILURE(closeAndEnd(screen, product));

    const db::DatabasePtr db = data.openYear(year);
    db::Recordset rows = db->openRecordset(QStringLiteral("SELECT HinCode, Kake, Tanka, IFlag FROM Tka WHERE TorCode = 10 ORDER BY HinCode"));
    QStringList saved;
    for (; !rows.eof(); rows.moveNext())
        saved << QStringLiteral("%1 %2 %3 %4")
                     .arg(rows.text(QStringLiteral("HinCode")).right(4), rows.currency(QStringLiteral("Kake")).toString(),
                          rows.currency(QStringLiteral("Tanka")).toString())
                     .arg(rows.integer(QStringLiteral("IFlag")));
    EXPECT_EQ(saved, (QStringList{"1001 83.33 250 1", "1002 82.14 230 1"}));
}

// A price typed for 1001, then the unknown 2001 typed over its code: the
// refusal gives the box 1001 back, the price typed still beside it, and
// F10 saves it for 1001.
TEST_F(MasterCodesOnTheDesktop, AnUnknownCodeTypedOverAPriceTypedGivesTheCodeBack) {
    const QString screen = QStringLiteral("単価");
    const QString product = QStringLiteral("商品コード");
    ASSERT_NO_FATAL_FAILURE(typeAPriceForProduct1001(screen, product));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("リベート"), QStringLiteral("{Up}{Up}{Up}{Up}")));
    ASSERT_NO_FATAL_FAILURE(at(screen, product, QStringLiteral("{ctrl+a}2001") + Return, QStringLiteral("1001")));
    ASSERT_NO_FATAL_FAILURE(told(QStringLiteral("「商品コード」にコード2001はありません。")));
    ASSERT_NO_FATAL_FAILURE(at(screen, product, QStringLiteral("{Down}{Down}{Down}"), QStringLiteral("1001")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("単価"), QStringLiteral("{F10}"), QStringLiteral("222.00")));
    ASSERT_NO_FATAL_FAILURE(closeAndEnd(screen, product));

    const db::DatabasePtr db = data.openYear(year);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Tanka FROM Tka WHERE TorCode = 10 AND HinCode = '0000000001001'")).toInt(), 222);
}

TEST_F(MasterCodesOnTheDesktop, ASetsCodesAreRefusedWhenUnknownAndItsHeaderSwitchesWhole) {
    const QString screen = QStringLiteral("セット商品");
    const QString product = QStringLiteral("商品コード");
    const QString size = QStringLiteral("サイズコード");
    const QString firstRow = QStringLiteral("1/セット商品コード");
    ASSERT_NO_FATAL_FAILURE(open(screen));
    ASSERT_NO_FATAL_FAILURE(at(screen, product, QStringLiteral("2001") + Return, QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(told(QStringLiteral("「商品コード」にコード2001はありません。")));
    ASSERT_NO_FATAL_FAILURE(at(screen, product, QStringLiteral("100") + Return, QStringLiteral("2001")));
    ASSERT_NO_FATAL_FAILURE(at(screen, size, QStringLiteral("0") + Return, QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(told(QStringLiteral("商品100の「サイズコード」にコード0はありません。")));
    ASSERT_NO_FATAL_FAILURE(at(screen, size, QStringLiteral("1") + Return, QStringLiteral("0")));
    // Set 100's row; back up to the product code and another set's code:
    // the size code is empty, and that set's size brings its own row.
    ASSERT_NO_FATAL_FAILURE(at(screen, firstRow, QStringLiteral("{Up}"), QStringLiteral("123")));
    ASSERT_NO_FATAL_FAILURE(at(screen, size, QStringLiteral("{Up}"), QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(at(screen, product, QStringLiteral("124") + Return, QStringLiteral("100")));
    ASSERT_NO_FATAL_FAILURE(at(screen, size, QStringLiteral("1") + Return, QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(at(screen, firstRow, Return, QStringLiteral("123")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("サイズコード/サイズコード"), Return, QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("入り数/入り数"), QStringLiteral("{Escape}"), QStringLiteral("5")));
    ASSERT_NO_FATAL_FAILURE(endProgram());
}

// 納入先マスター: a new destination typed for customer 10, then another
// destination's code, and then another customer: each time the typed work
// would go, it is asked first; いいえ keeps it under the code it was typed
// for, はい goes on to the destination asked for.
TEST_F(MasterCodesOnTheDesktop, ADeliveryPlaceTypedIsAskedForBeforeAnotherOneReplacesIt) {
    {
        const db::DatabasePtr db = data.openYear(year);
        db->execute(QStringLiteral("INSERT INTO Tor (Code, TbnCode, Kana, Namae, Ryaku, Sime, Zeituuchi, HsuType, Hsu) "
                                   "VALUES (11, 1, 'ｶﾜﾑﾗ', '川村商会', '川村', 20, 3, 1, 1)"));
        db->execute(QStringLiteral("INSERT INTO Nou (TorCode, Code, Kana, Namae, Ryaku) VALUES "
                                   "(10, 5, 'ｿｳｺ', '山田倉庫', '倉庫'), (11, 1, 'ﾎﾝｼｬ', '川村本社', '本社')"));
    }
    const QString screen = QStringLiteral("納入先マスター");
    const QString customer = QStringLiteral("得意先コード");
    const QString place = QStringLiteral("納入先コード");
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("納入先")));
    ASSERT_NO_FATAL_FAILURE(at(screen, customer, QStringLiteral("10") + Return, QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(at(screen, place, Return, QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("ふりがな"), QStringLiteral("ｼﾝｿｳｺ") + Return, QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("納入先名"), QStringLiteral("NEWPLACE") + Return, QStringLiteral("")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("納入先略称"), QStringLiteral("{Up}{Up}{Up}"), QStringLiteral("NEWPLACE")));
    // Destination 5 of the same customer: asked; いいえ keeps the work under 6.
    ASSERT_NO_FATAL_FAILURE(at(screen, place, QStringLiteral("{ctrl+a}5") + Return, QStringLiteral("6")));
    ASSERT_NO_FATAL_FAILURE(at(QuestionWindow, AskClear, Return, QStringLiteral("いいえ")));
    ASSERT_NO_FATAL_FAILURE(at(screen, place, QStringLiteral("{Down}{Down}"), QStringLiteral("6")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("納入先名"), QStringLiteral("{Up}{Up}{Up}"), QStringLiteral("NEWPLACE")));
    // Another customer, and its destination: asked; いいえ puts back the
    // customer and the code the work was typed for, はい shows 11's
    // destination 1.
    ASSERT_NO_FATAL_FAILURE(at(screen, customer, QStringLiteral("{ctrl+a}11") + Return, QStringLiteral("10")));
    ASSERT_NO_FATAL_FAILURE(at(screen, place, QStringLiteral("{ctrl+a}1") + Return));
    ASSERT_NO_FATAL_FAILURE(at(QuestionWindow, AskClear, Return, QStringLiteral("いいえ")));
    ASSERT_NO_FATAL_FAILURE(at(screen, place, QStringLiteral("{Up}"), QStringLiteral("6")));
    ASSERT_NO_FATAL_FAILURE(at(screen, customer, QStringLiteral("{ctrl+a}11") + Return, QStringLiteral("10")));
    ASSERT_NO_FATAL_FAILURE(at(screen, place, QStringLiteral("{ctrl+a}1") + Return));
    ASSERT_NO_FATAL_FAILURE(at(QuestionWindow, AskClear, QStringLiteral("{Up}"), QStringLiteral("いいえ")));
    ASSERT_NO_FATAL_FAILURE(at(QuestionWindow, AskClear, Return, QStringLiteral("はい")));
    ASSERT_NO_FATAL_FAILURE(at(screen, place, QStringLiteral("{Down}{Down}"), QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(at(screen, QStringLiteral("納入先名"), QStringLiteral("{Up}{Up}"), QStringLiteral("川村本社")));
    ASSERT_NO_FATAL_FAILURE(closeAndEnd(screen, place));

    const db::DatabasePtr db = data.openYear(year);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Nou")).toInt(), 2);
}

}  // namespace zv::test::master_codes
