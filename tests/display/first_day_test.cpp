// A newcomer's first day with the real program on a desktop: a notebook's
// screen with a window manager, the keyboard alone, the digit row for
// every code. From the set-up window of the first start to a receipt,
// through the product search chooser and its lists on a slip and on the
// product screen, the code lookups, questions and messages; after each of
// them the keys must be back in the window that opened it, on the box
// that called it (each step waits for them there, as the window system
// sends them). At the end every record is read back from the database.

#include "display/ObservedProgram.h"
#include "display/OperatorWalk.h"
#include "display/RealDisplay.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/BuildPaths.h"
#include "support/TestData.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QVector>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <tuple>

namespace zv::test {
namespace {

// The first start: the set-up window for the fiscal year from
// `firstDay`, its message about the password, the login.
Walk setUp(const QString &firstDay) {
    const QString w = QStringLiteral("インストール");
    return Walk{{w, "会社名", "山田酒店{Return}"}, {w, "店名", "本店{Return}"}} +
           enters(w, {"会社名略称", "電話番号", "ﾌｧｯｸｽ番号", "郵便番号", "住所１", "住所２", "会計期"}) +
           Walk{{w, "請求締日", "20{Return}"}, {w, "支払日", enter}, {w, "開始会計期間", firstDay + enter}} +
           enters(w, {"終了会計期間", "税額通知", "端数処理ﾀｲﾌﾟ", "端数処理", "日付の設定", "消費税率", "確認"}) +
           Walk{{message, "パスワードは設定されていません。ログインではそのままリターンキーを押してください。", enter},
                {message, "パスワードを入力してください。", enter}};
}

// The postal-code lookup turned on in the settings editor as the README
// says (opened by a click on the menu's background), and the program
// ended to start again.
const Walk postalLookupOn{
    {"System Function", "コード", "109{Return}"},
    {"System Function", "内容", "{ctrl+a}1{Return}"},
    {"System Function", "確認", enter},
    {"System Function", "コード", "{Escape}"},
    {"メニュー", "", "{Escape}"},
    {"選択", "終了しますか？", enter},
};


// A class of a code table's screen: the code proposed, reading, name,
// short name taken from the name.
Walk codeTable(const char *title, const char *window, const char *reading, const char *name) {
    return Walk{{"メニュー", "", QStringLiteral("[%1]").arg(QString::fromUtf8(title))},
                {window, "コード", enter},
                {window, "ふりがな", reading + enter},
                {window, "分類名", name + enter},
                {window, "分類略称", enter},
                {window, "確認", enter},
                {window, "コード", "{Escape}"}};
}

// What Enter in an empty list of codes says instead of opening its
// lookup: what is not registered yet, and the menu title that registers it.
QString notRegistered(const char *listed) {
    return QStringLiteral("%1が登録されていません。\nメニューの「商品,ﾏｽﾀｰ」にある「%1」で登録してください。")
        .arg(QString::fromUtf8(listed));
}

// What the first Enter in a list of codes that offers nothing says on the
// product screen: every list that offers nothing of itself, and the menu
// title that registers each.
QString nothingToChoose(std::initializer_list<const char *> listed) {
    QStringList names, places;
    for (const char *list : listed) {
        names << QString::fromUtf8(list);
        places << QStringLiteral("メニューの「商品,ﾏｽﾀｰ」にある「%1」で登録してください。").arg(QString::fromUtf8(list));
    }
    return names.join(QStringLiteral("、")) + QStringLiteral("の一覧に選べるものがありません。\n") + places.join(QLatin1Char('\n'));
}

// A product with two sizes. The first Enter in an empty list of codes says
// once which lists offer nothing yet; Enter on that word goes on to the
// next box, and Enter passes the other lists without a word.
Walk product() {
    const QString w = QStringLiteral("商品マスター");
    Walk walk{
        {"メニュー", "", "[商品]"},
        {w, "商品コード", "1001{Return}"},
        {w, "商品名", "万年筆{Return}"},
        {w, "ふりがな/商品マスター", "ﾏﾝﾈﾝﾋﾂ{Return}"},
        {w, "印刷用商品名", enter},
        {w, "略称/商品マスター", enter},
    };
    walk << Step{w, "部門グループ", enter} << Step{message, nothingToChoose({"部門グループ", "大分類", "メーカー", "単位"}), enter}
         << enters(w, {"部門コード", "大分類コード", "中分類コード", "小分類コード", "メーカーコード", "性格", "商品型名",
                       "単位コード", "税区分", "カタログ番号", "保存番号"})
         << Step{w, "ポイント", "{Return}{Return}"}
         << Step{w, "在庫管理", enter};
    for (const auto &[code, name, price] : {std::tuple{"1", "黒", "1000"}, std::tuple{"2", "赤", "1200"}}) {
        walk << Walk{{w, "サイズコード", code + enter},
                     {w, "ふりがな/性格", enter},
                     {w, "サイズ名", name + enter},
                     {w, "略称/性格", enter},
                     {w, "標準小売価格", price + enter}}
             << enters(w, {"適正在庫最小", "適正在庫最大", "入り方", "入り数", "容量", "入り単位", "棚番１", "棚番２"});
        for (const char *rank : {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ"})
            walk << Step{w, rank + QStringLiteral("/販売掛率"), enter} << Step{w, "販売価格", enter};
        walk << Step{w, "標準仕入価格", "600{Return}"} << Step{w, "確認", enter};
    }
    walk << Step{w, "サイズコード", "{Escape}"};
    return walk;
}

// A customer and a supplier (both on the screen "取引先"): the code
// proposed, the class typed as its code, reading and name, Enter on the
// rest.
Walk partner(const char *title, const char *reading, const char *name, const Walk &rest) {
    const QString w = QStringLiteral("取引先");
    return Walk{{"メニュー", "", QStringLiteral("[%1]").arg(QString::fromUtf8(title))},
                {w, "コード", enter},
                {w, "分類コード", "1{Return}"},
                {w, "ふりがな", reading + enter},
                {w, "名称", name + enter}} +
           rest + Walk{{w, "コード", "{Escape}"}};
}

const Walk customer = partner("得意先", "ｶﾜｸﾞﾁ", "川口工業",
                              enters("取引先", {"略称", "店名", "郵便番号", "住所１", "住所２", "電話番号", "ＦＡＸ番号",
                                               "担当者名", "地位コード", "敬称", "地区コード", "税額通知", "端数処理ﾀｲﾌﾟ",
                                               "端数処理", "支払コード", "担当者", "ランク"}) +
                                  Walk{{"取引先", "請求締日", "20{Return}"}} +
                                  enters("取引先", {"回収月", "回収日", "月額最大売掛金", "振込先銀行コード", "請求先コード",
                                                   "確認"}));

const Walk supplier = partner("仕入先", "ﾄｳｷﾖｳ", "東京商事",
                              enters("取引先", {"略称", "店名", "郵便番号", "住所１", "住所２", "電話番号", "ＦＡＸ番号",
                                               "担当者名", "地位コード", "敬称", "地区コード", "税額通知", "端数処理ﾀｲﾌﾟ",
                                               "端数処理", "支払コード", "担当者", "締日反映", "請求締日", "振込先銀行",
                                               "支店", "貯金種類", "口座番号", "カナ名称", "振込区分", "扱い", "手数料",
                                               "手形ｻｲﾄ", "支払先ｺｰﾄﾞ", "確認"}));

// A delivery place of the customer: the customer chosen in the lookups of
// class and customer, the address filled from the postal code.
const Walk place = Walk{
    {"メニュー", "", "[納入先]"},
    {"納入先マスター", "得意先コード", "{F6}"},
    {"一覧 - 得意先分類", kanaBox, enter},
    {"一覧 - 得意先", kanaBox, enter},
    {"納入先マスター", "納入先コード", enter},
    {"納入先マスター", "ふりがな", "ｿｳｺ{Return}"},
    {"納入先マスター", "納入先名", "第二倉庫{Return}"},
    {"納入先マスター", "納入先略称", enter},
    {"納入先マスター", "店名", "駅前{Return}"},
    {"納入先マスター", "担当者地位", enter},
    {"納入先マスター", "担当者", "鈴木{Return}"},
    {"納入先マスター", "敬称コード", enter},
    {"納入先マスター", "郵便番号", "332-0001{Return}"},
    {"納入先マスター", "住所１", enter, "埼玉県川口市朝日"},
} + enters("納入先マスター", {"住所２", "電話番号", "ＦＡＸ番号", "請求先", "地区コード", "確認"}) +
                    Walk{{"納入先マスター", "得意先コード", "{Escape}"}};

// A slip's number and date taken as proposed, up to its class box.
Step slipOpened(const char *window, const char *number) {
    return {window, "伝票Ｎｏ", "{Return}{Return}{Return}{Return}", number};
}

// A line of 3 of the pen in black bought at 600: the product through the
// search chooser and its list, the size through its lookup.
const Walk purchase = Walk{{"メニュー", "", "[仕入伝票処理]"},
                           slipOpened("仕入伝票処理", "1"),
                           {"仕入伝票処理", "仕入先分類", "1{Return}"},
                           {"仕入伝票処理", "仕入先", "1{Return}"}} +
                      enters("仕入伝票処理", {"取 引", "担当者", "請求No", "摘 要", "1/区分"}) +
                      Walk{
                          {"仕入伝票処理", "商品／サイズ", enter, ""},
                          {"商品の検索", "", enter, "通常の検索"},
                          {"一覧 - 商品", kanaBox, enter},
                          {"仕入伝票処理", "商品／サイズ", enter, ""},
                          {"一覧 - サイズ", kanaBox, enter},
                          {"仕入伝票処理", "商品／サイズ", enter, "1"},
                          {"仕入伝票処理", "商品／サイズ", enter, "万年筆"},
                          {"仕入伝票処理", "商品／サイズ", enter, "黒"},
                          {"仕入伝票処理", "数量／単位", "3{Return}", "1"},
                          {"仕入伝票処理", "数量／単位", enter, ""},
                          {"仕入伝票処理", "原単価／単価", enter, "600"},
                          {"仕入伝票処理", "原価／金額", "{F10}", "1,800"},
                          {"仕入伝票処理", "伝票Ｎｏ", "{Escape}", "2"},
                      };

// Two sales slips. The first: the customer from its lookup, 2 of the pen
// in red at 1200 (product through the chooser, size from its lookup);
// saved without its delivery place, the message names the box, where the
// place is typed as its code and F10 saves it without Enter. The second:
// the place typed as its code, the product search left without a product
// (the chooser's arrows, Tab and Space, an empty list of groups) and the
// product and size typed.
const Walk sales =
    Walk{{"メニュー", "", "[売上伝票処理]"},
         slipOpened("売上伝票処理", "1"),
         {"売上伝票処理", "得意先分類", "1{Return}"},
         {"売上伝票処理", "得意先", "{F6}", ""},
         {"一覧 - 得意先", kanaBox, enter},
         {"売上伝票処理", "得意先", enter, "川口工業"}} +
    enters("売上伝票処理", {"取 引", "納入先", "担当者", "請求No", "宅配便", "個口", "摘 要", "1/区分"}) +
    Walk{
        {"売上伝票処理", "商品／サイズ", enter, ""},
        {"商品の検索", "", enter, "通常の検索"},
        {"一覧 - 商品", kanaBox, enter},
        {"売上伝票処理", "商品／サイズ", enter, ""},
        {"一覧 - サイズ", kanaBox, "{Down}{Return}"},
        {"売上伝票処理", "商品／サイズ", enter, "2"},
        {"売上伝票処理", "商品／サイズ", enter, "万年筆"},
        {"売上伝票処理", "商品／サイズ", enter, "赤"},
        {"売上伝票処理", "数量／単位", "2{Return}", "1"},
        {"売上伝票処理", "数量／単位", enter, ""},
        {"売上伝票処理", "原単価／単価", "1200{Return}", "0"},
        {"売上伝票処理", "原価／金額", "{F10}", "2,400"},
        {message, "納入先が記入されていません。", enter},
        {"売上伝票処理", "納入先", "1{F10}", ""},
        slipOpened("売上伝票処理", "2"),
        {"売上伝票処理", "得意先分類", "1{Return}"},
        {"売上伝票処理", "得意先", "1{Return}"},
        {"売上伝票処理", "取 引", enter},
        {"売上伝票処理", "納入先", "1{Return}"},
    } +
    enters("売上伝票処理", {"担当者", "請求No", "宅配便", "個口", "摘 要", "1/区分"}) +
    Walk{
        {"売上伝票処理", "商品／サイズ", enter, ""},
        {"商品の検索", "", "{Down}", "通常の検索"},
        {"商品の検索", "", "{Tab}", "部門グループで検索"},
        {"商品の検索", "", "{shift+Tab}", "部門で検索"},
        {"商品の検索", "", " ", "部門グループで検索"},
        {message, notRegistered("部門グループ"), enter},
        {"売上伝票処理", "商品／サイズ", "1001{Return}1{Return}", ""},  // product, then size
        {"売上伝票処理", "商品／サイズ", enter, "万年筆"},
        {"売上伝票処理", "商品／サイズ", enter, "黒"},
        {"売上伝票処理", "数量／単位", enter, "1"},
        {"売上伝票処理", "数量／単位", enter, ""},
        {"売上伝票処理", "原単価／単価", "1000{Return}", "0"},
        {"売上伝票処理", "原価／金額", "{F10}", "1,000"},
        {"売上伝票処理", "伝票Ｎｏ", "{Escape}", "3"},
    };

// A receipt of 2400 by the customer, class and customer from their lookups.
const Walk receipt = Walk{
    {"メニュー", "", "[入金伝票処理]"},
    slipOpened("入出金伝票", "1"),
    {"入出金伝票", "得意先分類", "{F6}", ""},
    {"一覧 - 得意先分類", kanaBox, enter},
    {"入出金伝票", "得意先分類", enter, "小売"},
    {"入出金伝票", "得意先", "{F6}", ""},
    {"一覧 - 得意先", kanaBox, enter},
    {"入出金伝票", "得意先", enter, "川口工業"},
} + enters("入出金伝票", {"納入先", "担当者", "請求No", "１/区分"}) +
                     Walk{
                         {"入出金伝票", "内容", "集金{Return}"},
                         {"入出金伝票", "/金額", "2400{Return}"},
                         {"入出金伝票", "２/区分", "{F10}"},
                         {"入出金伝票", "伝票Ｎｏ", "{Escape}", "2"},
                     };

// The product screen looks its product up through the search chooser and
// shows it: the keys back on its code box.
const Walk productSearched{
    {"メニュー", "", "[商品]"},
    {"商品マスター", "商品コード", "{F6}", ""},
    {"商品の検索", "", enter, "通常の検索"},
    {"一覧 - 商品", kanaBox, enter},
    {"商品マスター", "商品コード", "{Escape}", "1001"},
};

// The customer screen opened before any class of customers exists says
// where to register one; the keys are back on the menu, the screen stays
// open behind it. The class registered, the customer screen chosen again
// comes forward, the keys where they were, and offers it.
const Walk classAfterScreen =
    Walk{{"メニュー", "", "[得意先]"},
         {message, "得意先分類が登録されていません。\nメニューの「得意先」にある「得意先分類」で登録してください。", enter}} +
    codeTable("得意先分類", "得意先分類マスター登録", "ｺｳﾘ", "小売") +
    Walk{{"メニュー", "", "[得意先]"},
         {"取引先", "分類コード", "1{Return}"},
         {"取引先", "ふりがな", "ｶﾜｸﾞﾁ{Return}"},
         {"取引先", "名称", "川口工業{Return}"}} +
    enters("取引先", {"略称", "店名", "郵便番号", "住所１", "住所２", "電話番号", "ＦＡＸ番号", "担当者名", "地位コード",
                      "敬称", "地区コード", "税額通知", "端数処理ﾀｲﾌﾟ", "端数処理", "支払コード", "担当者", "ランク"}) +
    Walk{{"取引先", "請求締日", "20{Return}"}} +
    enters("取引先", {"回収月", "回収日", "月額最大売掛金", "振込先銀行コード", "請求先コード", "確認"}) +
    Walk{{"取引先", "コード", "{Escape}"}};

// The first department group, registered where the word of its empty
// list sends the operator.
const Walk groupRegistered = Walk{
    {"メニュー", "", "[部門グループ]"},
    {"部門", "部門ｸﾞﾙｰﾌﾟｺｰﾄﾞ", "1{Return}"},
    {"部門", "ふりがな", "ﾌﾞﾝｸﾞ{Return}"},
    {"部門", "部門ｸﾞﾙｰﾌﾟ名", "文具{Return}"},
} + enters("部門", {"部門ｸﾞﾙｰﾌﾟ略称", "性格ﾌﾗｸﾞ", "税ﾌﾗｸﾞ", "Ａﾗﾝｸ販売掛率", "Ｂﾗﾝｸ販売掛率", "Ｃﾗﾝｸ販売掛率",
                     "Ｄﾗﾝｸ販売掛率", "Ｅﾗﾝｸ販売掛率", "棚番  １", "棚番  ２", "確認"}) +
                           Walk{{"部門", "部門ｸﾞﾙｰﾌﾟｺｰﾄﾞ", "{Escape}"}};


// A value as the test writes it: a number stored as one without a
// fraction of zero, a text trimmed.
QString textOf(const QVariant &value) {
    if (value.typeId() != QMetaType::Double) return value.toString().trimmed();
    const double d = value.toDouble();
    return QString::number(d, 'f', d == qRound64(d) ? 0 : 2);
}

// The rows of a query, each as its values joined by "|".
QStringList rowsOf(db::Database &db, const QString &sql) {
    QStringList rows;
    db.forEachRow(sql, {}, [&](const db::Recordset &r) {
        QStringList values;
        for (int c = 0; c < r.fieldNames().size(); ++c) values << textOf(r.valueAt(c));
        rows << values.join(QLatin1Char('|'));
    });
    return rows;
}

class FirstDay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(display.failure(), QString());
        ASSERT_TRUE(QDir(data.root()).mkpath(QStringLiteral("shop")));
        data.writeFile(QStringLiteral("postal/332.json"),
                       "jQuery_jpostal_callback([[\"_3320001\",\"埼玉県\",\"川口市\",\"朝日\"]]);");
        QProcess makedb;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/config"));
        makedb.setProcessEnvironment(env);
        makedb.start(makedbPath(), {shop(), schemaDir(), data.file(QStringLiteral("postal"))});
        ASSERT_TRUE(makedb.waitForFinished(60000));
        ASSERT_EQ(makedb.exitCode(), 0) << makedb.readAllStandardError().constData();
    }

    QString shop() const { return data.file(QStringLiteral("shop")); }
    QString home() const { return data.file(QStringLiteral("home")); }
    db::DatabasePtr yearFile(const char *name) const {
        return db::Database::open(QDir(shop()).filePath(QString::number(yearStart().year()) + QLatin1Char('/') +
                                                        QString::fromLatin1(name)));
    }

    // The keyboard gets keys for what the walks type; the program's first
    // start: the set-up window, the login, the menu read.
    void firstStart(const QVector<Walk> &walks) {
        const Walk first = setUp(yearStart().toString(QStringLiteral("yyyyMMdd")));
        QString typed;
        for (const Walk &w : walks + QVector<Walk>{first})
            for (const Step &step : w) typed += step.keys;
        ASSERT_TRUE(display.addKeysFor(typed));
        startProgram();
        ASSERT_NO_FATAL_FAILURE(walk(first));
        const Seen atMenu = program->waitFor([](const Seen &s) { return s.active == QStringLiteral("メニュー"); });
        ASSERT_EQ(atMenu.active, QStringLiteral("メニュー")) << atMenu.describe().toStdString();
        walker.menu.read(*yearFile("MASTER.MDB"));
    }

    void startProgram() {
        program = std::make_unique<ObservedProgram>(display, home(), shop());
        ASSERT_EQ(program->start(), QString());
        walker.menu.started();
    }

    void walk(const Walk &steps) { walker.walk(*program, steps); }

    // The first day of the fiscal year that holds today (April to March).
    static QDate yearStart() {
        const QDate today = QDate::currentDate();
        return QDate(today.month() >= 4 ? today.year() : today.year() - 1, 4, 1);
    }

    TestData data;
    RealDisplay display{data.file(QStringLiteral("home"))};
    std::unique_ptr<ObservedProgram> program;
    Walker walker{display};
};

TEST_F(FirstDay, ANewcomerWorksTheFirstDayFromTheKeyboardAlone) {
    const QVector<Walk> day{product(), customer, place, supplier, purchase, sales, receipt, productSearched, groupRegistered};
    ASSERT_NO_FATAL_FAILURE(firstStart(day + QVector<Walk>{postalLookupOn, codeTable("得意先分類", "", "ｺｳﾘ", "小売"),
                                                           codeTable("仕入先別分類", "", "ﾄﾝﾔ", "問屋")}));
    display.click(program->spot(), QStringLiteral("shift+ctrl+alt"));
    ASSERT_NO_FATAL_FAILURE(walk(postalLookupOn));
    ASSERT_TRUE(program->endedWell()) << program->diagnostics().toStdString();

    startProgram();
    ASSERT_NO_FATAL_FAILURE(walk(login));
    ASSERT_NO_FATAL_FAILURE(walk(codeTable("得意先分類", "得意先分類マスター登録", "ｺｳﾘ", "小売")));
    ASSERT_NO_FATAL_FAILURE(walk(codeTable("仕入先別分類", "仕入先分類マスター登録", "ﾄﾝﾔ", "問屋")));
    for (const Walk &w : day) ASSERT_NO_FATAL_FAILURE(walk(w));

    const db::DatabasePtr master = yearFile("MASTER.MDB");
    const db::DatabasePtr slips = yearFile("SLIP.MDB");
    const QDate lastDay = yearStart().addYears(1).addDays(-1);
    const struct {
        db::Database &db;
        const char *sql;
        QStringList rows;
    } records[] = {
        {*master, "SELECT Contents FROM zSysFunc WHERE Code = 109", {"1"}},
        {*master,
         "SELECT Kaisya, Tenmei, Sime, SKai, EKai FROM Com",
         {"山田酒店|本店|20|" + yearStart().toString(QStringLiteral("yyyyMMdd")) + "|" +
         lastDay.toString(QStringLiteral("yyyyMMdd"))}},
        {*master, "SELECT Code, Kana, Namae, Ryaku FROM Tbn", {"1|ｺｳﾘ|小売|小売"}},
        {*master, "SELECT Code, Kana, Namae, Ryaku FROM Sbn", {"1|ﾄﾝﾔ|問屋|問屋"}},
        {*master, "SELECT Code, Kana, Namae FROM Bgr", {"1|ﾌﾞﾝｸﾞ|文具"}},
        {*master, "SELECT Code, Namae, Kana FROM Hin", {"0000000001001|万年筆|ﾏﾝﾈﾝﾋﾂ"}},
        {*master,
         "SELECT HinCode, Code, Namae, Teika, STanka FROM Siz ORDER BY Code",
         {"0000000001001|0000000000001|黒|1000|600", "0000000001001|0000000000002|赤|1200|600"}},
        {*master, "SELECT Code, TbnCode, Kana, Namae, Sime FROM Tor", {"1|1|ｶﾜｸﾞﾁ|川口工業|20"}},
        {*master,
         "SELECT TorCode, Code, Kana, Namae, Tenmei, Ntantou, Yubin, Addr1 FROM Nou",
         {"1|1|ｿｳｺ|第二倉庫|駅前|鈴木|332-0001|埼玉県川口市朝日"}},
        {*master, "SELECT Code, SbnCode, Kana, Namae FROM Sir", {"1|1|ﾄｳｷﾖｳ|東京商事"}},
        {*slips, "SELECT Dno, SbnCode, SirCode FROM Dsr", {"1|1|1"}},
        {*slips, "SELECT Dno, HinCode, SizCode, Suu, UTanka, UGaku FROM Dsd", {"1|0000000001001|0000000000001|3|600|1800"}},
        {*slips, "SELECT Dno, TbnCode, TorCode, NouCode FROM Dur ORDER BY Dno", {"1|1|1|1", "2|1|1|1"}},
        {*slips,
         "SELECT Dno, HinCode, SizCode, Suu, UTanka, UGaku FROM Dud ORDER BY Dno",
         {"1|0000000001001|0000000000002|2|1200|2400", "2|0000000001001|0000000000001|1|1000|1000"}},
        {*slips, "SELECT Dno, TorCode, Nnaiyo, NGaku FROM Dny", {"1|1|集金|2400"}},
    };
    for (const auto &r : records) EXPECT_EQ(rowsOf(r.db, QString::fromUtf8(r.sql)), r.rows) << r.sql;

    ASSERT_NO_FATAL_FAILURE(walk(programEnded));
    EXPECT_TRUE(program->endedWell()) << program->diagnostics().toStdString();
}

TEST_F(FirstDay, AClassRegisteredWhileTheCustomerScreenIsOpenIsOfferedThere) {
    ASSERT_NO_FATAL_FAILURE(firstStart({classAfterScreen}));
    ASSERT_NO_FATAL_FAILURE(walk(classAfterScreen));
    EXPECT_EQ(rowsOf(*yearFile("MASTER.MDB"), QStringLiteral("SELECT Code, TbnCode, Namae FROM Tor")),
              QStringList{"1|1|川口工業"});
    ASSERT_NO_FATAL_FAILURE(walk(programEnded));
    EXPECT_TRUE(program->endedWell()) << program->diagnostics().toStdString();
}

}  // namespace
}  // namespace zv::test
