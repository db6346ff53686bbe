// An invoice printed on two spreadsheets (layout 16's cover and
// statement, layout 5's invoice and detail) goes out whole or not at all,
// through the invoice run: a sheet refused keeps its partner back, and
// the invoice's number is taken only when both print.

#include "SheetFixture.h"

namespace zv::test {
namespace {

class InvoiceSheetsWholeTest : public SheetFormTest {
protected:
    // Customer 1 (山田商店) buys a line of `amount`, customer 2 (佐藤酒店)
    // one of 2,000.
    void twoCustomers(Currency amount) {
        addCustomer(1);
        monthRow(1, 0, 6, {0, 0, amount, 0, 0, 0, 0});
        addSale(601, 1, 0, QDate(2024, 6, 3), 6, {{0, amount}});
        addCustomer(2, 20, QStringLiteral("佐藤酒店"));
        monthRow(2, 0, 6, {0, 0, 2000, 0, 0, 0, 200});
        addSale(602, 2, 0, QDate(2024, 6, 3), 6, {{0, Currency(2000)}});
    }
};

TEST_F(InvoiceSheetsWholeTest, ALayout16StatementRefusedKeepsItsCoverBackAndItsNumberUntaken) {
    twoCustomers(Currency(100000000));  // one digit more than the statement's eight boxes
    withTemplate(QStringLiteral("ロデナ請求書_鏡"));
    withTemplate(QStringLiteral("ロデナ請求書"));

    const invoices::RunResult r = invoices::InvoiceRun(session(), input(6, 20, 16)).SelectInvoiceCustomers();
    ASSERT_FALSE(r.failed) << r.error.toStdString();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    for (const char *named : {"得意先 1 山田商店", "100000000", "印刷しませんでした"})
        EXPECT_TRUE(messages.first().contains(QString::fromUtf8(named))) << messages.first().toStdString();
    ASSERT_EQ(pages.size(), 2) << "customer 2's cover and statement only";
    EXPECT_EQ(cell(0, "E14").left(4), "佐藤酒店");
    EXPECT_EQ(cell(0, "AW42"), "100") << "the refused invoice took no number";
    EXPECT_EQ(cell(1, "X3"), "100");
    EXPECT_EQ(r.invoices, 1);
    EXPECT_EQ(r.numbers, QList<long>{100});
    EXPECT_EQ(counter(), 101);
}

struct MissingSheet {
    int layout;
    const char *first, *second;  // the templates in the order they print; the second is missing
};

// A sheet whose template cannot be opened stops the run at its customer
// before the other sheet of the invoice has taken a page or a number.
TEST_F(InvoiceSheetsWholeTest, ASecondSheetThatCannotOpenKeepsTheFirstBack) {
    for (const MissingSheet &c : {MissingSheet{16, "ロデナ請求書_鏡", "ロデナ請求書"},
                                  MissingSheet{5, "ガモル請求書", "ガモル請求明細"}}) {
        SCOPED_TRACE(c.layout);
        exec("DELETE FROM Tor");
        exec("DELETE FROM TtoD");
        exec("DELETE FROM Dur");
        exec("DELETE FROM Dud");
        QDir(QStringLiteral("Prt")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("Prt")));
        pages.clear();
        messages.clear();
        twoCustomers(Currency(1000));
        withTemplate(QString::fromUtf8(c.first));

        const invoices::RunResult r = invoices::InvoiceRun(session(), input(6, 20, c.layout)).SelectInvoiceCustomers();
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.failedCustomer, 1);
        EXPECT_TRUE(pages.isEmpty()) << "no " << c.first << " without its " << c.second;
        EXPECT_EQ(counter(), 100);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.first().contains(QString::fromUtf8(c.second))) << messages.first().toStdString();
    }
}

}  // namespace
}  // namespace zv::test
