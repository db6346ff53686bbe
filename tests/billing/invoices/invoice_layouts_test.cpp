/*
 * Prints invoices in the various layouts and checks the recorded pages: which text stands where,
 * how many rows a page takes, which totals appear and how many rules are drawn. SetUp stores one
 * customer with a June month row; a test adjusts the tables and session settings, calls run() with
 * a month, a closing day and a layout, and reads the pages through the helpers. Some tests also
 * read the PDF file back as text. The helpers look at the latest run, so data and settings have to
 * be in place before it.
 */
#include "InvoiceFixture.h"
#include "platform/print/PageGeometry.h"
#include "print/PrintLayoutCheck.h"
#include "support/PdfReading.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <numeric>

namespace zv::test {
namespace {

using invoices::InvoiceRun;

// Holds the latest run, so that the position helpers can be called without passing the document
// along.
class InvoiceLayoutsTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        addCustomer(1);
        // The tests' amounts come from this row: 10,000 - 8,000 leaves 2,000 carried over, 20,000
        // - 1,500 + 950 makes 19,450, and together they give 21,450 billed. Tests that need other
        // June figures delete it first.
        monthRow(1, 0, 6, {10000, 8000, 20000, -1000, -500, 0, 950});
    }
    // Each call replaces runner, and the document returned is reached through it. Copy out what is
    // needed before the next call, as the reduced-print test does with everyText.
    const print::RecordedDocument &run(invoices::RunInput in = input()) {
        runner = std::make_unique<InvoiceRun>(session(), in);
        result = runner->SelectInvoiceCustomers();
        return runner->pages().document();
    }
    // The two kinds of nothing differ: nullopt means no text was recorded at the position, an
    // empty string means a blank one was. Tests use the first for parts a layout leaves out and
    // the second for cells left blank in a row. Positions must match exactly.
    std::optional<QString> textAt(int page, double x, double y) const {
        for (const auto &t : runner->pages().document().texts(page))
            if (t.x == x && t.y == y) return t.text.trimmed();
        return std::nullopt;
    }
    // The texts of the page's row at y, left to right.
    QStringList row(int page, double y) const {
        QList<print::RecordedDocument::Text> texts;
        for (const auto &t : runner->pages().document().texts(page))
            if (t.y == y && !t.text.trimmed().isEmpty()) texts << t;
        std::sort(texts.begin(), texts.end(), [](const auto &a, const auto &b) { return a.x < b.x; });
        QStringList found;
        for (const auto &t : texts) found << t.text.trimmed();
        return found;
    }
    // The rightmost text of that row: the figure in the box at its end.
    QString lastOf(int page, double y) const {
        const QStringList texts = row(page, y);
        return texts.isEmpty() ? QString() : texts.last();
    }
    // Every text of the page whose cell starts at x, top to bottom.
    QStringList column(int page, double x) const {
        QStringList found;
        for (const auto &t : runner->pages().document().texts(page))
            if (t.x == x && !t.text.trimmed().isEmpty()) found << t.text.trimmed();
        return found;
    }
    // The pages of the run's PDF file as text.
    QStringList pdfPages() const {
        const QStringList files = pdfFilesIn(pdfFolder.path());
        EXPECT_EQ(files.size(), 1);
        if (files.isEmpty()) return {};
        QStringList pages =
            pdfToText(QDir(pdfFolder.path()).filePath(files[0]), {QStringLiteral("-layout")}).split(QLatin1Char('\f'));
        // pdftotext ends a page with a form feed, so the split leaves an empty piece after the
        // last page that would count as a page too many.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }
    std::unique_ptr<InvoiceRun> runner;
    // Kept for tests that check the outcome of the run itself, such as the number of invoices.
    invoices::RunResult result;
};

TEST_F(InvoiceLayoutsTest, FifteenLinesTakeTwoPagesWithPageAndRunningTotalsThatLeaveReceiptsOut) {
    QList<QPair<int, Currency>> lines;
    // One slip of fourteen lines and one receipt make fifteen rows; page 1 takes fourteen, so the
    // receipt stands alone on page 2.
    for (int i = 0; i < 14; ++i) lines << qMakePair(0, Currency(100));
    addSale(10, 1, 0, QDate(2024, 6, 3), 6, lines);
    addReceipt(20, 1, 0, QDate(2024, 6, 10), 6, 1, 8000);
    const print::RecordedDocument &doc = run();
    ASSERT_EQ(doc.pageCount(), 2);
    // Page foot: page amount, page tax, running amount, running tax.
    EXPECT_EQ(textAt(0, 12360, 11780), QStringLiteral("1,400"));
    EXPECT_EQ(textAt(0, 12360, 12060), QStringLiteral("140"));
    EXPECT_EQ(textAt(0, 12360, 12320), QStringLiteral("1,400"));
    EXPECT_EQ(textAt(0, 12360, 12560), QStringLiteral("140"));
    // A blank text is recorded here, not a zero: the page holds no sales line, while the running
    // totals below carry on page 1's 1,400 and 140.
    EXPECT_EQ(textAt(1, 12360, 11780), QString()) << "the receipt is not in the page's amount";
    EXPECT_EQ(textAt(1, 12360, 12320), QStringLiteral("1,400"));
    EXPECT_EQ(textAt(1, 12360, 12560), QStringLiteral("140"));
    // The receipt row: its date again, its amount with the mark beside it.
    EXPECT_EQ(column(1, 13800), QStringList{"*"});
    EXPECT_EQ(textAt(1, 260, 5040), QStringLiteral("06/10"));
    EXPECT_EQ(textAt(1, 12360, 5040), QStringLiteral("8,000"));
    EXPECT_EQ(textAt(1, 3600, 5040), QStringLiteral("現  金:"));
    // A slip's date and number stand on its first line only.
    EXPECT_EQ(column(0, 260), QStringList{"06/03"});
    EXPECT_EQ(column(0, 940), QStringList{"10"});
    // The frame and the amounts on both pages.
    for (int page : {0, 1}) {
        EXPECT_EQ(textAt(page, 13200, 240), QStringLiteral("100"));
        EXPECT_EQ(textAt(page, 1440, 2640), QStringLiteral("ｺｰﾄﾞ:1"));
        const QStringList amounts{"10,000", "8,000", "2,000", "20,000", "-1,500", "950", "19,450", "21,450"};
        const int xs[] = {400, 2080, 3760, 5600, 7240, 9040, 10720, 12400};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(textAt(page, xs[i], 4080), amounts[i]) << page << " " << i;
    }
    // Two pages are still one invoice, so the counter moves from 100 to 101 once.
    EXPECT_EQ(counter(), 101);
    ASSERT_EQ(pdfFilesIn(pdfFolder.path()).size(), 1) << "one PDF for the run";
}

TEST_F(InvoiceLayoutsTest, TheClosingCaptionFollowsTheFiscalYearAndTheEraOfTheClosingDate) {
    struct Case {
        int mode, month, day;
        long nendo;
        int x;
        QString year, dayText;
    } cases[] = {
        {1, 3, 31, 2024, 5640, QStringLiteral("令和  7"), QStringLiteral("末")},
        {1, 4, 20, 2019, 5640, QStringLiteral("平成 31"), QStringLiteral("20")},
        {2, 2, 99, 2024, 6000, QStringLiteral("2025"), QStringLiteral("99")},
        {2, 5, 5, 2024, 6000, QStringLiteral("2024"), QStringLiteral("5")},
    };
    for (const Case &c : cases) {
        s.gCalendarMode = c.mode;
        s.gNendo = c.nendo;
        // Only the customer is replaced, to give it the closing day of the case. Each case has a
        // month of its own, so the month rows do not collide.
        exec("DELETE FROM Tor");
        addCustomer(1, c.day);
        monthRow(1, 0, c.month, {500});
        run(input(c.month, c.day));
        ASSERT_EQ(runner->pages().document().pageCount(), 1) << c.month;
        EXPECT_EQ(textAt(0, c.x, 2860), c.year) << c.month;
        EXPECT_EQ(textAt(0, 7100, 2860), QString::number(c.month));
        EXPECT_EQ(textAt(0, 7920, 2860), c.dayText);
    }
}

// A place billed through its customer has a breakdown of the customer's
// invoice without a balance; a place billed on its own has an invoice of
// its own, with its balance and no word of a breakdown.
TEST_F(InvoiceLayoutsTest, APlacesSheetSaysItIsABreakdownAndBillsWithoutABalance) {
    const struct {
        int seiFlag;
        std::optional<QString> breakdown;
        const char *previous, *billed;
    } cases[] = {
        {1, QStringLiteral("[内  訳]"), "0", "19,450"},
        {2, std::nullopt, "10,000", "21,450"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.seiFlag);
        // Place 7 goes from all three tables so that it can be added again with the other flag.
        // The conditions on NouCode keep the customer's own rows, which page 1 needs.
        exec("DELETE FROM Nou");
        exec("DELETE FROM TtoD WHERE NouCode = 7");
        exec("DELETE FROM Tto WHERE NouCode = 7");
        addPlace(1, 7, c.seiFlag, QStringLiteral("梅田店"));
        monthRow(1, 7, 6, {10000, 8000, 20000, -1000, -500, 0, 950}, c.seiFlag);
        run();
        ASSERT_EQ(runner->pages().document().pageCount(), 2);
        EXPECT_EQ(textAt(1, 5640, 1400), c.breakdown);
        EXPECT_EQ(textAt(1, 1440, 2640), QStringLiteral("ｺｰﾄﾞ:1 - 7"));
        EXPECT_EQ(textAt(1, 400, 4080), QString::fromUtf8(c.previous));
        EXPECT_EQ(textAt(1, 12400, 4080), QString::fromUtf8(c.billed));
        // Page 1 is the customer's sheet and page 2 the place's; they share a number also when the
        // place is billed on its own.
        EXPECT_EQ(textAt(0, 13200, 240), textAt(1, 13200, 240)) << "one number for the customer";
    }
}

TEST_F(InvoiceLayoutsTest, AnAddresseeWithoutHonorificOrPositionPrintsNeither) {
    // With both codes NULL the name line ends after the shop name, with no honorific behind it.
    exec("UPDATE Tor SET KeishoCode = NULL, ChiCode = NULL, Namae = '山田商店', Tenmei = '本店'");
    run();
    EXPECT_EQ(textAt(0, 720, 1920), QStringLiteral("山田商店 本店"));
    exec("UPDATE Tor SET Ttantou = '田中'");
    run();
    // The contact's honorific does not depend on KeishoCode, which is still NULL in this second
    // run.
    EXPECT_EQ(textAt(0, 720, 2160), QStringLiteral("田中 様"));
}

// Left edges of the eight amount boxes, the same in layout 4 as in the default layout. They are
// held as text, so the tests turn them back with toInt.
const QStringList AmountsX{"400", "2080", "3760", "5600", "7240", "9040", "10720", "12400"};

TEST_F(InvoiceLayoutsTest, LayoutFourRegroupsTheAmountsOnPageOneOnlyAndPrintsNoIssuer) {
    exec("UPDATE Com SET Kaisya = '自社商事'");
    // The issuer is switched on and the company has a name, so its absence below is the layout's
    // doing and not that of missing data.
    s.gInvoiceIssuer = 1;
    QList<QPair<int, Currency>> lines;
    for (int i = 0; i < 20; ++i) lines << qMakePair(0, Currency(100));
    addSale(10, 1, 0, QDate(2024, 6, 3), 6, lines);
    const print::RecordedDocument &doc = run(input(6, 20, 4));
    ASSERT_EQ(doc.pageCount(), 2);
    // The discount of 500 moves from the purchases to the balance: 10,000 - 8,000 - 500 = 1,500
    // and 20,000 - 1,000 = 19,000. With 950 tax that is 19,950, and adding 1,500 gives the same
    // 21,450 as the usual grouping.
    const QStringList expected{"10,000", "8,000", "-500", "1,500", "19,000", "950", "19,950", "21,450"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(textAt(0, AmountsX[i].toInt(), 4080), expected[i]) << i;
        EXPECT_EQ(textAt(1, AmountsX[i].toInt(), 4080), std::nullopt) << "page 2 has no amounts";
    }
    for (int page : {0, 1}) {
        EXPECT_FALSE(doc.find(page, QStringLiteral("自社商事"))) << "no issuer";
        EXPECT_EQ(textAt(page, 12360, 12320), std::nullopt) << "no running totals";
    }
    EXPECT_EQ(textAt(0, 12360, 11780), QStringLiteral("1,400"));
    // Twenty lines of 100 split into fourteen and six, so the pages show 1,400 and 600.
    EXPECT_EQ(textAt(1, 12360, 11780), QStringLiteral("600"));
}

TEST_F(InvoiceLayoutsTest, LayoutFourBillsAPlaceThroughItsCustomerWithItsDiscounts) {
    addPlace(1, 7, 1);
    monthRow(1, 7, 6, {10000, 8000, 20000, -1000, -500, 0, 950}, 1);
    run(input(6, 20, 4));
    ASSERT_EQ(runner->pages().document().pageCount(), 2);
    // The balance and the receipts drop to 0 but the discount stays, so the carried figure is -500
    // and 19,950 - 500 = 19,450 is billed. That equals what the default layout bills for such a
    // place.
    const QStringList expected{"0", "0", "-500", "-500", "19,000", "950", "19,950", "19,450"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(textAt(1, AmountsX[i].toInt(), 4080), expected[i]) << i;
}

TEST_F(InvoiceLayoutsTest, LayoutOneIsOnePageOfAmountsWhateverTheLines) {
    QList<QPair<int, Currency>> lines;
    // Thirty lines would need several pages in a layout that lists them; here they must not add a
    // page.
    for (int i = 0; i < 30; ++i) lines << qMakePair(0, Currency(100));
    addSale(10, 1, 0, QDate(2024, 6, 3), 6, lines);
    exec("UPDATE Tor SET Ttantou = '田中'");
    const print::RecordedDocument &doc = run(input(6, 20, 1));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(textAt(0, 720, 740), QStringLiteral("530-0001"));
    // This layout prints the bare contact and the bare customer code, without the honorific or the
    // caption the default layout adds.
    EXPECT_EQ(textAt(0, 720, 2160), QStringLiteral("田中"));
    EXPECT_EQ(textAt(0, 1440, 2640), QStringLiteral("1"));
    EXPECT_EQ(textAt(0, 12400, 4080), QStringLiteral("21,450"));
    EXPECT_EQ(textAt(0, 12360, 11780), std::nullopt) << "no totals";
    EXPECT_FALSE(doc.find(0, QStringLiteral("商品"))) << "no lines";
    EXPECT_EQ(counter(), 101);
}

TEST_F(InvoiceLayoutsTest, LayoutTenAppendsItsTotalRowsAfterTheLines) {
    exec("UPDATE Com SET Kaisya = '自社', Bank1 = '大阪銀行', Mise1 = '梅田支店', shurui1 = 1, koza1 = '1234567'");
    const QString captions[] = {QStringLiteral("【税別御買上計】"), QStringLiteral("　消費税等"), QStringLiteral("【合　　　　計】")};
    // A page takes fourteen rows and three total rows follow the lines. Eleven lines make 14 rows
    // and just fit; twelve make 15 and push the last total row to page 2. These two counts mark
    // the edge.
    for (int lines : {11, 12}) {
        // The second pass adds slip 10 again, so the first one's slip has to go.
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        QList<QPair<int, Currency>> given;
        for (int i = 0; i < lines; ++i) given << qMakePair(0, Currency(100));
        addSale(10, 1, 0, QDate(2024, 6, 3), 6, given);
        const print::RecordedDocument &doc = run(input(6, 20, 10));
        if (lines == 11) {
            ASSERT_EQ(doc.pageCount(), 1);
            // Row r stands at 4850 + 480 r, so the totals after eleven lines are rows 11 to 13.
            // The caption is trimmed because textAt trims as well, and Qt counts the ideographic
            // space at the start of the tax caption as white space.
            for (int r = 0; r < 3; ++r) EXPECT_EQ(textAt(0, 2240, 4850 + 480 * (11 + r)), captions[r].trimmed()) << r;
            // 20,000 bought, 1,500 returned or discounted, 950 tax: the rows add up.
            EXPECT_EQ(textAt(0, 9900, 4850 + 480 * 11), QStringLiteral("18,500")) << "purchases net of returns";
            EXPECT_EQ(textAt(0, 9900, 4850 + 480 * 12), QStringLiteral("950"));
            EXPECT_EQ(textAt(0, 9900, 4850 + 480 * 13), QStringLiteral("19,450"));
        } else {
            ASSERT_EQ(doc.pageCount(), 2);
            EXPECT_EQ(textAt(1, 2240, 4850), captions[2]) << "the last total row alone on page 2";
            // The cell is recorded but blank, unlike on a slip's row, where the date is printed.
            EXPECT_EQ(textAt(1, 120, 4850), QString()) << "no date on a total row";
        }
        EXPECT_EQ(textAt(0, 120, 4050), QStringLiteral("10,000"));
        EXPECT_EQ(textAt(0, 7960, 4050), QStringLiteral("￥21,450"));
        // Bank, branch, kind of account and number are joined into one text; shurui1 = 1 prints as
        // an ordinary account, and layout 8's test has 2 print as a current one.
        EXPECT_EQ(textAt(0, 6720, 2600), QStringLiteral("大阪銀行　梅田支店　普通　1234567"));
        EXPECT_EQ(textAt(0, 120, 4850), QStringLiteral("24.06.03"));
    }
}

TEST_F(InvoiceLayoutsTest, LayoutTenWithoutReceiptsOrPurchasesHasNoTotalRows) {
    exec("DELETE FROM TtoD");
    // Only an old balance of 700 is left: the amount billed is still printed, but with nothing
    // bought or received the total rows are dropped.
    monthRow(1, 0, 6, {700});
    const print::RecordedDocument &doc = run(input(6, 20, 10));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_FALSE(doc.find(0, QStringLiteral("【合　　　　計】")));
    EXPECT_EQ(textAt(0, 7960, 4050), QStringLiteral("￥700"));
}

// Its rows from 4680, 240 twips apart (a little more for the line of
// their 11-point text), end above the remark at the foot of the
// stationery (at 12960): 34 a page.
TEST_F(InvoiceLayoutsTest, LayoutNinePrintsSixAmountsAndThirtyFourRowsAPage) {
    exec("DELETE FROM TtoD");
    // 10,000 - 8,000 = 2,000 carried over, 10,000 - 1,000 = 9,000 bought, and with 900 tax 11,900
    // billed.
    monthRow(1, 0, 6, {10000, 8000, 10000, -1000, 0, 0, 900});
    QList<QPair<int, Currency>> lines;
    for (int i = 0; i < 35; ++i) lines << qMakePair(0, Currency(100));
    addSale(10, 1, 0, QDate(2024, 6, 3), 6, lines);
    const print::RecordedDocument &doc = run(input(6, 20, 9));
    ASSERT_EQ(doc.pageCount(), 2) << "the 35th row opens page 2";
    const QList<print::RecordedDocument::Text> page1 = doc.texts(0);
    EXPECT_EQ(std::count_if(page1.begin(), page1.end(), [](const auto &t) { return t.text.trimmed() == QStringLiteral("商品"); }), 34);
    const std::pair<QPoint, QString> amounts[] = {
        {{400, 3720}, "10,000"}, {{2080, 3720}, "8,000"}, {{4800, 3720}, "2,000"},
        {{6300, 3720}, "9,000"}, {{6300, 3960}, "900"},   {{8000, 3720}, "11,900"}};
    // The amounts are looked up on page 2, which shows that this layout repeats them after the
    // first page.
    for (const auto &[at, text] : amounts) EXPECT_EQ(textAt(1, at.x(), at.y()), text) << at.x() << "," << at.y();
    EXPECT_EQ(textAt(0, 2160, 240), QStringLiteral("1"));
    EXPECT_EQ(textAt(0, 6240, 460), QStringLiteral("2024"));
    EXPECT_EQ(textAt(0, 11640, 480), std::nullopt) << "no issue date";
    // The 35th line starts at the first row's position again.
    EXPECT_EQ(textAt(1, 2440, 4680), QStringLiteral("商品"));
}

// Layout 9 prints the remark at the foot of its stationery on every
// page, inside the sheet, under its rows, which end above it.
TEST_F(InvoiceLayoutsTest, LayoutNinePrintsItsRemarkOnEveryPageUnderItsRows) {
    const QString remark = QStringLiteral("年末年始は休業します");
    exec("INSERT INTO Tek (Tekiyo) VALUES (?)", {remark});
    QList<QPair<int, Currency>> lines;
    // At 34 rows a page, 80 lines take 34 + 34 + 12, so the remark is checked on full pages and on
    // a partly filled one.
    for (int i = 0; i < 80; ++i) lines << qMakePair(0, Currency(100));
    addSale(10, 1, 0, QDate(2024, 6, 3), 6, lines);
    const print::RecordedDocument &doc = run(input(6, 20, 9));
    ASSERT_GE(doc.pageCount(), 3);
    for (int page = 0; page < doc.pageCount(); ++page) {
        SCOPED_TRACE(page + 1);
        const std::optional<print::RecordedDocument::Text> foot = doc.find(page, remark);
        ASSERT_TRUE(foot);
        // A point is 20 twips, so y plus 20 times the font size approximates the lower edge of a
        // text. The remark must end inside the printable height, and the rows must end above the
        // remark.
        EXPECT_LE(foot->y + 20 * foot->fontSize, doc.page(page).geometry.printableTwips.height());
        for (const auto &t : doc.texts(page))
            if (t.text.trimmed() == QStringLiteral("商品")) {
                EXPECT_LE(t.y + 20 * t.fontSize, foot->y);
            }
    }
}

TEST_F(InvoiceLayoutsTest, LayoutEightIsAPortraitFormMovedByItsOffsets) {
    exec("UPDATE Com SET Kaisya = '株式会社 梅田商事', Bank1 = '大阪銀行', Mise1 = '梅田支店', shurui1 = 2, koza1 = '7654321'");
    s.gInvoiceIssuer = 1;
    // With April as the month, fiscal 2006 is also the calendar year of the caption.
    s.gNendo = 2006;
    exec("UPDATE Tor SET Sime = 20, Tel = '06-1234-5678'");
    // This April row stands beside the June one from SetUp, and the run for month 4 picks it. The
    // balance is fully paid, 5,000 - 5,000 = 0, so 10,000 - 1,000 + 450 = 9,450 is billed.
    exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, NTotal, Gaku, HGaku, Zeigaku) "
         "VALUES (1, 0, 1, 4, 5000, 5000, 10000, -1000, 450)");
    addSale(10, 1, 0, QDate(2006, 4, 10), 4, {{0, 10000}, {1, -1000}});
    // Eda 1 ties the remark to the first line of slip 10, and EigCode 1 to this office.
    exec("INSERT INTO DudB (Dno, Eda, EigCode, Bikou) VALUES (10, 1, 1, '冷蔵')");
    const print::RecordedDocument &doc = run(input(4, 20, 8));
    ASSERT_EQ(doc.pageCount(), 1);
    // Every position is 200 twips further right and down than its line says.
    EXPECT_EQ(textAt(0, 7360 + 200, 720 + 200), QStringLiteral("2006年 4月 20 日 締切分"));
    EXPECT_EQ(textAt(0, 8960 + 200, 480 + 200), QStringLiteral("No.100"));
    EXPECT_EQ(textAt(0, 1000 + 200, 3360 + 200), QStringLiteral("お客様ｺｰﾄﾞ 000001      TEL.06-1234-5678"));
    // The company name is split at its space: the legal form and the name proper stand at
    // positions of their own.
    EXPECT_EQ(textAt(0, 7000 + 200, 1400 + 200), QStringLiteral("株式会社"));
    EXPECT_EQ(textAt(0, 7700 + 200, 1320 + 200), QStringLiteral("梅田商事"));
    EXPECT_EQ(textAt(0, 7000 + 200, 2640 + 200), QStringLiteral("大阪銀行　梅田支店　当座　7654321"));
    EXPECT_EQ(row(0, 4320 + 200), (QStringList{"5,000", "5,000", "-1,000", "0", "10,000", "450", "9,450"}))
        << "from the balance brought forward to the amount billed, each in its box";
    EXPECT_EQ(textAt(0, 9960 + 200, 5240 + 200), QStringLiteral("冷蔵")) << "the line's remark";
    EXPECT_EQ(doc.lines(0).size(), 33) << "its ruled background";
}

TEST_F(InvoiceLayoutsTest, LayoutFiveOnADotPrinterListsTheSlipsInTwoBlocksAPage) {
    exec("DELETE FROM TtoD");
    monthRow(1, 0, 6, {0, 0, 10000, -1000, 0, 0, 900});
    // Slip n is worth n x 100, so an amount tells which slip a row holds. A page takes two blocks
    // of 18 rows, 36 slips, and the 37th opens page 2.
    for (long dno = 1; dno <= 37; ++dno) addSale(dno, 1, 0, QDate(2024, 6, 3), 6, {{0, Currency(100 * dno)}});
    addSale(1, 1, 0, QDate(2024, 6, 3), 6, {{0, 99999}}, 2);  // another office's slip of the same number
    invoices::RunInput in = input(6, 20, 5);
    in.choice.dotPrinterBox = true;
    const print::RecordedDocument &doc = run(in);
    ASSERT_EQ(doc.pageCount(), 2);
    // The amount of the slip in a row of a block: in the box from 5160 to
    // 6840, the second block's 6800 further right.
    const auto amount = [&doc](int page, int row, int block) -> std::optional<QString> {
        for (const auto &t : doc.texts(page))
            if (t.y == 5550 + 240 * row && t.x > 5160 + 6800 * block && t.x < 6840 + 6800 * block) return t.text.trimmed();
        return std::nullopt;
    };
    EXPECT_EQ(amount(0, 0, 0), QStringLiteral("100")) << "slip 1 of this office alone";
    EXPECT_EQ(amount(0, 17, 0), QStringLiteral("1,800"));
    EXPECT_EQ(amount(0, 0, 1), QStringLiteral("1,900")) << "the 19th slip heads the right block";
    EXPECT_EQ(amount(1, 0, 0), QStringLiteral("3,700"));
    EXPECT_EQ(lastOf(1, 10110), QStringLiteral("3,700")) << "page 2's subtotal";
    // 100 x (37 x 38 / 2) = 70,300; the other office's 99,999 would show up here if it were let
    // in.
    EXPECT_EQ(lastOf(1, 10345), QStringLiteral("70,300")) << "all 37 slips";
    // value() gives an empty string when the row has fewer than five figures, so a short row fails
    // the check instead of reading past its end.
    EXPECT_EQ(row(0, 4390).value(4), QStringLiteral("-1,000")) << "returns: KTotal less Gaku";
    EXPECT_EQ(doc.lines(0).size(), 50);
    EXPECT_EQ(counter(), 100) << "no invoice number";
}

// Layout 5 on a dot printer breaks its pages by the print engine's one
// rule on every paper its printer choice offers (each paper of each
// printer, either way up) that holds a row under the form's head, with a
// month of 101 slips of the widest amount a slip at its capacity of 101
// lines takes, positive and negative: every slip once, each block's rows
// above the rule that closes it by the gap a text keeps from a rule, and
// none below the printable area of the paper in use.
TEST_F(InvoiceLayoutsTest, LayoutFiveOnADotPrinterKeepsEveryBlockAboveItsRuleOnEveryPaper) {
    constexpr int FirstSlipY = 5550, BlockEndRule = 9840, Gap = 27;  // the rule gap and half the heavy rule
    exec("DELETE FROM TtoD");
    monthRow(1, 0, 6, {0, 0, 10000});
    invoices::RunInput in = input(6, 20, 5);
    in.choice.dotPrinterBox = true;
    s.gPrintPreview = 1;  // the run hands its pages back: the printers are stand-ins
    // The two totals are 101 times 999,989,900 and 101 times -99,999,999. The negative one has a
    // digit less but needs room for its sign.
    for (const Currency amount : {Currency(100998979900), Currency(-10099999899)}) {
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        for (long dno = 1; dno <= 101; ++dno) addSale(dno, 1, 0, QDate(2024, 6, 3), 6, {{0, amount}});
        for (const print::PrinterInfo &printer : printers->printers)
            for (const int paper : printer.papers)
                for (const int orientation : {LayoutPaper::Portrait, LayoutPaper::Landscape}) {
                    dialog::SetDefaultPrinter(printer.name);
                    dialog::SetPaper(paper, orientation);
                    // The room differs from paper to paper, so the limit is taken from the
                    // geometry of the one in use.
                    const double foot = print::PageGeometry::forPaper(printer, paper, orientation).printableHeight();
                    if (foot < FirstSlipY + 240) continue;  // no row under the head
                    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(printer.name).arg(paper).arg(orientation).arg(amount.toString()).toStdString());
                    const print::RecordedDocument &doc = run(in);
                    QList<int> slips;
                    QStringList past;
                    for (int page = 0; page < doc.pageCount(); ++page)
                        for (const InkedText &t : inkedTexts(doc, page)) {
                            // Rows are picked by where their ink begins. A row pushed below the
                            // closing rule would slip past this test, but its number would then be
                            // missing from the list of slips compared at the end.
                            const bool row = t.ink.top() >= FirstSlipY && t.ink.top() < BlockEndRule;
                            if (!row) continue;
                            // The lower of the two limits counts: 9840 - 27 = 9813 above the rule,
                            // or the foot of the printable area on a shorter paper.
                            if (t.ink.bottom() > std::min(double(BlockEndRule - Gap), foot))
                                past << QStringLiteral("p.%1 %2 at y %3").arg(page + 1).arg(t.text).arg(t.ink.top());
                            // Slip numbers stand between 3480 and 5160, and in the right block
                            // 6800 further on. The whole inked text has to lie inside, so amounts
                            // in the neighbouring box are not taken for numbers.
                            const bool numberBox = (t.ink.left() > 3480 && t.ink.right() < 5160) ||
                                                   (t.ink.left() > 3480 + 6800 && t.ink.right() < 5160 + 6800);
                            if (numberBox) slips << t.text.toInt();
                        }
                    EXPECT_EQ(past, QStringList());
                    // Only faults between a text and a rule matter here; other kinds that
                    // layoutFaults reports are passed over.
                    const QStringList ruled = layoutFaults(doc).filter(QRegularExpression(QStringLiteral(" (touches|is crossed by) the rule ")));
                    EXPECT_TRUE(ruled.isEmpty()) << faultReport(ruled);
                    std::sort(slips.begin(), slips.end());
                    QList<int> all(101);
                    std::iota(all.begin(), all.end(), 1);
                    // Sorted, the numbers must be exactly 1 to 101: a lost slip, one printed twice
                    // or a text that is no number (toInt gives 0) all break the match.
                    EXPECT_EQ(slips, all);
                    questions.clear();
                }
    }
}

// A customer without slips of its own in the month still owes its
// balance: the dot-printer form bills it on a page of its frame alone.
TEST_F(InvoiceLayoutsTest, LayoutFiveOnADotPrinterBillsACustomerWithoutSlipsOfItsOwn) {
    exec("DELETE FROM TtoD");
    // Nothing is received or bought, so the 54,321 brought forward is also what is carried over
    // and billed, which is why the figure appears three times.
    monthRow(1, 0, 6, {54321, 0, 0, 0, 0, 0, 0});
    invoices::RunInput in = input(6, 20, 5);
    in.choice.dotPrinterBox = true;
    const print::RecordedDocument &doc = run(in);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(result.invoices, 1);
    EXPECT_TRUE(doc.find(0, QStringLiteral("請　　求　　書")));
    QStringList figures;
    for (const auto &t : doc.texts(0))
        if (t.text.trimmed() == QStringLiteral("54,321")) figures << t.text.trimmed();
    EXPECT_EQ(figures.size(), 3) << "the balance brought forward, carried over and billed";
    EXPECT_EQ(doc.lines(0).size(), 50) << "with its ruled background";
}

TEST_F(InvoiceLayoutsTest, TheRuledBackgroundsOfLayoutsFiveSixAndEight) {
    struct Case {
        int layout;
        int rules;
        std::map<int, int> widths;  // rules by width
    } cases[] = {
        {5, 50, {{1, 38}, {3, 12}}}, {6, 41, {{1, 30}, {3, 11}}}, {8, 33, {{2, 33}}}, {0, 0, {}}, {10, 0, {}}};
    for (const Case &c : cases) {
        InvoiceRun owner(session(), input(6, 20, c.layout));
        // An empty invoice and the one background markup line are enough, so what is counted is
        // the background alone, without rules that data might bring.
        PrintJobState &job = owner.drawing().newJob(invoices::Invoice{});
        PB::AddLine(job, QStringLiteral("<BKGRD>"));
        PB::RunJob(job);
        const QList<print::RecordedLine> lines = PB::LastDocument(job).lines(0);
        EXPECT_EQ(lines.size(), c.rules) << c.layout;
        std::map<int, int> widths;
        for (const print::RecordedLine &l : lines) ++widths[l.width];
        EXPECT_EQ(widths, c.widths) << c.layout;
        if (c.layout == 6) {
            // The amounts box's dividers stop 20 twips above its bottom rule.
            int dividers = 0;
            for (const print::RecordedLine &l : lines) dividers += l.x1 == l.x2 && l.y1 == 3120 && l.y2 == 4180;
            // Seven dividers make eight boxes, one for each amount of the row layout 6 prints.
            EXPECT_EQ(dividers, 7);
        }
    }
}

// Every text of every page: where it stands, in what size.
QStringList everyText(const print::RecordedDocument &doc) {
    QStringList texts;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto &t : doc.texts(p)) texts << QStringLiteral("%1 %2,%3 %4pt %5").arg(p).arg(t.x).arg(t.y).arg(t.fontSize).arg(t.text);
    return texts;
}

// Invoices go on their stationery whatever the session's reduced print:
// the run's jobs are full size, and so is every job of the next customer.
TEST_F(InvoiceLayoutsTest, EveryMarkupLayoutPrintsFullSizeUnderReducedPrint) {
    addCustomer(2);
    monthRow(2, 0, 6, {0, 0, 3000, 0, 0, 0, 300});
    // Both customers get a slip, so the comparison also covers the job made after the first
    // customer's.
    for (long tor : {1, 2}) addSale(10 * tor, tor, 0, QDate(2024, 6, 3), 6, {{0, 1200}, {0, 800}});
    struct Case {
        int layout;
        bool dotPrinter;
    } cases[] = {{0, false}, {1, false}, {4, false}, {5, true}, {6, false}, {7, false}, {8, false}, {9, false}, {10, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        invoices::RunInput in = input(6, 20, c.layout);
        in.choice.dotPrinterBox = c.dotPrinter;
        s.gReducedPrint = 0;
        exec("UPDATE Eig SET SeikyuNo = 100");  // both runs print the same numbers
        const QStringList full = everyText(run(in));
        s.gReducedPrint = 1;
        exec("UPDATE Eig SET SeikyuNo = 100");
        const QStringList underReduced = everyText(run(in));
        // Two empty lists would be equal, so the full-size run has to have printed something for
        // the comparison to mean anything.
        ASSERT_FALSE(full.isEmpty());
        EXPECT_EQ(underReduced, full);
    }
}

TEST_F(InvoiceLayoutsTest, LayoutSevenIsARunningStatementWithTheOwnReceiptsOnTheFirstPlace) {
    // No place 1: place 2 is the first and carries the customer's own
    // receipts (a zero and a negative one among them) and amounts.
    addPlace(1, 2, 1, QStringLiteral("駅前店"));
    addPlace(1, 3, 1);
    monthRow(1, 2, 6, {0, 0, 1000, 0, 0, 0, 100});
    monthRow(1, 3, 6, {0, 0, 500, 0, 0, 0, 50});
    addSale(10, 1, 2, QDate(2024, 6, 3), 6, {{0, Currency(600)}, {0, Currency(400)}});
    addSale(11, 1, 3, QDate(2024, 6, 4), 6, {{0, Currency(500)}});
    addReceipt(20, 1, 0, QDate(2024, 6, 5), 6, 1, Currency(3000));
    addReceipt(21, 1, 0, QDate(2024, 6, 6), 6, 6, Currency(-200));
    addReceipt(22, 1, 0, QDate(2024, 6, 6), 6, 1, Currency(0));
    const print::RecordedDocument &doc = run(input(6, 20, 7));
    ASSERT_EQ(doc.pageCount(), 2) << "the summary of a customer with places prints nothing";
    // Place 2: its slip, the customer's three receipts, the closing rows.
    EXPECT_EQ(column(0, 1212), (QStringList{"10", "20", "21", "22"}));
    // The zero receipt has its number in the column above but no figure here, as column() drops
    // blank cells. The three captions are the closing rows for sales, tax and receipts.
    EXPECT_EQ(column(0, 2160), (QStringList{"3,000", "-200", "【売上計】", "内消費税", "【入金計】"}));
    // Slip 10 comes to 600 + 400 = 1,000, the sales with tax to 1,100, of which 100 is tax, and
    // the receipts to 3,000 - 200 + 0 = 2,800.
    EXPECT_EQ(column(0, 4180), (QStringList{"1,000", "1,100", "100", "2,800"}));
    EXPECT_TRUE(doc.find(0, QStringLiteral("《駅前店　様 》")));
    const std::pair<int, QString> amounts[] = {{148, "10,000"}, {1876, "8,000"}, {5044, "2,000"},
                                               {6772, "18,500"}, {8500, "950"},  {10084, "21,450"}};
    for (const auto &[x, text] : amounts) EXPECT_EQ(textAt(0, x, 4320), text) << x;
    // Place 3: its own slip only, no receipts and no amounts.
    EXPECT_EQ(column(1, 1212), (QStringList{"11"}));
    // There is no fourth figure: without receipts the last closing row shows no sum.
    EXPECT_EQ(column(1, 4180), (QStringList{"500", "550", "50"}));
    EXPECT_EQ(textAt(1, 148, 4320), std::nullopt);
    // One number for the customer's invoices, the address and period on each.
    for (int page : {0, 1}) {
        EXPECT_EQ(textAt(page, 10372, 480), QStringLiteral("100"));
        EXPECT_EQ(textAt(page, 1060, 1920), QStringLiteral("山田商店 御中"));
        EXPECT_EQ(textAt(page, 7908, 3600), QStringLiteral("20"));
    }
    EXPECT_EQ(counter(), 101);
    // The PDF is read back as well, to see that the file carries the same closing row and place
    // name as the recorded pages.
    const QStringList pages = pdfPages();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("【入金計】") && pages[0].contains("2,800"));
    EXPECT_TRUE(pages[1].contains("《支店"));
}

// A place billed on its own is an account of its own, also when it has
// the lowest code: its statement shows its own receipts and amounts, and
// the customer's go on the first place billed through the customer.
TEST_F(InvoiceLayoutsTest, LayoutSevenShowsAPlaceBilledOnItsOwnItsOwnAmounts) {
    addPlace(1, 1, 2, QStringLiteral("駅前店"));
    addPlace(1, 2, 1, QStringLiteral("梅田店"));
    // For place 1 the statement has 1,000 - 400 = 600 carried over, and 600 + 3,000 + 300 = 3,900
    // billed.
    monthRow(1, 1, 6, {1000, 400, 3000, 0, 0, 0, 300}, 2);
    monthRow(1, 2, 6, {0, 0, 500, 0, 0, 0, 50}, 1);
    addSale(10, 1, 1, QDate(2024, 6, 3), 6, {{0, Currency(3000)}});
    addSale(11, 1, 2, QDate(2024, 6, 4), 6, {{0, Currency(500)}});
    addSale(12, 1, 0, QDate(2024, 6, 4), 6, {{0, Currency(700)}});  // names no place
    addReceipt(20, 1, 0, QDate(2024, 6, 5), 6, 1, Currency(3000));
    addReceipt(21, 1, 1, QDate(2024, 6, 5), 6, 1, Currency(400));
    const print::RecordedDocument &doc = run(input(6, 20, 7));
    ASSERT_EQ(doc.pageCount(), 2);
    const std::vector<std::pair<int, QString>> customers = {{148, "10,000"}, {1876, "8,000"}, {5044, "2,000"},
                                                            {6772, "18,500"}, {8500, "950"},  {10084, "21,450"}};
    const struct {
        int page;
        QStringList rows;  // slips and receipts
        std::vector<std::pair<int, QString>> amounts;
    } cases[] = {
        {0, {"10", "21"}, {{148, "1,000"}, {1876, "400"}, {5044, "600"}, {6772, "3,000"}, {8500, "300"}, {10084, "3,900"}}},
        {1, {"11", "12", "20"}, customers},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(column(c.page, 1212), c.rows);
        for (const auto &[x, text] : c.amounts) EXPECT_EQ(textAt(c.page, x, 4320), text) << x;
    }

    // With every place billed on its own the customer's own account has a
    // statement of its own.
    exec("UPDATE Nou SET SeiFlag = 2");
    exec("UPDATE Tto SET SeiFlag = 2 WHERE NouCode <> 0");
    run(input(6, 20, 7));
    ASSERT_EQ(runner->pages().document().pageCount(), 3);
    // No place is left to carry the customer's rows, so they get a page before those of the
    // places, with the same amounts as before.
    EXPECT_EQ(column(0, 1212), (QStringList{"12", "20"}));
    for (const auto &[x, text] : customers) EXPECT_EQ(textAt(0, x, 4320), text) << x;
    EXPECT_EQ(column(1, 1212), (QStringList{"10", "21"}));
    EXPECT_EQ(column(2, 1212), QStringList{"11"});
}

TEST_F(InvoiceLayoutsTest, LayoutSevenWithoutPlacesHasItsAmountsAndClosingRowsEvenWhenEmpty) {
    addReceipt(20, 1, 0, QDate(2024, 6, 5), 6, 1, Currency(0));
    // The run is for closing day 31, so the customer is given that day; the caption then shows the
    // month-end word instead of a number.
    exec("UPDATE Tor SET Sime = 31");
    const print::RecordedDocument &doc = run(input(6, 31, 7));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(textAt(0, 7908, 3600), QStringLiteral("末"));
    // Just the captions stand here: the receipt of zero leaves its amount blank, and there are no
    // sales, yet the closing rows are printed.
    EXPECT_EQ(column(0, 2160), (QStringList{"【売上計】", "内消費税", "【入金計】"}));
    EXPECT_EQ(column(0, 1212), (QStringList{"20"})) << "a zero receipt is listed as a receipt";
    EXPECT_EQ(textAt(0, 10084, 4320), QStringLiteral("21,450"));
}

TEST_F(InvoiceLayoutsTest, LayoutSixTakesTenRowsAPageWithTheAmountsOnPageOneOnly) {
    exec("UPDATE Tor SET Ttantou = '田中', ChiCode = NULL WHERE Code = 1");
    QList<QPair<int, Currency>> lines;
    // The fourth line has kind 1 and prints as 02, the others have kind 0 and print as 01. It
    // falls on page 1, among the ten rows there.
    for (int i = 0; i < 11; ++i) lines << qMakePair(i == 3 ? 1 : 0, Currency(100));
    addSale(10, 1, 0, QDate(2024, 6, 3), 6, lines);
    exec("UPDATE Com SET Kaisya = '株式会社山田酒販', Bank1 = '大阪銀行', Mise1 = '梅田支店', shurui1 = 1, koza1 = '1234567'");
    dialog::SetPaper(9, 2);  // the layout is drawn across an A4 sheet
    const print::RecordedDocument &doc = run(input(6, 20, 6));
    ASSERT_EQ(doc.pageCount(), 2) << "the 11th row opens page 2";
    EXPECT_EQ(row(0, 3780), (QStringList{"10,000", "8,000", "2,000", "20,000", "-1,500", "950", "19,450", "21,450"}));
    EXPECT_EQ(row(1, 3780), QStringList()) << "page 2 has no amounts";
    EXPECT_EQ(column(0, 2640), (QStringList(3, "01") << "02" << QStringList(6, "01"))) << "the kind plus one";
    EXPECT_EQ(column(1, 2640), (QStringList{"01"}));
    EXPECT_EQ(textAt(1, 14660, 1320), QStringLiteral("ページ 2"));
    EXPECT_EQ(lastOf(1, 9960), QStringLiteral("100")) << "the page's total";
    // The running total covers all eleven lines, 1,100, while the page's own total has just the
    // one line of page 2.
    EXPECT_EQ(lastOf(1, 10380), QStringLiteral("1,100"));
    for (int page : {0, 1}) {
        EXPECT_EQ(doc.lines(page).size(), 41) << page;
        EXPECT_EQ(textAt(page, 840, 2430), QStringLiteral("山田商店  御中"));
        EXPECT_EQ(textAt(page, 840, 2760), QStringLiteral("田中 様")) << "the contact under the name";
        // The company name has no space here, yet the legal form is split off and the name proper
        // stands alone at this position.
        EXPECT_EQ(textAt(page, 12000, 1620), QStringLiteral("山田酒販"));
        EXPECT_EQ(textAt(page, 960, 10030), QStringLiteral("大阪銀行　梅田支店　普通　1234567"));
    }
    EXPECT_EQ(counter(), 101) << "the invoice counts though its number is not printed";
    const QStringList pages = pdfPages();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("21,450") && pages[0].contains("ページ小計"));
    EXPECT_FALSE(pages[1].contains("21,450"));
    EXPECT_TRUE(pages[1].contains("1,100"));
}

TEST_F(InvoiceLayoutsTest, LayoutSixNamesThePlacesContactOnThePlacesInvoice) {
    addPlace(1, 2, 2, QStringLiteral("駅前店"));
    exec("UPDATE Nou SET Ntantou = '鈴木' WHERE TorCode = 1 AND Code = 2");
    exec("UPDATE Tor SET Ttantou = '田中' WHERE Code = 1");
    // Without a month row the customer has no sheet of its own, so the place's invoice is the only
    // page.
    exec("DELETE FROM TtoD");
    monthRow(1, 2, 6, {0, 0, 300, 0, 0, 0, 30}, 2);
    addSale(10, 1, 2, QDate(2024, 6, 3), 6, {{0, Currency(300)}});
    const print::RecordedDocument &doc = run(input(6, 20, 6));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(textAt(0, 840, 2430), QStringLiteral("山田商店  御中")) << "the customer is the addressee";
    EXPECT_EQ(textAt(0, 840, 2760), QStringLiteral("鈴木 様"));
    // 300 bought and 30 tax, with no balance before it.
    EXPECT_EQ(lastOf(0, 3780), QStringLiteral("330"));
}

}  // namespace
}  // namespace zv::test
