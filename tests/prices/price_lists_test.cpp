// The printed price lists: the partner price list on its template, 67
// rows a page, and the maker price list through the print engine with
// the rank columns switched on and the company block.

#include "PricesFixture.h"
#include "platform/db/Recordset.h"
#include "prices/MakerPriceList.h"
#include "prices/PriceSheet.h"
#include "print/PrintTestSupport.h"
#include "support/ColumnTexts.h"
#include "support/TestServices.h"

#include <QMap>

using namespace zv;
using namespace zv::prices;

namespace {

// The cells of each page as the template layer would have received them.
struct RecordedSheet {
    // The sheet as it stands now. It carries over from page to page, as a template does, so cells
    // that are not cleared would show up again on the next page.
    QMap<QString, QString> cells;
    QVector<QMap<QString, QString>> pages;
    // Gives the sheet code its two callbacks, one to write a cell and one to print the page. Both
    // capture `this`, so the RecordedSheet must outlive the writer. Both return true, so these
    // tests run without a failing template.
    SheetWriter writer() {
        return {[this](const QString &address, const QString &text) {
                    // An address with a colon is a range. Rows 6 to 72 make the 67 lines of a
                    // page.
                    if (address.contains(':')) {
                        // The rows' block is emptied (only the whole block is).
                        EXPECT_EQ(address, "B6:G72");
                        // Clearing the block leaves the partner in C2 and the page number in F2,
                        // which lie outside it.
                        const QMap<QString, QString> heading{{"C2", cells.value("C2")}, {"F2", cells.value("F2")}};
                        cells = heading;
                    }
                    // Empty texts are not recorded, so contains() on a cell tells whether
                    // something was written there.
                    if (!text.isEmpty()) cells[address] = text;
                    return true;
                },
                [this] {
                    // Stores a copy, so clearing and refilling the sheet afterwards does not alter
                    // a finished page.
                    pages.push_back(cells);
                    return true;
                }};
    }
};

class PriceSheetTest : public test::PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        addCustomer(10, "山田商店");
        addSupplier(20, "酒造本舗");
    }
    // `n` sizes of a product of its own, each with a fixed price of the partner.
    void fixedPrices(const char *table, const char *field, long partner, int n, const QString &hin = "100") {
        addProduct(hin, "清酒");
        for (int i = 1; i <= n; ++i) {
            addSize(hin, QString::number(i), QStringLiteral("容量%1").arg(i));
            // The price is 100 plus the size number, so a printed price identifies its size: size
            // 1 costs 101. IFlag 1 marks the rows as fixed, which the sheet requires.
            exec(QStringLiteral("INSERT INTO %1 (%2, HinCode, SizCode, Kake, Tanka, IFlag) VALUES (?, ?, ?, 80, ?, 1)")
                     .arg(table, field),
                 {qlonglong(partner), code(hin), code(QString::number(i)), 100 + i});
        }
    }
    int pagesOf(const PriceKind &kind, long partner, RecordedSheet &sheet) {
        return writePriceSheet(session.db(), priceSheetRows(session.db(), kind, partner), kind, partner, sheet.writer());
    }
};

TEST_F(PriceSheetTest, SixtySevenRowsAPage) {
    struct Case {
        int rows, pages, rowsOnLast;
    };
    long customer = 10;
    // A full page, one row more, and exactly two pages; the last would catch an empty third page.
    for (const Case c : {Case{67, 1, 67}, Case{68, 2, 1}, Case{134, 2, 67}}) {
        // Customers 11, 12 and 13 with products 110, 120 and 130 keep the cases apart in the one
        // database.
        ++customer;
        addCustomer(customer, QStringLiteral("得意先%1").arg(customer));
        fixedPrices("Tka", "TorCode", customer, c.rows, QString::number(customer * 10));
        RecordedSheet sheet;
        EXPECT_EQ(pagesOf(PriceKind::of("Tka"), customer, sheet), c.pages);
        ASSERT_EQ(sheet.pages.size(), c.pages);
        const auto &last = sheet.pages.last();
        EXPECT_EQ(last.value("F2"), QStringLiteral("%1 ページ").arg(c.pages));
        // arg() replaces both markers at once, giving "12:得意先12" for customer 12.
        EXPECT_EQ(last.value("C2"), QStringLiteral("%1:得意先%1").arg(customer));
        EXPECT_TRUE(last.contains(QStringLiteral("B%1").arg(5 + c.rowsOnLast)));
        EXPECT_FALSE(last.contains(QStringLiteral("B%1").arg(6 + c.rowsOnLast)));
        if (c.pages == 2) {
            // B72 is the 67th line, so the first page was filled to its end before the second
            // began. The code is printed without its padding.
            EXPECT_EQ(sheet.pages[0].value("B72"), QString::number(customer * 10));
        }
    }
}

TEST_F(PriceSheetTest, RowCellsAndOnlyFixedPrices) {
    fixedPrices("Ska", "SirCode", 20, 2);
    // Size 2 becomes a learned price and must drop off the sheet, which is why B7 stays empty.
    exec("UPDATE Ska SET IFlag = 0 WHERE SizCode = ?", {code("2")});
    RecordedSheet sheet;
    ASSERT_EQ(pagesOf(PriceKind::of("Ska"), 20, sheet), 1);
    const auto &page = sheet.pages[0];
    EXPECT_EQ(page.value("C2"), "20:酒造本舗");
    EXPECT_EQ(page.value("B6"), "100");
    EXPECT_EQ(page.value("C6"), "清酒");
    EXPECT_EQ(page.value("D6"), "1");
    EXPECT_EQ(page.value("E6"), "容量1");
    EXPECT_EQ(page.value("F6"), "80");
    EXPECT_EQ(page.value("G6"), "101");
    EXPECT_FALSE(page.contains("B7"));
    // Learned rows only: nothing to print.
    exec("UPDATE Ska SET IFlag = 0");
    RecordedSheet none;
    // Without rows the page callback is not called, so no blank sheet with a heading comes out.
    EXPECT_EQ(pagesOf(PriceKind::of("Ska"), 20, none), 0);
    EXPECT_TRUE(none.pages.isEmpty());
}

class MakerPriceListTest : public test::PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        // A fake printer set as the system default keeps the page layout independent of the
        // machine running the test.
        printers->printers = {test::laserPrinter()};
        printers->systemDefault = test::laserPrinter().name;
        addMaker(5, "月桂");
        exec("UPDATE Com SET Kaisya = '大和酒販', Yubin = '5300001', Addr1 = '大阪市北区', Addr2 = '梅田1-1', "
             "Tel = '06-1234', Fax = '06-5678'");
        addProduct("100", "清酒", 1, 5);
        // Sixty sizes are enough to spill onto a second page. The thousands name the rank and the
        // rest the size, so 2,001 can only be Uri2 of size 1.
        for (int i = 1; i <= 60; ++i)
            addSize("100", QString::number(i), QStringLiteral("容量%1").arg(i), "0", "0",
                    {1000 + i, 2000 + i, 3000 + i, 4000 + i, 5000 + i});
    }
    // Prepares, runs and then fetches the document, in that order. `job` is replaced on each call,
    // so finish with one document before printing the next.
    const print::RecordedDocument &printList(const MakerPrintChoice &choice) {
        job = PrintJobState(PrintOptions::of(session));  // each print its own job
        EXPECT_TRUE(prepareMakerPriceList(job, session.db(), choice));
        PB::RunJob(job);
        return PB::LastDocument(job);
    }
    int count(const print::RecordedDocument &doc, int page, const QString &text) {
        int n = 0;
        // Texts are compared whole after trimming, because prices are padded with spaces to line
        // up.
        for (const auto &t : doc.texts(page)) n += t.text.trimmed() == text;
        return n;
    }
    // Declared before `services`, which is initialised with it.
    std::shared_ptr<test::FakePrinters> printers = std::make_shared<test::FakePrinters>();
    const test::TestServices services{{.printers = printers}};
    PrintJobState job;  // the list printed last
};

TEST_F(MakerPriceListTest, RowsAPageFollowThePaper) {
    dialog::SetPaper(12, 2);
    const auto &b4 = printList({5, "月桂"});
    ASSERT_EQ(b4.pageCount(), 2);
    // 45 of the sixty sizes fit on this paper; the other fifteen go to the second page.
    EXPECT_TRUE(b4.find(0, "容量45").has_value());
    EXPECT_FALSE(b4.find(0, "容量46").has_value());
    dialog::SetPaper(8, 2);  // A3 holds the fifty; A4 turned holds fewer
    const auto &a4 = printList({5, "月桂"});
    EXPECT_TRUE(a4.find(0, "容量50").has_value());
    EXPECT_TRUE(a4.find(1, "容量51").has_value());
}

TEST_F(MakerPriceListTest, RankColumnsAndCompanyBlock) {
    MakerPrintChoice choice{5, "月桂"};
    // The five switches follow Uri1 to Uri5, so this prints the second and fourth rank.
    choice.ranks = {false, true, false, true, false};
    choice.companyBlock = false;
    const auto &doc = printList(choice);
    // The heading appears once for each rank column switched on: two here, none further down.
    EXPECT_EQ(count(doc, 0, "価格"), 2);
    EXPECT_EQ(count(doc, 0, "2,001.00"), 1);  // Uri2 of the first size
    EXPECT_EQ(count(doc, 0, "4,001.00"), 1);  // Uri4
    EXPECT_EQ(count(doc, 0, "1,001.00"), 0);
    EXPECT_TRUE(doc.find(0, "メーカー別商品価格表").has_value());
    EXPECT_TRUE(doc.find(0, "ﾒｰｶｰ: 月桂").has_value());
    EXPECT_FALSE(doc.find(0, "大和酒販").has_value());

    choice.ranks = {false, false, false, false, false};
    choice.companyBlock = true;
    const auto &plain = printList(choice);
    EXPECT_EQ(count(plain, 0, "価格"), 0);
    EXPECT_TRUE(plain.find(0, "大和酒販").has_value());
    // The postal code is stored as the bare digits 5300001; the mark and the hyphen are added for
    // print.
    EXPECT_TRUE(plain.find(0, "〒530-0001").has_value());
    EXPECT_TRUE(plain.find(0, "Phone: 06-1234 F a x: 06-5678").has_value());
}

TEST_F(MakerPriceListTest, MakerWithoutSizesPrintsNothing) {
    // No product belongs to maker 7, so preparation returns false and there is no job to run.
    EXPECT_FALSE(prepareMakerPriceList(job, session.db(), {7, ""}));
    const QStringList cells = test::rowTexts(makerPriceColumns(), makerPriceRows(session.db(), 5).first());
    EXPECT_EQ(cells.size(), 7);
    // Uri1 of the first size, 1000 + 1, padded on the left to thirteen characters.
    EXPECT_EQ(cells[2], "     1,001.00");
}

}  // namespace
