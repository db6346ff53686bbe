// The pieces the layouts keep their texts apart with: a text cut or
// shrunk to its room (a partner's name line only in its name), the room
// before the next text of a row, and the mask a quantity prints with.

#include "platform/xlsx/XlsxBook.h"
#include "print/FixedTextFit.h"
#include "print/PB.h"
#include "print/QuantityMask.h"
#include "print/SheetTextFit.h"
#include "print/TextFit.h"
#include "support/BookBytes.h"
#include "support/CellFormats.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <optional>

namespace zv::test {
namespace {

const QString Gothic = QStringLiteral("ＭＳ ゴシック");

// A full-width character of 10 points is 200 twips wide, a half-width one 100.
TEST(TextFit, ALongTextIsCutAfterItsLastCharacterThatFits) {
    const struct {
        QString text;
        double room;
        QString kept;
    } cases[] = {
        {"商品名", 600, "商品名"}, {"商品名", 599, "商品"}, {"商品名", 450, "商品"},
        {"720ml瓶", 500, "720ml"}, {"商品名", 0, ""},
    };
    for (const auto &c : cases) EXPECT_EQ(print::CutToWidth(c.text, Gothic, 10, c.room), c.kept) << c.room;
}

TEST(TextFit, ATextShrinksBeforeItIsCut) {
    const QString ten = QStringLiteral("ABCDEFGHIJ");
    const struct {
        double room;
        QString text;
        int points;
    } cases[] = {
        {1200, ten, 12},                     // fits as it is
        {1000, ten, 10},                     // in 10 points
        {500, QStringLiteral("ABCDE"), 9},   // cut in the smallest size, three quarters of 12
    };
    for (const auto &c : cases) {
        const print::FittedText fitted = print::ShrinkToWidth(ten, Gothic, 12, c.room);
        EXPECT_EQ(fitted.text, c.text) << c.room;
        EXPECT_EQ(fitted.points, c.points) << c.room;
    }
    EXPECT_EQ(print::ShrinkToWidth(ten, Gothic, 8, 100).points, 7) << "never below 7 points";
}

// Delivery notes 2 and 4 cut the company's postal code to "〒541-": a
// figure shrinks as a text does and is never cut.
TEST(TextFit, AFigureIsNeverCut) {
    const struct {
        QString text;
        bool figure;
    } cases[] = {
        {"〒541-0041", true},   {"No.12345678", true}, {"Phone: 06-1111-2222", true}, {"123,450,527", true},
        {"ＴＥＬ０６", false},   {"１２３", true},       {"株式会社山田商店", false},   {"吟醸720ml", false},
        {"PHONE :", false},     {"", false},
    };
    for (const auto &c : cases) EXPECT_EQ(print::IsFigure(c.text), c.figure) << c.text.toStdString();
    // Delivery note 14 printed "No.12345678" as "No.123".
    EXPECT_EQ(print::CutToWidth(QStringLiteral("No.12345678"), Gothic, 10, 300), QStringLiteral("No.12345678"));
    const print::FittedText zip = print::ShrinkToWidth(QStringLiteral("〒541-0041"), Gothic, 11, 480);
    EXPECT_EQ(zip.text, QStringLiteral("〒541-0041"));
    EXPECT_EQ(zip.points, 8);
    EXPECT_EQ(print::ShrinkToWidth(QStringLiteral("株式会社山田商店"), Gothic, 16, 720).text, QStringLiteral("株式会")) << "a name is cut";
}

// "山田商事株式会社 本店  御中": twelve full-width characters and three
// blanks, 3240 twips at 12 points, 2430 at 9 (three quarters of 12).
const print::LineText NameLine(QStringLiteral("山田商事株式会社"), QStringLiteral(" 本店  御中"));

// Quotation 見積書 printed 29 of 40 characters of a name and no "様";
// invoice layout 6 "御中" as "御": the name shrinks first, then loses its
// last characters, and what follows it stays whole.
TEST(TextFit, APartnersNameShrinksFirstAndIsCutOnlyBeforeItsShopNameAndHonorific) {
    const struct {
        double room;
        QString text;
        int points;
    } cases[] = {
        {3240, "山田商事株式会社 本店  御中", 12},  // fits as it is
        {3000, "山田商事株式会社 本店  御中", 11},  // in 11 points
        {2430, "山田商事株式会社 本店  御中", 9},   // in the smallest size, just
        {2000, "山田商事株 本店  御中", 9},         // the name cut in the smallest size
        {900, " 本店  御中", 9},                    // no room for the name: the rest whole all the same
    };
    for (const auto &c : cases) {
        const print::FittedText fitted = print::ShrinkToWidth(NameLine, Gothic, 12, c.room);
        EXPECT_EQ(fitted.text, c.text) << c.room;
        EXPECT_EQ(fitted.points, c.points) << c.room;
    }
    // A label's name shrinks as far as it must and keeps every character.
    const print::FittedText label = print::ShrinkToWidth(NameLine, Gothic, 10, 1400, 1);
    EXPECT_EQ(label.text, NameLine.text());
    EXPECT_EQ(label.points, 5);
    // A character beyond the basic plane is kept whole or left out, never halved.
    const print::LineText yoshida(QStringLiteral("𠮷田"), QString());
    EXPECT_EQ(print::CutToWidth(yoshida, Gothic, 10, 300), QStringLiteral("𠮷"));
    EXPECT_EQ(print::CutToWidth(yoshida, Gothic, 10, 100), QString());
}

TEST(TextFit, ATypedAddresseeKeepsWhatFollowsTheNameWhole) {
    const struct {
        QString typed, head, tail;
    } cases[] = {
        {"山田商店 御中", "山田商店", " 御中"},
        {"山田 様　", "山田", " 様　"},
        {"丸一商事  駅前店  御中", "丸一商事", "  駅前店  御中"},  // as the address screen joins them
        {"部長  鈴木  様", "部長", "  鈴木  様"},
        {"株式会社 山田商店", "株式会社 山田商店", ""},  // no honorific after the blank
        {"様", "様", ""},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        const print::LineText line = print::TypedAddressee(c.typed);
        EXPECT_EQ(line.head, c.head) << c.typed.toStdString();
        EXPECT_EQ(line.tail, c.tail) << c.typed.toStdString();
    }
}

// A job's texts at fixed places are fitted before the next text of their
// row once its lines are all added: a name's line keeps its tail, a plain
// text loses its end, a figure stays whole.
TEST(TextFit, AJobsNameLineKeepsItsShopNameAndHonorificWhenFitted) {
    PrintJobState job;
    PB::BeginJob(job);
    PB::AddSize(job, 12);
    PB::AddFree(job, 0, 0, NameLine);
    PB::AddFree(job, 2180, 0, QStringLiteral("No.12345678"));  // leaves 2060 twips before it
    PB::AddFree(job, 0, 480, NameLine.text());
    PB::AddFree(job, 2180, 480, QStringLiteral("No.12345678"));
    print::FitFixedTexts(job);
    EXPECT_EQ(job.Lines, (QStringList{"<SIZE>12", "<SIZE>9", "<FREE>0,0,山田商事株 本店  御中", "<SIZE>12",
                                      "<FREE>2180,0,No.12345678", "<SIZE>9", "<FREE>0,480,山田商事株式会社 本店 ",
                                      "<SIZE>12", "<FREE>2180,480,No.12345678"}));
    EXPECT_TRUE(job.WholeEnds.empty());
}

// A text the layout prints under its rows is fitted to what stands on
// its own line: the rows' columns reach no further down than the end the
// job gives its rows. Beside rows in blocks, a text ends before the
// column of the next block.
TEST(TextFit, AFixedTextMeetsTheRowsOnlyWhereTheyGo) {
    const QString remark = QStringLiteral("年末年始は休業します髙﨑北浜青果店①");
    const auto fitted = [&remark](int rowsEnd, int blocks) {
        PrintJobState job;
        PB::BeginJob(job);
        PrintColumn c;
        PB::ClearColumn(c);
        c.Source = QStringLiteral("@0");
        c.Kind = QStringLiteral("S");
        c.Format = QStringLiteral("5");
        c.X = 740;
        c.FontSize = 11;
        PB::AddColumn(job, c);
        for (const char *line : {"<LOCATE>0,4680", "<DTPOS>", "<ZOUBUN>240", "<DTCNT>46"}) PB::AddLine(job, QString::fromLatin1(line));
        PB::AddSize(job, 12);
        PB::AddFree(job, 720, 12960, remark);  // under the 34th row
        PB::AddFree(job, 1400, 4680, remark);  // beside the first row
        job.RowsEnd = rowsEnd;
        job.Blocks = blocks;
        job.BlockShift = 4000;
        print::FitFixedTexts(job);
        return job.Lines;
    };
    const QString underTheRows = QStringLiteral("<FREE>720,12960,") + remark;
    const QString besideTheRows = QStringLiteral("<FREE>1400,4680,") + remark;
    EXPECT_TRUE(fitted(12960, 1).contains(underTheRows));
    EXPECT_FALSE(fitted(0, 1).contains(underTheRows)) << "without an end the rows run on under it";
    EXPECT_TRUE(fitted(12960, 1).contains(besideTheRows));
    EXPECT_FALSE(fitted(12960, 2).contains(besideTheRows)) << "before the second block's column at 4740";
}

// Invoice layouts 5 and 6: the addressee's lines end within the
// underline they are written on, however far the paper reaches. A text of
// 12 points is written on the nearest underline from the lower half of its
// cell to two of its lines below the cell, beginning before its first
// character ends.
TEST(TextFit, ATextWrittenOnALineEndsWithinIt) {
    print::TextRooms rooms(16000);
    rooms.addUnderline({2700, 840, 6120});
    const struct {
        const char *what;
        int x, y, points;
        int room;
    } cases[] = {
        {"above its line with a gap", 840, 2430, 12, 6120 - 840},
        {"two of its lines above it", 840, 1980, 12, 6120 - 840},
        {"further above, on no line", 840, 1900, 12, 16000 - 840},
        {"on it, its foot below the line", 840, 2500, 12, 6120 - 840},
        {"under it", 840, 2760, 9, 16000 - 840},
        {"beginning a little before it", 800, 2430, 12, 6120 - 800},
        {"beginning an em before it", 600, 2430, 12, 16000 - 600},
        {"beginning past its end", 6200, 2430, 12, 16000 - 6200},
    };
    for (const auto &c : cases) EXPECT_EQ(rooms.roomAt(c.x, c.y, c.points), c.room) << c.what;
    // A job's name line shrinks, then is cut before its shop name and
    // honorific, to end where its underline does.
    PrintJobState job;
    PB::BeginJob(job);
    PB::AddSize(job, 12);
    PB::AddFree(job, 0, 0, NameLine);
    print::FitFixedTexts(job, {}, {{240, 0, 2060}});
    EXPECT_EQ(job.Lines, (QStringList{"<SIZE>12", "<SIZE>9", "<FREE>0,0,山田商事株 本店  御中", "<SIZE>12"}));
}

// A sheet with the receipt's name line: a merged block A1:T1 in 14
// points, "様" after it in U1.
bool makeNameSheet(const QString &path) {
    lxw_workbook *wb = workbook_new(path.toUtf8().constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    lxw_format *name = workbook_add_format(wb);
    format_set_font_name(name, "IPAPGothic");
    format_set_font_size(name, 14);
    worksheet_set_column(ws, 0, 25, 2, nullptr);
    worksheet_merge_range(ws, 0, 0, 0, 19, "", name);
    worksheet_write_string(ws, 0, 20, "様", name);
    return workbook_close(wb) == LXW_NO_ERROR;
}

// The text of A1 and the size it is written in (none: the cell's own 14
// points), as the book written reads.
struct Written {
    QString text;
    std::optional<double> points;
};
Written writtenA1(const xlsx::Book &book) {
    QString error;
    xlsx::Book written;
    EXPECT_TRUE(openBookBytes(written, book.toBytes(&error), QStringLiteral("Sheet1"), &error)) << error.toStdString();
    const xlsx::CellFormat format = written.geometry().format(cellFormat(written, 1, 1));
    EXPECT_EQ(format.fontName, QStringLiteral("IPAPGothic"));
    return {written.value(1, 1).text, format.fontSize == 14 ? std::nullopt : std::optional(format.fontSize)};
}

// The receipt cut 36 of 40 characters of a name in its cell's 14 points:
// on a sheet too a name is written smaller before it loses characters,
// and loses them only in three quarters of its cell's size; what follows
// it and a figure stay whole.
TEST(TextFit, ASheetsNameIsWrittenSmallerBeforeItIsCut) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("name.xlsx"));
    ASSERT_TRUE(makeNameSheet(path));
    xlsx::Book book;
    QString error;
    ASSERT_TRUE(book.open(path, QStringLiteral("Sheet1"), &error)) << error.toStdString();
    const xlsx::SheetGeometry geometry = book.geometry();
    const xlsx::CellRange a1{{1, 1}, {1, 1}};
    const auto fitted = [&](const QString &text, const print::WholeEnds &ends = {}) {
        book.setText(a1, text);
        print::FitSheetTexts(book, geometry, ends);
        return writtenA1(book);
    };
    EXPECT_FALSE(fitted(QStringLiteral("山田")).points) << "a short name as it is";
    int firstCut = 0;
    for (int n = 2; n <= 60 && !firstCut; ++n)
        if (fitted(QString(n, QChar(u'山'))).text.size() < n) firstCut = n;
    ASSERT_GT(firstCut, 2);
    const Written longest = fitted(QString(firstCut - 1, QChar(u'山')));
    EXPECT_EQ(longest.text, QString(firstCut - 1, QChar(u'山'))) << "the longest name kept whole";
    ASSERT_TRUE(longest.points);
    EXPECT_LT(*longest.points, 14);
    EXPECT_GE(*longest.points, 10.5);
    const Written cut = fitted(QString(60, QChar(u'山')));
    EXPECT_EQ(cut.points, 10.5);
    EXPECT_TRUE(QString(60, QChar(u'山')).startsWith(cut.text));
    const QString honoured = QString(60, QChar(u'山')) + QStringLiteral("  御中");
    const Written withTail = fitted(honoured, {{{1, 1}, 4}});
    EXPECT_TRUE(withTail.text.endsWith(QStringLiteral("山  御中"))) << withTail.text.toStdString();
    EXPECT_LT(withTail.text.size(), honoured.size());
    const QString figure = QStringLiteral("No.") + QString(40, QChar(u'9'));
    EXPECT_EQ(fitted(figure).text, figure) << "a figure is never cut";
}

// The mask "###,###,##0" at 12 points is 1320 twips from x 1000.
TEST(TextFit, AFigureEndsWhereItsMaskEndsAndShrinksIntoIt) {
    const struct {
        QString figure;
        int points, x;
    } cases[] = {
        {"    123,456", 12, 1000},      // blanks ahead: printed as the mask places it
        {"123,456,789", 12, 1000},      // as wide as the mask
        {"1,234,567,890", 10, 1020},    // two characters too many: 10 points, right-aligned
        {"-1,234,567,890", 9, 1060},   // shrunk as far as a text shrinks
    };
    const QString mask = QStringLiteral("###,###,##0");
    for (const auto &c : cases) {
        const print::PlacedFigure placed = print::FigureInColumn(1000, c.figure, mask, Gothic, 12);
        EXPECT_EQ(placed.text, c.figure);
        EXPECT_EQ(placed.points, c.points) << c.figure.toStdString();
        EXPECT_EQ(placed.x, c.x) << c.figure.toStdString();
    }
}

// A text keeps a blank of the smaller size (half an em) before the next
// text of its row; a rule keeps its own gap; the edge nothing.
TEST(TextFit, TheRoomEndsABlankBeforeTheNextTextOfTheRowOrAtTheEdge) {
    print::TextRooms rooms(10000);
    rooms.add(1000, 0, 12);    // 0 to 240
    rooms.add(3000, 240, 12);  // 240 to 480
    rooms.add(500, 0, 12);     // left of the texts asked about
    rooms.add(7000, 0, 8);     // a smaller text: its own blank of 80
    rooms.addRule({8000, 0, 1000});
    EXPECT_EQ(rooms.roomAt(0, 0, 12), 380);
    EXPECT_EQ(rooms.roomAt(600, 0, 12), 280);
    EXPECT_EQ(rooms.roomAt(600, 240, 12), 2280) << "a row below does not count";
    EXPECT_EQ(rooms.roomAt(600, 120, 12), 280) << "a text between two rows meets both";
    EXPECT_EQ(rooms.roomAt(4000, 0, 12), 2920) << "the smaller text's blank";
    EXPECT_EQ(rooms.roomAt(7500, 0, 12), 460) << "the rule's gap";
    EXPECT_EQ(rooms.roomAt(8500, 0, 12), 1500) << "the edge";
    EXPECT_EQ(rooms.roomAt(1000, 0, 12), 5920) << "a text does not limit itself";
    // Delivery notes 2 and 4: the company's name of 16 points above the
    // row of its postal code and address has the width to the edge; 20
    // twips lower it would reach into that row and end before the address.
    print::TextRooms company(14400);
    company.add(8880, 1120, 16);
    company.add(8400, 1440, 11);
    company.add(9600, 1440, 11);
    EXPECT_EQ(company.roomAt(8880, 1120, 16), 14400 - 8880) << "the row under the name";
    EXPECT_EQ(company.roomAt(8880, 1140, 16), 9600 - 110 - 8880) << "a row the name's foot reaches into";
    EXPECT_EQ(company.roomAt(8400, 1440, 11), 1200 - 110);
}

TEST(TextFit, AQuantityKeepsItsWidthAndGainsTheDecimalTheSettingAllows) {
    const struct {
        QString whole, decimal;
    } cases[] = {{"###,###", "#,##0.0"}, {"#####0", "###0.0"}, {"####", "#0.0"}, {"#,###", "##0.0"}, {"##", "0.0"}};
    for (const auto &c : cases) {
        EXPECT_EQ(print::QuantityMask(c.whole, false), c.whole);
        EXPECT_EQ(print::QuantityMask(c.whole, true), c.decimal) << c.whole.toStdString();
    }
}

}  // namespace
}  // namespace zv::test
