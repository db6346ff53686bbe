/*
 * Checks the product list that shows one line for each size, and the filter that narrows it by
 * maker, department or class. A query keeps its order, reading prefix and filter as separate
 * settings; run() applies them, and page() then hands out lines from a given row. ProductFilter
 * builds its condition with placeholders and gives the values separately, so it is tested without
 * a database.
 */
#include "masters/products/ExtendedListQuery.h"

#include "ProductFixture.h"

using namespace zv;
using namespace zv::products;

namespace {

class ExtendedListQueryTest : public test::ProductFixture {
protected:
    void SetUp() override {
        ProductFixture::SetUp();
        // code, kana, name, print name, short name, maker, group, department
        product("0000000000001", "ｱｶ", "赤", "ペン", "ﾍﾟﾝ", 1, 1, 1, {1000, 1200, 1500});
        product("0000000000002", "ｱｵ", "青", " ", "ｱ", 2, 1, 2, {800});
        product("B-7", "ｷ", "亜", "", "ｷｲﾛ", 1, 2, 1, {0});
        product("0000000000004", "ｱｵｲ'", "緑", "", "ﾐﾄﾞﾘ", 1, 1, 1, {});  // no size: never listed
    }
    void product(const char *code, const char *kana, const char *name, const char *pname, const char *ryaku, int mak,
                 int bgr, int bum, std::initializer_list<int> prices) {
        exec("INSERT INTO Hin (Code, Kana, Namae, PNamae, Ryaku, Kata, MakCode, BgrCode, BumCode) "
             "VALUES (?, ?, ?, ?, ?, 'K', ?, ?, ?)",
             {QString::fromUtf8(code), QString::fromUtf8(kana), QString::fromUtf8(name), QString::fromUtf8(pname),
              QString::fromUtf8(ryaku), mak, bgr, bum});
        // The sizes are numbered from 1 in the order of the prices, so {1000, 1200, 1500} gives
        // sizes 1, 2 and 3.
        int n = 0;
        for (int p : prices)
            exec("INSERT INTO Siz (HinCode, Code, Teika) VALUES (?, ?, ?)", {QString::fromUtf8(code), ++n, p});
    }
    // Runs the query afresh, so changed settings take effect, and reads the first 15 lines, more
    // than the five that SetUp yields.
    QStringList codes(ExtendedListQuery &q) {
        q.run();
        QStringList out;
        for (const auto &line : q.page(0, 15)) out << line.Code;
        return out;
    }
};

}  // namespace

TEST(ProductFilterTest, ConditionAndValuesInOrder) {
    ProductFilter f;
    EXPECT_TRUE(f.isEmpty());
    EXPECT_TRUE(f.condition().isEmpty());
    f.BgrCode = 3;
    f.BumCode = 12;
    EXPECT_EQ(f.condition(), QStringLiteral("Hin.BgrCode = ? AND Hin.BumCode = ?"));
    // The values are bound by position and so must come in the order of the placeholders.
    EXPECT_EQ(f.params(), (QVariantList{3LL, 12LL}));
    ProductFilter s;
    s.DaiCode = 1;
    s.ChuCode = 2;
    s.ShoCode = 3;
    EXPECT_EQ(s.condition(), QStringLiteral("Hin.DaiCode = ? AND Hin.ChuCode = ? AND Hin.ShoCode = ?"));
}

TEST_F(ExtendedListQueryTest, OneLinePerSizeWithItsListPrice) {
    ExtendedListQuery q(db());
    // Three sizes, one and one make five lines in code order. Leading zeros are dropped for
    // display, while B-7 stays as stored.
    EXPECT_EQ(codes(q), (QStringList{"1", "1", "1", "2", "B-7"}));
    EXPECT_EQ(q.rowCount(), 5);
    const auto lines = q.page(0, 15);
    EXPECT_EQ(lines[0].Namae, QStringLiteral("赤ペン"));
    EXPECT_EQ(lines[0].Kana, QStringLiteral("ｱｶ"));
    // The print name is added to the name, as in 赤 + ペン, but a blank one leaves no trailing space.
    EXPECT_EQ(lines[3].Namae, QStringLiteral("青"));
    EXPECT_EQ(lines[2].Teika, Currency(1500));
    EXPECT_EQ(lines[0].Kata, QStringLiteral("K"));
    // page() takes a starting row and a size: from row 3 of 5 two lines remain, and from row 5
    // none.
    EXPECT_EQ(q.page(3, 15).size(), 2);
    EXPECT_TRUE(q.page(5, 15).isEmpty());
}

TEST_F(ExtendedListQueryTest, OrdersByTheProductsOwnFields) {
    ExtendedListQuery q(db());
    // The three orders give three different sequences, so a mixed-up column shows. By reading it
    // is ｱｵ, ｱｶ, ｷ; by short name ｱ, ｷｲﾛ, ﾍﾟﾝ; by name 亜, 赤, 青.
    const struct { ExtendedListQuery::Order order; QStringList want; } cases[] = {
        {ExtendedListQuery::Order::Kana, {"2", "1", "1", "1", "B-7"}},
        {ExtendedListQuery::Order::Ryaku, {"2", "B-7", "1", "1", "1"}},
        {ExtendedListQuery::Order::Namae, {"B-7", "1", "1", "1", "2"}},
    };
    for (const auto &c : cases) {
        q.setOrder(c.order);
        EXPECT_EQ(codes(q), c.want) << int(c.order);
    }
}

TEST_F(ExtendedListQueryTest, KanaPrefixAndNarrowingApplyTogether) {
    ExtendedListQuery q(db());
    q.setKanaPrefix(QStringLiteral("ｱ"));
    EXPECT_EQ(codes(q), (QStringList{"1", "1", "1", "2"}));
    q.setKanaPrefix(QStringLiteral("ｱｵ"));
    EXPECT_EQ(codes(q), (QStringList{"2"}));
    ProductFilter byMaker;
    byMaker.MakCode = 1;
    q.setFilter(byMaker);
    // The prefix ｱｵ is still in force and leaves product 2, which belongs to maker 2, so nothing
    // passes both.
    EXPECT_TRUE(codes(q).isEmpty());
    q.setKanaPrefix({});
    EXPECT_EQ(codes(q), (QStringList{"1", "1", "1", "B-7"}));
    ProductFilter byDepartment;
    byDepartment.BgrCode = 1;
    byDepartment.BumCode = 2;
    // A new filter replaces the old one whole; had maker 1 stayed in force, product 2 would be
    // missing.
    q.setFilter(byDepartment);
    EXPECT_EQ(codes(q), (QStringList{"2"}));
}

TEST_F(ExtendedListQueryTest, TypedPrefixIsAValueNotSql) {
    ExtendedListQuery q(db());
    // Pasted into the SQL, a quote would break the statement, and the OR text would let every line
    // through. A wildcard that worked would also list all five lines. The reading ｱｵｲ' does exist,
    // but its product has no size.
    for (const char *prefix : {"'", "ｱｵｲ'", "%", "' OR 1=1 --", "*"}) {
        q.setKanaPrefix(QString::fromUtf8(prefix));
        EXPECT_TRUE(codes(q).isEmpty()) << prefix;
        EXPECT_EQ(q.rowCount(), 0) << prefix;
    }
}
