// Every master screen and every slip screen as an operator without a
// numeric keypad works them: opened from the menu, every box entered by
// key presses alone, every code box set by its code typed on the digit row
// (shown on the box as it is typed), the focus seen on each box before its
// keys go in, and the record saved and read back from the database.

#include "ShopYearFixture.h"
#include "foundation/mBureaucrat.h"
#include "platform/db/Recordset.h"
#include "support/MenuKeys.h"

#include <QLabel>

using namespace zv;

namespace {

// What the operator does in one box, written as the test's script says it:
//   ""       Enter: what the box holds or proposes is taken
//   "#12"    a code box: 1, 2 on the digit row, then Enter
//   "{F10}"  one key: {F10}, {Down}, {Up}, {End}
//   text     the text typed (Japanese as the input method hands it
//            over), then Enter
using Script = QStringList;

// Enter pressed `times` times.
Script enters(int times) { return Script(times, QString()); }

struct Screen {
    const char *title;
    Script keys;
    // One row read back after the save, and what each column holds.
    const char *readBack;
    QStringList expected;
};

const QMap<QString, int> NamedKeys{{QStringLiteral("{F10}"), Qt::Key_F10},
                                   {QStringLiteral("{Down}"), Qt::Key_Down},
                                   {QStringLiteral("{Up}"), Qt::Key_Up},
                                   {QStringLiteral("{End}"), Qt::Key_End}};

// Values compare as numbers when both read as numbers (a stored currency
// reads back as 1500.0), else as trimmed text.
bool sameValue(const QString &expected, const QVariant &stored) {
    bool numbers = false, storedNumber = false;
    const double e = expected.toDouble(&numbers);
    const double s = stored.toString().toDouble(&storedNumber);
    if (numbers && storedNumber) return e == s;
    return expected == stored.toString().trimmed();
}

class KeyboardOnly : public test::ShopYearFixture {
protected:
    // A list box of codes the binder runs, with entries to choose from.
    static bool isCodeBox(QWidget *w) {
        auto *combo = qobject_cast<QComboBox *>(w);
        if (!combo || combo->count() == 0) return false;
        const auto *binder = w->window()->findChild<mBureaucrat *>();
        return binder && binder->itemOf(w) >= 0;
    }

    // A code typed on the digit row into the code box with the focus: the
    // digits stand on the box until Enter chooses the entry of that code.
    static void typeCode(const QString &step, const QString &where) {
        auto *combo = qobject_cast<QComboBox *>(focus());
        ASSERT_NE(combo, nullptr) << where.toStdString() << ": a code box was expected, not " << describe(focus()).toStdString();
        const QString digits = step.mid(1);
        for (QChar d : digits) key(Qt::Key_0 + d.digitValue());
        const auto *shown = combo->findChild<QLabel *>(QStringLiteral("typedCode"));
        ASSERT_TRUE(shown && shown->isVisible()) << where.toStdString() << ": the digits typed are not shown";
        EXPECT_EQ(shown->text(), QStringLiteral("コード ") + digits) << where.toStdString();
        key(Qt::Key_Return);
        EXPECT_EQ(combo->currentData().toLongLong(), digits.toLongLong()) << where.toStdString();
    }

    // The steps of a script, each begun with the focus seen where it is;
    // nothing is refused on the way.
    void walk(const QString &title, const Script &keys) {
        for (int i = 0; i < keys.size(); ++i) {
            const QString &step = keys[i];
            const QString where = QStringLiteral("%1, step %2 \"%3\"").arg(title).arg(i + 1).arg(step);
            expectFocusShown(where);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(step.startsWith('#') || !isCodeBox(focus()))
                << where.toStdString() << ": a code box passed without its code";
            if (step.startsWith('#')) {
                typeCode(step, where);
                if (HasFatalFailure()) return;
            } else if (NamedKeys.contains(step)) {
                key(NamedKeys.value(step));
            } else {
                ASSERT_TRUE(qobject_cast<QLineEdit *>(focus()) || step.isEmpty())
                    << where.toStdString() << ": a text box was expected, not " << describe(focus()).toStdString();
                type(step);
                key(Qt::Key_Return);
            }
            ASSERT_EQ(dialogs.alerts, QStringList{}) << where.toStdString() << " (focus: " << describe(focus()).toStdString() << ")";
        }
    }

    void run(const Screen &screen) {
        const QString title = QString::fromUtf8(screen.title);
        SCOPED_TRACE(screen.title);
        ASSERT_NE(openScreen(screen.title), nullptr);
        walk(title, screen.keys);
        if (HasFatalFailure()) return;
        expectFocusShown(title + QStringLiteral(", after the save"));
        const db::Recordset row = db().openRecordset(QString::fromUtf8(screen.readBack));
        ASSERT_FALSE(row.eof()) << "nothing saved: " << screen.readBack;
        ASSERT_EQ(row.fieldNames().size(), screen.expected.size());
        for (int c = 0; c < screen.expected.size(); ++c)
            EXPECT_TRUE(sameValue(screen.expected[c], row.valueAt(c)))
                << screen.readBack << ", column " << c + 1 << ": " << row.valueAt(c).toString().toStdString()
                << ", expected " << screen.expected[c].toStdString();
        closeScreens();
    }
};

TEST_F(KeyboardOnly, EveryMasterScreenIsTypedAndSavedFromTheKeyboardAlone) {
    // The small code tables: the code proposed, reading, name, short name
    // taken from the name, then the confirmation box.
    const Script codeTable{"", "ｼﾝｷ", "新規", "", ""};
    const Screen screens[] = {
        {"得意先分類", codeTable, "SELECT Namae, Kana, Ryaku FROM Tbn WHERE Code = 3", {"新規", "ｼﾝｷ", "新規"}},
        {"仕入先別分類", codeTable, "SELECT Namae, Kana, Ryaku FROM Sbn WHERE Code = 3", {"新規", "ｼﾝｷ", "新規"}},
        {"地区", codeTable, "SELECT Namae, Kana FROM Cku WHERE Code = 3", {"新規", "ｼﾝｷ"}},
        {"地位", codeTable, "SELECT Namae, Kana FROM Chi WHERE Code = 3", {"新規", "ｼﾝｷ"}},
        {"棚番１", codeTable, "SELECT Namae, Kana FROM Tn1 WHERE Code = 3", {"新規", "ｼﾝｷ"}},
        {"棚番２", codeTable, "SELECT Namae, Kana FROM Tn2 WHERE Code = 3", {"新規", "ｼﾝｷ"}},
        {"単位", {"", "箱", ""}, "SELECT Namae FROM Tni WHERE Code = 3", {"箱"}},
        {"担当者", {"", "ﾀﾅｶ", "田中", "", "2", ""}, "SELECT Namae, Kana, TanLevel FROM Tan WHERE Code = 3",
         {"田中", "ﾀﾅｶ", "2"}},
        {"宅配", {"", "ﾔﾏﾄ", "大和運輸", "", "03-1111-2222", "", "100-0001", "東京都千代田区", "", ""},
         "SELECT Namae, Tel, Yubin, Addr1 FROM Tak WHERE Code = 3", {"大和運輸", "03-1111-2222", "100-0001", "東京都千代田区"}},
        {"営業所", Script{"", "ｵｵｻｶ", "大阪支店", "", "06-1111-2222"} + enters(13),
         "SELECT Namae, Kana, Tel FROM Eig WHERE Code = 2", {"大阪支店", "ｵｵｻｶ", "06-1111-2222"}},
        {"メーカー",
         {"", "ｶﾐﾔ", "紙屋", "", "#2", "山本", "", "", "", "", "", "80", "75", "70", "65", "60", "#1", "#2", ""},
         "SELECT Namae, ChiCode, Mtantou, Kake1, Kake5, Tn1Code, Tn2Code FROM Mak WHERE Code = 8",
         {"紙屋", "2", "山本", "80", "60", "1", "2"}},
        {"部門グループ", {"", "ﾆﾁﾖｳ", "日用品", "", "#2", "#3", "90", "", "", "", "", "#2", "#1", ""},
         "SELECT Namae, Flag, ZeiFlag, Kake1, Tn1Code, Tn2Code FROM Bgr WHERE Code = 4", {"日用品", "2", "3", "90", "2", "1"}},
        {"部門", {"3", "", "ｶｼ", "菓子", "", "#3", "#2", "", "", "", "", "", "#1", "#2", ""},
         "SELECT Namae, Flag, ZeiFlag, Tn1Code, Tn2Code FROM Bum WHERE BgrCode = 3 AND Code = 2", {"菓子", "3", "2", "1", "2"}},
        {"大分類", {"", "ｻﾞｯｶ", "雑貨", "", "", "", "", "", "", "#2", "#2", ""},
         "SELECT Namae, Tn1Code, Tn2Code FROM Dai WHERE DaiCode = 2", {"雑貨", "2", "2"}},
        {"中分類", {"1", "", "ﾉｰﾄ", "ノート", "", "", "", "", "", "", "#1", "#1", ""},
         "SELECT Namae, Tn1Code, Tn2Code FROM Chu WHERE DaiCode = 1 AND ChuCode = 2", {"ノート", "1", "1"}},
        {"小分類", {"1", "1", "", "ﾍﾟﾝ", "ペン", "", "", "", "", "", "", "#2", "#1", ""},
         "SELECT Namae, Tn1Code, Tn2Code FROM Sho WHERE DaiCode = 1 AND ChuCode = 1 AND ShoCode = 2", {"ペン", "2", "1"}},
        {"得意先",
         {"", "#2", "ｶﾜｸﾞﾁ", "川口工業", "", "本店", "332-0001", "埼玉県川口市", "", "048-111-2222", "", "田中", "#2", "#2",
          "#1", "#2", "#1", "#2", "#3", "#1", "3", "25", "#2", "10", "", "", "", ""},
         "SELECT Namae, TbnCode, ChiCode, KeishoCode, CkuCode, Zeituuchi, HsuType, Hsu, Shicode, TanCode, RCode, Sime, "
         "KTuki, KHi FROM Tor WHERE Code = 12",
         {"川口工業", "2", "2", "2", "1", "2", "1", "2", "3", "1", "3", "25", "2", "10"}},
        {"仕入先",
         {"", "#2", "ﾄｳｷﾖｳ", "東京商事", "", "", "", "東京都中央区", "", "03-2222-3333", "", "高橋", "#1", "#1", "#2",
          "#3", "#2", "#3", "#3", "#2", "#2", "20", "みずほ銀行", "本店", "#1", "1234567", "ﾄｳｷﾖｳｼﾖｳｼﾞ", "#2", "#2", "#2",
          "", "", ""},
         "SELECT Namae, SbnCode, ChiCode, KeishoCode, CkuCode, Zeituuchi, HsuType, Hsu, Shicode, TanCode, SimeFlag, Sime, "
         "Shurui, Koza, FCode, aCode, Tesuryo FROM Sir WHERE Code = 22",
         {"東京商事", "2", "1", "1", "2", "3", "2", "3", "3", "2", "2", "20", "1", "1234567", "2", "2", "2"}},
        {"納入先",
         {"11", "", "ｿｳｺ", "第二倉庫", "", "駅前", "#2", "鈴木", "#2", "332-0001", "埼玉県川口市", "", "048-000-0000", "",
          "#2", "#1", ""},
         "SELECT Namae, ChiCode, KeishoCode, SeiFlag, CkuCode FROM Nou WHERE TorCode = 11 AND Code = 3",
         {"第二倉庫", "2", "2", "2", "1"}},
        {"商品",
         Script{"5005", "万年筆", "ﾏﾝﾈﾝﾋﾂ", "", "", "#3", "#1", "#1", "#1", "#1", "#7", "#2", "MF-1", "#1", "#2", "", "", "#2",
                "3", "#1", "1", "", "黒", "", "8000", "", "", "#2", "12", "", "#2", "#1", "#2"} +
             enters(10) + Script{"5000", ""},
         "SELECT h.Namae, h.BgrCode, h.BumCode, h.DaiCode, h.ChuCode, h.ShoCode, h.MakCode, h.Flag, h.TniCode, h.ZeiFlag, "
         "h.PFlag, h.Point, h.ZaiFlag, s.Namae, s.Teika, s.Irikata, s.Irisu, s.TniCode, s.STanka, x.Tn1Code, x.Tn2Code "
         "FROM Hin h JOIN Siz s ON s.HinCode = h.Code JOIN SizX x ON x.HinCode = s.HinCode AND x.Code = s.Code "
         "WHERE h.Code = '0000000005005'",
         {"万年筆", "3", "1", "1", "1", "1", "7", "2", "1", "2", "2", "3", "1", "黒", "8000", "2", "12", "2", "5000", "1", "2"}},
        {"セット商品", {"1001", "1", "4004", "6", "2", "{F10}"},
         "SELECT SetHinCode, SetSizCode, Irisu FROM Mas WHERE HinCode = '0000000001001' AND SizCode = '0000000000001'",
         {"0000000004004", "0000000000006", "2"}},
        {"部材管理", {"2002", "5", "4004", "6", "3", "{F10}"},
         "SELECT SetHinCode, SetSizCode, Irisu FROM Mas WHERE HinCode = '0000000002002' AND SizCode = '0000000000005'",
         {"0000000004004", "0000000000006", "3"}},
        {"得意先別単価", {"#2", "#11", "1001", "1", "", "1200", "", ""},
         "SELECT Tanka, SizCode FROM Tka WHERE TorCode = 11 AND HinCode = '0000000001001'", {"1200", "0000000000001"}},
        {"仕入先別単価", {"#2", "#21", "2002", "5", "", "280", "", ""},
         "SELECT Tanka, SizCode FROM Ska WHERE SirCode = 21 AND HinCode = '0000000002002'", {"280", "0000000000005"}},
        {"売上ランク", {"#3", "7", "#2", "#11", ""}, "SELECT Rank FROM Rk1 WHERE TorCode = 11 AND MakCode = 7", {"3"}},
        {"会社",
         Script{"山田酒店", "本店", "", "03-0000-1111", "", "", "", "", "", "20240401", "", "20", "", "#2", "#2", "#2", "#2"} +
             enters(10) +
             Script{"みずほ銀行", "新宿支店", "#1", "1111111", "三井住友銀行", "渋谷支店", "#2", "2222222", "りそな銀行",
                    "池袋支店", "#1", "3333333", "ゆうちょ銀行", "本店", "#2", "4444444", ""},
         "SELECT Kaisya, Tenmei, Sime, Zeituuchi, HsuType, Hsu, Hiz, shurui1, shurui2, shurui3, shurui4, Bank4, koza4 FROM Com",
         {"山田酒店", "本店", "20", "2", "2", "2", "2", "1", "2", "1", "2", "ゆうちょ銀行", "4444444"}},
    };
    for (const Screen &screen : screens) {
        run(screen);
        if (HasFatalFailure()) return;
    }
}

TEST_F(KeyboardOnly, EverySlipScreenIsTypedAndSavedFromTheKeyboardAlone) {
    // A line of the pen (size 1): kind, product, size, name, size name,
    // quantity 3, unit, price as offered, amount; then F10 saves.
    const Script penLine{"", "1001", "1", "", "", "3", "", "", "", "{F10}"};
    const Screen screens[] = {
        {"売上伝票処理",
         Script{"", "", "", "", "#2", "#11", "#1", "#2", "#1", "77", "#2", "2", "至急"} + penLine,
         "SELECT h.TbnCode, h.TorCode, h.Kubun, h.NouCode, h.TanCode, h.SNo, h.TakCode, h.Koguchi, h.Tekiyo, d.HinCode, "
         "d.Suu FROM Dur h JOIN Dud d ON d.Dno = h.Dno AND d.EigCode = h.EigCode WHERE h.Dno = 1",
         {"2", "11", "0", "2", "1", "77", "2", "2", "至急", "0000000001001", "3"}},
        {"見積伝票処理", Script{"", "", "", "", "#2", "#11", "#1", "#1", "#2", "", "#1", "", ""} + penLine,
         "SELECT h.TorCode, h.NouCode, h.TanCode, h.TakCode, d.HinCode, d.Suu FROM Mit h "
         "JOIN Mtd d ON d.Dno = h.Dno AND d.EigCode = h.EigCode WHERE h.Dno = 1",
         {"11", "1", "2", "1", "0000000001001", "3"}},
        {"注文伝票処理", Script{"", "", "", "", "#2", "#11", "#1", "#2", "#2", "", "#2", "", ""} + penLine,
         "SELECT h.TorCode, h.NouCode, h.TanCode, h.TakCode, d.HinCode, d.Suu FROM Dcr h "
         "JOIN Dcd d ON d.Dno = h.Dno AND d.EigCode = h.EigCode WHERE h.Dno = 1",
         {"11", "2", "2", "2", "0000000001001", "3"}},
        {"仕入伝票処理", Script{"", "", "", "", "#2", "#21", "#2", "#1", "", ""} + penLine,
         "SELECT h.SbnCode, h.SirCode, h.Kubun, h.TanCode, d.HinCode, d.Suu FROM Dsr h "
         "JOIN Dsd d ON d.Dno = h.Dno AND d.EigCode = h.EigCode WHERE h.Dno = 1",
         {"2", "21", "1", "1", "0000000001001", "3"}},
        {"発注伝票処理", Script{"", "", "", "", "#1", "#20", "#1", "#2", "", ""} + penLine,
         "SELECT h.SbnCode, h.SirCode, h.TanCode, d.HinCode, d.Suu FROM Dhr h "
         "JOIN Dhd d ON d.Dno = h.Dno AND d.EigCode = h.EigCode WHERE h.Dno = 1",
         {"1", "20", "2", "0000000001001", "3"}},
        {"入金伝票処理", {"", "", "", "", "#2", "#11", "#2", "#2", "7", "", "集金", "10000", "{F10}"},
         "SELECT TbnCode, TorCode, NouCode, TanCode, NNo, Kubun, Nnaiyo, NGaku FROM Dny WHERE Dno = 1 AND Eda = 1",
         {"2", "11", "2", "2", "7", "3", "集金", "10000"}},
        {"支払伝票処理", {"", "", "", "", "#2", "#21", "#1", "8", "", "振込", "20000", "{F10}"},
         "SELECT SbnCode, SirCode, TanCode, SNo, Kubun, Snaiyo, sGaku FROM Dsh WHERE Dno = 1 AND Eda = 1",
         {"2", "21", "1", "8", "3", "振込", "20000"}},
    };
    for (const Screen &screen : screens) {
        run(screen);
        if (HasFatalFailure()) return;
    }
}

// A code no entry of the box carries, typed on the digit row: the box is
// named in the message with the menu item where a row of its master is
// registered, the focus is back on it with the ring and without the
// digits, and the right code then goes in there. Each master a list box
// offers, on the master and slip screens.
TEST_F(KeyboardOnly, AnUnknownCodeIsRefusedInItsBoxWithTheFocusSeenThere) {
    test::fillMenu(menu.Table(), db());
    struct Refusal {
        const char *title;
        Script before;  // the steps up to the code box
        QString unknown, message, known;
    };
    const auto refusal = [](const char *box, int code, const char *category, const char *item) {
        return QStringLiteral("「%1」にコード%2はありません。\nメニューの「%3」にある「%4」で登録してください。")
            .arg(QString::fromUtf8(box)).arg(code).arg(QString::fromUtf8(category), QString::fromUtf8(item));
    };
    const Script customerUpToPosition{"", "#2", "ｶﾜｸﾞﾁ", "川口工業", "", "本店", "332-0001", "埼玉県川口市", "", "048-111-2222", "", "田中"};
    const Script productUpToGroup{"5005", "万年筆", "ﾏﾝﾈﾝﾋﾂ", "", ""};
    const Script makerUpToShelf{"", "ｶﾐﾔ", "紙屋", "", "#2", "山本", "", "", "", "", "", "80", "75", "70", "65", "60"};
    const Refusal refusals[] = {
        {"得意先", {""}, "#9", refusal("分類コード", 9, "得意先", "得意先分類"), "#2"},
        {"仕入先", {""}, "#9", refusal("分類コード", 9, "仕入先", "仕入先別分類"), "#2"},
        {"得意先", customerUpToPosition, "#9", refusal("地位コード", 9, "その他", "地位"), "#2"},
        {"得意先", customerUpToPosition + Script{"#2", "#2"}, "#9", refusal("地区コード", 9, "得意先", "地区"), "#1"},
        {"メーカー", makerUpToShelf, "#9", refusal("棚番１", 9, "商品,ﾏｽﾀｰ", "棚番１"), "#1"},
        {"メーカー", makerUpToShelf + Script{"#1"}, "#9", refusal("棚番２", 9, "商品,ﾏｽﾀｰ", "棚番２"), "#2"},
        {"商品", productUpToGroup, "#9", refusal("部門グループ", 9, "商品,ﾏｽﾀｰ", "部門グループ"), "#3"},
        {"商品", productUpToGroup + Script{"#3"}, "#9", refusal("部門コード", 9, "商品,ﾏｽﾀｰ", "部門"), "#1"},
        {"商品", productUpToGroup + Script{"#3", "#1"}, "#9", refusal("大分類コード", 9, "商品,ﾏｽﾀｰ", "大分類"), "#1"},
        {"商品", productUpToGroup + Script{"#3", "#1", "#1"}, "#9", refusal("中分類コード", 9, "商品,ﾏｽﾀｰ", "中分類"), "#1"},
        {"商品", productUpToGroup + Script{"#3", "#1", "#1", "#1"}, "#9", refusal("小分類コード", 9, "商品,ﾏｽﾀｰ", "小分類"), "#1"},
        {"商品", productUpToGroup + Script{"#3", "#1", "#1", "#1", "#1"}, "#9", refusal("メーカーコード", 9, "商品,ﾏｽﾀｰ", "メーカー"), "#7"},
        {"商品", productUpToGroup + Script{"#3", "#1", "#1", "#1", "#1", "#7", "#2", "MF-1"}, "#9",
         refusal("単位コード", 9, "商品,ﾏｽﾀｰ", "単位"), "#1"},
        {"売上伝票処理", {"", "", "", ""}, "#9", refusal("得意先分類", 9, "得意先", "得意先分類"), "#2"},
        {"売上伝票処理", {"", "", "", "", "#2"}, "#99", refusal("得意先", 99, "得意先", "得意先"), "#11"},
        {"売上伝票処理", {"", "", "", "", "#2", "#11", "#1"}, "#9", refusal("納入先", 9, "得意先", "納入先"), "#2"},
        {"売上伝票処理", {"", "", "", "", "#2", "#11", "#1", "#2"}, "#9", refusal("担当者", 9, "その他", "担当者"), "#1"},
        {"売上伝票処理", {"", "", "", "", "#2", "#11", "#1", "#2", "#1", "77"}, "#9", refusal("宅配便", 9, "その他", "宅配"), "#2"},
        {"仕入伝票処理", {"", "", "", ""}, "#9", refusal("仕入先分類", 9, "仕入先", "仕入先別分類"), "#2"},
        {"仕入伝票処理", {"", "", "", "", "#2"}, "#99", refusal("仕入先", 99, "仕入先", "仕入先"), "#21"},
        {"入金伝票処理", {"", "", "", "", "#2"}, "#99", refusal("得意先", 99, "得意先", "得意先"), "#11"},
        {"支払伝票処理", {"", "", "", "", "#2", "#21"}, "#9", refusal("担当者", 9, "その他", "担当者"), "#1"},
    };
    for (const Refusal &r : refusals) {
        const QString title = QString::fromUtf8(r.title);
        SCOPED_TRACE(r.title);
        ASSERT_NE(openScreen(r.title), nullptr);
        walk(title, r.before);
        if (HasFatalFailure()) return;
        auto *box = qobject_cast<QComboBox *>(focus());
        ASSERT_NE(box, nullptr) << describe(focus()).toStdString();
        const int chosen = box->currentIndex();
        for (QChar d : r.unknown.mid(1)) key(Qt::Key_0 + d.digitValue());
        key(Qt::Key_Return);
        EXPECT_EQ(dialogs.alerts, QStringList{r.message});
        EXPECT_EQ(focus(), box) << describe(focus()).toStdString();
        EXPECT_EQ(box->currentIndex(), chosen);
        const auto *shown = box->findChild<QLabel *>(QStringLiteral("typedCode"));
        EXPECT_FALSE(shown && shown->isVisible()) << "the refused digits still stand on the box";
        expectFocusShown(title + QStringLiteral(", after the refusal"));
        dialogs.alerts.clear();
        walk(title, {r.known});
        EXPECT_NE(focus(), box);
        closeScreens();
    }
}

// A code typed on the digit row into a list box and F10 pressed at once,
// without Enter: the code is chosen and saved as Enter would have chosen
// it, on a master screen and on a slip (the box is gone back to with the
// lines already typed).
TEST_F(KeyboardOnly, ACodeTypedIntoAListBoxIsSavedByF10WithoutEnter) {
    const Script penLine{"", "1001", "1", "", "", "3", "", "", ""};
    const struct {
        const char *title;
        Script before;  // the steps up to the list box
        Script after;   // the steps after it, before going back to it
        int code;
        const char *readBack;
    } cases[] = {
        {"得意先", {"10", ""}, {}, 2, "SELECT TbnCode FROM Tor WHERE Code = 10"},
        {"仕入先", {"20", ""}, {}, 2, "SELECT SbnCode FROM Sir WHERE Code = 20"},
        {"売上伝票処理", {"", "", "", "", "#2", "#11", "#1", "#2"}, Script{"#1", "77", "#2", "2", "至急"} + penLine, 2,
         "SELECT TanCode FROM Dur WHERE Dno = 1"},
    };
    for (const auto &c : cases) {
        const QString title = QString::fromUtf8(c.title);
        SCOPED_TRACE(c.title);
        ASSERT_NE(openScreen(c.title), nullptr);
        walk(title, c.before);
        if (HasFatalFailure()) return;
        auto *box = qobject_cast<QComboBox *>(focus());
        ASSERT_NE(box, nullptr) << describe(focus()).toStdString();
        walk(title, c.after);
        if (HasFatalFailure()) return;
        auto *binder = box->window()->findChild<mBureaucrat *>();
        binder->focusItem(binder->itemOf(box));
        ASSERT_EQ(focus(), box);
        for (QChar d : QString::number(c.code)) key(Qt::Key_0 + d.digitValue());
        key(Qt::Key_F10);
        EXPECT_EQ(dialogs.alerts, QStringList{});
        EXPECT_EQ(db().scalar(QString::fromUtf8(c.readBack)).toInt(), c.code) << c.readBack;
        closeScreens();
        dialogs.alerts.clear();
    }
}

}  // namespace
