// The paper of the invoice run: each layout names the paper it is drawn
// for, and pages the paper in use cannot hold go out only when the
// operator agrees.

#include "InvoiceFixture.h"
#include "support/PdfReading.h"

namespace zv::test {
namespace {

using invoices::InvoiceRun;
using invoices::PublishChoice;

class InvoicePaperTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        addCustomer(1);
        monthRow(1, 0, 6, {10000, 8000, 20000, -1000, -500, 0, 950});
        addSale(10, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(20000)}});
        printAnyway = false;
    }
    int pdfFiles() const { return int(pdfFilesIn(pdfFolder.path()).size()); }
};

TEST_F(InvoicePaperTest, EachLayoutNamesItsPaper) {
    const struct {
        int layout;
        std::optional<LayoutPaper> paper;
    } cases[] = {
        {0, LayoutPaper{12, LayoutPaper::Landscape}}, {1, LayoutPaper{12, LayoutPaper::Landscape}},
        {4, LayoutPaper{12, LayoutPaper::Landscape}}, {6, LayoutPaper{9, LayoutPaper::Landscape}},
        {8, LayoutPaper{12, LayoutPaper::Portrait}},  {10, LayoutPaper{9, LayoutPaper::Portrait}},
        {11, std::nullopt},  // a spreadsheet form
    };
    for (const auto &c : cases) {
        PublishChoice choice;
        choice.layout = c.layout;
        const std::optional<LayoutPaper> paper = InvoiceRun::PaperOf(choice);
        EXPECT_EQ(paper.has_value(), c.paper.has_value()) << c.layout;
        if (paper && c.paper) {
            EXPECT_EQ(paper->paper, c.paper->paper) << c.layout;
            EXPECT_EQ(paper->orientation, c.paper->orientation) << c.layout;
        }
    }
    PublishChoice layout4;
    layout4.layout = 4;
    EXPECT_EQ(InvoiceRun::PrintName(layout4), "請求書（様式4）");
}

// On A4 portrait the standard invoice reaches past the paper: the run
// asks once before anything goes out; a refusal stops it at the customer,
// whose number is given back, and prints nothing.
TEST_F(InvoicePaperTest, PagesThePaperCannotHoldAreAskedAboutFirst) {
    dialog::SetPaper(9, LayoutPaper::Portrait);
    InvoiceRun refused(session(), input());
    const invoices::RunResult result = refused.SelectInvoiceCustomers();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains("はみ出します")) << questions[0].toStdString();
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.failedCustomer, 1);
    EXPECT_EQ(result.invoices, 0);
    EXPECT_EQ(counter(), 100);
    EXPECT_EQ(pdfFiles(), 0);

    printAnyway = true;
    InvoiceRun agreed(session(), input());
    agreed.SelectInvoiceCustomers();
    EXPECT_EQ(pdfFiles(), 1);

    questions.clear();
    const std::optional<LayoutPaper> b4 = InvoiceRun::PaperOf(input().choice);
    dialog::SetPaper(b4->paper, b4->orientation);
    InvoiceRun fits(session(), input());
    fits.SelectInvoiceCustomers();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(pdfFiles(), 2);
}

}  // namespace
}  // namespace zv::test
