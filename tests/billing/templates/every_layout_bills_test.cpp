// Every invoice form of the run, markup and spreadsheet, bills by one
// rule: a delivery place billed through its customer brings no balance
// of its own, whatever its raw month row carries.

#include "SheetFixture.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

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
        {"12", choiceOf(12), {}, 2},
        {"16 cover", choiceOf(16, withCover(true)), {std::nullopt, "AX49"}, 2},
        {"16 statement", choiceOf(16, withCover(false)), {std::nullopt, "G11"}, 2},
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


// What a customer's page lists and what it bills: the sum its lines come
// to with what the form adds them to (the balance brought forward, the
// receipts, the month's tax), and the amount it bills for them, read from
// the page; where a form prints no such amount, the account's own (its
// month's purchases less returns and discounts, `net`).
struct Account {
    const char *name;
    Currency net, billed;
};
struct PageSums {
    const char *sheet;  // the template
    std::function<Currency(const xlsx::Book &)> listed;
    std::function<Currency(const xlsx::Book &, const Account &)> billed;
};

Currency amountIn(const QString &text) {
    Currency c;
    const QString bare = QString(text).remove(QRegularExpression(QStringLiteral("[,¥\\s]")));
    EXPECT_TRUE(bare.isEmpty() || Currency::parse(bare, &c)) << text.toStdString();
    return c;
}
QString textAt(const xlsx::Book &page, const QString &address) {
    const auto range = xlsx::parseRange(address);
    return page.value(range->first.row, range->first.column).text;
}
Currency amountAt(const xlsx::Book &page, const char *address) { return amountIn(textAt(page, QString::fromLatin1(address))); }
// An amount one character a box, in the columns of the row.
Currency boxesAt(const xlsx::Book &page, std::initializer_list<const char *> columns, int row) {
    QString text;
    for (const char *column : columns) text += textAt(page, QStringLiteral("%1%2").arg(QLatin1String(column)).arg(row));
    return amountIn(text);
}
Currency sumOfRows(const xlsx::Book &page, std::initializer_list<const char *> columns, int first, int last, int step = 1) {
    Currency sum;
    for (int row = first; row <= last; row += step) sum += boxesAt(page, columns, row);
    return sum;
}

// Every spreadsheet invoice form, by its template.
const PageSums EveryPage[] = {
    {"共通請求書", [](const xlsx::Book &p) { return amountAt(p, "G13") + amountAt(p, "V47") + amountAt(p, "V49"); },
     [](const xlsx::Book &p, const Account &) { return amountAt(p, "V13"); }},
    {"ガモル請求書", [](const xlsx::Book &p) { return amountAt(p, "J19") + amountAt(p, "N48"); },
     [](const xlsx::Book &p, const Account &) { return amountAt(p, "N21"); }},
    {"ガモル請求明細", [](const xlsx::Book &p) { return amountAt(p, "Z47"); },
     [](const xlsx::Book &, const Account &a) { return a.net; }},
    {"ベスカ請求書", [](const xlsx::Book &p) { return sumOfRows(p, {"AF", "AH", "AI", "AJ", "AK", "AL", "AM"}, 44, 101, 3); },
     [](const xlsx::Book &p, const Account &) { return amountAt(p, "K37"); }},
    {"ソルタ請求書", [](const xlsx::Book &p) { return sumOfRows(p, {"R", "S", "T", "U", "V", "W", "X", "Y"}, 15, 29); },
     [](const xlsx::Book &, const Account &a) { return a.net; }},
    {"ロデナ請求書",
     [](const xlsx::Book &p) { return sumOfRows(p, {"W", "X", "Y", "Z", "AA", "AB", "AC", "AD"}, 14, 72, 2) + amountAt(p, "Z12"); },
     [](const xlsx::Book &p, const Account &) { return amountAt(p, "G11"); }},
    {"ロデナ請求書_鏡",
     [](const xlsx::Book &p) { return amountAt(p, "Z49") + amountAt(p, "AH49") + amountAt(p, "R49") + amountAt(p, "AP49"); },
     [](const xlsx::Book &p, const Account &) { return amountAt(p, "AX49"); }},
};

// The choices that print the spreadsheet forms, one of them each.
std::vector<invoices::PublishChoice> sheetChoices() {
    std::vector<invoices::PublishChoice> choices;
    for (const int layout : {0, 5, 11, 12, 16}) {
        invoices::PublishChoice c;
        c.layout = layout;
        c.commonSheet = true;
        choices.push_back(c);
    }
    return choices;
}

// Customer 1 with a delivery place billed through it (1, 梅田店) and one
// invoiced to itself (2, 江坂店), a slip each in June (1,000, 2,000 and
// 4,000, a tenth of tax) and a receipt of 500 on the customer, which
// brought 800 forward. The customer's month holds its place 1's.
class CustomerPageTest : public SheetFormTest {
protected:
    void SetUp() override {
        SheetFormTest::SetUp();
        s.gTaxRateAfter = Currency(10);
        for (const PageSums &p : EveryPage) withTemplate(QString::fromUtf8(p.sheet));
        addCustomer(1);
        addPlace(1, 1, 1, QStringLiteral("梅田店"));
        addPlace(1, 2, 2, QStringLiteral("江坂店"));
        addSale(10, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
        addSale(11, 1, 1, QDate(2024, 6, 5), 6, {{0, Currency(2000)}});
        addSale(12, 1, 2, QDate(2024, 6, 7), 6, {{0, Currency(4000)}});
        addReceipt(20, 1, 0, QDate(2024, 6, 10), 6, 1, Currency(500));
        monthRow(1, 0, 6, {800, 500, 3000, 0, 0, 0, 300});
        monthRow(1, 1, 6, {0, 0, 2000, 0, 0, 0, 200}, 1);
        monthRow(1, 2, 6, {0, 0, 4000, 0, 0, 0, 400}, 2);
    }
};

// Each page of every spreadsheet invoice form adds up to what it bills:
// the customer's page lists the slips of the place billed through it
// with its own (layout 11 left them out and billed them all the same), a
// place's page its own, whether the customer's invoice sums its places
// up or bills them with its own.
TEST_F(CustomerPageTest, EveryFormsPageListsWhatItBills) {
    const Account customer{"得意先", Currency(3000), Currency(3600)}, through{"梅田店", Currency(2000), Currency(2200)},
        own{"江坂店", Currency(4000), Currency(4400)};
    const struct {
        const char *how;
        bool perCustomer;
        std::vector<Account> pages;
    } runs[] = {{"a summary and a page a place", false, {customer, through, own}},
                {"one invoice for the customer and the places billed through it", true, {customer, own}}};
    int forms = 0;
    for (int f = int(invoices::InvoiceForm::Layout0); f <= int(invoices::InvoiceForm::VariantDetail); ++f) {
        const auto form = invoices::InvoiceForm(f);
        const QString sheet = invoices::InvoiceForms::SheetOf(form);
        if (sheet.isEmpty()) continue;
        ++forms;
        SCOPED_TRACE(sheet.toStdString());
        const auto sums = std::find_if(std::begin(EveryPage), std::end(EveryPage),
                                       [&](const PageSums &p) { return QString::fromUtf8(p.sheet) == sheet; });
        ASSERT_NE(sums, std::end(EveryPage)) << "how its page adds up is not told";
        const std::vector<invoices::PublishChoice> choices = sheetChoices();
        const auto choice = std::find_if(choices.begin(), choices.end(), [form](const invoices::PublishChoice &c) {
            const std::vector<invoices::InvoiceForm> forms = invoices::FormsOf(c);
            return std::find(forms.begin(), forms.end(), form) != forms.end();
        });
        ASSERT_NE(choice, choices.end()) << "no choice prints it";
        replacedForms.clear();
        for (const invoices::InvoiceForm other : invoices::FormsOf(*choice))
            if (other != form) replaceForm(other, [](invoices::InvoiceRun &, long, long, int) { return false; });
        for (const auto &run : runs) {
            SCOPED_TRACE(run.how);
            s.gInvoicePerCustomer = run.perCustomer;
            pages.clear();
            invoices::RunInput in = input(6, 20, choice->layout);
            in.choice = *choice;
            const invoices::RunResult r = invoices::InvoiceRun(session(), in).SelectInvoiceCustomers();
            ASSERT_FALSE(r.failed) << r.error.toStdString();
            ASSERT_EQ(pages.size(), qsizetype(run.pages.size()));
            for (size_t p = 0; p < run.pages.size(); ++p) {
                const Account &account = run.pages[p];
                const xlsx::Book &page = *pages[qsizetype(p)];
                EXPECT_EQ(sums->listed(page), sums->billed(page, account)) << account.name;
            }
        }
    }
    EXPECT_EQ(forms, int(std::size(EveryPage)));
}

}  // namespace
}  // namespace zv::test
