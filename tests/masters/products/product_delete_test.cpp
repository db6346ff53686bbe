#include "masters/products/ProductDelete.h"

#include "ProductFixture.h"

using namespace zv;
using namespace zv::products;

namespace {

const QString P = QStringLiteral("0000000000123");
const QString S1 = QStringLiteral("0000000000001");
const QString S2 = QStringLiteral("0000000000002");

class ProductDeleteTest : public test::ProductFixture {
protected:
    bool sizeStored(const QString &s) { return count("SELECT COUNT(*) FROM Siz WHERE HinCode=? AND Code=?", {P, s}) == 1; }
    bool productStored() { return count("SELECT COUNT(*) FROM Hin WHERE Code=?", {P}) == 1; }
};

}  // namespace

TEST_F(ProductDeleteTest, SizeOnAnySlipLineIsKeptEvenBesideOtherSizes) {
    for (const char *table : {"Mtd", "Dcd", "Dhd", "Dsd", "Dud"}) {
        exec("DELETE FROM Hin");
        exec("DELETE FROM Siz");
        storeProduct(P, {S1, S2});
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        storeSlipLine(QLatin1String(table), P, S1);
        EXPECT_EQ(checkDelete(db(), P, S1), DeleteCheck::InUse) << table;
        EXPECT_EQ(deleteShownSize(db(), P, S1), DeleteCheck::InUse) << table;
        EXPECT_TRUE(sizeStored(S1)) << table;
        EXPECT_EQ(refusalMessage(DeleteCheck::InUse), QStringLiteral("この商品は伝票に存在するので、削除はできません。"));
        // The other size is free to go.
        EXPECT_EQ(deleteShownSize(db(), P, S2), DeleteCheck::DeletesSize) << table;
        EXPECT_FALSE(sizeStored(S2)) << table;
        EXPECT_TRUE(productStored()) << table;
    }
}

TEST_F(ProductDeleteTest, DeletesTheSizeShownAndTheLastOneTakesTheProduct) {
    storeProduct(P, {S1, S2});
    storeProduct(QStringLiteral("0000000000456"), {S1});
    EXPECT_EQ(deleteShownSize(db(), P, S1), DeleteCheck::DeletesSize);
    EXPECT_FALSE(sizeStored(S1));
    EXPECT_TRUE(sizeStored(S2));
    EXPECT_TRUE(productStored());
    EXPECT_EQ(deleteShownSize(db(), P, S2), DeleteCheck::DeletesProduct);
    EXPECT_FALSE(productStored());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode='0000000000456'"), 1);
}

TEST_F(ProductDeleteTest, LastSizeStaysWhileAnySlipLineNamesTheProduct) {
    storeProduct(P, {S1});
    storeSlipLine(QStringLiteral("Dud"), P, S2);  // a line of a size deleted earlier
    EXPECT_EQ(deleteShownSize(db(), P, S1), DeleteCheck::InUse);
    EXPECT_TRUE(productStored());
    EXPECT_TRUE(sizeStored(S1));
}

TEST_F(ProductDeleteTest, NothingStoredUnderTheCodesShownIsRefused) {
    EXPECT_EQ(deleteShownSize(db(), P, S1), DeleteCheck::ProductNotStored);
    storeProduct(P, {S1});
    EXPECT_EQ(deleteShownSize(db(), P, S2), DeleteCheck::SizeNotStored);
    EXPECT_TRUE(sizeStored(S1));
    EXPECT_FALSE(refusalMessage(DeleteCheck::SizeNotStored).isEmpty());
    // A product without any size row goes by itself.
    exec("DELETE FROM Siz");
    EXPECT_EQ(deleteShownSize(db(), P, S2), DeleteCheck::DeletesProduct);
    EXPECT_FALSE(productStored());
}
