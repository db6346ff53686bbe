/*
 * Looks up a typed product code among a few stored products, as a product code or as the bar code
 * of a size, and reads the maker and its rates from a bar code. SetUp stores the rows that decide
 * each outcome, so a code that matches none of them counts as new. A code too wide to store is
 * refused with a text in problem.
 */
#include "masters/products/ProductLookup.h"

#include "ProductFixture.h"

using namespace zv;
using namespace zv::products;
using Kind = ProductCodeLookup::Kind;

namespace {

class ProductLookupTest : public test::ProductFixture {
protected:
    void SetUp() override {
        ProductFixture::SetUp();
        // The bar code is a size of product 123, so typing it finds that product by its size.
        storeProduct(QStringLiteral("0000000000123"), {QStringLiteral("0000000000001"), QStringLiteral("4901234567894")});
        storeProduct(QStringLiteral("A-1"), {QStringLiteral("0000000000001")});
        exec("INSERT INTO Mak (Code, Namae, Kake1, Kake2, Kake3, Kake4, Kake5) VALUES (1234, 'M', 80, 75, 70, 65, 60.5)");
    }
};

}  // namespace

TEST_F(ProductLookupTest, WhatATypedProductCodeNames) {
    const struct { const char *text, *last; Kind kind; const char *hin, *siz; } cases[] = {
        {"@", "0", Kind::Normalise, "", ""},
        {"   ", "0", Kind::Empty, "", ""},
        {"123", "0", Kind::Found, "0000000000123", ""},
        {"0000000000123", "0", Kind::Found, "0000000000123", ""},
        {"123", "123", Kind::Unchanged, "", ""},
        {"A-1", "0", Kind::Found, "A-1", ""},
        {"4901234567894", "0", Kind::FoundBySize, "0000000000123", "4901234567894"},
        {"490123456789*", "0", Kind::FoundBySize, "0000000000123", "4901234567894"},
        {"4901234567900", "0", Kind::New, "4901234567900", ""},
        {"77", "0", Kind::New, "0000000000077", ""},
        {"49012345678941", "0", Kind::Refused, "", ""},
    };
    for (const auto &c : cases) {
        const auto out = lookUpProductCode(db(), QString::fromUtf8(c.text), QString::fromUtf8(c.last));
        EXPECT_EQ(out.kind, c.kind) << c.text;
        // hinCode is compared where a case names one, but sizCode in each case, so it must stay
        // empty unless a size was what matched.
        if (*c.hin) {
            EXPECT_EQ(out.hinCode, QString::fromUtf8(c.hin)) << c.text;
        }
        EXPECT_EQ(out.sizCode, QString::fromUtf8(c.siz)) << c.text;
    }
    EXPECT_FALSE(lookUpProductCode(db(), QStringLiteral("49012345678941"), {}).problem.isEmpty());
}

TEST_F(ProductLookupTest, MakerOfAJanCodeAndItsRates) {
    EXPECT_EQ(makerFromJanCode(db(), QStringLiteral("4901234567894")), 1234L);
    EXPECT_EQ(makerFromJanCode(db(), QStringLiteral("4901235567894")), std::nullopt);  // no maker 1235
    EXPECT_EQ(makerFromJanCode(db(), QStringLiteral("123")), std::nullopt);
    const auto rates = makerRates(db(), 1234);
    ASSERT_TRUE(rates);
    EXPECT_EQ((*rates)[0], Currency(80));
    // A raw Currency counts ten-thousandths, so 605000 is the 60.5 stored as Kake5.
    EXPECT_EQ((*rates)[4], Currency::fromRaw(605000));
    EXPECT_FALSE(makerRates(db(), 9));
}
