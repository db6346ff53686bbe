// Every spreadsheet invoice form reads what it prints before it fills
// its pages: one invoice of many pages runs as many statements as one of
// a single page, so nothing is read per page or per line while a sheet
// fills.

#include "SheetFixture.h"

#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceLines.h"

namespace zv::test {
namespace {

class InvoiceSheetReadsTest : public SheetFormTest {
protected:
    void SetUp() override {
        SheetFormTest::SetUp();
        // Customer 1 buys once in June, customer 2 forty times: pages enough
        // on every form.
        for (long tor : {1L, 2L}) {
            addCustomer(tor);
            exec("UPDATE Tor SET Ttantou = '田中', ChiCode = 1 WHERE Code = ?", {qlonglong(tor)});
            monthRow(tor, 0, 6, {5000, 3000, 40000, 0, 0, 0, 4000});
            addReceipt(700 + tor, tor, 0, QDate(2024, 6, 5), 6, 1, Currency(3000));
        }
        exec("INSERT INTO Chi (Code, Namae) VALUES (1, '部長')");
        exec("INSERT INTO DudB (Dno, Eda, Bikou, EigCode) VALUES (1001, 1, '冷蔵', 1)");
        addSale(1, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
        for (int i = 0; i < 40; ++i) addSale(1001 + i, 2, 0, QDate(2024, 6, 1 + i % 28), 6, {{0, Currency(1000)}});
    }

    struct Printed {
        int statements = 0;
        qsizetype pages = 0;
    };
    // The form's print of the customer's June invoice in a run of its own,
    // its lines built as the run builds them, and its sheet printed as the
    // run's Publish prints it.
    Printed print(invoices::InvoiceForm form, long tor) {
        invoices::InvoiceRun run(session(), input(6, 20, 1));
        invoices::LoadMonthLines(db(), 1, 6, tor, tor);
        invoices::BuildInvoiceLines(db(), tor, 0, {});
        const qsizetype before = pages.size();
        StatementCount count(db());
        EXPECT_TRUE(invoices::InvoiceForms::Routine(form)(run, tor, 0, 6)) << int(form);
        EXPECT_TRUE(run.PrintHeldSheets()) << int(form);
        return {count.statements(), pages.size() - before};
    }
};

TEST_F(InvoiceSheetReadsTest, ManyPagesReadNoMoreThanOne) {
    using F = invoices::InvoiceForm;
    for (F form : {F::Common, F::Layout5Sheet, F::Layout5Detail, F::Layout11, F::Layout12, F::Layout16Cover,
                   F::Layout16Detail}) {
        withTemplate(invoices::InvoiceForms::SheetOf(form));
        const Printed one = print(form, 1);
        const Printed many = print(form, 2);
        EXPECT_EQ(one.pages, 1) << int(form);
        EXPECT_GT(one.statements, 0) << "the count sees what the form reads first";
        if (form != F::Layout16Cover) {
            EXPECT_GT(many.pages, 1) << int(form);
        }
        EXPECT_EQ(many.statements, one.statements) << int(form);
    }
}

}  // namespace
}  // namespace zv::test
