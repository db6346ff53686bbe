/*
 * Checks how the figures of an invoice sheet are worked out from a stored month row, for a
 * customer, for a place billed through it and for a place billed on its own. Rows go in through
 * the fixture, and SheetAmounts reads them back for one account and month.
 */
#include "InvoiceFixture.h"

#include "billing/invoices/InvoiceAmounts.h"

namespace zv::test {
namespace {

using invoices::InvoiceAmounts;

// The expected lists below are matched by position, so they must keep this order.
std::vector<Currency> eight(const InvoiceAmounts &a) {
    return {a.PrevBilled, a.Received, a.CarriedOver, a.Purchases, a.ReturnsDiscounts, a.Tax, a.PurchasesTotal, a.Billed};
}

class InvoiceAmountsTest : public InvoiceTest {};

TEST_F(InvoiceAmountsTest, EachAccountKindTakesItsOwnRule) {
    // Carried over is 10,000 - 8,000 = 2,000, purchases with tax are 20,000 - 1,500 + 950 =
    // 19,450, and 2,000 + 19,450 makes 21,450 billed.
    const Month m{10000, 8000, 20000, -1000, -500, 0, 950};
    addCustomer(1);
    addPlace(1, 1, 1);
    addPlace(1, 2, 2);
    monthRow(1, 0, 6, m);
    monthRow(1, 1, 6, m, 1);
    monthRow(1, 2, 6, m, 2);
    struct Case {
        long nou;
        bool summary;
        std::vector<Currency> expected;
    } cases[] = {
        {0, false, {10000, 8000, 2000, 20000, -1500, 950, 19450, 21450}},
        {0, true, {10000, 8000, 2000, 20000, -1500, 950, 19450, 21450}},
        // billed through its customer: no balance of its own
        {1, false, {0, 0, 0, 20000, -1500, 950, 19450, 19450}},
        // billed on its own
        {2, false, {10000, 8000, 2000, 20000, -1500, 950, 19450, 21450}},
    };
    for (const Case &c : cases) {
        const auto a = invoices::SheetAmounts(db(), 1, 1, c.nou, 6, c.summary);
        ASSERT_TRUE(a) << c.nou;
        EXPECT_EQ(eight(*a), c.expected) << "place " << c.nou << " summary " << c.summary;
    }
}

TEST_F(InvoiceAmountsTest, AnAccountWithoutAMonthRowHasNoSheetButTheSummaryReadsZeros) {
    addCustomer(1);
    monthRow(1, 0, 6, {0, 0, 500});
    monthRow(1, 0, 7, {0, 0, 900}, 0, 2);  // another office's row is not this office's
    EXPECT_FALSE(invoices::SheetAmounts(db(), 1, 1, 3, 6, false));
    EXPECT_FALSE(invoices::SheetAmounts(db(), 1, 1, 0, 7, false));
    // The same account and month gave no sheet one line up; only the summary flag turns the
    // absence into eight zeros.
    EXPECT_EQ(eight(*invoices::SheetAmounts(db(), 1, 1, 0, 7, true)), std::vector<Currency>(8));
}

}  // namespace
}  // namespace zv::test
