// The markup invoices with detail lines keep their lines to their
// columns on the paper each is drawn for: a line's own description
// longer than its room is cut before the quantity, and a decimal quantity
// prints with its decimal. (The rest of the long data the table of every
// print checks.)

#include "InvoiceFixture.h"
#include "print/PrintLayoutCheck.h"

namespace zv::test {
namespace {

struct Layout {
    int number;
    LayoutPaper paper;
};

const Layout layouts[] = {
    {0, {12, LayoutPaper::Landscape}}, {4, {12, LayoutPaper::Landscape}},
    {6, {LayoutPaper::A4, LayoutPaper::Landscape}}, {8, {12, LayoutPaper::Portrait}},
    {9, {12, LayoutPaper::Landscape}}, {10, {LayoutPaper::A4, LayoutPaper::Portrait}},
};

class InvoicePageFit : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        s.gDecimalQuantities = 1;
        addCustomer(1);
        monthRow(1, 0, 6, {10000, 8000, 20000, -1000, -500, 0, 950});
        addSale(10, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(150)}, {0, Currency(250)}});
        // A line's own description ("*" first) prints as stored on every layout.
        exec("UPDATE Dud SET HinNamae = ?, Suu = Eda + 0.5", {QStringLiteral("*") + QString(30, QChar(u'醸'))});
    }
    const print::RecordedDocument &printIn(const Layout &l) {
        dialog::SetPaper(l.paper.paper, l.paper.orientation);
        runner = std::make_unique<invoices::InvoiceRun>(session(), input(6, 20, l.number));
        runner->SelectInvoiceCustomers();
        return runner->pages().document();
    }
    std::unique_ptr<invoices::InvoiceRun> runner;
};

TEST_F(InvoicePageFit, ALongNameEndsBeforeTheNextColumnOfItsRow) {
    for (const Layout &l : layouts) {
        SCOPED_TRACE(l.number);
        const print::RecordedDocument &doc = printIn(l);
        ASSERT_GE(doc.pageCount(), 1);
        const std::vector<InkedText> texts = inkedTexts(doc, 0);
        const auto name = std::find_if(texts.begin(), texts.end(), [](const InkedText &t) { return t.text.contains(QChar(u'醸')); });
        ASSERT_NE(name, texts.end());
        for (const InkedText &t : texts) {
            if (&t == &*name || t.ink.top() != name->ink.top()) continue;  // the texts of the name's row
            EXPECT_FALSE(name->ink.intersects(t.ink)) << t.text.toStdString() << " at " << t.ink.left();
        }
        EXPECT_LT(name->ink.right(), doc.page(0).geometry.printableWidth());
    }
}

TEST_F(InvoicePageFit, DecimalQuantitiesPrintWithTheirDecimal) {
    for (const Layout &l : layouts) {
        SCOPED_TRACE(l.number);
        const print::RecordedDocument &doc = printIn(l);
        QStringList texts;
        for (const auto &t : doc.texts(0)) texts << t.text.trimmed();
        EXPECT_TRUE(texts.contains("1.5"));
        EXPECT_TRUE(texts.contains("2.5"));
    }
}

// The summary's line of a place billed through the customer has no
// quantity: it prints nothing in the quantity column, with decimal
// quantities as without.
TEST_F(InvoicePageFit, ThePlaceLineOfTheSummaryPrintsNoQuantityWithDecimalQuantities) {
    addPlace(1, 1, 1, QStringLiteral("梅田店"));
    monthRow(1, 1, 6, {0, 0, 3000, 0, 0, 0, 300}, 1);
    addSale(11, 1, 1, QDate(2024, 6, 4), 6, {{0, Currency(3000)}});
    for (const Layout &l : layouts) {
        SCOPED_TRACE(l.number);
        const print::RecordedDocument &doc = printIn(l);
        QStringList texts;
        for (const auto &t : doc.texts(0)) texts << t.text.trimmed();
        if (l.number != 9) {
            EXPECT_TRUE(texts.contains("1.5")) << "the summary's own lines keep their quantities";
        }
        EXPECT_FALSE(texts.contains("0.0")) << texts.join(" | ").toStdString();
    }
}

}  // namespace
}  // namespace zv::test
