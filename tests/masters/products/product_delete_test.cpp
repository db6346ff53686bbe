#include "masters/products/ProductDelete.h"

#include "ProductFixture.h"
#include "platform/db/DbError.h"
#include "SampleProduct.h"

using namespace zv;
using namespace zv::products;

namespace {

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

// A size a set names among its components stays while the set names it:
// the set would otherwise sell or count a product that no longer exists.
// A set's own component rows never hold the set itself back.
class ProductDeleteOnBothEngines : public test::OnBothEngines<ProductDeleteTest> {};

TEST_P(ProductDeleteOnBothEngines, ASizeASetNamesAsComponentStaysUntilTheSetLetsItGo) {
    const QString set = QStringLiteral("0000000000900");
    storeProduct(P, {S1, S2});
    storeProduct(set, {S1});
    const auto component = [this](const QString &setHin, const QString &setSiz, const QString &hin, const QString &siz) {
        exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu, Gyo) VALUES (?, ?, ?, ?, 1, 1)",
             {setHin, setSiz, hin, siz});
    };
    component(set, S1, P, S1);
    const struct {
        const char *what;
        QString size;
        DeleteCheck expected;
    } steps[] = {
        {"the component beside another size", S1, DeleteCheck::InSet},
        {"the size no set names", S2, DeleteCheck::DeletesSize},
        {"the component as the product's last size", S1, DeleteCheck::InSet},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(checkDelete(db(), P, step.size), step.expected);
        EXPECT_EQ(deleteShownSize(db(), P, step.size), step.expected);
    }
    EXPECT_TRUE(sizeStored(S1));
    EXPECT_TRUE(productStored());
    EXPECT_EQ(refusalMessage(DeleteCheck::InSet),
              QStringLiteral("この商品はセット商品の構成品になっているので、削除はできません。"));
    // The set goes with its component rows; then the component is free.
    EXPECT_EQ(deleteShownSize(db(), set, S1), DeleteCheck::DeletesProduct);
    EXPECT_EQ(deleteShownSize(db(), P, S1), DeleteCheck::DeletesProduct);
    EXPECT_FALSE(productStored());

    // A set among the product's own sizes: the component stays, the set goes.
    storeProduct(P, {S1, S2});
    component(P, S2, P, S1);
    EXPECT_EQ(deleteShownSize(db(), P, S1), DeleteCheck::InSet);
    EXPECT_EQ(deleteShownSize(db(), P, S2), DeleteCheck::DeletesSize);
    EXPECT_EQ(deleteShownSize(db(), P, S1), DeleteCheck::DeletesProduct);
    // A set that names a size of its own as its component goes by itself.
    storeProduct(P, {S1});
    component(P, S1, P, S1);
    EXPECT_EQ(deleteShownSize(db(), P, S1), DeleteCheck::DeletesProduct);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mas WHERE HinCode=?", {P}), 0);
}

// A size whose stock ledger holds stock stays: brought in from the year
// before, on the books at a month's end or counted, in any office; the
// stock lists read the masters and would lose it. A ledger whose figures
// are all 0 holds nothing back.
TEST_P(ProductDeleteOnBothEngines, ASizeWithStockStays) {
    const struct {
        const char *what;
        const char *insert;  // two parameters: product and size code
        bool held;
    } cases[] = {
        {"stock brought in", "INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, ZSuu, TSuu) VALUES (?, ?, 2, 13, 12, 12)", true},
        {"counted at a month's end", "INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, TSuu) VALUES (?, ?, 1, 205, 3)", true},
        {"short on the books", "INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, ZSuu) VALUES (?, ?, 1, 212, -0.5)", true},
        {"on hand at the year's end", "INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES (?, ?, 1, 7)", true},
        {"a ledger of noughts", "INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, ZSuu, TSuu) VALUES (?, ?, 1, 13, 0, 0)", false},
    };
    for (const bool lastSize : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (lastSize ? ", the last size" : ", beside another size"));
            exec("DELETE FROM Hin");
            exec("DELETE FROM Siz");
            exec("DELETE FROM Thi");
            exec("DELETE FROM ThiD");
            storeProduct(P, lastSize ? QStringList{S1} : QStringList{S1, S2});
            exec(QLatin1String(c.insert), {P, S1});
            const DeleteCheck gone = lastSize ? DeleteCheck::DeletesProduct : DeleteCheck::DeletesSize;
            EXPECT_EQ(checkDelete(db(), P, S1), c.held ? DeleteCheck::HasStock : gone);
            EXPECT_EQ(deleteShownSize(db(), P, S1), c.held ? DeleteCheck::HasStock : gone);
            EXPECT_EQ(sizeStored(S1), c.held);
            EXPECT_EQ(productStored(), c.held || !lastSize);
            // Another size's stock holds nothing back.
            if (!lastSize) {
                EXPECT_EQ(deleteShownSize(db(), P, S2), c.held ? DeleteCheck::DeletesSize : DeleteCheck::DeletesProduct);
            }
        }
    }
    EXPECT_EQ(refusalMessage(DeleteCheck::HasStock), QStringLiteral("この商品には在庫があるので、削除はできません。"));
}

ZV_ON_BOTH_ENGINES(ProductDeleteOnBothEngines);

// Rows that hang on a product size, in each table that keeps them.
struct Dependent {
    const char *table;
    const char *insert;  // two parameters: product code, size code
};
const Dependent Dependents[] = {
    {"SizX", "INSERT INTO SizX (HinCode, Code, EigCode) VALUES (?, ?, 1)"},
    {"Tka", "INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka) VALUES (10, ?, ?, 500)"},
    {"Ska", "INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka) VALUES (20, ?, ?, 300)"},
    {"Pic", "INSERT INTO Pic (HinCode, SizCode, LeftPath) VALUES (?, ?, 'pics,a.png')"},
    {"Mas", "INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES (?, ?, '0000000000999', '0', 2)"},
};

TEST_F(ProductDeleteTest, RowsOfTheSizeAndTheProductGoWithThem) {
    const QString other = QStringLiteral("0000000000456");
    storeProduct(P, {S1, S2});
    storeProduct(other, {S1});
    for (const QString &hin : {P, other})
        for (const Dependent &d : Dependents)
            for (const QString &siz : {S1, S2}) exec(QLatin1String(d.insert), {hin, siz});
    exec("INSERT INTO HinX (Code, HinCode) VALUES (77, ?), (78, ?)", {P, other});
    exec("INSERT INTO AiteCode (HinCode, AiteCode) VALUES (?, 'A-1'), (?, 'A-2')", {P, other});
    const auto rowsOf = [this](const char *table, const QString &hin) {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE HinCode=?").arg(QLatin1String(table)), {hin});
    };

    ASSERT_EQ(deleteShownSize(db(), P, S1), DeleteCheck::DeletesSize);
    for (const Dependent &d : Dependents) {
        SCOPED_TRACE(d.table);
        EXPECT_EQ(rowsOf(d.table, P), 1);  // the other size's row stays
    }
    EXPECT_EQ(rowsOf("HinX", P), 1);
    EXPECT_EQ(rowsOf("AiteCode", P), 1);

    ASSERT_EQ(deleteShownSize(db(), P, S2), DeleteCheck::DeletesProduct);
    for (const char *table : {"SizX", "Tka", "Ska", "Pic", "Mas", "HinX", "AiteCode"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(rowsOf(table, P), 0);
        EXPECT_GT(rowsOf(table, other), 0);  // another product's rows stay
    }
}

TEST_F(ProductDeleteTest, AFailureLeavesTheProductAndItsRows) {
    storeProduct(P, {S1});
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka) VALUES (10, ?, ?, 500)", {P, S1});
    exec("INSERT INTO HinX (Code, HinCode) VALUES (77, ?)", {P});
    // The last delete fails: nothing before it may stay done.
    exec("CREATE TRIGGER NoHinDelete BEFORE DELETE ON Hin BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(deleteShownSize(db(), P, S1), db::DbError);
    EXPECT_TRUE(productStored());
    EXPECT_TRUE(sizeStored(S1));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tka WHERE HinCode=?", {P}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM HinX WHERE HinCode=?", {P}), 1);
}
