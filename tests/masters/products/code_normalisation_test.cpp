/*
 * Checks that NormaliseCodes pads numeric product and size codes to 13 digits in the product
 * tables and in the tables that refer to them. Each test stores short codes with storeUnpadded,
 * runs the conversion and counts rows by their old or new codes. The conversion either changes
 * everything it has to or, when two codes would become one or a code is too long, reports a
 * problem and changes nothing.
 */
#include "masters/products/CodeNormalisation.h"

#include "ProductFixture.h"
#include "SampleProduct.h"

using namespace zv;
using namespace zv::products;

namespace {

class CodeNormalisationTest : public test::ProductFixture {
protected:
    // An older version stored codes as typed.
    void storeUnpadded() {
        // The second size already has 13 digits and must come through unchanged.
        storeProduct(QStringLiteral("123"), {QStringLiteral("1"), QStringLiteral("0000000000002")});
        storeProduct(QStringLiteral("A-1"), {QStringLiteral("1")});
        exec("INSERT INTO SizX (HinCode, Code, EigCode, ZaikoMin) VALUES ('123', '1', 1, 5)");
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka) VALUES (1, '123', '1', 100)");
        exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka) VALUES (1, '123', '1', 80)");
        // A set row names two products, the set and its part, so both pairs of columns have to
        // follow.
        exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES ('A-1', '1', '123', '1', 2)");
        storeSlipLine(QStringLiteral("Dud"), QStringLiteral("123"), QStringLiteral("1"));
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode) VALUES ('123', '1', 1)");
    }
};

}  // namespace

TEST_F(CodeNormalisationTest, EveryTableThatNamesProductsFollows) {
    storeUnpadded();
    QStringList shown;
    const auto out = NormaliseCodes(db(), [&](const QString &code) { shown << code; });
    ASSERT_TRUE(out.done) << out.problem.toStdString();
    // Counts different codes, not rows: size 1 occurs under both products and in several tables
    // but counts once.
    EXPECT_EQ(out.codesRewritten, 2);  // product 123 and size 1
    EXPECT_TRUE(shown.contains(QStringLiteral("123")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Hin WHERE Code IN (?, 'A-1')", {P}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode=?", {P}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Siz WHERE HinCode='A-1' AND Code=?", {S}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SizX WHERE HinCode=? AND Code=?", {P, S}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tka WHERE HinCode=? AND SizCode=?", {P, S}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ska WHERE HinCode=? AND SizCode=?", {P, S}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mas WHERE HinCode='A-1' AND SizCode=? AND SetHinCode=? AND SetSizCode=?",
                    {S, P, S}),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dud WHERE HinCode=? AND SizCode=?", {P, S}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Thi WHERE HinCode=? AND SizCode=?", {P, S}), 1);
    // A second run finds nothing left to do.
    EXPECT_EQ(NormaliseCodes(db()).codesRewritten, 0);
}

TEST_F(CodeNormalisationTest, CollisionsAreRefusedAndNothingChanges) {
    // Each row breaks the conversion in its own way. '123' would meet the stored '0000000000123',
    // and '1' and '01' both pad to '0000000000001'. Two prices of customer 1 would end up with one
    // key, and 14 digits don't fit into 13.
    const struct { const char *what; const char *setup; } cases[] = {
        {"two products", "INSERT INTO Hin (Code) VALUES ('0000000000123')"},
        {"two sizes", "INSERT INTO Siz (HinCode, Code) VALUES ('123', '01')"},
        {"remembered prices", "INSERT INTO Tka (TorCode, HinCode, SizCode) VALUES (1, '0000000000123', '1')"},
        {"overlong code", "INSERT INTO Dud (Dno, Eda, EigCode, HinCode, SizCode) VALUES (99, 1, 1, '12345678901234', '1')"},
    };
    for (const auto &c : cases) {
        // The cases share one database, so the rows of the case before are removed first.
        for (const char *t : {"Hin", "Siz", "SizX", "Tka", "Ska", "Mas", "Dud", "Thi"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        storeUnpadded();
        exec(QString::fromUtf8(c.setup));
        const auto out = NormaliseCodes(db());
        EXPECT_FALSE(out.done) << c.what;
        EXPECT_FALSE(out.problem.isEmpty()) << c.what;
        // Product, stock and slip rows are all still under the old code, so no table was left
        // converted on its own.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Hin WHERE Code='123'"), 1) << c.what;
        EXPECT_EQ(count("SELECT COUNT(*) FROM SizX WHERE HinCode='123' AND Code='1'"), 1) << c.what;
        EXPECT_EQ(count("SELECT COUNT(*) FROM Dud WHERE HinCode='123'"), 1) << c.what;
        // The refusal must also end its transaction, or later work on this connection would run
        // inside it.
        EXPECT_FALSE(db().inTransaction()) << c.what;
    }
}
