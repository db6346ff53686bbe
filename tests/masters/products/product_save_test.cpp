/*
 * Saves products through saveProduct and reads them back, to pin down what one save may touch. A
 * save writes a Hin row, a Siz row and the SizX row of one office, and its outcome tells whether
 * product and size were new and which remembered prices it removed. Tka and Ska hold those prices,
 * by customer and by supplier, and lose the rows of a size when the price behind them changes.
 * saveProblem is asked separately and refuses a bar code that another product already has.
 */
#include "masters/products/ProductSave.h"

#include "ProductFixture.h"
#include "SampleProduct.h"

using namespace zv;
using namespace zv::products;

namespace {

class ProductSaveTest : public test::ProductFixture {
protected:
    // Each selling price agrees with its rate on the list price: 85 percent of 1000 is 850 for the
    // second rank.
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
    // Leaves two Tka rows and one Ska row for the size under test, the counts expected when
    // nothing is removed.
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
    // The cleared Ryaku comes back as one blank, not as an empty string, so a reader comparing
    // with an empty text would miss it.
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
    // The fifth rank is 900 - 50 * 4.
    EXPECT_EQ(storedSiz->Uri[4], Currency(700));
    EXPECT_EQ(storedSiz->ZaikoMax, Currency::fromRaw(125000));
    const auto office = findSizX(db(), P, S, 2);
    ASSERT_TRUE(office);
    EXPECT_EQ(office->ZaikoMin, Currency(3));
    EXPECT_EQ(office->ZaikoMax, Currency::fromRaw(125000));
    EXPECT_EQ(office->Tn1Code, 4);
    // The limits went to office 2, and a save must make no row for another office.
    EXPECT_FALSE(findSizX(db(), P, S, 1));
}

// Every field of the three records reads back as written, each with a
// value of its own, so no field is read from another's place.
TEST_F(ProductSaveTest, EveryFieldReadsBackAsWritten) {
    // The values are given in the order the fields are declared, so a field added in the middle of
    // a record shifts those after it.
    const HinRecord h{P, "名称", "ﾒｲｼｮｳ", "印字名", "略称", 1, 2, 3, 4, 5, 6, 2, "K-1", 7, "カタログ", "保存", 2, 1, 8, 2};
    SizRecord s{P, S, "ｻｲｽﾞ", "サイズ", "サ", Currency(1000), Currency(3), Currency::fromRaw(125000), 2,
                Currency(12), Currency::fromRaw(7500), 9, 10, 11, {}, {}, Currency(600)};
    for (int i = 0; i < Ranks; ++i) {
        s.Kake[i] = 90 - i;
        s.Uri[i] = 900 - 10 * i;
    }
    const SizXRecord x{P, S, 2, Currency(4), Currency(40), 12, 13};
    // The three writers are called without saveProduct, so its rules on new rows and prices play
    // no part.
    writeHin(db(), h);
    writeSiz(db(), s);
    writeSizX(db(), x);
    // Turning a record into a list of texts lets one comparison cover all its fields. A new field
    // has to be added here too, or it goes unchecked.
    const auto hinFields = [](const HinRecord &r) {
        return QStringList{r.Code, r.Namae, r.Kana, r.PNamae, r.Ryaku, QString::number(r.BgrCode),
                           QString::number(r.BumCode), QString::number(r.DaiCode), QString::number(r.ChuCode),
                           QString::number(r.ShoCode), QString::number(r.MakCode), QString::number(r.Flag), r.Kata,
                           QString::number(r.TniCode), r.Catalog, r.HozonNo, QString::number(r.ZeiFlag),
                           QString::number(r.PFlag), QString::number(r.Point), QString::number(r.ZaiFlag)};
    };
    const auto sizFields = [](const SizRecord &r) {
        QStringList f{r.HinCode, r.Code, r.Kana, r.Namae, r.Ryaku, r.Teika.toString(), r.ZaikoMin.toString(),
                      r.ZaikoMax.toString(), QString::number(r.Irikata), r.Irisu.toString(), r.Youryo.toString(),
                      QString::number(r.TniCode), QString::number(r.Tn1Code), QString::number(r.Tn2Code)};
        for (int i = 0; i < Ranks; ++i) f << r.Kake[i].toString() << r.Uri[i].toString();
        return f << r.STanka.toString();
    };
    const auto sizXFields = [](const SizXRecord &r) {
        return QStringList{r.HinCode, r.Code, QString::number(r.EigCode), r.ZaikoMin.toString(), r.ZaikoMax.toString(),
                           QString::number(r.Tn1Code), QString::number(r.Tn2Code)};
    };
    ASSERT_TRUE(findHin(db(), P));
    EXPECT_EQ(hinFields(*findHin(db(), P)), hinFields(h));
    ASSERT_TRUE(findSiz(db(), P, S));
    EXPECT_EQ(sizFields(*findSiz(db(), P, S)), sizFields(s));
    ASSERT_EQ(sizesOf(db(), P).size(), 1);
    EXPECT_EQ(sizFields(sizesOf(db(), P).first()), sizFields(s));
    // findSiz, sizesOf and findSizeByCode each read a whole size, so all three have to agree with
    // what was written.
    ASSERT_TRUE(findSizeByCode(db(), S));
    EXPECT_EQ(sizFields(*findSizeByCode(db(), S)), sizFields(s));
    ASSERT_TRUE(findSizX(db(), P, S, 2));
    EXPECT_EQ(sizXFields(*findSizX(db(), P, S, 2)), sizXFields(x));
}

TEST_F(ProductSaveTest, SavingAgainUpdatesAndKeepsColumnsOtherSubsystemsAdded) {
    saveProduct(db(), hin(P, QStringLiteral("旧名")), pricedSize(), 1);
    // The records know nothing of this column. A save that deleted and inserted the row again
    // would lose the text in it.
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
    // Customer prices rest on the Uri ranks and supplier prices on STanka. From pricedSize, rank C
    // moves from 800 to 801 and the purchase price from 600 to 610; a new rate or list price alone
    // removes nothing.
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
        // The prices go in between the two saves, because the second save compares the new size
        // with the stored one.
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
    // Its price of 1 differs from the 900 of the first size, but a new size has no earlier price
    // of its own to compare with.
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
    // Without its table the SizX write fails, and no Hin or Siz row of the same save may stay
    // behind.
    exec("DROP TABLE SizX");
    EXPECT_THROW(saveProduct(db(), hin(P), pricedSize(), 1), db::DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Hin"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz"), 0);
}
