// The lookup window's rows without the window, on both engines: what
// each table lists under its parent keys, the reading typed and the order
// chosen, rows read block by block, and a model that reads nothing once
// its owner let go of the year.
#include "YearFixture.h"
#include "foundation/LookupModel.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zv;
using namespace zv::test;

namespace {

class LookupModelBase : public YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        if (!ready()) return;
        db = yearSession().MasterDB;
        for (const char *sql :
             {"INSERT INTO Hin (Code, Kana, Namae, Kata, Ryaku) VALUES ('0000000000012', 'ｻｹ', '清酒', 'K-12', '酒')",
              "INSERT INTO Siz (HinCode, Code, Kana, Namae) VALUES ('0000000000012', '0000000000002', 'ﾖﾝ', '720ml'), "
              "('0000000000012', '0000000000001', 'ｲｯ', '1.8L'), ('0000000000099', '0000000000001', 'ﾍﾞﾂ', '他')",
              "INSERT INTO Tor (Code, TbnCode, Kana, Namae, Ryaku) VALUES (3, 1, 'ｳｴﾉ', '上野', '上'), "
              "(1, 2, 'ｲｼﾀﾞ', '石田', '石'), (2, 1, 'ｱｵｷ', '青木', '青'), (-1, 1, 'ｲﾁｹﾞﾝ', '一見', '一')",
              "INSERT INTO Nou (TorCode, Code, Kana, Namae) VALUES (3, 2, 'ｿｳｺ', '倉庫'), (3, 1, 'ﾎﾝｼｬ', '本社'), "
              "(1, 1, 'ﾍﾞﾂ', '別')",
              "INSERT INTO Sho (DaiCode, ChuCode, ShoCode, Kana, Namae) VALUES (1, 2, 5, 'ｱ', '甲'), (1, 2, 4, 'ｲ', '乙'), "
              "(1, 3, 1, 'ｳ', '丙'), (2, 2, 1, 'ｴ', '丁')",
              "INSERT INTO Tni (Code, Namae) VALUES (2, '本'), (1, '箱')",
              "INSERT INTO Zip7 (Code, Addr) VALUES (5300001, '大阪府大阪市北区梅田'), (1000001, '東京都千代田区千代田')"})
            db->execute(QString::fromUtf8(sql));
    }
    // What the model shows in each line: its code, reading and name.
    static QStringList lines(const LookupModel &model) {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << QStringLiteral("%1|%2|%3")
                       .arg(model.index(r, LookupModel::Code).data().toString().trimmed(),
                            model.index(r, LookupModel::Reading).data().toString(),
                            model.index(r, LookupModel::Name).data().toString());
        return out;
    }
    db::DatabasePtr db;
};
class LookupModelTest : public OnBothEngines<LookupModelBase> {};

TEST_P(LookupModelTest, EachTableListsTheRowsOfItsKeysReadingAndOrder) {
    if (!ready()) return;
    const struct {
        const char *what;
        LookupModel::Query query;
        QStringList shown;
    } cases[] = {
        {"the sizes of a product typed short", {.table = "Siz", .sup1 = "12"}, {"1|ｲｯ|1.8L", "2|ﾖﾝ|720ml"}},
        {"every customer by reading, the one-time customer left out",
         {.table = "Tor", .sup1 = "ALL", .sortField = "Kana"},
         {"2|ｱｵｷ|青木", "1|ｲｼﾀﾞ|石田", "3|ｳｴﾉ|上野"}},
        {"the customers of one class, by code", {.table = "Tor", .sup1 = "1"}, {"-1|ｲﾁｹﾞﾝ|一見", "2|ｱｵｷ|青木", "3|ｳｴﾉ|上野"}},
        {"the customers whose reading begins with the text typed",
         {.table = "Tor", .sup1 = "ALL", .readingPrefix = "ｲ"},
         {"1|ｲｼﾀﾞ|石田"}},
        {"the delivery places of one customer", {.table = "Nou", .sup1 = "3"}, {"1|ﾎﾝｼｬ|本社", "2|ｿｳｺ|倉庫"}},
        {"the small classes of one middle class, by name then code",
         {.table = "Sho", .sup1 = "1", .sup2 = "2", .sortField = "Namae"},
         {"4|ｲ|乙", "5|ｱ|甲"}},
        {"a table without readings lists every row whatever is typed", {.table = "Tni", .readingPrefix = "ﾎ"}, {"1||箱", "2||本"}},
        {"a sort field the table lacks sorts by the code", {.table = "Tni", .sortField = "Kana"}, {"1||箱", "2||本"}},
        {"the addresses of one postal code", {.table = "Zip7", .sup1 = "5300001"}, {"5300001||大阪府大阪市北区梅田"}},
        {"products narrowed by a condition of codes",
         {.table = "Hin", .productCondition = {"Code = ?", {QStringLiteral("0000000000012")}}},
         {"12|ｻｹ|清酒"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LookupModel model(15, nullptr);
        model.list(db, c.query);
        EXPECT_EQ(lines(model), c.shown);
    }
}

// A product list shows its model in the third column unless short names
// are asked for.
TEST_P(LookupModelTest, TheProductListShowsModelsOrShortNames) {
    if (!ready()) return;
    LookupModel model(15, nullptr);
    model.list(db, {.table = "Hin"});
    EXPECT_EQ(model.index(0, LookupModel::ShortName).data().toString(), QStringLiteral("K-12"));
    model.list(db, {.table = "Hin", .productShortNames = true});
    EXPECT_EQ(model.index(0, LookupModel::ShortName).data().toString(), QStringLiteral("酒"));
}

// A list of forty rows read forwards, block after block, and then
// backwards shows each code in its place, for number and text codes.
TEST_P(LookupModelTest, ALongListReadOnShowsEachCodeInItsPlace) {
    if (!ready()) return;
    QStringList expected;
    for (int i = 1; i <= 40; ++i) {
        exec(QStringLiteral("INSERT INTO Mak (Code, Kana, Namae) VALUES (?, 'ﾒｰｶｰ', 'メーカー')"), {i});
        exec(QStringLiteral("INSERT INTO Hin (Code, Kana, Namae) VALUES (?, 'ｼｮｳﾋﾝ', '商品')"),
             {QStringLiteral("1%1").arg(i, 12, 10, QLatin1Char('0'))});
        expected << QString::number(i);
    }
    for (const char *table : {"Mak", "Hin"}) {
        SCOPED_TRACE(table);
        LookupModel model(15, nullptr);
        model.list(db, {.table = table, .productCondition = {"Code > ?", {QStringLiteral("1")}}});
        ASSERT_EQ(model.rowCount(), 40);
        const auto code = [&model](int r) {
            const QString shown = model.index(r, LookupModel::Code).data().toString().trimmed();
            return shown.size() == 13 ? QString::number(shown.mid(1).toInt()) : shown;
        };
        QStringList forwards, backwards;
        for (int r = 0; r < 40; ++r) forwards << code(r);
        for (int r = 39; r >= 0; --r) backwards.prepend(code(r));
        EXPECT_EQ(forwards, expected);
        EXPECT_EQ(backwards, expected);
    }
}

// Rows are read a page of fifteen at a time, four pages when read on; a
// block that follows the one read last is found from its last code on. Forty addresses of one postal code (each
// block all of one code) read forwards from the top, from the middle on
// and backwards from the end: each row once, every address shown once.
TEST_P(LookupModelTest, RowsOfOneCodeReadBlockByBlockAreEachShownOnce) {
    if (!ready()) return;
    // The server gives rows of one code in no set order from one query to the next.
    if (engine() == TestEngine::Server) GTEST_SKIP() << "rows of one code have no order on the server";
    QStringList addresses;
    for (int i = 1; i <= 40; ++i) {
        addresses << QStringLiteral("大阪府大阪市北区%1番").arg(i, 2, 10, QLatin1Char('0'));
        db->execute(QStringLiteral("INSERT INTO Zip7 (Code, Addr) VALUES (5400001, ?)"), {addresses.last()});
    }
    const auto forwards = [](int from) {
        QVector<int> rows;
        for (int r = from; r < 40; ++r) rows << r;
        for (int r = 0; r < from; ++r) rows << r;
        return rows;
    };
    QVector<int> backwards;
    for (int r = 39; r >= 0; --r) backwards << r;
    const struct {
        const char *what;
        QVector<int> rows;
    } orders[] = {{"from the top", forwards(0)}, {"from the middle on", forwards(20)}, {"backwards", backwards}};
    for (const auto &order : orders) {
        SCOPED_TRACE(order.what);
        LookupModel model(15, nullptr);
        model.list(db, {.table = "Zip7", .sup1 = "5400001"});
        ASSERT_EQ(model.rowCount(), 40);
        QStringList shown(40);
        for (const int r : order.rows) shown[r] = model.index(r, LookupModel::Name).data().toString();
        QStringList sorted = shown;
        sorted.sort();
        EXPECT_EQ(sorted, addresses);
        // Read again in order: each row as it was shown.
        for (int r = 0; r < 40; ++r) EXPECT_EQ(model.index(r, LookupModel::Name).data().toString(), shown[r]) << r;
    }
}

// The model counts the rows when it lists them and reads them only while
// the window's owner holds the year: once it lets go, nothing is read.
TEST_P(LookupModelTest, NoRowIsReadOnceTheOwnerLetGoOfTheYear) {
    if (!ready()) return;
    LookupModel model(15, nullptr);
    db::DatabasePtr held = connectAgain();
    model.list(held, {.table = "Tor", .sup1 = "ALL"});
    held.reset();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_FALSE(model.index(0, LookupModel::Name).data().isValid());
}

ZV_ON_BOTH_ENGINES(LookupModelTest);

}  // namespace
