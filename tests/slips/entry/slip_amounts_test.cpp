/*
 * Checks the arithmetic of a slip from line amounts to totals. computeLineAmounts makes amounts
 * from quantity and price, recomputeTaxes splits them into net and tax by the partner's terms and
 * the slip date, and computeTotals adds up the lines and works out the gross profit for the kind
 * of slip. The fixture's session supplies the two tax rates and the date between them. Tests of
 * totals run the tax step first, because the helper that builds a line fills in only the amount
 * and tax kind.
 */
#include "slips/entry/SlipAmounts.h"

#include "slips/SlipTestSession.h"
#include "slips/entry/SlipKind.h"
#include "support/CurrencyText.h"

#include <gtest/gtest.h>

using namespace zv;
using namespace zv::slips;

namespace {

// 8% up to 2019-09-30, 10% after.
class SlipAmounts : public ::testing::Test {
protected:
    void SetUp() override {
        session.gTaxRateBefore = Currency(8);
        session.gTaxRateAfter = Currency(10);
        session.gTaxChangeDate = QDate(2019, 9, 30);
    }
    Session session;
    // Sets a product code because a slot without one counts as empty in the tax step. UGaku and
    // ZeiGaku are left for recomputeTaxes to fill.
    static SlipLine line(const char *amount, int taxKind) {
        SlipLine l;
        l.HinCode = QStringLiteral("1");
        l.Gaku = C(amount);
        l.ZeiFlag = taxKind;
        return l;
    }
    // A slip on account dated after the change (or on `date`), its partner
    // of notice unit `notice` rounding by `unit` and `mode`.
    static ledgers::SlipTaxTerms terms(int notice, int unit = 1, int mode = 1, const QDate &date = QDate(2019, 10, 1)) {
        return slipTaxTerms(PartnerTax{unit, mode, notice}, 0, date);
    }
    // `l` worked out as the only line of such a slip.
    SlipLine taxed(const SlipLine &l, const ledgers::SlipTaxTerms &t) const {
        // The tax step works on a whole slip, since some notice units put the tax of all lines on
        // one; with a single line the result is that line's own.
        SlipLines lines(1);
        lines[0] = l;
        recomputeTaxes(session, lines, t);
        return lines[0];
    }
};

}  // namespace

TEST_F(SlipAmounts, AmountsAreQuantityTimesPriceRoundedHalfAwayFromZero) {
    const struct {
        const char *suu, *price;
        bool two;
        const char *want;
    } cases[] = {
        {"3", "333.5", false, "1001"},    // 1000.5 rounds up
        {"-3", "333.5", false, "-1001"},  // and away from zero when negative
        {"3", "333.3333", false, "1000"},
        {"3", "333.335", true, "1000.01"},  // 1000.005 with two decimals
        {"7", "12345678.9", false, "86419752"},
        {"1000", "9999999", false, "9999999000"},  // wider than any display mask, kept whole
    };
    // One price serves as both unit and reference price, so both amounts must round alike. The
    // flag keeps two decimals: 3 x 333.335 = 1000.005 becomes 1000.01 with it.
    for (const auto &c : cases) {
        SlipLine l;
        l.Suu = C(c.suu);
        l.UTanka = C(c.price);
        l.STanka = C(c.price);
        computeLineAmounts(l, c.two);
        EXPECT_EQ(l.Gaku, C(c.want)) << c.suu << " x " << c.price;
        EXPECT_EQ(l.SGaku, C(c.want));
    }
}

TEST_F(SlipAmounts, CaseFormQuantityTakesPartInNoComputation) {
    SlipLine l;
    l.SuuCaseForm = QStringLiteral("12*5");
    // While the case form is set, the 12 in Suu is not a piece count. Multiplying it would replace
    // the typed 7 with 12 x 100 = 1200.
    l.Suu = Currency(12);
    l.UTanka = Currency(100);
    l.Gaku = Currency(7);
    computeLineAmounts(l, false);
    EXPECT_EQ(l.Gaku, Currency(7));
}

TEST_F(SlipAmounts, LineTaxByTaxKindUnitAndMode) {
    // The tax on 1005 is 100.5, which mode 1 cuts toward zero to 100 while modes 2 and 3 give 101;
    // the negative amounts mirror this. Unit 2 cuts to tens, so 199 becomes 190. For a
    // tax-included 1000 the net 909.09 is cut to 909 and the tax is the remaining 91, so that both
    // still add up to 1000.
    const struct {
        const char *amount;
        int taxKind, unit, mode;
        const char *net, *tax;
    } cases[] = {
        {"1005", TaxAdded, 1, 1, "1005", "100"},    {"1005", TaxAdded, 1, 2, "1005", "101"},
        {"1005", TaxAdded, 1, 3, "1005", "101"},    {"-1005", TaxAdded, 1, 1, "-1005", "-100"},
        {"-1005", TaxAdded, 1, 2, "-1005", "-101"}, {"-1005", TaxAdded, 1, 3, "-1005", "-101"},
        {"1990", TaxAdded, 2, 1, "1990", "190"},    {"1100", TaxIncluded, 1, 1, "1000", "100"},
        {"1000", TaxIncluded, 1, 1, "909", "91"},   {"5000", NonTaxable, 1, 1, "5000", "0"},
    };
    for (const auto &c : cases) {
        SlipLine l = line(c.amount, c.taxKind);
        // A leftover tax that must be overwritten, also with 0 on the non-taxable line.
        l.ZeiGaku = Currency(999);
        l = taxed(l, terms(PerLine, c.unit, c.mode));
        EXPECT_EQ(l.UGaku, C(c.net)) << c.amount << " kind " << c.taxKind;
        EXPECT_EQ(l.ZeiGaku, C(c.tax)) << c.amount << " kind " << c.taxKind;
    }
}

// A line of a product without tax kind is an untaxed sale of its amount,
// as the ledger counts it: its amount is not left behind.
TEST_F(SlipAmounts, TaxTypedByHandStaysAndALineWithoutTaxKindCarriesNone) {
    SlipLine byHand = line("1000", TaxByHand);
    byHand.ZeiGaku = Currency(77);
    // Only the tax is kept as typed; the net is still filled in from the amount.
    byHand = taxed(byHand, terms(PerLine));
    EXPECT_EQ(byHand.UGaku, Currency(1000));
    EXPECT_EQ(byHand.ZeiGaku, Currency(77));

    SlipLine none = line("1000", TaxNone);
    // Stale figures from an earlier state of the line: the net must become the full amount and the
    // tax 0.
    none.UGaku = Currency(5);
    none.ZeiGaku = Currency(6);
    none = taxed(none, terms(PerLine));
    EXPECT_EQ(none.UGaku, Currency(1000));
    EXPECT_EQ(none.ZeiGaku, Currency(0));
}

TEST_F(SlipAmounts, RateFollowsTheSlipDate) {
    // The change date is the last day of the old rate: 1000 gives 80 on it and 100 the day after.
    EXPECT_EQ(taxed(line("1000", TaxAdded), terms(PerLine, 1, 1, QDate(2019, 9, 30))).ZeiGaku, Currency(80));
    EXPECT_EQ(taxed(line("1000", TaxAdded), terms(PerLine, 1, 1, QDate(2019, 10, 1))).ZeiGaku, Currency(100));
}

TEST_F(SlipAmounts, TaxNoticeUnitDecidesTheSlipTax) {
    // Three tax-added lines of 1,005, one tax-included of 1,100, one
    // non-taxable and one by hand (tax 50), with an empty slot between.
    const struct {
        // Per delivery note the tax-added lines are taxed as one sum, 3015 x 10% = 301.5, cut to
        // 301 and put on the first of them; per line each is cut to 100, 300 in all. Per invoice
        // and exempt slips carry no added tax and also lose the tax typed by hand, while the tax
        // inside a tax-included amount stays in each case. The unlisted unit 9 works like per
        // line.
        int unit;
        const char *taxes[7];
    } cases[] = {
        {PerInvoice, {"0", "0", "0", "100", "0", "", "0"}},
        {PerDeliveryNote, {"301", "0", "0", "100", "0", "", "50"}},
        {PerLine, {"100", "100", "100", "100", "0", "", "50"}},
        {Exempt, {"0", "0", "0", "100", "0", "", "0"}},
        {9, {"100", "100", "100", "100", "0", "", "50"}},
    };
    for (const auto &c : cases) {
        SlipLines lines(8);
        const int kinds[] = {TaxAdded, TaxAdded, TaxAdded, TaxIncluded, NonTaxable, TaxNone, TaxByHand};
        const char *amounts[] = {"1005", "1005", "1005", "1100", "300", "0", "400"};
        for (int s = 0; s < 7; ++s) {
            if (s == 5) continue;  // empty slot
            lines[s] = line(amounts[s], kinds[s]);
            if (kinds[s] == TaxByHand) lines[s].ZeiGaku = Currency(50);
        }
        // If this slot were counted, the delivery note's tax would be 10301 instead of 301.
        lines[5].ZeiFlag = TaxAdded;  // no product: takes no part
        lines[5].Gaku = Currency(100000);
        recomputeTaxes(session, lines, terms(c.unit));
        for (int s = 0; s < 7; ++s) {
            if (s == 5) continue;
            EXPECT_EQ(lines[s].ZeiGaku, C(c.taxes[s])) << "unit " << c.unit << " slot " << s;
        }
    }
}

TEST_F(SlipAmounts, TotalsAndGrossProfitBySide) {
    // Sales and estimates earn net less reference; on the purchase side the reference is the sales
    // value, so it is reference less net. The rate divides by the sales value on either side: 3000
    // / 10000 = 30 percent, and for returns -3000 / -10000 is again 30.
    const struct {
        const char *kind;
        const char *net, *ref, *profit, *rate;
    } cases[] = {
        {"Dur", "10000", "7000", "3000", "30"},    {"Mit", "10000", "7000", "3000", "30"},
        {"Dsr", "7000", "10000", "3000", "30"},    {"Dhr", "7000", "10000", "3000", "30"},
        {"Dur", "-10000", "-7000", "-3000", "30"},  // returns: same formula
        {"Dur", "1000", "1500", "-500", "-50"},
    };
    for (const auto &c : cases) {
        SlipLines lines(6);
        lines[0] = line(c.net, TaxAdded);
        // Fills in the net and tax of the line, which line() leaves unset, before the totals are
        // taken.
        recomputeTaxes(session, lines, terms(PerLine));
        lines[0].SGaku = C(c.ref);
        const SlipTotals t = computeTotals(lines, *SlipKind::of(QString::fromLatin1(c.kind)));
        EXPECT_EQ(t.net, C(c.net));
        EXPECT_EQ(t.grossProfit, C(c.profit)) << c.kind;
        ASSERT_TRUE(t.rate.has_value());
        EXPECT_EQ(*t.rate, C(c.rate)) << c.kind;
        EXPECT_EQ(t.grand(), t.net + t.tax);
    }
}

TEST_F(SlipAmounts, ReferenceTotalLosesTheTaxOfTaxIncludedLines) {
    SlipLines lines(6);
    lines[0] = line("1100", TaxIncluded);
    lines[0].SGaku = Currency(800);
    lines[2] = line("500", TaxAdded);
    lines[2].SGaku = Currency(300);
    recomputeTaxes(session, lines, terms(PerLine));
    const SlipTotals t = computeTotals(lines, *SlipKind::of("Dur"));
    EXPECT_EQ(t.net, Currency(1500));
    EXPECT_EQ(t.tax, Currency(150));
    // Only the tax-included line's 100 is taken off, not the 50 added to the other line, so that
    // net and reference are compared without tax: 1500 - 1000 = 500.
    EXPECT_EQ(t.reference, Currency(1000));  // 800 + 300 - 100
    EXPECT_EQ(t.grossProfit, Currency(500));
}

TEST_F(SlipAmounts, NoRateWhenEitherTotalIsZero) {
    SlipLines lines(6);
    lines[0] = line("1000", NonTaxable);
    recomputeTaxes(session, lines, terms(PerLine));
    // The net is 1000 but the reference amount is zero, so the rate stays empty instead of showing
    // 100 percent.
    EXPECT_FALSE(computeTotals(lines, *SlipKind::of("Dur")).rate.has_value());
    // A slip without lines has both totals zero, and asking for its rate must not divide by zero.
    SlipLines empty(6);
    EXPECT_FALSE(computeTotals(empty, *SlipKind::of("Dsr")).rate.has_value());
}
