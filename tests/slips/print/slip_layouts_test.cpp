// The markup delivery notes other than layout 0, printed from their
// descriptions: every line on its page, the page breaks, the page-end
// figures, the values peculiar to each layout, one-time customers and the
// note as PDF.

#include "SlipPrintFixture.h"

#include "foundation/NumberMask.h"
#include "print/FM.h"
#include "slips/print/Slip_prn.h"

#include <QProcess>

namespace zv::test {
namespace {

using Texts = QList<std::optional<QString>>;

// Where a layout puts the product name of line `row` of a page and the
// slip's running amount at its page end.
struct Geometry {
    // The number handed to printIn. 8 has no row: what it configures is tested as layout 3 with
    // gSlipLayoutSetting at 8.
    int layout;
    // Product lines that fit on one page. The tests store one line more than this to force a
    // second page, so a wrong value shows up as a wrong page count or as a line sought on the
    // wrong page.
    int linesPerPage;
    int nameX;
    int amountX;
    // Top of a page's first product line. Row r stands at dataTop + pitch * r, and the row count
    // starts again at 0 on each page.
    int dataTop;
    int pitch;
    int runningX;  // where the amounts so far stand at the page end; 0: they are not printed
    int runningY;
    // The masks have to match the layout's own format, separators and decimals included, since the
    // expected text is built from them. Layout 2 prints an amount of 100 as 100.00, layout 3
    // prints 1,000 as 1000.
    const char *amountMask = "###,###,##0";
    int amountDy = 0;  // the amount below the line's top
    int nameDy = 0;    // the name below the line's top
    const char *runningMask = "###,###,###";
};

// The rows are filled by position and a short row takes the defaults declared in Geometry, so a
// member inserted in the middle would shift the values of the rows below. Example: layout 3 gives
// amountDy 240 and nothing after it, so its first amount is sought at 2520 + 240 = 2760, its name
// at 2520.
const Geometry geometries[] = {
    {1, 10, 720, 9540, 2160, 480, 0, 0},  // layout 1 ends a page with the page's amounts only
    {2, 6, 1920, 9180, 2760, 480, 0, 0, "##,###,##0.00"},
    {3, 6, 600, 9010, 2520, 480, 0, 0, "########", 240},
    {4, 6, 1920, 9180, 2760, 480, 0, 0},
    {5, 14, 3600, 12360, 5040, 480, 12360, 12320},
    {6, 6, 1400, 8800, 3840, 480, 0, 0},
    {7, 15, 2160, 10800, 3400, 480, 10800, 11080},
    {9, 7, 1760, 10800, 3400, 480, 10800, 6760},
    {10, 10, 720, 9940, 2160, 480, 9840, 7080, "########0", 240, 240, "########0"},
    // Layout 11 moves everything 144 twips left and 20 down.
    {11, 10, 1436, 9786, 3020, 360, 9786, 6680, "###,###,###", 90},
    {12, 7, 560, 8430, 3720, 300, 0, 0, "###,###,###"},
    {13, 5, 240, 8640, 3150, 480, 8520, 5800, "###,###,##0", 240, 240, "###,###,##0"},
};

// Adds one standard customer and a way to print a stored slip in a chosen layout. A test stores or
// changes rows and session settings first, calls printIn and then reads the recorded document;
// after a second printIn the reads see the newer print.
class Layouts : public SlipPrintTest {
protected:
    // Customer 100 is the one the tests change with UPDATE Tor ... WHERE Code = 100 before they
    // print a slip stored without a torCode. Its two names, 山田商店 and 本店, are what the page checks
    // look for.
    void SetUp() override {
        SlipPrintTest::SetUp();
        addCustomer(100, QStringLiteral("山田商店"), 3, QStringLiteral("本店"));
    }
    // Builds a new Slip_prn for each print, so session values and table rows changed between two
    // calls count for the second one. Layout 7 needs dotPrinterBox set, the other layouts are
    // printed with it off.
    void printIn(int layout, long dno) {
        session.gSlipLayout = layout;
        Slip_prn prn(session, {.dotPrinterBox = layout == 7});  // else layout 7 is the spreadsheet note
        prn.PrintSlip(dno, session.gSlipLayout);
    }
    // Every text standing at exactly (x, y), blanks kept.
    QStringList textsAt(int page, double x, double y) const {
        // Collects all texts at the point, since a layout can put more than one there. Checks that
        // a place stays blank use this, because looking at the first text alone could miss a
        // second one.
        QStringList found;
        for (const auto &t : doc().texts(page))
            if (t.x == x && t.y == y) found << t.text;
        return found;
    }
    // The text at exactly (x, y) as printed, blanks kept.
    std::optional<QString> rawAt(int page, double x, double y) const {
        // Compares coordinates exactly, so a text moved by a single twip counts as absent. nullopt
        // means that nothing was printed there, which the tests keep apart from a printed empty or
        // blank text.
        for (const auto &t : doc().texts(page))
            if (t.x == x && t.y == y) return t.text;
        return std::nullopt;
    }
};

// Prints one line more than a page holds in each layout and looks for every name and amount at the
// place computed from the geometry.
TEST_F(Layouts, EveryLineOnItsPageAndTheAmountsCounted) {
    for (const Geometry &g : geometries) {
        SCOPED_TRACE(g.layout);
        // Each pass stores its slip again under number 1, so the lines and the slip row of the
        // pass before have to go first.
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        // None of the products is in the product master any more.
        const int count = g.linesPerPage + 1;
        storeSlip(StoredSlip{}, numberedLines(count));
        printIn(g.layout, 1);
        // ASSERT ends the whole test here, since the page lookups below need both pages. The trace
        // set above tells which layout failed.
        ASSERT_EQ(doc().pageCount(), 2);
        for (int n = 1; n <= count; ++n) {
            const int page = (n - 1) / g.linesPerPage;
            const int row = (n - 1) % g.linesPerPage;
            const double y = g.dataTop + g.pitch * row;
            EXPECT_EQ(textAt(page, g.nameX, y + g.nameDy), QStringLiteral("商品%1").arg(n)) << "line " << n;
            // numberedLines gives line n the amount n * 100, so each line has an amount of its own
            // and a swapped or repeated line is noticed.
            EXPECT_EQ(textAt(page, g.amountX, y + g.amountDy), Utility::FormatMask(n * 100, g.amountMask)) << "line " << n;
        }
        // The surplus line must not also be squeezed onto the first page.
        EXPECT_FALSE(pageHas(0, QStringLiteral("商品%1").arg(count)));
        // The sum of 100, 200 and so on up to count * 100. Layout 5 with its 15 lines comes to 100
        // * 15 * 16 / 2 = 12,000.
        const int total = 100 * count * (count + 1) / 2;
        if (g.runningX != 0) {
            // Read on the second page, where the amounts so far cover the whole slip. An amount
            // started anew on each page would show the last line alone, 1,500 instead of 12,000 in
            // layout 5.
            EXPECT_EQ(textAt(1, g.runningX, g.runningY), Utility::FormatMask(total, g.runningMask));
        }
        // Layout 3 prints the shop name on a row of its own.
        for (int page = 0; page < 2; ++page) EXPECT_TRUE(pageHas(page, QStringLiteral("山田商店")));
        for (int page = 0; page < 2; ++page) EXPECT_TRUE(pageHas(page, QStringLiteral("本店")));
    }
}

// A slip for customer -1 carries its own name, honorific and address. These must be printed in
// place of what the customer row of that code holds.
TEST_F(Layouts, AOneTimeCustomerIsAddressedAsTypedInEveryLayout) {
    addCustomer(-1, QStringLiteral("標準一見客"), 2);
    // One saved slip serves all the layouts. Printing is expected to leave it as it was, so
    // nothing is deleted or stored again inside the loop.
    const long dno = saveSalesSlip(-1, numberedLines(2),
                                   {QStringLiteral("田中 花子"), QStringLiteral("様"), QStringLiteral("京都市中京区1-2"),
                                    QStringLiteral("3階")});
    for (const Geometry &g : geometries) {
        SCOPED_TRACE(g.layout);
        printIn(g.layout, dno);
        // Layout 6 prints the name without the honorific, the others join the two with a blank.
        EXPECT_TRUE(pageHas(0, g.layout == 6 ? QStringLiteral("田中 花子") : QStringLiteral("田中 花子 様")));
        if (g.layout != 3 && g.layout != 11) {  // 3 and 11 print no address
            EXPECT_TRUE(pageHas(0, QStringLiteral("京都市中京区1-2")));
        }
        // Neither the name in the customer row nor the address that addCustomer gives a customer
        // (梅田) may show through.
        EXPECT_FALSE(pageHas(0, QStringLiteral("標準一見客")));
        EXPECT_FALSE(pageHas(0, QStringLiteral("梅田")));
    }
}

// The customer has to be looked up before output begins. A layout that started its document first
// would leave a PDF behind although the print failed.
TEST_F(Layouts, AMissingCustomerEndsThePrintBeforeAnythingIsSent) {
    // No customer 999 is ever added, so the slip points at a missing row.
    storeSlip(StoredSlip{.torCode = 999}, numberedLines(1));
    for (const Geometry &g : geometries) {
        SCOPED_TRACE(g.layout);
        EXPECT_THROW(printIn(g.layout, 1), db::DbError);
        EXPECT_TRUE(pdfFiles().isEmpty());
    }
}

// Four lines cover a whole price, one and two decimals, and list prices that are present, wide,
// zero and missing with the product. The second print moves the slip into the next century.
TEST_F(Layouts, Layout1DateUnitPriceAndListPrice) {
    addProduct("1001", QStringLiteral("清酒"), 0, Currency(1200));
    addProduct("1002", QStringLiteral("焼酎"), 0, Currency(1234567));
    // A list price of zero prints as ｵｰﾌﾟﾝ価格, the same text as for product 1004, which is not in
    // the master at all.
    addProduct("1003", QStringLiteral("麦酒"), 0, Currency());
    // fromRaw takes the value in ten-thousandths: 12005000 is 1,200.5 and 12002500 is 1,200.25.
    // The amounts follow from quantity times price, 2 * 1,200.5 = 2,401 and 4 * 1,200.25 = 4,801.
    storeSlip(StoredSlip{.hizuke = QDate(1999, 11, 30)},
              {StoredLine{"1001", "清酒", 1, 1200, 1200, 0}, StoredLine{"1002", "焼酎", 2, Currency::fromRaw(12005000), 2401, 0},
               StoredLine{"1003", "麦酒", 4, Currency::fromRaw(12002500), 4801, 0},
               StoredLine{"1004", "廃番", 1, 100, 100, 0}});
    printIn(1, 1);
    EXPECT_EQ(textAt(0, 12540, 1200), "19");
    EXPECT_EQ(textAt(0, 12540, 1440), "991130");
    // Decimals that are not needed become blanks instead of vanishing, which keeps the figures
    // aligned at the decimal point. Only rawAt can show this, as textAt drops the blanks.
    const QString prices[] = {"      1,200   ", "      1,200.5 ", "      1,200.25"};
    const QString listPrices[] = {QStringLiteral("  ¥1,200"), QStringLiteral("¥1,234,567"), QStringLiteral("ｵｰﾌﾟﾝ価格"),
                                  QStringLiteral("ｵｰﾌﾟﾝ価格")};
    for (int row = 0; row < 4; ++row) {
        if (row < 3) {
            EXPECT_EQ(rawAt(0, 8300, 2160 + 480 * row), prices[row]) << row;
        }
        EXPECT_EQ(rawAt(0, 11016, 2160 + 480 * row), listPrices[row]) << row;
    }
    EXPECT_EQ(textAt(0, 4560, 2160), "No.1");                 // size code
    // 1,200 + 2,401 + 4,801 + 100.
    EXPECT_EQ(textAt(0, 9540, 7100), "8,502");                // the page's amounts
    // The yen sign must arrive as ¥. In Japanese single-byte encodings it shares its code with the
    // backslash, so a backslash here would mean a text that was not converted.
    EXPECT_FALSE(pageHas(0, QStringLiteral("\\")));

    // The century and the six-digit date are separate texts. For 2000 the century must go up to 20
    // while the year keeps both its zeros.
    exec("UPDATE Dur SET Hizuke = ?", {db::dateParam(QDate(2000, 1, 1))});
    printIn(1, 1);
    EXPECT_EQ(textAt(0, 12540, 1200), "20");
    EXPECT_EQ(textAt(0, 12540, 1440), "000101");
}

// The top right shows the Western year in both calendar modes. Under the slip number the mode
// decides which of two places gets the year, and the other one has to stay unprinted.
TEST_F(Layouts, Layout5DatesAndEraYears) {
    struct Case {
        // 1 prints era years, 2 Western years.
        int mode;
        QDate date;
        Texts top;      // year, month, day at the top right
        Texts underNo;  // era year (era mode), Western year, month, day under the slip number
    };
    // Heisei years are the Western year less 1988, so 2003 is 15 and 1997 is 9; Reiwa years are
    // the year less 2018, so 2024 is 6. One-digit months, days and era years are padded with a
    // blank, not with a zero.
    const Case cases[] = {
        {2, QDate(2003, 3, 5), {"2003", " 3", " 5"}, {std::nullopt, "2003", " 3", " 5"}},
        {1, QDate(2003, 3, 5), {"2003", " 3", " 5"}, {"平成15", std::nullopt, " 3", " 5"}},
        {1, QDate(1997, 12, 24), {"1997", "12", "24"}, {"平成 9", std::nullopt, "12", "24"}},
        {1, QDate(2024, 6, 1), {"2024", " 6", " 1"}, {"令和 6", std::nullopt, " 6", " 1"}},
    };
    storeSlip(StoredSlip{}, numberedLines(1));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString());
        session.gCalendarMode = c.mode;
        exec("UPDATE Dur SET Hizuke = ?", {db::dateParam(c.date)});
        printIn(5, 1);
        // The additional parentheses are needed: without them the macro would take the commas
        // between the braces as separators of its own arguments.
        EXPECT_EQ((Texts{rawAt(0, 11640, 480), rawAt(0, 12420, 480), rawAt(0, 13020, 480)}), c.top);
        EXPECT_EQ((Texts{rawAt(0, 5640, 2860), rawAt(0, 6000, 2860), rawAt(0, 7100, 2860), rawAt(0, 7920, 2860)}),
                  c.underNo);
    }
}

// Line 1 adds its tax (100), line 2 includes it (50).
TEST_F(Layouts, Layout5PageEndAndSummaryRowByTheTaxNoticeUnit) {
    // The customer's Zeituuchi decides where tax appears: with 1 nowhere, with 2 for the slip,
    // with 3 for the page as well.
    struct Case {
        int zeituuchi;
        // An empty string here means that a blank text was printed at the place. If the layout
        // printed nothing there, textAt would give nullopt and the comparison would fail.
        Texts pageEnd;  // amounts, page tax, running amount, slip tax
        Texts summary;  // amounts, tax, amounts plus tax
    };
    const Case cases[] = {
        {1, {"1,500", "", "1,500", ""}, {"1,500", "", "1,500"}},
        {2, {"1,500", "", "1,500", "150"}, {"1,500", "150", "1,650"}},
        {3, {"1,500", "150", "1,500", "150"}, {"1,500", "150", "1,650"}},
    };
    // The amounts are 1,000 + 500 = 1,500 and the taxes 100 + 50 = 150. The slip fits on one page,
    // so with 3 the page tax and the slip tax are the same figure.
    storeSlip(StoredSlip{}, {StoredLine{"1001", "清酒", 1, 1000, 1000, 100, 1}, StoredLine{"1002", "焼酎", 1, 500, 500, 50, 2}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zeituuchi);
        exec("UPDATE Tor SET Zeituuchi = ? WHERE Code = 100", {c.zeituuchi});
        printIn(5, 1);
        EXPECT_EQ((Texts{textAt(0, 12360, 11780), textAt(0, 12360, 12060), textAt(0, 12360, 12320),
                         textAt(0, 12360, 12560)}),
                  c.pageEnd);
        EXPECT_EQ((Texts{textAt(0, 5480, 4080), textAt(0, 9040, 4080), textAt(0, 10720, 4080)}), c.summary);
        // The last sum of the row is printed a second time further right.
        EXPECT_EQ(textAt(0, 12400, 4080), c.summary[2]);
        // textAt gives an optional, so EXPECT_FALSE asks that nothing at all was printed, not even
        // a blank.
        for (const int x : {280, 1960, 3760, 7240}) EXPECT_FALSE(textAt(0, x, 4080)) << x;  // no stars, no figure
    }
}

// A slip taxed per line over three pages: the amounts so far beside the
// taxes so far and their sum on every page before the last, the slip's
// tax on the last.
TEST_F(Layouts, TheAmountsSoFarGoWithTheTaxesSoFar) {
    // The places are those of the summary row of layout 5 and of the running amount of layout 6,
    // which other tests here check on shorter slips.
    struct Case {
        int layout, linesPerPage;
        double x, y;  // the amounts so far plus tax
        std::optional<double> taxX;  // the tax beside them on the row, where the layout prints one
    };
    const Case cases[] = {{5, 14, 10720, 4080, 9040}, {6, 6, 9780, 7320, std::nullopt}};
    // With 3 the tax is worked out and shown page by page; with 2 the pages before the last would
    // show none.
    exec("UPDATE Tor SET Zeituuchi = 3 WHERE Code = 100");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        // Two full pages and one line. Layout 5 gets 29 lines.
        const int count = 2 * c.linesPerPage + 1;
        storeSlip(StoredSlip{}, QList<StoredLine>(count, StoredLine{"1001", "清酒", 1, 100, 100, 10, 1}));
        printIn(c.layout, 1);
        ASSERT_EQ(doc().pageCount(), 3);
        for (int page = 0; page < 3; ++page) {
            // Lines printed up to the end of this page, not more than the slip has. For layout 5
            // that is 14, 28 and 29, so the sums with tax are 1,540, 3,080 and 3,190.
            const int lines = std::min(count, (page + 1) * c.linesPerPage);
            const int tax = page < 2 ? lines * 10 : count * 10;
            EXPECT_EQ(textAt(page, c.x, c.y), Utility::FormatMask(Currency(lines * 100 + tax), "###,###,##0")) << "page " << page + 1;
            if (c.taxX) {
                EXPECT_EQ(textAt(page, *c.taxX, c.y), Utility::FormatMask(Currency(tax), "###,###,##0")) << "page " << page + 1;
            }
        }
    }
}

// The part before the bar goes under the product name, the rest beside it on the line's own
// height.
TEST_F(Layouts, Layout9SplitsTheSizeNameAtTheFirstBar) {
    struct Case {
        QString sizNamae;
        std::optional<QString> under;  // at (1760, +240)
        std::optional<QString> beside;  // at (6400, 0), blanks kept
    };
    // Without a bar the whole name goes under and a single blank beside. A bar in front leaves the
    // lower text empty, and a second bar is kept as part of the right-hand text.
    const Case cases[] = {
        {"12本入|ケース", "12本入", "ケース"},
        {"750ml", "750ml", " "},
        {"|ケース", "", "ケース"},
        {"a|b|c", "a", "b|c"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sizNamae.toStdString());
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        StoredLine l{"1001", "清酒", 1, 1000, 1000, 100};
        l.sizNamae = c.sizNamae;
        // Goes with the check on the unit below: with this value the unit column is printed empty.
        l.tniCode = 1;
        storeSlip(StoredSlip{}, {l});
        printIn(9, 1);
        EXPECT_EQ(textAt(0, 1760, 3400 + 240), c.under);
        // Read with blanks kept, because the single blank of the name without a bar would
        // otherwise look like an empty text.
        EXPECT_EQ(rawAt(0, 6400, 3400), c.beside);
        EXPECT_EQ(textAt(0, 8480, 3400), "");  // no unit
    }
}

// Eight lines, one more than the page holds. The running amount goes from 2,800 (100 to 700) to
// 3,600, while the tax of 360 has no text at all on the first page.
TEST_F(Layouts, Layout9TaxOnlyOnTheLastPage) {
    storeSlip(StoredSlip{}, numberedLines(8));
    printIn(9, 1);
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(textAt(0, 10800, 6760), "2,800");
    EXPECT_FALSE(textAt(0, 10800, 7000));
    EXPECT_EQ(textAt(1, 10800, 6760), "3,600");
    EXPECT_EQ(textAt(1, 10800, 7000), "360");
}

// The amount is worked out again from quantity and price where there is a price: 3 * 120.50 prints
// as 361.50 although 362 is stored. Without a price the stored amount stands.
TEST_F(Layouts, Layout2AmountsToTheSenAndNoEmptyFigures) {
    // Raw 1205000 is 120.5. The stored 362 is the amount rounded to whole yen, which this layout
    // must not print.
    StoredLine priced{"1001", "清酒", 3, Currency::fromRaw(1205000), 362, 0};
    StoredLine amountOnly{"1002", "焼酎", 1, 0, 500, 0};
    StoredLine nothing{"1003", "麦酒", 1, 0, 0, 0};
    storeSlip(StoredSlip{}, {priced, amountOnly, nothing});
    printIn(2, 1);
    const Texts prices = {textAt(0, 7680, 2760), textAt(0, 9180, 2760), textAt(0, 9180, 3240), textAt(0, 9180, 3720)};
    EXPECT_EQ(prices, (Texts{"120.50", "361.50", "500.00", "0.00"}));
    // The total adds the amounts as printed, 361.50 + 500.00 + 0.00, so it agrees with the column
    // above it. Adding the stored ones would give 862.00.
    EXPECT_EQ(textAt(0, 10620, 5760), "861.50");
    for (int row = 0; row < 3; ++row) {
        // Looks at all texts at these places, so neither a bare 00 in the left column nor any
        // figure in the right one can hide behind another text.
        EXPECT_FALSE(textsAt(0, 540, 2760 + 480 * row).contains("00")) << row;
        for (const QString &t : textsAt(0, 11100, 2760 + 480 * row)) EXPECT_EQ(t.trimmed(), "") << row;
    }
}

// The date depends on the slip's SNo: 1 prints it, 0 and 2 leave the place without a text. The
// staff code beside it is printed in all the cases.
TEST_F(Layouts, Layout2And4DateOnlyForASlipBilledByItself) {
    struct Case {
        int sNo;
        int mode;
        std::optional<QString> date;
    };
    // The Western form pads month and day with a zero; the era form uses the era's letter and pads
    // with blanks.
    const Case cases[] = {
        {1, 2, "2003  03  07"},
        {1, 1, "H 15  3  7"},
        {0, 2, std::nullopt},
        {2, 2, std::nullopt},
    };
    storeSlip(StoredSlip{.hizuke = QDate(2003, 3, 7), .tanCode = 12}, numberedLines(1));
    for (const int layout : {2, 4})
        for (const Case &c : cases) {
            SCOPED_TRACE(c.sNo);
            exec("UPDATE Dur SET SNo = ?", {c.sNo});
            session.gCalendarMode = c.mode;
            printIn(layout, 1);
            EXPECT_EQ(textAt(0, 10080, 640), c.date);
            EXPECT_EQ(textAt(0, 9600, 640), "12");
        }
    // The cases above use a Heisei date. This one checks the letter and the year count of the
    // Reiwa era.
    exec("UPDATE Dur SET SNo = 1, Hizuke = ?", {db::dateParam(QDate(2024, 6, 1))});
    session.gCalendarMode = 1;
    printIn(4, 1);
    EXPECT_EQ(textAt(0, 10080, 640), "R 6  6  1");
}

// The printed rate follows the slip's date, while the tax in the last page's total comes from the
// stored lines.
TEST_F(Layouts, Layout4RateAndTheSlipTotalOnTheLastPage) {
    // The change date itself still belongs to the old rate: a slip of 10 June prints 5.00, one of
    // 11 June 10.00.
    session.gTaxChangeDate = QDate(2024, 6, 10);
    session.gTaxRateBefore = 5;
    session.gTaxRateAfter = 10;
    exec("UPDATE Tor SET Zeituuchi = 2 WHERE Code = 100");
    storeSlip(StoredSlip{.hizuke = QDate(2024, 6, 10)}, numberedLines(7));
    printIn(4, 1);
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(rawAt(0, 6900, 5760), " 5.00");
    EXPECT_EQ(textAt(0, 4140, 5760), "2,100");
    // Before the last page this place repeats the page's amount. On the last page it holds the
    // slip's total with tax, so the second page shows 700 and 3,080 side by side.
    EXPECT_EQ(textAt(0, 10620, 5760), "2,100");
    EXPECT_EQ(textAt(1, 4140, 5760), "700");
    EXPECT_EQ(textAt(1, 10620, 5760), "3,080");  // 2,800 of the slip and its tax of 280
    for (const QString &t : textsAt(0, 11100, 2760)) EXPECT_EQ(t.trimmed(), "");

    exec("UPDATE Dur SET Hizuke = ?", {db::dateParam(QDate(2024, 6, 11))});
    printIn(4, 1);
    EXPECT_EQ(textAt(0, 6900, 5760), "10.00");
}

// The list price is printed even with gListPriceOnSlips at 0. A product missing from the master
// gets an empty text in its place.
TEST_F(Layouts, Layout7ListPriceAlwaysAndTheTotalsLower) {
    addProduct("1001", QStringLiteral("清酒"), 0, Currency(1234567));
    storeSlip(StoredSlip{.takCode = 0, .koguchi = 3, .tekiyo = QStringLiteral("至急")},
              {StoredLine{"1001", "清酒", 1, 1000, 1000, 100}, StoredLine{"1002", "焼酎", 1, 500, 500, 50}});
    // Must be set before printIn to count for this print.
    session.gListPriceOnSlips = 0;
    printIn(7, 1);
    EXPECT_EQ(textAt(0, 5920, 3400 + 260), QStringLiteral("標準価格 1,234,567"));
    EXPECT_EQ(textAt(0, 5920, 3880 + 260), "");
    EXPECT_EQ(textAt(0, 8480, 3400), QStringLiteral("本"));  // the unit
    EXPECT_EQ(textAt(0, 1440, 10800), "至急");
    EXPECT_EQ(textAt(0, 7860, 11040), "3 個口");
    // From top to bottom the amounts, their tax, the amounts so far and the slip's tax. The third
    // stands at 11080, the runningY that the geometry table gives for layout 7.
    EXPECT_EQ((Texts{textAt(0, 10800, 10600), textAt(0, 10800, 10840), textAt(0, 10800, 11080), textAt(0, 10800, 11320)}),
              (Texts{"1,500", "150", "1,500", "150"}));
}

// Six lines fill the first page and a seventh opens the second. The list-price amount multiplies
// list price by quantity, not the selling price.
TEST_F(Layouts, Layout3ListPricesAndTheirPageAmount) {
    addCustomer(1234567, QStringLiteral("大口商店"), 2);
    addProduct("1001", QStringLiteral("清酒"), 0, Currency(1000));
    addProduct("1002", QStringLiteral("焼酎"), 0, Currency(500));
    QList<StoredLine> lines = {StoredLine{"1001", "清酒", 3, 900, 2700, 0}, StoredLine{"1002", "焼酎", 2, 450, 900, 0}};
    // These four lines fill the page up to its sixth row and add nothing to the list-price amount.
    for (int n = 0; n < 4; ++n) lines << StoredLine{"1009", "廃番", 1, 100, 100, 0};  // no product, no size row
    lines << StoredLine{"1002", "焼酎", 1, 450, 450, 0};
    storeSlip(StoredSlip{.dno = 42, .torCode = 1234567}, lines);
    printIn(3, 42);
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(textAt(0, 7320, 1200), "000042");
    EXPECT_EQ(textAt(0, 3760, 1800), "1234567");  // every digit of the customer's code
    EXPECT_EQ(textAt(0, 6760, 1800), "240610");
    EXPECT_EQ(textAt(0, 10450, 2520 + 240), "1000");
    EXPECT_EQ(textAt(0, 10450, 3480 + 240), "");  // no size row: no list price
    // List prices: 3 * 1,000 + 2 * 500 = 4,000.
    EXPECT_EQ(textAt(0, 10080, 5640), "4000");
    // The selling amounts, which come to the same figure by another sum: 2,700 + 900 + 4 * 100.
    EXPECT_EQ(textAt(0, 7480, 5640), "4000");
    EXPECT_EQ(textAt(1, 10080, 5640), "500");  // the next page from 0
    for (const QString &t : textsAt(0, 10550, 2520 + 240)) EXPECT_EQ(t.trimmed(), "");
    // Quantity and price keep blanks where decimals would stand.
    EXPECT_EQ(rawAt(0, 5280, 2520 + 240), "    3  ");
    EXPECT_EQ(rawAt(0, 7500, 2520 + 240), "   900   ");
}

// The largest figures the screens take: a quantity of 999,999 (9,999.9
// with decimals), a list price of 9,999,999.99; the list price with tax
// of the variant and the page's list-price amount print whole.
TEST_F(Layouts, Layout3ListPriceFiguresAtTheLargestTheScreensTake) {
    // Raw values are ten-thousandths, so this is 9,999,999.99.
    const Currency largestPrice = Currency::fromRaw(99999999900);
    struct Case {
        const char *name;
        Currency suu;
        Currency teika;
        int lines;
        bool variant;
        // A null pointer here or in pageAmount means that the figure is not checked for the case.
        const char *listPrice;  // as printed on the first line (tax added in the variant)
        const char *pageAmount;  // the page's list-price amount; the variant prints none
    } cases[] = {
        {"123,456,789 a line", 3607, 34227, 1, false, "34227", "123456789"},
        {"the largest quantity, six lines", 999999, largestPrice, 6, false, nullptr, "59999939940000"},
        {"the largest decimal quantity", Currency::fromRaw(99999000), largestPrice, 1, false, nullptr, "99998999900"},
        {"the variant, 10% added", 999999, largestPrice, 6, true, "10999999", nullptr},
        {"the variant, 123,456,789 a line", 3607, 34227, 1, true, "37649", nullptr},
        // A list price an older database may hold beyond the screen's.
        {"the variant, a list price of 999,999,999", 1, 999999999, 1, true, "1099999998", nullptr},
    };
    addCustomer(800200, QStringLiteral("特約店"), 2);
    session.gTaxRateAfter = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The product changes with the case too, so its size and product rows are removed along
        // with the slip before addProduct writes code 1001 again.
        exec("DELETE FROM Siz");
        exec("DELETE FROM Hin");
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        addProduct("1001", QStringLiteral("清酒"), 0, c.teika);
        storeSlip(StoredSlip{.dno = 7, .torCode = c.variant ? 800200 : 100},
                  QList<StoredLine>(c.lines, StoredLine{"1001", "清酒", c.suu, 1, c.suu, 0}));
        // The variant is chosen by this setting together with the customer 800200; the layout
        // given to printIn stays 3.
        session.gSlipLayoutSetting = c.variant ? 8 : 3;
        printIn(3, 7);
        ASSERT_EQ(doc().pageCount(), 1);
        // The whole page is gathered because the check is on the figure and not on its place.
        // QStringList::contains wants an entire text to match, so a figure with a digit cut off
        // fails.
        QStringList printed;
        for (const auto &t : doc().texts(0)) printed << t.text.trimmed();
        if (c.listPrice) {
            EXPECT_TRUE(printed.contains(QString::fromLatin1(c.listPrice))) << printed.join(u'|').toStdString();
        }
        if (c.pageAmount) {
            EXPECT_TRUE(printed.contains(QString::fromLatin1(c.pageAmount))) << printed.join(u'|').toStdString();
        }
    }
}

// The variant prints list prices with tax added, the customer's own product code where one is
// registered, and no list-price amount at the page end.
TEST_F(Layouts, Layout3VariantForItsCustomerWhenLayout8IsConfigured) {
    addCustomer(800200, QStringLiteral("特約店"), 2);
    addProduct("1001", QStringLiteral("清酒"), 0, Currency(1000));
    addProduct("1002", QStringLiteral("焼酎"), 0, Currency(999));
    // The row is keyed by the product code filled up with zeros to 13 digits. Product 1002 has no
    // such row and prints its own code.
    exec("INSERT INTO AiteCode (HinCode, AiteCode) VALUES ('0000000001001', 'A-77')");
    session.gTaxRateAfter = 5;
    QList<StoredLine> lines = {StoredLine{"1001", "清酒", 1, 100, 100, 0}, StoredLine{"1002", "焼酎", 1, 100, 100, 0}};
    // Eight lines in all, so two pages with six and two lines.
    for (int n = 0; n < 6; ++n) lines << StoredLine{"1003", "麦酒", 1, 100, 100, 0};
    storeSlip(StoredSlip{.torCode = 800200}, lines);
    session.gSlipLayoutSetting = 8;
    printIn(3, 1);
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(textAt(0, 10450, 2520 + 240), "1050");
    // 999 * 1.05 = 1,048.95, cut down to whole yen.
    EXPECT_EQ(textAt(0, 10450, 3000 + 240), "1048");
    EXPECT_EQ(textAt(0, 3720, 2520 + 240), "A-77");
    EXPECT_EQ(textAt(0, 3720, 3000 + 240), "1002");
    EXPECT_EQ(textAt(0, 600, 2520 + 240), QStringLiteral("0000000000001720ml"));
    EXPECT_EQ(textAt(0, 7480, 5640), "600");
    // The selling amounts run on across the pages, 600 + 2 * 100, and do not start again.
    EXPECT_EQ(textAt(1, 7480, 5640), "800");
    EXPECT_FALSE(textAt(0, 10080, 5640));

    session.gSlipLayoutSetting = 3;  // configured otherwise: the plain layout
    printIn(3, 1);
    EXPECT_EQ(textAt(0, 10450, 2520 + 240), "1000");
    EXPECT_EQ(textAt(0, 3720, 2520 + 240), "1001");
}

// Picks the drawn lines out of a page's recorded items, in the order they were drawn; get_if gives
// null for items of another kind, which are passed over.
QList<print::RecordedLine> rulesOf(const print::RecordedDocument &doc, int page) {
    QList<print::RecordedLine> rules;
    for (const auto &item : doc.page(page).items)
        if (const auto *l = std::get_if<print::RecordedLine>(&item)) rules << *l;
    return rules;
}

// With Zeituuchi at 2 the tax box is drawn on both pages but filled in only on the last. With 1
// neither box nor tax appears.
TEST_F(Layouts, Layout10CompanyTextsAndTheTaxBox) {
    exec("UPDATE Com SET Kaisya = '大阪酒販株式会社', Yubin = '5410041', Addr1 = '大阪市中央区北浜1-1', Addr2 = '', "
         "Tel = '06-1111-2222', Fax = '06-1111-3333'");
    exec("UPDATE Tor SET Zeituuchi = 2 WHERE Code = 100");
    storeSlip(StoredSlip{.dno = 123, .hizuke = QDate(2004, 3, 5)}, numberedLines(11));
    printIn(10, 123);
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(textAt(0, 12660, 1440), "040305");
    EXPECT_EQ(textAt(0, 10680, 360), "000123");
    EXPECT_EQ(textAt(0, 9100, 780), "大阪酒販株式会社");
    EXPECT_EQ(textAt(0, 8400, 1260), "Tel:06-1111-2222");
    EXPECT_EQ(textAt(0, 720, 1200), "山田商店");
    EXPECT_EQ(textAt(0, 720, 1440), "本店 様");
    EXPECT_EQ(textAt(0, 7030, 2160 + 240), QStringLiteral("本"));  // the unit, a blank after the quantity
    // The five rules are the box itself. They are expected on the first page too, where the
    // caption is missing.
    for (int page = 0; page < 2; ++page) EXPECT_EQ(rulesOf(doc(), page).size(), 5) << page;
    EXPECT_FALSE(pageHas(0, QStringLiteral("消費税額")));
    // The first page's own ten lines, 100 to 1,000, come to 5,500. The last page shows 6,600 + 660
    // = 7,260 at the same place.
    EXPECT_EQ(textAt(0, 9320, 7920), "5500");
    EXPECT_EQ(textAt(1, 6000, 7680), "消費税額");
    EXPECT_EQ(textAt(1, 6000, 7915), QStringLiteral("¥      660"));
    EXPECT_EQ(textAt(1, 9840, 7080), "6600");
    EXPECT_EQ(textAt(1, 9320, 7920), "7260");

    exec("UPDATE Tor SET Zeituuchi = 1 WHERE Code = 100");
    printIn(10, 123);
    for (int page = 0; page < 2; ++page) EXPECT_TRUE(rulesOf(doc(), page).isEmpty()) << page;
    EXPECT_FALSE(pageHas(1, QStringLiteral("消費税額")));
    // Without tax the place keeps the plain amount.
    EXPECT_EQ(textAt(1, 9320, 7920), "6600");

    // The company's texts are read anew at each print, so a missing row has to end it with an
    // error.
    exec("DELETE FROM Com");
    EXPECT_THROW(printIn(10, 123), db::DbError);  // no company is made up
}

// The description comes from the product row unless the line's name starts with a star; then the
// line's own name is printed without the star. A line without a product row also falls back on its
// own name.
TEST_F(Layouts, Layout11DescriptionsFromTheProductMaster) {
    // In the print the name is divided: its first five characters go to the second line of the
    // row, and the rest, followed by PNamae, stands on the first.
    exec("INSERT INTO Hin (Code, Namae, PNamae, Kata) VALUES ('0000000001001', '月桂冠上撰特別本醸造', '（化粧箱）', 'K-720')");
    storeSlip(StoredSlip{.koguchi = 0, .tekiyo = QStringLiteral("至急")},
              {StoredLine{"1001", "清酒", 2, 1500, 3000, 300}, StoredLine{"1001", "*贈答用詰合せ", 1, 0, 800, 80},
               StoredLine{"1009", "廃番", 1, 100, 100, 10}});
    // Any number but 0 is wanted here: it is printed as No.7 beside the slip's own No.1, and the
    // date is printed with it.
    exec("UPDATE Dur SET SNo = 7");
    printIn(11, 1);
    // The dataTop of layout 11 in the geometry table. The rows follow at its pitch of 360.
    const double top = 3020;
    const double second = 190;  // the row's second line
    EXPECT_EQ(textAt(0, 1436, top), QStringLiteral("特別本醸造（化粧箱）"));
    EXPECT_EQ(textAt(0, 1436, top + second), QStringLiteral("月桂冠上撰"));
    EXPECT_EQ(textAt(0, 2856, top + second), "K-720");
    EXPECT_EQ(rawAt(0, 8236, top + 90), "    1,500.00");
    EXPECT_EQ(textAt(0, 1436, top + 360), QStringLiteral("贈答用詰合せ"));
    EXPECT_EQ(textAt(0, 1436, top + 360 + second), "");
    EXPECT_EQ(textAt(0, 2856, top + 360 + second), "K-720");  // the model still from the master
    // A price of 0 prints a single blank, while the line's amount still counts: 3,000 + 800 + 100
    // = 3,900.
    EXPECT_EQ(rawAt(0, 8236, top + 360 + 90), " ");
    EXPECT_EQ(textAt(0, 1436, top + 720), QStringLiteral("廃番"));  // no product row: the line's own name
    EXPECT_EQ(textAt(0, 9786, top + 720 + 90), "100");       // but its amount
    EXPECT_EQ(textAt(0, 9786, 6680), "3,900");
    EXPECT_EQ(textAt(0, 9786, 7040), "390");
    EXPECT_EQ(textAt(0, 9786, 7400), "4,290");
    EXPECT_EQ(textAt(0, 9936, 380), "No.7");
    EXPECT_EQ(textAt(0, 10256, 360), "No.1");
    EXPECT_EQ(rawAt(0, 7396, 320), "2024     06     10  ");
    EXPECT_EQ(textAt(0, 1296, 1100), "山田商店");
    EXPECT_EQ(textAt(0, 1556, 6820), "至急");

    // With SNo at 0 both the number and the date disappear, and with Zeituuchi at 1 the tax and
    // the sum with tax do.
    exec("UPDATE Dur SET SNo = 0, Koguchi = 2");
    exec("UPDATE Tor SET Zeituuchi = 1 WHERE Code = 100");
    printIn(11, 1);
    EXPECT_FALSE(textAt(0, 9936, 380));
    EXPECT_FALSE(textAt(0, 7396, 320));
    EXPECT_FALSE(textAt(0, 9786, 7040));
    EXPECT_FALSE(textAt(0, 9786, 7400));
}

// Six lines make two pages of five and one. The first print has an issuer set and the second has
// none, which also takes away the note on net amounts.
TEST_F(Layouts, Layout13EraYearRemarksAndTheNoteOnNetAmounts) {
    exec("UPDATE Com SET Kaisya = '大阪酒販株式会社', Yubin = '5410041', Addr1 = '大阪市中央区北浜1-1', Addr2 = '', "
         "Tel = '06-1111-2222', Fax = '06-1111-3333'");
    exec("UPDATE Tor SET Tel = '06-2222-3333', Fax = '06-2222-4444' WHERE Code = 100");
    storeSlip(StoredSlip{.hizuke = QDate(2024, 6, 1)}, numberedLines(6));
    exec("INSERT INTO DudB (Dno, Eda, EigCode, Bikou) VALUES (1, 2, 1, '冷蔵')");
    session.gSlipIssuer = 1;
    session.gCalendarMode = 2;  // the year is an era year all the same
    printIn(13, 1);
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ((Texts{textAt(0, 6240, 540), textAt(0, 7080, 540), textAt(0, 7850, 540)}), (Texts{"6", "6", "1"}));
    EXPECT_EQ(textAt(0, 960, 5560), QStringLiteral("※明細欄は税別金額です。"));
    EXPECT_EQ(textAt(0, 7200, 1860), QStringLiteral("TEL 06-1111-2222　06-1111-3333"));
    EXPECT_EQ(textAt(0, 500, 2640), "TEL 06-2222-3333");
    EXPECT_EQ(textAt(0, 1480, 20), "100");
    EXPECT_EQ(textAt(0, 240, 3150), "(001001)");
    EXPECT_EQ(textAt(0, 10180, 3150 + 480 + 120), QStringLiteral("冷蔵"));
    EXPECT_EQ(textAt(0, 10180, 5800), std::nullopt);  // the tax on the last page only
    EXPECT_EQ(textAt(1, 10180, 5800), "210");
    // 100 to 600 come to 2,100, with a tax of 210.
    EXPECT_EQ(textAt(1, 8520, 5800), "2,100");

    session.gSlipIssuer = 0;
    exec("UPDATE Dur SET Hizuke = ?", {db::dateParam(QDate(2004, 3, 5))});
    printIn(13, 1);
    // 2004 less 1988 is 16, the Heisei counterpart of the Reiwa year 6 above.
    EXPECT_EQ((Texts{textAt(0, 6240, 540), textAt(0, 7080, 540), textAt(0, 7850, 540)}), (Texts{"16", "3", "5"}));
    EXPECT_FALSE(pageHas(0, QStringLiteral("※")));
}

// Each page carries the note twice, the copy 8,600 twips below the original. Apart from the title
// both halves must agree, so the same checks run with either offset.
TEST_F(Layouts, Layout12NoteAndCopyOnOneSheet) {
    exec("UPDATE Com SET Kaisya = '大阪酒販株式会社'");
    // The second part of the address starts with a blank that must not reach the paper: the two
    // parts are printed as 京都市下京区12F.
    exec("UPDATE Eig SET Namae = '京都営業所', Yubin = '6000001', Addr1 = '京都市下京区1', Addr2 = ' 2F', "
         "Tel = '075-111-2222', Fax = '075-111-3333' WHERE Code = 1");
    exec("UPDATE Tor SET Tel = '06-2222-3333' WHERE Code = 100");
    // Gives the customer a code with three different digits, which makes the filling up to 000123
    // visible. The slip has to be stored with the new code afterwards.
    exec("UPDATE Tor SET Code = 123 WHERE Code = 100");
    exec("INSERT INTO Tan (Code, Namae) VALUES (7, '佐藤')");
    storeSlip(StoredSlip{.torCode = 123, .hizuke = QDate(2005, 4, 1), .tanCode = 7}, numberedLines(8));
    exec("INSERT INTO DudB (Dno, Eda, EigCode, Bikou) VALUES (1, 1, 1, '冷蔵')");
    // With 2 the company's name is combined with the address of the office; with 0, as printed at
    // the end, neither the company nor the staff member is named.
    session.gSlipIssuer = 2;
    session.gCalendarMode = 1;
    printIn(12, 1);
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(textAt(0, 4600, 240), QStringLiteral("納 品 書"));
    EXPECT_EQ(textAt(0, 4600, 8840), QStringLiteral("納 品 書（控）"));
    for (const int h : {0, 8600}) {
        SCOPED_TRACE(h);
        for (int page = 0; page < 2; ++page) {
            EXPECT_EQ(textAt(page, 720, h + 2040), QStringLiteral("山田商店 本店  様"));
            EXPECT_EQ(textAt(page, 7000, h + 780), QStringLiteral("平成 17 年 4 月 1 日"));
            EXPECT_EQ(textAt(page, 10000, h + 540), QStringLiteral("ページ %1").arg(page + 1));
        }
        EXPECT_EQ(textAt(0, 720, h + 3000), QStringLiteral("お客様コードNo.000123"));
        EXPECT_EQ(textAt(0, 720, h + 2520), QStringLiteral("TEL. 06-2222-3333"));
        EXPECT_EQ(textAt(0, 7700, h + 1260), QStringLiteral("大阪酒販株式会社"));  // the company's name from its row
        EXPECT_EQ(textAt(0, 7000, h + 1980), QStringLiteral("京都市下京区12F"));     // the office's address
        EXPECT_EQ(textAt(0, 7200, h + 2700), QStringLiteral("担当 : 佐藤"));
        EXPECT_EQ(textAt(0, 560, h + 3720), QStringLiteral("商品1"));
        EXPECT_EQ(textAt(0, 9650, h + 3720), QStringLiteral("冷蔵"));
        EXPECT_EQ(textAt(1, 560, h + 3720), QStringLiteral("商品8"));
        // 100 to 800 come to 3,600, so the first page already counts the line that is printed on
        // the second.
        EXPECT_EQ(textAt(0, 8270, h + 5980), "3,600");  // the slip's amount, first page only, ten digits wide
        EXPECT_FALSE(textAt(1, 8270, h + 5980));
    }
    EXPECT_FALSE(pageHas(0, "360"));  // no tax
    // The second page draws the full form again although it holds a single line.
    EXPECT_EQ(rulesOf(doc(), 0).size(), 32);
    EXPECT_EQ(rulesOf(doc(), 1).size(), 32);

    session.gSlipIssuer = 0;
    printIn(12, 1);
    EXPECT_FALSE(pageHas(0, QStringLiteral("大阪酒販")));
    EXPECT_FALSE(pageHas(0, QStringLiteral("担当")));
}

// Line 1 adds its tax (100), line 2 includes it (50); 7 lines make two pages.
TEST_F(Layouts, Layout6TaxPlaceAndRunningTotalByTheTaxNoticeUnit) {
    // Both taxed lines stand on the first page, so the page's tax and the slip's tax can be told
    // apart on the second.
    struct Case {
        int zeituuchi;
        Texts page1;  // tax place, amounts, running amount plus tax
        Texts page2;
    };
    // The first page holds 1,000 + 500 + 4 * 100 = 1,900, the second 700. With 2 the tax joins on
    // the last page, 2,600 + 150 = 2,750; with 3 it is already in the first page's 1,900 + 150 =
    // 2,050.
    const Case cases[] = {
        {1, {"", "1,900", "1,900"}, {"", "700", "2,600"}},
        {2, {"", "1,900", "1,900"}, {"150", "700", "2,750"}},
        {3, {"150", "1,900", "2,050"}, {"150", "700", "2,750"}},  // the last page: the slip's tax only
    };
    QList<StoredLine> lines = {StoredLine{"1001", "清酒", 1, 1000, 1000, 100, 1}, StoredLine{"1002", "焼酎", 1, 500, 500, 50, 2}};
    for (int n = 0; n < 4; ++n) lines << StoredLine{"1003", "麦酒", 1, 100, 100, 0};
    lines << StoredLine{"1004", "ワイン", 1, 700, 700, 0};
    // Makes only the first line a return, which is enough for the kind word checked after the
    // loop.
    lines.front().kubun = 1;
    storeSlip(StoredSlip{.tanCode = 0}, lines);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zeituuchi);
        exec("UPDATE Tor SET Zeituuchi = ? WHERE Code = 100", {c.zeituuchi});
        printIn(6, 1);
        ASSERT_EQ(doc().pageCount(), 2);
        for (int page = 0; page < 2; ++page)
            EXPECT_EQ((Texts{textAt(page, 10500, 6840), textAt(page, 8800, 6840), textAt(page, 9780, 7320)}),
                      page == 0 ? c.page1 : c.page2)
                << "page " << page + 1;
    }
    // These checks read the print of the last case, still held by doc().
    EXPECT_EQ(textAt(0, 6720, 3140), "返品");  // the kind of the first line
    EXPECT_EQ(textAt(0, 6000, 3140), "100");
    EXPECT_FALSE(textAt(0, 7800, 3140));       // no staff
    EXPECT_EQ(textAt(0, 960, 2400), "山田商店 本店");  // never an honorific
}

// The kind word beside the customer's code: the first line's kind, and
// for a sale the settlement, so that a cash sale is not told as on account.
TEST_F(Layouts, Layout6KindWordOfTheFirstLineAndTheSettlement) {
    // The settlement matters only when the first line is a sale, kind 0: it turns 売掛 into 現金. A
    // return stays 返品 with either settlement.
    struct Case {
        int firstKind, settlement;
        const char *word;
    } cases[] = {{0, 0, "売掛"}, {0, 1, "現金"}, {1, 0, "返品"}, {1, 1, "返品"}, {2, 1, "値引"}, {3, 0, "経費"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1, settlement %2").arg(c.firstKind).arg(c.settlement).toStdString());
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        QList<StoredLine> lines = numberedLines(2);
        // The second line keeps the kind that numberedLines gives it, so a layout that read the
        // last line would print another word.
        lines.front().kubun = c.firstKind;
        storeSlip(StoredSlip{}, lines);
        // Kubun in Dur is the settlement of the slip and separate from the kubun of a line. It is
        // set after storing, on the one slip left in the table.
        exec("UPDATE Dur SET Kubun = ?", {c.settlement});
        printIn(6, 1);
        EXPECT_EQ(textAt(0, 6720, 3140), QString::fromUtf8(c.word));
    }
}

// The address stays that of the customer even when the slip names a delivery place; the place
// appears only by its code and name.
TEST_F(Layouts, Layout6AddressesTheCustomerAndNamesTheDeliveryPlace) {
    // The place belongs to customer 100 and has a different address, so printing the wrong one is
    // noticed.
    exec("INSERT INTO Nou (TorCode, Code, Namae, Tenmei, Ntantou, KeishoCode, ChiCode, Yubin, Addr1, Addr2) "
         "VALUES (100, 4, '山田商店梅田', '', '', 2, 0, '5300002', '大阪市北区曾根崎2-2', '')");
    storeSlip(StoredSlip{.nouCode = 4, .hizuke = QDate(2003, 3, 7)}, numberedLines(1));
    printIn(6, 1);
    EXPECT_EQ(textAt(0, 960, 1680), "大阪市北区梅田1-1");
    EXPECT_EQ(textAt(0, 8400, 3140), "4 山田商店梅田");
    EXPECT_EQ(rawAt(0, 8280, 500), "2003    03    07  ");
    session.gCalendarMode = 1;
    exec("UPDATE Dur SET Hizuke = ?", {db::dateParam(QDate(2024, 6, 1))});
    printIn(6, 1);
    // Era dates pad month and day with blanks, where the Western form above has zeros.
    EXPECT_EQ(textAt(0, 8280, 500), "令和 6    6    1");
}

// In preview the pages go to a dialog and no PDF may be written.
TEST_F(Layouts, InPreviewEveryLayoutShowsItsPages) {
    session.gPrintPreview = -1;
    for (const Geometry &g : geometries) {
        SCOPED_TRACE(g.layout);
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        storeSlip(StoredSlip{}, numberedLines(g.linesPerPage + 1));
        int previewPages = 0;
        // Has to be in place before printIn, which shows the preview while it runs. A new one is
        // made for each layout, with its own page count.
        InTurn answers({countPreviewPages(previewPages)});
        printIn(g.layout, 1);
        // A single dialog must take both pages; one dialog for each page would be counted as two.
        EXPECT_EQ(answers.answered(), 1);
        EXPECT_EQ(previewPages, 2);
    }
    EXPECT_TRUE(pdfFiles().isEmpty());
}

// 1,000 + 2,000 + 500 yen with a tax of 350 noticed per slip.
TEST_F(Layouts, ThePdfHoldsTheCustomerAndTheTotals) {
    // Checks the file itself rather than the recorded texts, by reading the text back out of the
    // PDF.
    struct Case {
        int layout;
        QStringList totals;
    };
    // The figures are written as each layout formats them: 3500 without a separator in layouts 3
    // and 10, two decimals in layout 2. Layouts 1 and 12 print no tax, and layout 4 shows the rate
    // as well.
    const Case cases[] = {
        {1, {"3,500"}},
        {2, {"3,500.00"}},
        {3, {"3500"}},
        {4, {"3,500", "10.00", "3,850"}},
        {5, {"3,500", "350", "3,850"}},
        {6, {"3,500", "350", "3,850"}},
        {7, {"3,500", "350"}},
        {9, {"3,500", "350"}},
        {10, {"3500", QStringLiteral("消費税額"), "350", "3850"}},
        {11, {"3,500", "350", "3,850"}},
        {12, {"3,500"}},
        {13, {"3,500", "350"}},
    };
    exec("UPDATE Tor SET Zeituuchi = 2 WHERE Code = 100");
    storeSlip(StoredSlip{}, {StoredLine{"1001", "清酒", 1, 1000, 1000, 100}, StoredLine{"1002", "焼酎", 1, 2000, 2000, 200},
                             StoredLine{"1003", "麦酒", 1, 500, 500, 50}});
    // The change date lies before the slip's date, so the later rate of 10 applies, as the 10.00
    // of layout 4 shows.
    session.gTaxChangeDate = QDate(2019, 9, 30);
    session.gTaxRateBefore = 8;
    session.gTaxRateAfter = 10;
    dialog::SetPaper(9, 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        // Clears the PDF of the pass before, so that the one file found after printing is the one
        // just made.
        for (const QString &f : pdfFiles()) QFile::remove(pdfFolder.filePath(f));
        printIn(c.layout, 1);
        ASSERT_EQ(pdfFiles().size(), 1);
        const QString text = pdfText(pdfFolder.filePath(pdfFiles()[0]));
        EXPECT_TRUE(text.contains(QStringLiteral("山田商店"))) << text.toStdString();
        // Looks for the figure anywhere in the extracted text, so neither its place nor the order
        // of the texts is checked here.
        for (const QString &t : c.totals) EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    }
}

}  // namespace
}  // namespace zv::test
