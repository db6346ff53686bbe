// Every invoice form of the run, markup and spreadsheet, bills by one
// rule: a delivery place billed through its customer brings no balance
// of its own, whatever its raw month row carries.

#include "SheetFixture.h"

namespace zv::test {
namespace {

// Where a form prints the amount it bills: on the row of the head's
// amounts at `y` (the rightmost figure there) of a markup page, or in a
// cell of a spreadsheet page; neither for a form that prints no amount.
struct BilledAt {
    std::optional<double> y;
    const char *cell = nullptr;
};

struct FormCase {
    const char *name;
    invoices::PublishChoice choice;
    BilledAt billed;
    int sheets;  // the summary's and the place's
};

invoices::PublishChoice choiceOf(int layout, std::function<void(invoices::PublishChoice &)> set = {}) {
    invoices::PublishChoice c;
    c.layout = layout;
    if (set) set(c);
    return c;
}

// A customer (closing day 20, tax by the line) with its place 1 billed
// through it: May's 1,000 + 100 bought on the place was paid on the
// customer in June, and June brings 2,000 + 200 more on the place. The
// place's own month row still carries May's purchases as its balance.
class EveryLayoutBillsTest : public SheetFormTest {
protected:
    void SetUp() override {
        SheetFormTest::SetUp();
        s.gTaxRateAfter = Currency(10);
        for (const char *name : {"共通請求書", "ガモル請求書", "ガモル請求明細", "ベスカ請求書", "ソルタ請求書", "ロデナ請求書",
                                 "ロデナ請求書_鏡"})
            withTemplate(QString::fromUtf8(name));
        addCustomer(1);
        addPlace(1, 1, 1, QStringLiteral("梅田店"));
        addSale(9, 1, 1, QDate(2024, 5, 10), 5, {{0, Currency(1000)}});
        addSale(10, 1, 1, QDate(2024, 6, 3), 6, {{0, Currency(2000)}});
        addReceipt(20, 1, 0, QDate(2024, 6, 10), 6, 1, Currency(1100));
        monthRow(1, 0, 6, {1100, 1100, 2000, 0, 0, 0, 200});
        monthRow(1, 1, 6, {1100, 0, 2000, 0, 0, 0, 200}, 1);
    }
    // The figures that stand on the row at y of each markup page, left to right.
    static QStringList rowOf(const print::RecordedDocument &doc, int page, double y) {
        QList<print::RecordedDocument::Text> texts;
        for (const auto &t : doc.texts(page))
            if (t.y == y && !t.text.trimmed().isEmpty()) texts << t;
        std::sort(texts.begin(), texts.end(), [](const auto &a, const auto &b) { return a.x < b.x; });
        QStringList out;
        for (const auto &t : texts) out << t.text.trimmed();
        return out;
    }
};

TEST_F(EveryLayoutBillsTest, EachSheetOfEveryFormBillsThePlacesTwoThousandTwoHundred) {
    const auto withCover = [](bool cover) {
        return [cover](invoices::PublishChoice &c) {
            c.coverBox = cover;
            c.statementBox = !cover;
        };
    };
    const FormCase cases[] = {
        {"0", choiceOf(0), {4080}, 2},
        {"1", choiceOf(1), {4080}, 2},
        {"4", choiceOf(4), {4080}, 2},
        {"5 dot printer", choiceOf(5, [](auto &c) { c.dotPrinterBox = true; }), {4390}, 2},
        {"6", choiceOf(6), {3780}, 2},
        {"7", choiceOf(7), {4320}, 1},  // one running statement, on the first place
        {"8", choiceOf(8), {4520}, 2},
        {"9", choiceOf(9), {3720}, 2},
        {"10", choiceOf(10), {4050}, 2},
        {"9's summary and statement", choiceOf(0, [](auto &c) { c.variant = true; }), {3720}, 2},
        {"0 common spreadsheet", choiceOf(0, [](auto &c) { c.commonSheet = true; }), {std::nullopt, "V13"}, 2},
        {"5 spreadsheet", choiceOf(5, [](auto &c) { c.detailBox = false; }), {std::nullopt, "N21"}, 2},
        {"11", choiceOf(11), {std::nullopt, "K37"}, 2},
        {"12", choiceOf(12), {}, 1},  // the place's lines: the summary has none of its own
        {"16 cover", choiceOf(16, withCover(true)), {std::nullopt, "AX49"}, 2},
        {"16 statement", choiceOf(16, withCover(false)), {std::nullopt, "G11"}, 1},  // as 12
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(c.name);
        pages.clear();
        messages.clear();
        invoices::RunInput in = input(6, 20, c.choice.layout);
        in.choice = c.choice;
        invoices::InvoiceRun run(session(), in);
        const invoices::RunResult r = run.SelectInvoiceCustomers();
        ASSERT_FALSE(r.failed) << r.error.toStdString();
        const print::RecordedDocument &doc = run.pages().document();
        const bool markup = doc.pageCount() > 0;
        if (!markup) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        }
        EXPECT_EQ(markup ? doc.pageCount() : int(pages.size()), c.sheets);
        if (c.billed.y) {
            for (int p = 0; p < doc.pageCount(); ++p) {
                const QStringList row = rowOf(doc, p, *c.billed.y);
                ASSERT_FALSE(row.isEmpty()) << "page " << p + 1;
                EXPECT_EQ(QString(row.last()).remove(QStringLiteral("￥")), QStringLiteral("2,200"))
                    << "page " << p + 1 << ": " << row.join(QStringLiteral(" | ")).toStdString();
            }
        }
        if (c.billed.cell) {
            for (int p = 0; p < pages.size(); ++p)
                EXPECT_EQ(cell(p, c.billed.cell).trimmed().remove(QStringLiteral("¥")), QStringLiteral("2,200")) << "sheet " << p + 1;
        }
    }
}

// A month that nets to nothing on the place (a sale and its return) bills
// the place nothing: the forms that print only what is due print no sheet
// for it, whatever balance its raw month row carries.
TEST_F(EveryLayoutBillsTest, APlaceWhoseMonthNetsToNothingGetsNoSheetFromTheFormsThatPrintOnlyWhatIsDue) {
    exec("DELETE FROM TtoD");
    exec("DELETE FROM Dud WHERE Getudo = 6");
    addSale(11, 1, 1, QDate(2024, 6, 4), 6, {{0, Currency(1000)}, {1, Currency(-1000)}});
    monthRow(1, 0, 6, {1100, 1100, 1000, -1000, 0, 0, 0});
    monthRow(1, 1, 6, {1100, 0, 1000, -1000, 0, 0, 0}, 1);
    for (const int layout : {11, 12, 16}) {
        SCOPED_TRACE(layout);
        pages.clear();
        invoices::RunInput in = input(6, 20, layout);
        in.choice.coverBox = false;
        const invoices::RunResult r = invoices::InvoiceRun(session(), in).SelectInvoiceCustomers();
        ASSERT_FALSE(r.failed) << r.error.toStdString();
        EXPECT_EQ(pages.size(), 0) << "neither the paid summary nor the place that nets to nothing is due";
    }
}

}  // namespace
}  // namespace zv::test
