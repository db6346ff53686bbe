// Every spreadsheet invoice form reads what it prints before it fills
// its pages: one invoice of many pages runs as many statements as one of
// a single page, so nothing is read per page or per line while a sheet
// fills; the forms that list the slips fill from the invoice value alone.

#include "SheetFixture.h"

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceLines.h"
#include "billing/templates/CustomerInvoiceSheets.h"
#include "billing/templates/SheetPages.h"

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
        EXPECT_TRUE(run.pages().printHeldSheets()) << int(form);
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

TEST_F(InvoiceSheetReadsTest, TheSlipFormsFillFromTheValueAloneAfterTheSlipsAreGone) {
    invoices::InvoiceRun run(session(), input(6, 20, 16));
    invoices::LoadMonthLines(db(), 1, 6, 2, 2);
    const invoices::Invoice invoice = run.GatherSlips(2, 0);
    for (const char *table : {"Dud", "Dur", "DudB", "Tor", "TtoD"}) exec(QStringLiteral("DELETE FROM %1").arg(table));

    using Fill = void (*)(templates::SheetPages &, const Session &, const invoices::Invoice &);
    const struct {
        invoices::InvoiceForm form;
        Fill fill;
        int pages;
        const char *address, *text;  // a cell of the first page
    } cases[] = {
        {invoices::InvoiceForm::Layout11, &templates::FillInvoice11, 3, "E47", "入金合計"},
        {invoices::InvoiceForm::Layout12, &templates::FillInvoice12, 3, "A8", "山田商店　様"},
        {invoices::InvoiceForm::Layout16Cover, &templates::FillInvoice16Cover, 1, "BB42", "40"},
        {invoices::InvoiceForm::Layout16Detail, &templates::FillInvoice16Statement, 2, "D15", "冷蔵"},
    };
    for (const auto &c : cases) {
        const QString name = invoices::InvoiceForms::SheetOf(c.form);
        withTemplate(name);
        templates::SheetPages sheet;
        {
            StatementCount count(db());
            c.fill(sheet, session(), invoice);
            EXPECT_EQ(count.statements(), 0) << name.toStdString();
        }
        const qsizetype before = pages.size();
        sheet.print(PrintOptions::of(session()), nullptr, name);
        ASSERT_EQ(pages.size() - before, c.pages) << name.toStdString();
        EXPECT_EQ(cell(int(before), c.address), QString::fromUtf8(c.text)) << name.toStdString();
    }
    const int last = int(pages.size()) - 1;
    EXPECT_EQ(cell(last, "C32"), "40") << "the statement's second page ends with the fortieth line";
    EXPECT_EQ(cell(last, "C34"), QString());
}

}  // namespace
}  // namespace zv::test
