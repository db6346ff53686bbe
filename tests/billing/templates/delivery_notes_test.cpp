// The delivery notes of layouts 7, 14 and 16 on their spreadsheet
// templates, read back from the pages handed to the printer.

#include "SheetFixture.h"

#include "billing/templates/SlipSheet.h"
#include "slips/print/SlipSpreadsheets.h"

#include <QDateTime>

namespace zv::test {
namespace {

// Prints a single slip through SlipSpreadsheets::Run and reads its cells back. Each print adds its
// pages after those already there, so tests that print several forms tell them apart by page
// index.
class DeliveryNoteTest : public SheetFormTest {
protected:
    // The slip printer hands the form its session, the slip and the copy
    // the printer choice of this print asked for.
    void print(SlipSpreadsheets::Form form, long dno, bool copyAsked = false) {
        // All four templates are registered whatever form is asked for, so one helper serves every
        // form.
        for (const char *name : {"共通納品書", "ガモル納品書", "ベスカ納品書", "ロデナ納品書"}) withTemplate(QString::fromUtf8(name));
        SlipSpreadsheets::Run(form, session(), {dno, copyAsked});
    }
    QString cell(int page, const QString &address) const {
        const auto range = xlsx::parseRange(address);
        return pages.at(page)->value(range->first.row, range->first.column).text;
    }
    QString cell(int page, const char *address) const { return cell(page, QString::fromLatin1(address)); }
    // Joins the boxes untrimmed, so leading spaces in the expected texts count the boxes before
    // the first digit.
    QString boxes(int page, std::initializer_list<const char *> columns, int row) const {
        QString text;
        for (const char *column : columns) text += cell(page, QStringLiteral("%1%2").arg(column).arg(row));
        return text;
    }
    // One slip of customer 1 without a delivery place, with count lines of the same amount. Tests
    // then change single lines by their Eda, which counts from 1.
    void sale(long dno, int count, Currency amount = Currency(1000)) {
        QList<QPair<int, Currency>> lines;
        for (int i = 0; i < count; ++i) lines << qMakePair(0, amount);
        addSale(dno, 1, 0, QDate(2024, 6, 3), 6, lines);
    }
};

// Fifteen lines fit a page, so 16 lines make two pages for each of the two copies: pages 0 and 1
// are the keeper's, 2 and 3 the customer's.
TEST_F(DeliveryNoteTest, Layout7PrintsTheKeepersCopyThenTheCustomersEachOnItsOwnPages) {
    addCustomer(1);
    sale(501, 16);
    exec("UPDATE Dud SET ZeiFlag = 2 WHERE Eda = 16");
    exec("INSERT INTO Tak (Code, Namae) VALUES (3, '山田運輸')");
    exec("UPDATE Dur SET TakCode = 3, Koguchi = 2 WHERE Dno = 501");

    print(SlipSpreadsheets::Form::Type7, 501);
    ASSERT_EQ(pages.size(), 4);
    const char *titles[] = {"納  品  書 （控）", "納  品  書 （控）", "納  品  書", "納  品  書"};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(cell(p, "H1"), QString::fromUtf8(titles[p])) << p;
        // The page number starts again with each copy: 1, 2, 1, 2.
        EXPECT_EQ(cell(p, "R4"), QStringLiteral("ページ %1").arg(p % 2 + 1));
        EXPECT_EQ(cell(p, "Q1"), "No.501");
        EXPECT_EQ(cell(p, "C2"), "530-0001");
        EXPECT_EQ(cell(p, "C8"), "山田商店   御中");
        EXPECT_EQ(cell(p, "H4"), "2024 年 06 月 03 日 発行");
        EXPECT_EQ(cell(p, "K46"), " 山田運輸");
        EXPECT_EQ(cell(p, "K49"), " 2 個口");
    }
    // The value is the index of a copy's first page; copy + 1 is its second.
    for (int copy : {0, 2}) {
        EXPECT_EQ(cell(copy, "A14"), "01");
        EXPECT_EQ(cell(copy, "B14"), "1001");
        EXPECT_EQ(cell(copy, "D14"), "商品") << "a line whose product row is gone is printed";
        EXPECT_EQ(cell(copy, "Q44"), "15,000") << "the sums of lines 1 to 15";
        EXPECT_EQ(cell(copy, "Q15"), "") << "tax per line only for tax flag 2";
        EXPECT_EQ(cell(copy + 1, "Q14"), "1,000") << "line 16 opens page 2";
        EXPECT_EQ(cell(copy + 1, "Q15"), "100");
        EXPECT_EQ(cell(copy + 1, "Q16"), "") << "page 1's lines are cleared";
        // The sum runs on over the pages of a copy: 15,000 after page 1, then 16,000, with 1,600
        // tax making 17,600.
        EXPECT_EQ(cell(copy + 1, "Q44"), "16,000");
        EXPECT_EQ(cell(copy + 1, "Q48"), "1,600");
        EXPECT_EQ(cell(copy + 1, "Q52"), "17,600");
    }
}

TEST_F(DeliveryNoteTest, Layout7WithAKeptCopyPrintsTheKeepersCopyAndKeepsEveryPage) {
    addCustomer(1);
    sale(501, 16);
    // The kept books go into this folder under the working directory.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("Excel")));
    // The clock stands still, so a file name built from the time alone would be the same for both
    // pages and the second book would replace the first.
    host->now = [] { return QDateTime(QDate(2024, 6, 3), QTime(10, 0)); };
    s.gSlipLayout = 7;
    print(SlipSpreadsheets::Form::Type7, 501, true);
    // Two pages instead of four: asking for the kept copy leaves out the customer's copy.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(cell(1, "H1"), "納  品  書 （控）");
    const QStringList kept = QDir(QStringLiteral("Excel")).entryList(QDir::Files);
    EXPECT_EQ(kept.size(), 2) << "one book per page, the second never over the first: " << kept.join(' ').toStdString();

    // The copy was asked for that print only: the next one prints both
    // copies and keeps nothing.
    pages.clear();
    print(SlipSpreadsheets::Form::Type7, 501);
    EXPECT_EQ(pages.size(), 4);
    EXPECT_EQ(QDir(QStringLiteral("Excel")).entryList(QDir::Files).size(), 2);
}

// Thirteen lines fit a sheet, so the 14th opens sheet 2. Unlike the sums of layout 7, the total
// does not grow from sheet to sheet but is that of the whole slip on each.
TEST_F(DeliveryNoteTest, Layout14SplitsQuantitiesIntoCasesAndShowsTheSlipTotalOnEverySheet) {
    addCustomer(1);
    sale(501, 14, Currency(980));
    // Only the quantities change here, the stored amounts stay 980. The total is therefore still
    // 14 × 980 = 13,720 plus 14 × 98 = 1,372 tax, 15,092.
    exec("UPDATE Dud SET Suu = 2005 WHERE Eda = 1");
    exec("UPDATE Dud SET Suu = 5 WHERE Eda = 2");
    exec("UPDATE Dud SET Suu = -2005 WHERE Eda = 3");
    exec("INSERT INTO DudB (Dno, Eda, Bikou, EigCode) VALUES (501, 2, '冷蔵', 1)");

    print(SlipSpreadsheets::Form::Type14, 501);
    ASSERT_EQ(pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(cell(p, "AJ24"), "15,092") << "14 × 980 and the tax of every line";
        EXPECT_EQ(cell(p, "AJ117"), "15,092");
        EXPECT_EQ(cell(p, "A8"), "山田商店 ");
        EXPECT_EQ(cell(p, "CG1"), "No.501");
        EXPECT_EQ(cell(p, "N16"), "2024");
        EXPECT_EQ(cell(p, "AD16"), "3");
    }
    // Seven boxes in every second column, so 980 comes after four spaces.
    const std::initializer_list<const char *> Boxes = {"BI", "BK", "BM", "BO", "BQ", "BS", "BU"};
    struct Row {
        int row;
        const char *cases, *pieces, *remark;
    };
    // 2005 splits into 2 cases of 1000 and 5 pieces. Beside a case count the pieces are filled
    // with zeros to three places; without one the cases stay empty and the pieces are filled with
    // spaces. The minus of -2005 stands on the cases alone.
    for (const Row &r : {Row{34, "2", "005 本", ""}, Row{38, "", "  5 本", "冷蔵"}, Row{42, "-2", "005 本", ""}}) {
        // The second copy on the same sheet lies 93 rows lower: row 34 is repeated on 127.
        for (int offset : {0, 93}) {
            EXPECT_EQ(cell(0, QStringLiteral("AH%1").arg(r.row + offset)), QString::fromUtf8(r.cases)) << r.row + offset;
            EXPECT_EQ(cell(0, QStringLiteral("AM%1").arg(r.row + offset)), QString::fromUtf8(r.pieces)) << r.row + offset;
            EXPECT_EQ(cell(0, QStringLiteral("BW%1").arg(r.row + offset)), QString::fromUtf8(r.remark)) << r.row + offset;
            EXPECT_EQ(boxes(0, Boxes, r.row + offset), "    980");
        }
    }
    EXPECT_EQ(cell(0, "A34"), "商品 720ml");
    EXPECT_EQ(cell(1, "A34"), "商品 720ml") << "the 14th line opens sheet 2";
    EXPECT_EQ(cell(1, "A38"), "");
    EXPECT_EQ(cell(1, "A127"), "商品 720ml");
}

TEST_F(DeliveryNoteTest, Layout16KeepsPageAndRunningTotalsSideBySide) {
    addCustomer(1);
    exec("UPDATE Tor SET KeishoCode = 1 WHERE Code = 1");
    sale(501, 16, Currency(980));
    exec("UPDATE Dud SET UGaku = -980 WHERE Eda = 2");

    print(SlipSpreadsheets::Form::Type16, 501);
    ASSERT_EQ(pages.size(), 2);
    const std::initializer_list<const char *> Left = {"S", "T", "U", "V", "W", "X", "Y", "Z"};
    // The right copy lies 29 columns after the left one: S becomes AV, A becomes AD.
    const std::initializer_list<const char *> Right = {"AV", "AW", "AX", "AY", "AZ", "BA", "BB", "BC"};
    EXPECT_EQ(cell(0, "A9"), "山田商店   様");
    EXPECT_EQ(cell(0, "AD9"), "山田商店   様");
    EXPECT_EQ(cell(0, "W2"), "501");
    EXPECT_EQ(cell(0, "AZ2"), "501");
    EXPECT_EQ(boxes(0, Left, 14), "     980");
    EXPECT_EQ(boxes(0, Right, 16), "    -980") << "the sign in the box before the first digit";
    EXPECT_EQ(boxes(0, Left, 44), "   12740") << "13 × 980 + 980 - 980";
    EXPECT_EQ(boxes(1, Left, 14), "     980") << "line 16 on sheet 2";
    // Row 44 is the sheet's own sum, row 45 the sum so far: 12,740 + 980 = 13,720.
    EXPECT_EQ(boxes(1, Right, 44), "     980") << "the page amount starts again";
    EXPECT_EQ(boxes(1, Right, 45), "   13720") << "the running total does not";
    EXPECT_EQ(cell(1, "C16"), "") << "sheet 1's lines are cleared";
}

// With decimal quantities the notes print the quantity the amount was
// made of, its tenth included; whole quantities print as before.
TEST_F(DeliveryNoteTest, Layouts14And16PrintADecimalQuantityWhole) {
    addCustomer(1);
    sale(501, 4, Currency(980));
    exec("UPDATE Dud SET Suu = 2.5 WHERE Eda = 1");
    exec("UPDATE Dud SET Suu = 2005.5 WHERE Eda = 2");
    exec("UPDATE Dud SET Suu = -0.5 WHERE Eda = 3");
    exec("UPDATE Dud SET Suu = 12.5 WHERE Eda = 4");
    s.gDecimalQuantities = 1;
    // The four lines fit one sheet in either layout, so page 0 is layout 14 and page 1 is layout
    // 16.
    print(SlipSpreadsheets::Form::Type14, 501);
    print(SlipSpreadsheets::Form::Type16, 501);
    ASSERT_EQ(pages.size(), 2);
    // The same line stands on different rows: layout 14 spaces lines four rows apart from 34,
    // layout 16 two rows apart from 14.
    const struct {
        int row14;
        const char *cases, *pieces;
        int row16;
        const char *quantity;
    } cases[] = {
        {34, "", "  2.5 本", 14, "2.5"},
        {38, "2", "005.5 本", 16, "2005.5"},
        {42, "", " -0.5 本", 18, "-0.5"},
        {46, "", " 12.5 本", 20, "12.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quantity);
        EXPECT_EQ(cell(0, QStringLiteral("AH%1").arg(c.row14)), QString::fromUtf8(c.cases));
        EXPECT_EQ(cell(0, QStringLiteral("AM%1").arg(c.row14)), QString::fromUtf8(c.pieces));
        EXPECT_EQ(cell(1, QStringLiteral("L%1").arg(c.row16)), QString::fromUtf8(c.quantity));
        EXPECT_EQ(cell(1, QStringLiteral("AO%1").arg(c.row16)), QString::fromUtf8(c.quantity)) << "the second copy";
    }
}

TEST_F(DeliveryNoteTest, TooWideAnAmountPrintsNoNoteAndNamesTheSlip) {
    addCustomer(1);
    // Eight digits for the seven boxes of layout 14.
    sale(501, 1, Currency(10000000));
    print(SlipSpreadsheets::Form::Type14, 501);
    EXPECT_TRUE(pages.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("501"))) << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("10000000"))) << messages.first().toStdString();
}

TEST_F(DeliveryNoteTest, AOneTimeCustomerIsNamedFromTheSlipAndAMissingPlaceLeavesTheNameEmpty) {
    // Customer code -1 stands for one-time customers. The partner row carries a general name,
    // while the name and address to print come from the slip's TempTor row, found by its kind and
    // number.
    addCustomer(-1, 20, QStringLiteral("一見客"));
    addSale(502, -1, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
    exec("INSERT INTO TempTor (Kind, Dno, Namae, Addr1, Addr2, Keisho, EigCode) "
         "VALUES ('Dur', 502, '鈴木一郎', '京都市', '', '様', 1)");
    addCustomer(1);
    // Place 9 has no row of its own, and the note must not fall back on the customer's name.
    addSale(503, 1, 9, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
    print(SlipSpreadsheets::Form::Type16, 502);
    print(SlipSpreadsheets::Form::Type7, 502);
    print(SlipSpreadsheets::Form::Type14, 503);
    // Layout 16 gives page 0, layout 7 its two copies on pages 1 and 2, and layout 14 page 3.
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(cell(0, "A9"), "鈴木一郎   様");
    EXPECT_EQ(cell(1, "C4"), "京都市");
    EXPECT_EQ(cell(1, "C8"), "鈴木一郎   様");
    EXPECT_EQ(cell(3, "A8"), "") << "no delivery-place row: no addressee";
    EXPECT_TRUE(messages.isEmpty());
}

// Layout 16 names a one-time customer with the honorific typed for the
// slip; a partner row's honorific code gives 様 (1) or 御中.
TEST_F(DeliveryNoteTest, Layout16KeepsTheHonorificTypedForAOneTimeCustomer) {
    addCustomer(-1, 20, QStringLiteral("一見客"));
    addCustomer(1);
    const struct {
        long dno, torCode;
        const char *keisho;  // typed for a one-time slip
        int keishoCode;      // of the partner row
        const char *shown;
    } cases[] = {
        {511, -1, "殿", 0, "鈴木一郎   殿"},
        {512, -1, "", 1, "鈴木一郎   "},
        {513, 1, "", 0, "山田商店   御中"},
        {514, 1, "", 2, "山田商店   御中"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dno);
        exec("UPDATE Tor SET KeishoCode = ? WHERE Code = ?", {c.keishoCode, qlonglong(c.torCode)});
        addSale(c.dno, c.torCode, 0, QDate(2024, 6, 3), 6, {{0, Currency(1000)}});
        if (c.torCode == -1)
            exec("INSERT INTO TempTor (Kind, Dno, Namae, Addr1, Addr2, Keisho, EigCode) VALUES ('Dur', ?, '鈴木一郎', '', '', ?, 1)",
                 {qlonglong(c.dno), QString::fromUtf8(c.keisho)});
        // Each case reads its note from page 0, so the page of the case before has to go.
        pages.clear();
        print(SlipSpreadsheets::Form::Type16, c.dno);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(cell(0, "A9"), QString::fromUtf8(c.shown));
    }
}

// Checks the reading itself, without printing. List prices and line remarks are read on request,
// so the same slip is read once plain and once with both.
TEST_F(DeliveryNoteTest, ASlipIsReadWholeAsItsNoteWithTheNamesItsLinesPrint) {
    addCustomer(1);
    sale(501, 2);
    exec("INSERT INTO Tan (Code, Namae) VALUES (4, '佐藤')");
    exec("INSERT INTO Tak (Code, Namae) VALUES (3, '山田運輸')");
    exec("UPDATE Dur SET TanCode = 4, TakCode = 3 WHERE Dno = 501");
    // The list price hangs on the product and size codes, which have to match those of the slip's
    // lines for 1,500 to be found.
    exec("INSERT INTO Siz (HinCode, Code, Namae, Teika) VALUES ('0000000001001', '0000000000001', '720ml', 1500)");
    exec("INSERT INTO DudB (Dno, Eda, Bikou, EigCode) VALUES (501, 2, '冷蔵', 1)");

    const templates::SlipNote plain = templates::ReadSlipNote(session(), 501);
    EXPECT_EQ(plain.to.namae, "山田商店");
    EXPECT_EQ(plain.staff, "佐藤");
    EXPECT_EQ(plain.courier, "山田運輸");
    // Stops the test before lines[0] and lines[1] are used on a shorter list.
    ASSERT_EQ(plain.lines.size(), 2u);
    EXPECT_EQ(plain.lines[0].unit, "本");
    EXPECT_TRUE(plain.lines[0].listPrice.isZero()) << "read only when asked";
    EXPECT_EQ(plain.lines[1].remark, "") << "read only when asked";

    const templates::SlipNote full = templates::ReadSlipNote(session(), 501, {.listPrices = true, .remarks = true});
    EXPECT_EQ(full.lines[0].listPrice, Currency(1500));
    EXPECT_EQ(full.lines[0].remark, "");
    EXPECT_EQ(full.lines[1].remark, "冷蔵");
    // A slip number that does not exist gives a note without lines.
    EXPECT_TRUE(templates::ReadSlipNote(session(), 999).lines.empty());
}

// A note's print runs the statements of reading its note and no more:
// nothing is read while its pages are filled, however many there are.
TEST_F(DeliveryNoteTest, EveryNoteReadsNothingWhileItFillsItsPages) {
    addCustomer(1);
    sale(501, 16);
    exec("INSERT INTO DudB (Dno, Eda, Bikou, EigCode) VALUES (501, 2, '冷蔵', 1)");
    s.gListPriceOnSlips = 1;
    // For each form, the reading it asks for. It has to match what the form itself requests, or
    // the two statement counts would differ for a reason other than filling pages.
    const struct {
        SlipSpreadsheets::Form form;
        templates::NoteReading reading;
        int pages;
    } cases[] = {{SlipSpreadsheets::Form::Common, {.listPrices = true}, 2},
                 {SlipSpreadsheets::Form::Type7, {.listPrices = true}, 4},
                 {SlipSpreadsheets::Form::Type14, {.remarks = true}, 2},
                 {SlipSpreadsheets::Form::Type16, {.remarks = true}, 2}};
    for (const auto &c : cases) {
        pages.clear();
        int read = 0;
        {
            // Counts the reading alone in a scope of its own, so this counter has ended before the
            // print is counted.
            StatementCount count(db());
            templates::ReadSlipNote(session(), 501, c.reading);
            read = count.statements();
        }
        StatementCount count(db());
        print(c.form, 501);
        EXPECT_EQ(pages.size(), c.pages) << int(c.form);
        // Equal counts mean the print ran no statement beyond the reading, even over the four
        // pages of layout 7.
        EXPECT_EQ(count.statements(), read) << int(c.form);
    }
}

}  // namespace
}  // namespace zv::test
