// Each invoice of a run as the value a form is given: whom it is made
// out to, the amounts of its head and its lines with their names, for
// the summary of a customer with places and for each place.

#include "InvoiceFixture.h"

#include "billing/invoices/Invoice.h"

namespace zv::test {
namespace {

class InvoiceValueTest : public InvoiceTest {
protected:
    // The invoices of the run of day 20 in June, as layout 1 was given them
    // (with their slip lines instead of Mei's with `slips`).
    std::vector<invoices::Invoice> gathered(bool perCustomer = false, bool slips = false) {
        s.gInvoicePerCustomer = perCustomer;
        std::vector<invoices::Invoice> invoices;
        replaceForm(invoices::InvoiceForm::Layout1, [&invoices, slips](invoices::InvoiceRun &run, long tor, long nou, int) {
            invoices.push_back(slips ? run.GatherSlips(tor, nou) : run.Gather(tor, nou));
            return true;
        });
        const invoices::RunResult r = invoices::InvoiceRun(session(), input(6, 20, 1)).SelectInvoiceCustomers();
        EXPECT_FALSE(r.failed) << r.error.toStdString();
        return invoices;
    }

    // Customer 10 with place 1 billed through it and place 2 billed on its
    // own; a receipt and a slip of the customer's own, a slip of each place.
    void customerWithPlaces() {
        addCustomer(10);
        exec("UPDATE Tor SET Ttantou = '田中', ChiCode = 1 WHERE Code = 10");
        exec("INSERT INTO Chi (Code, Namae) VALUES (1, '部長')");
        addPlace(10, 1, 1, QStringLiteral("本町店"));
        addPlace(10, 2, 2, QStringLiteral("駅前店"));
        monthRow(10, 0, 6, {5000, 3000, 1000, 0, 0, 0, 100});
        monthRow(10, 1, 6, {0, 0, 400, 0, 0, 0, 40}, 1);
        monthRow(10, 2, 6, {2000, 0, 700, -100, 0, 0, 60}, 2);
        addReceipt(7, 10, 0, QDate(2024, 6, 10), 6, 1, Currency(3000), QStringLiteral("集金"));
        addSale(31, 10, 0, QDate(2024, 6, 3), 6, {{0, Currency(600)}, {1, Currency(-100)}});
        addSale(32, 10, 1, QDate(2024, 6, 4), 6, {{0, Currency(400)}});
        addSale(33, 10, 2, QDate(2024, 6, 5), 6, {{0, Currency(700)}, {2, Currency(-100)}});
    }

    static QStringList linesOf(const invoices::Invoice &inv) {
        QStringList texts;
        for (const invoices::InvoiceLine &l : inv.lines) {
            const char *kind = l.kind == invoices::InvoiceLine::Kind::Receipt ? "receipt"
                               : l.kind == invoices::InvoiceLine::Kind::Place ? "place"
                                                                                : "sale";
            texts << QStringLiteral("%1 %2-%3 %4 %5 %6 %7").arg(QString::fromLatin1(kind)).arg(l.dno).arg(l.eda)
                         .arg(l.kubun).arg(l.hinNamae.trimmed()).arg(l.amount.toString()).arg(l.unit);
        }
        return texts;
    }
    static QStringList amountsOf(const invoices::Invoice &inv) {
        if (!inv.amounts) return {};
        const invoices::InvoiceAmounts &a = *inv.amounts;
        QStringList texts;
        for (const Currency &c : {a.PrevBilled, a.Received, a.CarriedOver, a.Purchases, a.ReturnsDiscounts, a.Tax,
                                  a.PurchasesTotal, a.Billed})
            texts << c.toString();
        return texts;
    }
};

TEST_F(InvoiceValueTest, TheSummaryAndEachPlaceAreGatheredWithTheirOwnAddresseeAmountsAndLines) {
    customerWithPlaces();
    const std::vector<invoices::Invoice> invoices = gathered();
    ASSERT_EQ(invoices.size(), 3u);

    const invoices::Invoice &summary = invoices[0];
    EXPECT_TRUE(summary.summary);
    EXPECT_EQ(summary.nouCode, 0);
    EXPECT_EQ(summary.to.namae, "山田商店");
    EXPECT_EQ(summary.to.contactLine().text(), "部長 田中 様");
    EXPECT_EQ(summary.accountName(), "得意先 10 山田商店");
    EXPECT_EQ(summary.month, 6);
    EXPECT_EQ(summary.closingDay, 20);
    EXPECT_EQ(summary.issueDate, QDate(2024, 6, 25));
    EXPECT_EQ(summary.taxNotice, 1);
    EXPECT_EQ(amountsOf(summary), (QStringList{"5000", "3000", "2000", "1000", "0", "100", "1100", "3100"}));
    // Its own sales and receipt and the place billed through it; the
    // place billed on its own has an invoice of its own.
    EXPECT_EQ(linesOf(summary), (QStringList{"place 1-0 0 納品先1 400 ", "sale 31-1 1 商品 600 本",
                                             "sale 31-2 2 商品 -100 本", "receipt 7-1 1 現  金: 集金 3000 "}));

    const invoices::Invoice &through = invoices[1];
    EXPECT_FALSE(through.summary);
    EXPECT_EQ(through.nouCode, 1);
    EXPECT_EQ(through.to.namae, "本町店");
    EXPECT_EQ(through.customer.namae, "山田商店");
    EXPECT_EQ(through.accountName(), "得意先 10-1 本町店");
    // No balance of its own: billed what it bought.
    EXPECT_EQ(amountsOf(through), (QStringList{"0", "0", "0", "400", "0", "40", "440", "440"}));
    EXPECT_EQ(linesOf(through), QStringList{"sale 32-1 1 商品 400 本"});

    const invoices::Invoice &own = invoices[2];
    EXPECT_EQ(own.nouCode, 2);
    EXPECT_EQ(amountsOf(own), (QStringList{"2000", "0", "2000", "700", "-100", "60", "660", "2660"}));
    EXPECT_EQ(linesOf(own), (QStringList{"sale 33-1 1 商品 700 本", "sale 33-2 3 商品 -100 本"}));
}

TEST_F(InvoiceValueTest, OneInvoicePerCustomerListsItsPlacesBilledThroughItAndNoPlaceLine) {
    customerWithPlaces();
    const std::vector<invoices::Invoice> invoices = gathered(true);
    ASSERT_EQ(invoices.size(), 2u);
    EXPECT_FALSE(invoices[0].summary);
    EXPECT_EQ(invoices[0].nouCode, 0);
    EXPECT_EQ(linesOf(invoices[0]), (QStringList{"sale 31-1 1 商品 600 本", "sale 31-2 2 商品 -100 本",
                                                 "sale 32-1 1 商品 400 本", "receipt 7-1 1 現  金: 集金 3000 "}));
    EXPECT_EQ(invoices[1].nouCode, 2);
}

TEST_F(InvoiceValueTest, TheSlipFormsAreGivenTheAccountsSlipLinesAndTheCustomersSlipCount) {
    customerWithPlaces();
    exec("INSERT INTO DudB (Dno, Eda, Bikou, EigCode) VALUES (33, 2, '値引', 1)");
    addSale(34, 10, 2, QDate(2024, 6, 2), 6, {{0, Currency(50)}});
    addSale(35, 10, 2, QDate(2024, 6, 2), 6, {{0, Currency(70)}}, 2);  // another office's
    addSale(36, 10, 2, QDate(2024, 5, 20), 5, {{0, Currency(90)}});   // last month's
    const std::vector<invoices::Invoice> invoices = gathered(false, true);
    ASSERT_EQ(invoices.size(), 3u);
    const auto slipLines = [](const invoices::Invoice &inv) {
        QStringList texts;
        for (const invoices::SlipLine &l : inv.slipLines)
            texts << QStringLiteral("%1-%2 %3 %4 %5 %6 %7 %8").arg(l.dno).arg(l.eda).arg(l.date.toString(Qt::ISODate), l.hinNamae)
                         .arg(l.suu.toString(), l.unitPrice.toString(), l.amount.toString(), l.remark);
        return texts;
    };
    // The summary lists the customer's own slips and those of the place
    // billed through it, as its amounts count them; not the place
    // invoiced to itself.
    EXPECT_EQ(slipLines(invoices[0]), (QStringList{"31-1 2024-06-03 商品 1 600 600 ", "31-2 2024-06-03 商品 1 -100 -100 ",
                                                   "32-1 2024-06-04 商品 1 400 400 "}));
    EXPECT_EQ(slipLines(invoices[1]), QStringList{"32-1 2024-06-04 商品 1 400 400 "});
    EXPECT_EQ(slipLines(invoices[2]), (QStringList{"34-1 2024-06-02 商品 1 50 50 ", "33-1 2024-06-05 商品 1 700 700 ",
                                                   "33-2 2024-06-05 商品 1 -100 -100 値引"}));
    for (const invoices::Invoice &inv : invoices)
        EXPECT_EQ(inv.customerSlips, 4) << "slips 31 to 34, whatever their place: " << inv.nouCode;
    EXPECT_TRUE(invoices[0].lines.empty()) << "the invoice's own lines are not read for them";
}

TEST_F(InvoiceValueTest, ALineShowsItsTaxWhenItIncludesItOrTheCustomerIsTaxedPerLine) {
    invoices::Invoice inv;
    invoices::InvoiceLine added, included;
    added.taxKind = 1;
    included.taxKind = 2;
    const struct {
        int notice;
        bool added, included;
    } cases[] = {{1, false, true}, {2, false, true}, {3, true, true}};
    for (const auto &c : cases) {
        inv.taxNotice = c.notice;
        EXPECT_EQ(inv.showsTax(added), c.added) << c.notice;
        EXPECT_EQ(inv.showsTax(included), c.included) << c.notice;
    }
}

}  // namespace
}  // namespace zv::test
