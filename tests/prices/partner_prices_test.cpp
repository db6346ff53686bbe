// Partner unit prices: the rows a partner's list shows, rate and price
// worked from the list price, saving as fixed by hand, zero prices
// removed unless kept, stored decimals kept, refusals writing nothing.

#include "PricesFixture.h"
#include "prices/PartnerPrices.h"

using namespace zv;
using namespace zv::prices;

namespace {

// Each test begins with product 100 of tax kind 2, two sizes, customer 10 and supplier 20, and
// with no partner price stored.
class PartnerPricesTest : public test::PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        addProduct("100", "清酒", 2);
        addSize("100", "1", "1.8L", "1200", "800");
        addSize("100", "2", "720ml", "1000", "500");
        addCustomer(10, "山田商店");
        addSupplier(20, "酒造本舗");
    }
    // Writes the row directly, not through savePrice. ZeiFlag 0 and ICnt 3 are planted values: a
    // later save shows by them what it changes and what it leaves. An `iflag` of 0 is a learned
    // price, 1 one fixed by hand.
    void storePrice(const char *table, long partner, const char *siz, const char *tanka, int iflag) {
        // Table and column names cannot be bound as parameters, so they are put into the text and
        // only the values are bound. Customers' rows are keyed by TorCode, suppliers' by SirCode.
        const QString field = QString::fromLatin1(table) == "Tka" ? "TorCode" : "SirCode";
        exec(QStringLiteral("INSERT INTO %1 (%2, HinCode, SizCode, Kake, Tanka, Rivate, ZeiFlag, IFlag, ICnt) "
                            "VALUES (?, ?, ?, 0, ?, 0, 0, ?, 3)")
                 .arg(table, field),
             {qlonglong(partner), code("100"), code(siz), money(tanka), iflag});
    }
    // Returns the first value of the query as a number, so it serves single columns such as
    // ZeiFlag as well as counts.
    int rows(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toInt(); }
    PriceKind customers = PriceKind::of("Tka");
    PriceKind suppliers = PriceKind::of("Ska");
};

TEST_F(PartnerPricesTest, RateAndPriceWorkedFromTheListPrice) {
    // A new row for list price 1,200 proposes 100 % and the list price.
    const SizeProposal p = proposeSize(session.db(), "100", "1");
    ASSERT_TRUE(p.found);
    EXPECT_EQ(rateText(Currency(100)), "100.00");
    EXPECT_EQ(priceText(p.teika).trimmed(), "1,200");
    // Rate emptied, price 900: 75 %.
    EXPECT_EQ(rateText(*rateOfPrice(Currency(900), p.teika)), "75.00");
    // Rate 85 of list price 1,000: 850; a fraction rounds to the yen.
    EXPECT_EQ(priceOfRate(Currency(85), Currency(1000)), Currency(850));
    // The raw value carries four decimals, so 855000 is a rate of 85.5. 999 × 85.5 % is 854.145,
    // which rounds to 854.
    EXPECT_EQ(priceOfRate(Currency::fromRaw(855000), Currency(999)), Currency(854));
    // No rate from a list price of 0.
    EXPECT_FALSE(rateOfPrice(Currency(900), Currency()).has_value());
    // A supplier is proposed the standard purchase price.
    EXPECT_EQ(p.stanka, Currency(800));
}

TEST_F(PartnerPricesTest, ListShowsRowsOfExistingSizesInCodeOrder) {
    storePrice("Tka", 10, "2", "950", 0);
    storePrice("Tka", 10, "1", "1100", 1);
    storePrice("Tka", 10, "9", "10", 1);  // size gone from the master
    storePrice("Tka", 11, "1", "990", 1);  // another customer
    // Four rows are stored and two come back: size 9 has no row in Siz, and the last row belongs
    // to customer 11.
    const QVector<PartnerPrice> list = partnerPrices(session.db(), customers, 10);
    ASSERT_EQ(list.size(), 2);
    // Size 2 was stored first, so this order comes from the codes and not from the order of
    // insertion.
    EXPECT_EQ(list[0].sizCode, code("1"));
    EXPECT_EQ(list[0].iFlag, 1);
    EXPECT_EQ(list[0].hinRyaku, "清酒略");
    // The stored row has ZeiFlag 0; "内税" can only come from the product's own flag, 2.
    EXPECT_EQ(taxKindText(list[0].hinZeiFlag), "内税");
    EXPECT_EQ(list[1].tanka, Currency(950));
}

TEST_F(PartnerPricesTest, SavingFixesTheRowWithTheProductsTaxKind) {
    storePrice("Tka", 10, "1", "1000", 0);  // learned
    // The entry reads partner, product, size, rate, price, rebate, with codes as typed. 1,080 is
    // 90 % of the list price 1,200. The last argument says whether a row with zero price and
    // rebate is kept.
    const SaveResult r = savePrice(session.db(), customers, {10, "100", "1", Currency(90), Currency(1080), Currency(5)}, false);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved);
    const auto stored = storedPrice(session.db(), customers, 10, "100", "1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->iFlag, 1);
    EXPECT_EQ(stored->tanka, Currency(1080));
    EXPECT_EQ(stored->kake, Currency(90));
    EXPECT_EQ(stored->rivate, Currency(5));
    // The row was planted with 0, so the 2 shows that the save copies the tax kind from the
    // product.
    EXPECT_EQ(rows("SELECT ZeiFlag FROM Tka WHERE TorCode = 10"), 2);
    EXPECT_EQ(rows("SELECT ICnt FROM Tka WHERE TorCode = 10"), 3);  // the use count is the ledger's

    // A supplier row is added to Ska, nothing to Tka.
    ASSERT_EQ(savePrice(session.db(), suppliers, {20, "100", "2", Currency(), Currency(480), Currency()}, false).outcome,
              SaveOutcome::Saved);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Ska WHERE SirCode = 20 AND IFlag = 1"), 1);
    // Still one row: saving over the learned price did not add a second one for the same customer
    // and size.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Tka"), 1);
}

TEST_F(PartnerPricesTest, ZeroPriceAndRebateRemoveTheRowUnlessKept) {
    storePrice("Tka", 10, "1", "1000", 1);
    // The rate of 100 does not keep the row; a zero price together with a zero rebate is enough to
    // remove it.
    EXPECT_EQ(savePrice(session.db(), customers, {10, "100", "1", Currency(100), Currency(), Currency()}, false).outcome,
              SaveOutcome::Removed);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Tka"), 0);
    // A zero price with a rebate is a price.
    EXPECT_EQ(savePrice(session.db(), customers, {10, "100", "1", Currency(), Currency(), Currency(3)}, false).outcome,
              SaveOutcome::Saved);
    // PriceMemoryMode 2 keeps zero prices.
    EXPECT_EQ(savePrice(session.db(), customers, {10, "100", "2", Currency(), Currency(), Currency()}, true).outcome,
              SaveOutcome::Saved);
    // These are size 1, held by its rebate of 3, and size 2, held by the keep argument.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Tka WHERE Tanka = 0"), 2);
}

TEST_F(PartnerPricesTest, RefusedEntriesWriteNothing) {
    struct Case {
        PriceEntry entry;
        // Empty where the entry is refused without a text to show.
        const char *message;
    };
    // Each entry spoils one field and leaves the others valid, so the refusal can only come from
    // that field. The rate of 1,000 is just above its limit of 999.99.
    const Case cases[] = {
        {{0, "100", "1", Currency(), Currency(100), Currency()}, ""},       // no partner
        {{10, "", "1", Currency(), Currency(100), Currency()}, ""},         // no product
        {{10, "100", " ", Currency(), Currency(100), Currency()}, ""},      // no size
        {{10, "100", "1", Currency(1000), Currency(100), Currency()}, "掛率は999.99までです。"},
        {{10, "100", "1", Currency(), Currency(1000000000LL), Currency()}, "単価・リベートが大きすぎます。"},
    };
    for (const Case &c : cases) {
        const SaveResult r = savePrice(session.db(), customers, c.entry, false);
        EXPECT_EQ(r.outcome, SaveOutcome::Refused);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    }
    // Product 100 and size 1 exist and customer 10 is known, so a save that slipped through would
    // leave a row to count here.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Tka"), 0);
}

TEST_F(PartnerPricesTest, StoredDecimalsAreKeptUntilTheBoxChanges) {
    // Pairs the text in the box with the exact value behind it. As long as the text is unchanged
    // the stored 1234567 is returned; parsing "123.46" would give 1234600 and lose two decimals.
    const ShownValue v{priceText(Currency::fromRaw(1234567)), Currency::fromRaw(1234567)};  // 123.4567
    EXPECT_EQ(v.shown.trimmed(), "123.46");
    EXPECT_EQ(v.valueOf(v.shown), Currency::fromRaw(1234567));
    // Leading spaces do not count as a change.
    EXPECT_EQ(v.valueOf("  123.46"), Currency::fromRaw(1234567));
    EXPECT_EQ(v.valueOf("123.5"), Currency::fromRaw(1235000));
    EXPECT_EQ(v.valueOf("1,250"), Currency(1250));
    // An emptied box means zero, not the stored value.
    EXPECT_EQ(v.valueOf(""), Currency());
}

TEST_F(PartnerPricesTest, CodesWithQuotesAndLettersAreBound) {
    // The quote would end a string literal if the code were pasted into the SQL, so saving,
    // listing and deleting all have to bind it.
    addProduct("A'1", "輸入品");
    addSize("A'1", "L'", "大");
    ASSERT_EQ(savePrice(session.db(), customers, {10, "A'1", "L'", Currency(), Currency(500), Currency()}, false).outcome,
              SaveOutcome::Saved);
    const QVector<PartnerPrice> list = partnerPrices(session.db(), customers, 10);
    ASSERT_EQ(list.size(), 1);
    // A code with letters comes back as it was typed, without leading zeros.
    EXPECT_EQ(list[0].hinCode, "A'1");
    EXPECT_TRUE(deletePrice(session.db(), customers, 10, "A'1", "L'"));
    // The result tells whether a row was removed, so a second deletion returns false.
    EXPECT_FALSE(deletePrice(session.db(), customers, 10, "A'1", "L'"));
}

}  // namespace
