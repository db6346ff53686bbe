/*
 * Checks how text typed into a slip line's quantity and amount boxes is read. A quantity with a
 * star means cases and becomes pieces with a piece price, or goes back to the price of one case
 * for a notice; an amount may end in a character that chooses its tax kind. The functions take
 * plain text and Currency values, so no database or session is set up.
 */
#include "slips/entry/LineValueEntry.h"

#include <gtest/gtest.h>

using namespace zv;
using namespace zv::slips;

namespace {

// Left of the star stand the pieces in a case, right of it the cases: 12*5 at 2,400 gives 60
// pieces at 2,400 / 12 = 200.
TEST(CaseQuantity, ConversionGivesPiecesAndThePriceOfOnePiece) {
    const struct {
        const char *quantity;
        int casePrice;
        int64_t pieces;          // whole pieces
        int64_t unitPriceRaw;    // ten-thousandths
    } cases[] = {
        {"12*5", 2400, 60, 2000000},
        {" 3*2 ", 1000, 6, 3333333},   // 333.3333: shown as 333.33, amount 2,000
        {"6*-2", 600, -12, 1000000},   // a return of two cases
        {"2.5*2", 100, 5, 400000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quantity);
        const auto conv = ConvertCases(QString::fromLatin1(c.quantity), Currency(c.casePrice));
        ASSERT_TRUE(conv.has_value());
        EXPECT_EQ(conv->quantity, Currency(static_cast<long long>(c.pieces)));
        EXPECT_EQ(conv->unitPrice, Currency::fromRaw(c.unitPriceRaw));
    }
}

TEST(CaseQuantity, NothingToConvertWithoutStarOrWithEmptyCases) {
    // The price is divided by the left number, so a zero, missing or unreadable one gives no
    // result.
    for (const char *q : {"12", "", "0*5", "*5", "abc*3"}) {
        SCOPED_TRACE(q);
        EXPECT_FALSE(ConvertCases(QString::fromLatin1(q), Currency(2400)).has_value());
    }
    EXPECT_TRUE(IsCaseForm(QStringLiteral("12*5")));
    EXPECT_FALSE(IsCaseForm(QStringLiteral("60")));
}

TEST(CaseQuantity, NoticeShowsThePriceOfOneCase) {
    EXPECT_EQ(CasePriceNotice(QStringLiteral("12*5"), Currency(200)), "ケース単価は,     2,400");
    // 123.4567 x 12 = 1,481.4804, shown without decimals.
    EXPECT_EQ(CasePriceNotice(QStringLiteral("12*5"), Currency::fromRaw(1234567)), "ケース単価は,     1,481");
}

// Outer blanks are dropped before the last character is looked at; a leading minus stays a sign.
TEST(AmountSuffix, LastCharacterChoosesTheTaxKind) {
    const struct {
        const char *typed;
        AmountSuffix suffix;
        const char *text;
        int zeiFlag;  // 0: none
    } cases[] = {
        {"1200+", AmountSuffix::TaxAdded, "1200", 1},
        {"1200-", AmountSuffix::TaxIncluded, "1200", 2},
        {"1200/", AmountSuffix::NonTaxable, "1200", 3},
        {"1200@", AmountSuffix::TaxByHand, "1200", 0},
        {"  1,200+ ", AmountSuffix::TaxAdded, "1,200", 1},
        {"-1200", AmountSuffix::None, "-1200", 0},   // a negative amount
        {"-1200+", AmountSuffix::TaxAdded, "-1200", 1},
        {"1200", AmountSuffix::None, "1200", 0},
        {"", AmountSuffix::None, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const AmountEntry e = ParseAmountSuffix(QString::fromLatin1(c.typed));
        EXPECT_EQ(e.suffix, c.suffix);
        EXPECT_EQ(e.text, QString::fromLatin1(c.text));
        EXPECT_EQ(e.zeiFlag().value_or(0), c.zeiFlag);
    }
}

}  // namespace
