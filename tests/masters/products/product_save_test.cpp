#include "masters/products/ProductSave.h"

#include "ProductFixture.h"
#include "SampleProduct.h"

using namespace zv;
using namespace zv::products;

namespace {

class ProductSaveTest : public test::ProductFixture {
protected:
    SizRecord pricedSize() {
        SizRecord s = siz(P, S);
        s.Teika = 1000;
        for (int i = 0; i < Ranks; ++i) {
            s.Kake[i] = 90 - 5 * i;
            s.Uri[i] = 900 - 50 * i;
        }
        s.STanka = 600;
        return s;
    }
    void rememberPrices() {
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka) VALUES (1, ?, ?, 880), (2, ?, ?, 870)", {P, S, P, S});
        exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka) VALUES (7, ?, ?, 590)", {P, S});
        // Prices of another size stay whatever happens to this one.
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka) VALUES (1, ?, '0000000000002', 500)", {P});
    }
    int tkaOfSize() { return count("SELECT COUNT(*) FROM Tka WHERE SizCode=?", {S}); }
    int skaOfSize() { return count("SELECT COUNT(*) FROM Ska WHERE SizCode=?", {S}); }
};

}  // namespace

TEST_F(ProductSaveTest, NewProductWritesAllThreeRowsWithBlanksForEmptyTexts) {
    HinRecord h = hin(P);
    h.MakCode = 12;
    h.Point = 5;
    SizRecord s = pricedSize();
    s.Ryaku.clear();
    s.ZaikoMin = 3;
    s.ZaikoMax = Currency::fromRaw(125000);  // 12.5
    s.Tn1Code = 4;
    const SaveOutcome out = saveProduct(db(), h, s, 2);
    EXPECT_TRUE(out.productWasNew);
    EXPECT_TRUE(out.sizeWasNew);

    const auto storedHin = findHin(db(), P);
    ASSERT_TRUE(storedHin);
    EXPECT_EQ(storedHin->MakCode, 12);
    EXPECT_EQ(storedHin->Point, 5);
    EXPECT_EQ(storedHin->Kana, QStringLiteral(" "));
    const auto storedSiz = findSiz(db(), P, S);
    ASSERT_TRUE(storedSiz);
    EXPECT_EQ(storedSiz->Ryaku, QStringLiteral(" "));
    EXPECT_EQ(storedSiz->Uri[4], Currency(700));
    EXPECT_EQ(storedSiz->ZaikoMax, Currency::fromRaw(125000));
    const auto office = findSizX(db(), P, S, 2);
    ASSERT_TRUE(office);
    EXPECT_EQ(office->ZaikoMin, Currency(3));
    EXPECT_EQ(office->ZaikoMax, Currency::fromRaw(125000));
    EXPECT_EQ(office->Tn1Code, 4);
    EXPECT_FALSE(findSizX(db(), P, S, 1));
}

TEST_F(ProductSaveTest, SavingAgainUpdatesAndKeepsColumnsOtherSubsystemsAdded) {
    saveProduct(db(), hin(P, QStringLiteral("旧名")), pricedSize(), 1);
    exec("ALTER TABLE Hin ADD COLUMN Extra TEXT");
    exec("UPDATE Hin SET Extra='keep'");
    const SaveOutcome out = saveProduct(db(), hin(P, QStringLiteral("新名")), pricedSize(), 1);
    EXPECT_FALSE(out.productWasNew);
    EXPECT_FALSE(out.sizeWasNew);
    EXPECT_EQ(findHin(db(), P)->Namae, QStringLiteral("新名"));
    EXPECT_EQ(scalar("SELECT Extra FROM Hin").toString(), QStringLiteral("keep"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SizX"), 1);
}

TEST_F(ProductSaveTest, RememberedPricesGoOnlyWhenTheirBasisChanged) {
    const struct {
        const char *change;
        void (*apply)(SizRecord &);
        bool tkaGone, skaGone;
    } cases[] = {
        {"nothing", [](SizRecord &) {}, false, false},
        {"rank C price", [](SizRecord &s) { s.Uri[2] = 801; }, true, false},
        {"rank E price", [](SizRecord &s) { s.Uri[4] = 0; }, true, false},
        {"purchase price", [](SizRecord &s) { s.STanka = 610; }, false, true},
        {"both", [](SizRecord &s) { s.Uri[0] = 1; s.STanka = 1; }, true, true},
        {"rate and list price only", [](SizRecord &s) { s.Kake[0] = 50; s.Teika = 2000; }, false, false},
    };
    for (const auto &c : cases) {
        exec("DELETE FROM Hin");
        exec("DELETE FROM Siz");
        exec("DELETE FROM Tka");
        exec("DELETE FROM Ska");
        saveProduct(db(), hin(P), pricedSize(), 1);
        rememberPrices();
        SizRecord changed = pricedSize();
        c.apply(changed);
        const SaveOutcome out = saveProduct(db(), hin(P), changed, 1);
        EXPECT_EQ(out.customerPricesRemoved, c.tkaGone) << c.change;
        EXPECT_EQ(out.supplierPricesRemoved, c.skaGone) << c.change;
        EXPECT_EQ(tkaOfSize(), c.tkaGone ? 0 : 2) << c.change;
        EXPECT_EQ(skaOfSize(), c.skaGone ? 0 : 1) << c.change;
        EXPECT_EQ(count("SELECT COUNT(*) FROM Tka WHERE SizCode='0000000000002'"), 1) << c.change;
    }
}

TEST_F(ProductSaveTest, NewProductOrNewSizeRemovesNoRememberedPrice) {
    rememberPrices();  // rows left over from earlier data
    saveProduct(db(), hin(P), pricedSize(), 1);
    EXPECT_EQ(tkaOfSize(), 2);
    EXPECT_EQ(skaOfSize(), 1);
    SizRecord second = pricedSize();
    second.Code = QStringLiteral("0000000000002");
    second.Uri[0] = 1;
    const SaveOutcome out = saveProduct(db(), hin(P), second, 1);
    EXPECT_TRUE(out.sizeWasNew);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tka WHERE SizCode='0000000000002'"), 1);
}

TEST_F(ProductSaveTest, BarCodeSizeMayNotStandUnderTwoProducts) {
    const QString bar = QStringLiteral("4901234567894");
    saveProduct(db(), hin(P), siz(P, bar), 1);
    const QString other = QStringLiteral("0000000000456");
    EXPECT_TRUE(saveProblem(db(), hin(P), siz(P, bar)).isEmpty());  // its own product
    const QString problem = saveProblem(db(), hin(other), siz(other, bar));
    EXPECT_TRUE(problem.contains(QStringLiteral("123"))) << problem.toStdString();
    // Short size codes are shared by many products.
    saveProduct(db(), hin(P), siz(P, S), 1);
    EXPECT_TRUE(saveProblem(db(), hin(other), siz(other, S)).isEmpty());
}

TEST_F(ProductSaveTest, FailureWritesNothing) {
    exec("DROP TABLE SizX");
    EXPECT_THROW(saveProduct(db(), hin(P), pricedSize(), 1), db::DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Hin"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz"), 0);
}
