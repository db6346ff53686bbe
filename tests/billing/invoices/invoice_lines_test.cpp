/*
 * Checks the rows that the two line builders leave in temp.Mei, one builder for the invoice of a
 * single account and one for a customer's summary. Each test stores customers, sales and receipts
 * through the fixture, loads the month with LoadMonthLines, runs one builder and reads the table
 * back with mei(). The loading has to come first, because the builders are given no month of their
 * own.
 */
#include "InvoiceFixture.h"

#include "billing/invoices/InvoiceLines.h"

namespace zv::test {
namespace {

using invoices::BuildInvoiceLines;
using invoices::BuildSummaryLines;

class InvoiceLinesTest : public InvoiceTest {
protected:
    // Returns the whole table, each row as a map from field name to value. IS NOT NULL sorts as 0
    // or 1, so rows without a date come first, and within one date the sales (UriFlag null) come
    // before the flagged rows. The tests index rows by this order.
    QList<QVariantMap> mei() {
        QList<QVariantMap> rows;
        db().forEachRow("SELECT * FROM temp.Mei ORDER BY Hizuke IS NOT NULL, Hizuke, UriFlag IS NOT NULL, "
                        "UriFlag, Dno, Eda",
                        {}, [&](const db::Recordset &rs) {
                            QVariantMap m;
                            for (const QString &f : rs.fieldNames()) m[f] = rs.value(f);
                            rows << m;
                        });
        return rows;
    }
};

TEST_F(InvoiceLinesTest, SalesKindsAreShiftedAndReceiptsLabelledOnAPlaceInvoice) {
    addCustomer(1);
    addSale(10, 1, 0, QDate(2024, 6, 3), 6, {{0, 1000}, {1, -100}, {2, -50}, {3, 30}});
    addReceipt(20, 1, 0, QDate(2024, 6, 3), 6, 3, 5000, QStringLiteral(" abc "));
    addReceipt(21, 1, 0, QDate(2024, 6, 4), 6, 7, 70, QStringLiteral("雑"));
    addSale(11, 1, 0, QDate(2024, 7, 3), 7, {{0, 999}});          // another month
    addSale(12, 1, 0, QDate(2024, 6, 3), 6, {{0, 777}}, 2);       // another office
    invoices::LoadMonthLines(db(), 1, 6, 1, 1);
    BuildInvoiceLines(db(), 1, 0, {});
    const QList<QVariantMap> rows = mei();
    // Four sales lines and two receipts; slips 11 and 12 would make it eight.
    ASSERT_EQ(rows.size(), 6);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i]["Kubun"].toInt(), i + 1);
        EXPECT_TRUE(rows[i]["UriFlag"].isNull());
    }
    // On one date the sale comes first, then the receipt.
    EXPECT_EQ(rows[4]["UriFlag"].toString(), "*");
    // The remark is stored as " abc " and trimmed here before it follows the label of kind 3.
    EXPECT_EQ(rows[4]["HinNamae"].toString(), QStringLiteral("振  込: abc"));
    EXPECT_EQ(Currency::fromVariant(rows[4]["UGaku"]), Currency(5000));
    EXPECT_EQ(Currency::fromVariant(rows[4]["ZeiGaku"]), Currency());
    EXPECT_TRUE(rows[4]["Suu"].isNull());
    EXPECT_EQ(rows[4]["Kubun"].toInt(), 3);
    EXPECT_EQ(rows[5]["HinNamae"].toString(), QStringLiteral("雑"));  // kind 7: no label, still a receipt
    EXPECT_EQ(rows[5]["UriFlag"].toString(), "*");
}

TEST_F(InvoiceLinesTest, TheSummaryKeepsTheRemarkAsStoredAndListsItsOwnSlipsAndPlaces) {
    addCustomer(1);
    addPlace(1, 1, 1);
    addPlace(1, 2, 1);
    addPlace(1, 3, 2);
    addReceipt(20, 1, 0, QDate(2024, 6, 3), 6, 3, 5000, QStringLiteral(" abc "));
    addSale(10, 1, 0, QDate(2024, 6, 5), 6, {{0, 300}});
    monthRow(1, 1, 6, {0, 0, 1000}, 1);
    monthRow(1, 2, 6, {0, 0, 0}, 1);     // nothing bought: left out, its position kept
    monthRow(1, 3, 6, {0, 0, 2000}, 2);  // billed on its own
    monthRow(1, 4, 6, {0, 0, 400}, 1);
    invoices::LoadMonthLines(db(), 1, 6, 1, 1);
    BuildSummaryLines(db(), 1, {});
    const QList<QVariantMap> rows = mei();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0]["UriFlag"].toString(), "/");
    EXPECT_EQ(rows[0]["Dno"].toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(rows[0]["UGaku"]), Currency(1000));
    // Places 1, 2 and 4 are billed through the customer and count as 1, 2 and 3. Place 2 uses up
    // its number without a line, and place 3 takes none, so place 4 shows 3.
    EXPECT_EQ(rows[1]["Dno"].toInt(), 3);
    EXPECT_EQ(rows[1]["HinNamae"].toString(), QStringLiteral("納品先4"));
    // Two spaces follow the colon: the label's own and the one stored with the remark.
    EXPECT_EQ(rows[2]["HinNamae"].toString(), QStringLiteral("振  込:  abc "));
    EXPECT_EQ(rows[3]["Dno"].toInt(), 10);
}

TEST_F(InvoiceLinesTest, OneLinePerSlipCarriesTheRemarkAndTheSums) {
    addCustomer(1);
    addSale(10, 1, 0, QDate(2024, 6, 5), 6, {{0, 300}, {0, 200}});
    invoices::LoadMonthLines(db(), 1, 6, 1, 1);
    // These options fold the slip's two lines into one row: 300 + 200 = 500, with 50 of tax.
    BuildInvoiceLines(db(), 1, 0, {false, true});
    const QList<QVariantMap> rows = mei();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["HinNamae"].toString(), QStringLiteral("伝票10"));
    EXPECT_EQ(Currency::fromVariant(rows[0]["UGaku"]), Currency(500));
    EXPECT_EQ(Currency::fromVariant(rows[0]["ZeiGaku"]), Currency(50));
    EXPECT_TRUE(rows[0]["Kubun"].isNull());
}

}  // namespace
}  // namespace zv::test
