/*
 * Drives the functions behind a slip line's product box against a year holding the ProductRows
 * data. Typed text is tidied first (a star completed to a check digit, an alternate code turned
 * into a product code), then looked up as a product or as a size's bar code. The outcome tells
 * whether the size is settled, still to be typed, or the text refused. Smaller checks cover the
 * long name, the stock figure, the product tip and the options. Database tests share one fixture,
 * whose session supplies the connection.
 */
#include "slips/entry/LineProductEntry.h"

#include "ProductRowsFixture.h"

using namespace zv;
using namespace zv::slips;

namespace {

class LineProductEntryTest : public test::ProductRowsFixture {
protected:
    void SetUp() override {
        // Must come first: it sets up the session and inserts the products, among them the pen
        // that alternate code 12 points to.
        ProductRowsFixture::SetUp();
        // The alternate codes come with the product masters.
        exec("CREATE TABLE IF NOT EXISTS HinX (Code INTEGER PRIMARY KEY, HinCode TEXT NOT NULL)");
        exec("INSERT INTO HinX (Code, HinCode) VALUES (12, ?)", {Pen});
    }
    // Defaults stand for a line with no code above it, its name still blank and both options as
    // CodeEntryOptions starts them, so a test passes just what it varies.
    CodeEntry enter(const QString &typed, std::optional<QString> above = std::nullopt,
                           CodeEntryOptions options = {}, bool nameBlank = true) {
        return EnterProductCode(session.db(), typed, above, nameBlank, options);
    }
};

// EAN-13 weights the twelve digits 1, 3, 1, 3 and so on, and the last digit fills the sum up to a
// multiple of ten. For 490123456789 that is 24 + 3 × 34 = 126, so the digit is 4; for 400638133393
// it is 20 + 3 × 23 = 89, so 1. No database is needed.
TEST(CheckDigit, TwelveDigitsAndStarGetTheEan13Digit) {
    const struct {
        const char *typed;
        const char *result;
    } cases[] = {
        {"490123456789*", "4901234567894"},
        {" 490123456789* ", "4901234567894"},
        {"400638133393*", "4006381333931"},
        {"123*", "123*"},                      // shorter: looked up as typed
        {"4901234567894", "4901234567894"},    // complete already
        {"49012345678*9", "49012345678*9"},    // the star must be last
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CompleteCheckDigit(QString::fromUtf8(c.typed)), QString::fromUtf8(c.result));
    }
}

TEST_F(LineProductEntryTest, ProductWithOneSizeGoesOnToThatSize) {
    // The leading zero does not matter: the box gets 2002 back, while the product found carries
    // the stored key of thirteen digits.
    const CodeEntry e = enter(QStringLiteral("02002"));
    ASSERT_EQ(e.outcome, CodeOutcome::Product);
    EXPECT_TRUE(e.singleSize());
    EXPECT_EQ(e.codeText, "2002");
    EXPECT_EQ(e.sizCode, Size5);
    EXPECT_EQ(e.product.hinCode, Note);
    EXPECT_EQ(e.product.hinNamae, "ノートA5");  // name and model, each trimmed
    EXPECT_EQ(e.product.tniCode, 3);
    EXPECT_EQ(e.product.zeiFlag, 2);
    EXPECT_EQ(e.product.point, 0);  // points only when the product collects them
    EXPECT_EQ(e.product.zaiFlag, 2);
}

TEST_F(LineProductEntryTest, ProductWithSeveralSizesWaitsForTheSize) {
    const CodeEntry e = enter(QStringLiteral("1001"));
    ASSERT_EQ(e.outcome, CodeOutcome::Product);
    EXPECT_EQ(e.sizeCount, 2);
    EXPECT_FALSE(e.singleSize());
    EXPECT_TRUE(e.sizCode.isEmpty());
    EXPECT_EQ(e.product.point, 3);
    EXPECT_EQ(e.product.zeiFlag, 1);
}

// The bar code is the key of a Siz row, so it settles the size although the eraser has two. The
// box then shows the product's own code, 4004, not the bar code typed.
TEST_F(LineProductEntryTest, SizeBarCodeGivesProductAndSizeInOneStep) {
    // "490123456789*" is completed to the bar code of eraser size 大.
    for (const QString &typed : {BarCode, QStringLiteral("490123456789*")}) {
        SCOPED_TRACE(typed.toStdString());
        const CodeEntry e = enter(typed);
        ASSERT_EQ(e.outcome, CodeOutcome::SizeBarCode);
        EXPECT_EQ(e.codeText, "4004");
        EXPECT_EQ(e.product.hinCode, Eraser);
        EXPECT_EQ(e.sizCode, BarCode);
        EXPECT_EQ(e.product.hinNamae, "消しゴム");
        EXPECT_EQ(e.product.zeiFlag, 0);  // a Null tax kind reads as 0
    }
}

TEST_F(LineProductEntryTest, UnknownCodesAreRefusedWithAMessageAndKept) {
    // Product 3003 exists but is refused too, with a message of its own, because it has no size.
    // 4901234567890 differs from the stored bar code in its last digit alone: a wrong check digit
    // is not put right. The last row is "=" with no line above.
    const struct {
        const char *typed;
        const char *refusal;
    } cases[] = {
        {"9999", "商品コード「9999」の商品はありません。"},
        {"3003", "商品「3003」にはサイズが登録されていません。"},
        {"4901234567890", "商品コード「4901234567890」の商品はありません。"},
        {"ABC", "商品コード「ABC」の商品はありません。"},
        {"=", "商品コード「=」の商品はありません。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const CodeEntry e = enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(e.outcome, CodeOutcome::NotFound);
        EXPECT_FALSE(e.accepted());
        EXPECT_EQ(e.codeText, QString::fromLatin1(c.typed));
        // Where products are registered follows on a line of its own.
        EXPECT_EQ(e.refusal, QString::fromUtf8(c.refusal) + QStringLiteral("\nメニューの「商品」で登録してください。"));
    }
}

TEST_F(LineProductEntryTest, EqualsCopiesTheCodeOfTheLineAbove) {
    // Blanks around the sign are ignored, and the code above is given in its stored form of
    // thirteen digits.
    const CodeEntry e = enter(QStringLiteral(" = "), Note);
    ASSERT_EQ(e.outcome, CodeOutcome::Product);
    EXPECT_EQ(e.product.hinCode, Note);
    // Below an empty slot it finds nothing.
    EXPECT_EQ(enter(QStringLiteral("="), QString()).outcome, CodeOutcome::NotFound);
}

TEST_F(LineProductEntryTest, BlankBoxAndNamedImportedLinesAreLeftAlone) {
    EXPECT_EQ(enter(QStringLiteral("  ")).outcome, CodeOutcome::Blank);
    CodeEntryOptions import;
    import.lineImport = true;
    // The last argument says the line already has a name. With the import option on, that alone
    // changes the outcome: the same code on a line with a blank name is looked up as usual.
    const CodeEntry named = enter(QStringLiteral("1001"), std::nullopt, import, false);
    EXPECT_EQ(named.outcome, CodeOutcome::NamedLine);
    EXPECT_EQ(named.codeText, "1001");
    EXPECT_EQ(enter(QStringLiteral("1001"), std::nullopt, import, true).outcome, CodeOutcome::Product);
}

TEST_F(LineProductEntryTest, LongNamesPutTheMakerFirstForTypedProductsOnly) {
    CodeEntryOptions o;
    o.longProductNames = true;
    EXPECT_EQ(enter(QStringLiteral("1001"), std::nullopt, o).product.hinNamae, "文具堂 ボールペン");
    EXPECT_EQ(enter(QStringLiteral("2002"), std::nullopt, o).product.hinNamae, "ノート");  // maker has no row
    // The eraser has maker 7 as well, so the missing maker name comes from the bar code route, not
    // from the data.
    EXPECT_EQ(enter(BarCode, std::nullopt, o).product.hinNamae, "消しゴム");
}

TEST_F(LineProductEntryTest, LongNameIsCutTo50Bytes) {
    // A kana counts as two bytes here, not the three of UTF-8. Maker and blank take 7 of the 50,
    // leaving 43: room for 21 kana.
    exec("UPDATE Hin SET Namae=? WHERE Code=?", {QString(30, QChar(0x3042)), Pen});  // 60 bytes
    const QString name = LongProductName(session.db(), Pen);
    EXPECT_EQ(name, "文具堂 " + QString(21, QChar(0x3042)));  // 7 + 42 bytes; half a character is not kept
}

TEST_F(LineProductEntryTest, AliasCodesResolveThroughHinX) {
    int asked = 0;
    auto ask = [&] { ++asked; };
    EXPECT_EQ(ResolveAliasCode(session.db(), QStringLiteral("*12"), ask), Pen);
    EXPECT_EQ(ResolveAliasCode(session.db(), QStringLiteral(" * 12 "), ask), Pen);
    EXPECT_EQ(asked, 0);
    // Without the star the text is a product code, even when HinX knows it.
    EXPECT_EQ(ResolveAliasCode(session.db(), QStringLiteral("12"), ask), "12");
    // What cannot be registered (letters, a number outside 1 to 99999999):
    // no screen, the text kept.
    for (const char *unregistrable : {"*ab", "*0", "*123456789"})
        EXPECT_EQ(ResolveAliasCode(session.db(), QString::fromLatin1(unregistrable), ask), QString::fromLatin1(unregistrable));
    EXPECT_EQ(asked, 0);
}

TEST_F(LineProductEntryTest, MissingAliasOpensTheRegistrationOnceAndLooksAgain) {
    int asked = 0;
    // This callback registers nothing, so the second look fails as well; the typed text comes
    // back, star included, and the question is not repeated.
    EXPECT_EQ(ResolveAliasCode(session.db(), QStringLiteral("*34"), [&] { ++asked; }), "*34");
    EXPECT_EQ(asked, 1);
    // Here the row is added while the callback runs, so finding the note proves that the table is
    // read again afterwards. The counter goes on from the call before, hence 2.
    const QString found = ResolveAliasCode(session.db(), QStringLiteral("*34"), [&] {
        ++asked;
        exec("INSERT INTO HinX (Code, HinCode) VALUES (34, ?)", {Note});
    });
    EXPECT_EQ(found, Note);
    EXPECT_EQ(asked, 2);
}

TEST_F(LineProductEntryTest, StockIsTheLastPostedFigureOfTheOffice) {
    exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES (?, ?, 1, 42)", {Pen, Size1});
    exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES (?, ?, 2, 7)", {Pen, Size2});
    EXPECT_EQ(StockOnHand(session.db(), QStringLiteral("1001"), QStringLiteral("1"), 1), Currency(42));
    // The red pen has a figure at office 2 only. For office 1 the answer is no value, which a
    // caller can tell from a stock of zero.
    EXPECT_FALSE(StockOnHand(session.db(), QStringLiteral("1001"), QStringLiteral("2"), 1).has_value());
    EXPECT_EQ(StockOnHand(session.db(), Pen, Size2, 2), Currency(7));
}

TEST_F(LineProductEntryTest, ProductTipJoinsNamePrintNameAndModel) {
    EXPECT_EQ(ProductTip(session.db(), Pen), "ボールペンペン:BP-1");
    // Without a print name and model the colon still stands; an unknown product gives an empty
    // text instead.
    EXPECT_EQ(ProductTip(session.db(), Bare), "単品:");
    EXPECT_EQ(ProductTip(session.db(), QStringLiteral("0000000009999")), "");
}

TEST_F(LineProductEntryTest, OptionsAreReadFromTheGlobals) {
    // The globals are numbers used as flags: -1 counts as on, 0 as off.
    session.gLineImport = -1;
    session.gLongProductNames = 0;
    const CodeEntryOptions o = CodeEntryOptions::fromSettings(session);
    EXPECT_TRUE(o.lineImport);
    EXPECT_FALSE(o.longProductNames);
}

}  // namespace
