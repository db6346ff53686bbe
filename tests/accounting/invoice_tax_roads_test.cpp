// The tax of a customer taxed per invoice, on every figure that carries
// it: the ledger month and the invoice printed from it, the running
// period's row 101, the accounting month and the journal file, each
// against the figures worked out by hand from one month's slips.

#include "accounting/AccountingMonths.h"
#include "accounting/JournalFigures.h"
#include "billing/interim/PeriodTotals.h"
#include "billing/invoices/InvoiceAmounts.h"
#include "ledgers/posting/LedgerFixture.h"

using namespace zv;

namespace {

class InvoiceTaxRoadsTest : public test::LedgerFixture {
protected:
    // Customer 11 (per invoice, whole yen truncated), October 2024 at 10 %.
    void octoberSlips() {
        const auto slip = [this](long dno, int settle, const char *date, const QVector<test::LineDraft> &lines) {
            addSlip({.dno = dno, .partner = 11, .settle = settle, .date = QString::fromLatin1(date), .getudo = 10}, lines);
            exec("INSERT INTO TempDud (Class, Dno, EigCode) VALUES (101, ?, 1)", {qlonglong(dno)});
        };
        // On account: 3 x 333 tax added, 1,100 with 100 tax included, and
        // 100 with 7 tax typed by hand.
        slip(1, 0, "2024-10-05",
             {{.suu = 3, .price = 333, .tax = 99, .zeiFlag = 1},
              {.suu = 1, .price = 1100, .tax = 100, .zeiFlag = 2},
              {.suu = 1, .price = 100, .tax = 7, .zeiFlag = 4}});
        // A return on account of one 333.
        slip(2, 0, "2024-10-10", {{.suu = -1, .price = 333, .tax = -33, .zeiFlag = 1, .kubun = 1}});
        // Paid in cash, taxed on the slip: 505 with 50 tax added, 220 with 20 included.
        slip(3, 1, "2024-10-15",
             {{.suu = 1, .price = 505, .tax = 50, .zeiFlag = 1}, {.suu = 1, .price = 220, .tax = 20, .zeiFlag = 2}});
    }
};

// By hand: sales 999 + 1,100 + 100 + 505 + 220 = 2,924, returns -333.
// Tax: the tax-added lines on account, 999 - 333 = 666, at 10 % = 66.6,
// truncated 66; the included tax 100 + 20; the cash slip's own 50; the
// tax typed by hand on account none: 236. Cash received with the cash
// slip: 505 + 50 + 220 + 20 = 795. Owed: 2,924 - 333 + 236 - 795 = 2,032,
// what the slips on account bill: 999 + 1,100 + 100 - 333 + 66 + 100.
TEST_F(InvoiceTaxRoadsTest, EveryFigureCountsTheSameLinesAsWorkedOutByHand) {
    if (!ready()) return;
    octoberSlips();
    ASSERT_TRUE(run().heldBack.isEmpty());
    interim::RecountCustomers(session, {11});
    ASSERT_TRUE(accounting::RebuildAccountingMonth(session, 10).done);

    const struct {
        const char *column;
        Currency amount;
    } hand[] = {{"Gaku", 2924}, {"HGaku", -333}, {"KTotal", 2591}, {"Zeigaku", 236}, {"Genkin", 795}, {"NTotal", 795}};
    for (const int getudo : {10, 101, 210}) {
        SCOPED_TRACE(getudo);
        for (const auto &h : hand) EXPECT_EQ(ttoD(11, 0, 1, getudo, QString::fromLatin1(h.column)), h.amount) << h.column;
    }

    const std::optional<invoices::InvoiceAmounts> invoice = invoices::SheetAmounts(session.db(), 1, 11, 0, 10, false);
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->Tax, Currency(236));
    EXPECT_EQ(invoice->PurchasesTotal, Currency(2827));
    EXPECT_EQ(invoice->Received, Currency(795));
    EXPECT_EQ(invoice->Billed, Currency(2032));

    // The sales with their tax, the line that carries none (tax typed by
    // hand on account) apart: 2,591 - 100 + 236 and 100.
    const QVector<accounting::PartnerFigure> journal =
        accounting::BuildPartnerFigures(session, true, {QDate(2024, 10, 1), QDate(2024, 10, 31), 31, 1}).totals;
    ASSERT_EQ(journal.size(), 2);
    EXPECT_EQ(journal[0].code, 11);
    EXPECT_TRUE(journal[0].taxed);
    EXPECT_EQ(journal[0].rate, Currency(10));
    EXPECT_EQ(journal[0].tax, Currency(236));
    EXPECT_EQ(journal[0].amount, Currency(2727));
    EXPECT_FALSE(journal[1].taxed);
    EXPECT_EQ(journal[1].amount, Currency(100));
    EXPECT_EQ(journal[0].amount + journal[1].amount, Currency(2827)) << "what the slips bill";
}

}  // namespace
