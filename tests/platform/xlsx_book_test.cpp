/*
 * Runs Book against real xlsx bytes: a template is opened, cells are written, and the outcome is
 * judged after toBytes() and a second opening, so that writer and reader are tested together. Most
 * tests share a fixture that makes a fresh template on disk and opens it before each test body.
 * Where a parsed value would hide a difference, the stored parts are compared through Package
 * instead. The other tests build a workbook by hand or spoil a file to cover foreign XML and
 * refused input. Rows and columns passed to value() count from 1, while the template is made with
 * indexes from 0.
 */
#include "platform/xlsx/XlsxBook.h"
#include "platform/xlsx/XlsxPackage.h"
#include "platform/xlsx_fixture.h"
#include "support/BookBytes.h"
#include "support/CellFormats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <tuple>

using namespace zv::xlsx;
using Kind = CellValue::Kind;

namespace {

// Takes a single cell or a block. The parsed result is dereferenced unchecked, so the address must
// be a well-formed literal.
CellRange at(const char16_t *address) {
    return *parseRange(address);
}

// Each test gets a new object, hence its own folder, template and book, and may change the file on
// disk without touching another test.
class XlsxBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Japanese file name makes each fixture test open a path outside ASCII as well.
        path = dir.filePath(QStringLiteral("共通請求書.xlsx"));
        ASSERT_TRUE(zv::test::makeSampleTemplate(path));
        // Taken before the book is opened, so a later comparison would also notice a change made
        // by opening.
        original = readFile(path);
        QString error;
        ASSERT_TRUE(book.open(path, QStringLiteral("Sheet1"), &error)) << error.toStdString();
    }

    static QByteArray readFile(const QString &p) {
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // The book written and opened again, as a later reader sees it.
    Book reopened(const QString &sheet = QStringLiteral("Sheet1")) {
        QString error;
        // The checks here are EXPECT, not ASSERT, because a fatal assertion returns without a
        // value and cannot stand in a function that returns a Book.
        const QByteArray bytes = book.toBytes(&error);
        EXPECT_FALSE(bytes.isEmpty()) << error.toStdString();
        Book again;
        EXPECT_TRUE(zv::test::openBookBytes(again, bytes, sheet, &error)) << error.toStdString();
        return again;
    }

    // The template file on disk changed by another hand: `from` in its
    // sheet replaced by `to`.
    void changeSheetOnDisk(const QByteArray &from, const QByteArray &to) {
        // A fatal assertion in here only leaves this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test too.
        const QByteArray stored = readFile(path);
        Package before;
        QString error;
        ASSERT_TRUE(before.readBytes(stored, &error)) << error.toStdString();
        QByteArray sheet = before.part(QStringLiteral("xl/worksheets/sheet1.xml"));
        // Without this check a `from` that no longer matches would leave the file as it was, and
        // the calling test would be checking nothing.
        ASSERT_TRUE(sheet.contains(from));
        // Only the sheet part is handed over with new content. `replace` edits `sheet` in place
        // and returns it, so the edited bytes are what goes in.
        const QByteArray changed =
            changedZip(stored, {{QStringLiteral("xl/worksheets/sheet1.xml"), sheet.replace(from, to)}}, {}, Packing::Deflated, &error);
        ASSERT_FALSE(changed.isEmpty()) << error.toStdString();
        QFile file(path);
        // WriteOnly empties the old file first. The data is flushed when `file` goes out of scope,
        // so the caller can open the path at once.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(changed);
    }

    QTemporaryDir dir;
    QString path;
    QByteArray original;
    Book book;
};

}  // namespace

// Covers cells with a value, a cell with only a format and a place with no cell. value(3, 2) is
// B3, which the template wrote at index 2, 1.
TEST_F(XlsxBookTest, ReadsTheTemplateAsWritten) {
    EXPECT_EQ(book.value(1, 1).kind, Kind::Text);
    EXPECT_EQ(book.value(1, 1).text, QStringLiteral("請求書"));
    EXPECT_EQ(book.value(3, 2).kind, Kind::Number);
    EXPECT_DOUBLE_EQ(book.value(3, 2).number, 1234.5);
    EXPECT_EQ(zv::test::numberFormat(book, 3, 2), QStringLiteral("#,##0.00"));
    // C5 was written blank with a format: its kind is Empty, yet the format must still be found.
    EXPECT_EQ(book.value(5, 3).kind, Kind::Empty);
    EXPECT_EQ(zv::test::numberFormat(book, 5, 3), QStringLiteral("0%"));
    // E7 is the first cell of the merged E7:G7 and the one that holds its text.
    EXPECT_EQ(book.value(7, 5).text, QStringLiteral("御中"));
    // B2 has no cell, and neither row 2 nor column B has a format, so the lookup ends at General.
    EXPECT_EQ(book.value(2, 2).kind, Kind::Empty);
    EXPECT_EQ(zv::test::numberFormat(book, 2, 2), QStringLiteral("General"));
}

TEST_F(XlsxBookTest, FilledCellsKeepTheirFormatsAndNewCellsTakeRowOrColumnFormats) {
    // Full-width digits, written as text into a cell that held a number: the kind must turn to
    // Text and the characters must not be converted.
    book.setText(at(u"B3"), QStringLiteral("９８７"));
    book.setText(at(u"C5"), QStringLiteral("15%"));
    // D12 and H10 have no cell in the template. D12 must take 0.0 from column D, H10 must take @
    // from row 10, and Z99 has neither to take from.
    book.setText(at(u"D12"), QStringLiteral("column"));
    book.setText(at(u"H10"), QStringLiteral("row"));
    book.setText(at(u"Z99"), QStringLiteral("plain"));
    const Book b = reopened();

    EXPECT_EQ(b.value(3, 2).kind, Kind::Text);
    EXPECT_EQ(b.value(3, 2).text, QStringLiteral("９８７"));
    EXPECT_EQ(zv::test::numberFormat(b, 3, 2), QStringLiteral("#,##0.00"));
    EXPECT_EQ(b.value(5, 3).text, QStringLiteral("15%"));
    EXPECT_EQ(zv::test::numberFormat(b, 5, 3), QStringLiteral("0%"));
    EXPECT_EQ(zv::test::numberFormat(b, 12, 4), QStringLiteral("0.0"));
    EXPECT_EQ(zv::test::numberFormat(b, 10, 8), QStringLiteral("@"));
    EXPECT_EQ(b.value(99, 26).text, QStringLiteral("plain"));
    // -1 stands for a cell without a format: nothing may be invented where row and column give
    // none.
    EXPECT_EQ(zv::test::cellFormat(b, 99, 26), -1);
}

TEST_F(XlsxBookTest, UntouchedCellsSheetsAndPageSetUpAreKept) {
    // One call with a block writes the text into each of its cells, here A2, B2 and C2.
    book.setText(at(u"A2:C2"), QStringLiteral("x"));
    const Book b = reopened();
    EXPECT_EQ(b.value(1, 1).text, QStringLiteral("請求書"));
    EXPECT_EQ(zv::test::cellFormat(b, 1, 1), zv::test::cellFormat(book, 1, 1));
    EXPECT_DOUBLE_EQ(b.value(3, 2).number, 1234.5);
    EXPECT_EQ(b.value(7, 5).text, QStringLiteral("御中"));
    for (int column = 1; column <= 3; ++column)
        EXPECT_EQ(b.value(2, column).text, QStringLiteral("x"));

    QString error;
    Package written;
    // From here the raw parts are compared, since page set-up, merges and formulas do not show in
    // value().
    ASSERT_TRUE(written.readBytes(book.toBytes(&error), &error));
    Package source;
    ASSERT_TRUE(source.read(path, &error));
    const QString sheet = QString::fromUtf8(written.part(QStringLiteral("xl/worksheets/sheet1.xml")));
    const QString before = QString::fromUtf8(source.part(QStringLiteral("xl/worksheets/sheet1.xml")));
    // Each fragment is looked for in the source as well, so a template that no longer has it fails
    // here instead of weakening the test. The formula in F1 keeps its stored 0: writing a book
    // does not calculate.
    for (const char *kept : {"<mergeCell ref=\"E7:G7\"/>", "landscape", "paperSize=\"9\"",
                             "<c r=\"F1\"><f>B3*2</f><v>0</v></c>"}) {
        EXPECT_TRUE(before.contains(QLatin1StringView(kept))) << kept;
        EXPECT_TRUE(sheet.contains(QLatin1StringView(kept))) << kept;
    }
    EXPECT_TRUE(before.contains(QStringLiteral("<dimension ref=\"A1:G10\"/>")));
    // A2:C2 lies inside A1:G10, so the used area has no reason to grow.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<dimension ref=\"A1:G10\"/>")));
    EXPECT_EQ(written.part(QStringLiteral("xl/worksheets/sheet2.xml")),
              source.part(QStringLiteral("xl/worksheets/sheet2.xml")));
    // The styles part stays the same byte for byte because no text was given a font; a font would
    // need a new format there.
    EXPECT_EQ(written.part(QStringLiteral("xl/styles.xml")), source.part(QStringLiteral("xl/styles.xml")));
    const Book other = reopened(QStringLiteral("控え"));
    EXPECT_EQ(other.value(1, 1).text, QStringLiteral("控え"));
}

TEST_F(XlsxBookTest, TheTemplateFileItselfIsNeverChanged) {
    // The block covers 50 rows of 26 columns, 1300 cells, and so overwrites the template's filled
    // cells in the book's memory.
    book.setText(at(u"A1:Z50"), QStringLiteral("上書き"));
    QString error;
    EXPECT_FALSE(book.toBytes(&error).isEmpty());
    // Compares the whole file with the bytes read before the book was opened.
    EXPECT_EQ(readFile(path), original);
}

TEST_F(XlsxBookTest, EmptyTextEmptiesCellsButKeepsTheirFormats) {
    // The block mixes filled cells (A1 and B3) with places that have no cell, such as A2. Emptying
    // must treat the two differently.
    book.setText(at(u"A1:B3"), QString());
    book.setText(at(u"E7"), QString());
    const Book b = reopened();
    EXPECT_EQ(b.value(1, 1).kind, Kind::Empty);
    EXPECT_EQ(b.value(3, 2).kind, Kind::Empty);
    EXPECT_EQ(zv::test::numberFormat(b, 3, 2), QStringLiteral("#,##0.00"));
    // A1 is bold in the template, so its cell has to stay as an empty one for the format to
    // survive.
    EXPECT_EQ(zv::test::cellFormat(b, 1, 1), zv::test::cellFormat(book, 1, 1));
    EXPECT_EQ(b.value(7, 5).kind, Kind::Empty);
    // No cells are made for a block that was empty before.
    EXPECT_EQ(zv::test::cellFormat(b, 2, 1), -1);
}

TEST_F(XlsxBookTest, TextsComeBackExactly) {
    // Each text is one that careless XML handling would alter: blanks trimmed or collapsed, markup
    // left unescaped, a line break lost, _x0041_ taken for the escaped letter A, or a character
    // split that needs two UTF-16 units.
    const QString texts[] = {
        QStringLiteral("納  品  書"),  // inner blanks
        QStringLiteral(" 前後の空白 "),
        QStringLiteral("<a & \"b\">"),
        QStringLiteral("一行目\n二行目"),
        QStringLiteral("_x0041_ stays"),
        QStringLiteral("𠀋 outside the basic plane"),
        QStringLiteral("'quoted"),
    };
    // The seven texts take rows 20 to 26, all below the template's cells and clear of A30.
    int row = 20;
    for (const QString &t : texts)
        book.setText(CellRange{{row, 1}, {row, 1}}, t), ++row;
    // The one text that may change: the bell is a control character XML 1.0 cannot hold, so it is
    // dropped, and the \r\n pair comes back as a single \n.
    book.setText(at(u"A30"), QStringLiteral("bell\a and\r\nbreak"));
    const Book b = reopened();
    row = 20;
    for (const QString &t : texts)
        EXPECT_EQ(b.value(row++, 1).text, t);
    EXPECT_EQ(b.value(30, 1).text, QStringLiteral("bell and\nbreak"));
}

// A name or figure written smaller than its cell's font: the cell takes
// a format like its own in the font and size given, one for each such
// font and format however many cells use it, and the text reads back as
// it was written. Written again without a font, a cell has its own format
// back, which is what the book says it has meanwhile.
TEST_F(XlsxBookTest, ATextInAFontOfItsOwnTakesAFormatLikeItsOwnInThatFont) {
    // Noted before any write, as the number to compare with both while the font is in use and
    // after it is given up.
    const int own = zv::test::cellFormat(book, 7, 5);
    const TextFont smaller{QStringLiteral("IPAPGothic"), 10.5};
    // E7, F7 and G7 belong to one merged range and start with the same format. Two fonts over
    // three cells should therefore give two new formats: one shared by E7 and F7, one for G7.
    book.setText(at(u"E7"), QStringLiteral("山田商店 <本店>"), smaller);
    book.setText(at(u"F7"), QStringLiteral("1,234,567"), smaller);
    book.setText(at(u"G7"), QStringLiteral("1,234,567"), TextFont{QStringLiteral("IPAPGothic"), 7.5});
    EXPECT_EQ(zv::test::cellFormat(book, 7, 5), own) << "the book reports the format the cell is like";
    const Book b = reopened();
    EXPECT_EQ(b.value(7, 5).text, QStringLiteral("山田商店 <本店>"));
    const int inFont = zv::test::cellFormat(b, 7, 5);
    // The new format number shows only in the written bytes; the open book still answers with the
    // old one.
    EXPECT_NE(inFont, own);
    EXPECT_EQ(zv::test::cellFormat(b, 7, 6), inFont) << "one format for one font";
    EXPECT_NE(zv::test::cellFormat(b, 7, 7), inFont);
    const SheetGeometry g = b.geometry();
    // Format numbers are looked up in the book they came from: `own` in the open book, `inFont` in
    // the written one.
    const CellFormat was = book.geometry().format(own), is = g.format(inFont);
    EXPECT_EQ(is.fontName, QStringLiteral("IPAPGothic"));
    EXPECT_EQ(is.fontSize, 10.5);
    EXPECT_EQ(g.format(zv::test::cellFormat(b, 7, 7)).fontSize, 7.5);
    // Everything compared here must come over from the old format; only the font name and size may
    // differ.
    EXPECT_EQ(std::tuple(is.align, is.shrink, is.wrap, is.leftBorder, is.rightBorder, is.numberFormat),
              std::tuple(was.align, was.shrink, was.wrap, was.leftBorder, was.rightBorder, was.numberFormat));
    // Other cells may still point at this number, so new formats must be added without changing or
    // renumbering those already there.
    EXPECT_EQ(g.format(own).fontSize, was.fontSize) << "the format itself unchanged";

    // Writing without a font drops the one given earlier, so E7 goes back to its first format in
    // the written file.
    book.setText(at(u"E7"), QStringLiteral("山田商店"));
    EXPECT_EQ(zv::test::cellFormat(reopened(), 7, 5), own);
}

TEST_F(XlsxBookTest, BooksOpenedFromOneTemplateAreFilledApart) {
    // Opened while `book` is open on the same path. Whatever the two share from reading, a write
    // to one must not show in the other.
    Book second;
    QString error;
    ASSERT_TRUE(second.open(path, QStringLiteral("Sheet1"), &error)) << error.toStdString();
    book.setText(at(u"A1"), QStringLiteral("一枚目"));
    // C12 is new in the first book and B3 is emptied only in the second, so a leak in either
    // direction would show, for added cells as well as removed ones.
    book.setText(at(u"C12"), QStringLiteral("新しいセル"));
    second.setText(at(u"B3"), QString());
    second.setText(at(u"A1"), QStringLiteral("二枚目"));

    const Book first = reopened();
    Book other;
    ASSERT_TRUE(zv::test::openBookBytes(other, second.toBytes(&error), QStringLiteral("Sheet1"), &error)) << error.toStdString();
    EXPECT_EQ(first.value(1, 1).text, QStringLiteral("一枚目"));
    EXPECT_EQ(first.value(12, 3).text, QStringLiteral("新しいセル"));
    EXPECT_DOUBLE_EQ(first.value(3, 2).number, 1234.5);
    EXPECT_EQ(other.value(1, 1).text, QStringLiteral("二枚目"));
    EXPECT_EQ(other.value(12, 3).kind, Kind::Empty);
    EXPECT_EQ(other.value(3, 2).kind, Kind::Empty);

    // Opened after both books were filled and written, yet it must see the stored template and
    // none of their texts.
    Book third;
    ASSERT_TRUE(third.open(path, QStringLiteral("Sheet1"), &error));
    EXPECT_EQ(third.value(1, 1).text, QStringLiteral("請求書"));
    EXPECT_DOUBLE_EQ(third.value(3, 2).number, 1234.5);
    EXPECT_EQ(third.value(12, 3).kind, Kind::Empty);
}

TEST_F(XlsxBookTest, ATemplateChangedOnDiskIsReadAgain) {
    // The fixture's book has already read this path, so a later open must not answer with content
    // kept from that first reading.
    ASSERT_NO_FATAL_FAILURE(changeSheetOnDisk("<v>1234.5</v>", "<v>99</v>"));

    Book again;
    QString error;
    ASSERT_TRUE(again.open(path, QStringLiteral("Sheet1"), &error)) << error.toStdString();
    EXPECT_DOUBLE_EQ(again.value(3, 2).number, 99);
    EXPECT_DOUBLE_EQ(book.value(3, 2).number, 1234.5) << "a book opened before keeps what it read";
}

TEST(XlsxBook, MissingCorruptOrSheetlessFilesAreRefusedWithAReason) {
    QTemporaryDir dir;
    Book book;
    QString error;
    // One Book goes through all the refusals and then opens a good file at the end: a failed open
    // must not leave it unusable.
    EXPECT_FALSE(book.open(dir.filePath(QStringLiteral("none.xlsx")), QStringLiteral("Sheet1"), &error));
    EXPECT_FALSE(error.isEmpty());

    const QString corrupt = dir.filePath(QStringLiteral("corrupt.xlsx"));
    QFile f(corrupt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Starts with the signature of a zip entry but has no archive behind it, so a look at the
    // first bytes alone would let it pass.
    f.write("PK\x03\x04 this is no workbook");
    f.close();
    error.clear();
    EXPECT_FALSE(book.open(corrupt, QStringLiteral("Sheet1"), &error));
    EXPECT_FALSE(error.isEmpty());

    const QString sample = dir.filePath(QStringLiteral("sample.xlsx"));
    ASSERT_TRUE(zv::test::makeSampleTemplate(sample));
    // Cleared so that the reason found below can only come from this call.
    error.clear();
    EXPECT_FALSE(book.open(sample, QStringLiteral("Sheet9"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Sheet9")));
    EXPECT_TRUE(book.open(sample, QStringLiteral("sheet1"), &error)) << "sheet names ignore letter case";
}

namespace {

// A book as other programs write them: a prefixed main namespace, cells
// and rows without places, reading aids in shared texts, a calculation
// chain, a height-only row and a font that gives no size.
QByteArray handWrittenBook(const QString &sheetXml) {
    // The sheet's target is an absolute path and lies outside the usual worksheets folder, while
    // the shared texts have a target relative to xl/. Both must be found through the
    // relationships, not by expected names. The sheet XML is passed in, so a test can damage that
    // part alone.
    const Parts parts = {
        {QStringLiteral("[Content_Types].xml"),
         "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"wb\"/>"
         "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"cc\"/></Types>"},
        {QStringLiteral("_rels/.rels"),
         "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
         "</Relationships>"},
        {QStringLiteral("xl/workbook.xml"),
         "<?xml version=\"1.0\"?><x:workbook xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<x:sheets><x:sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId7\"/></x:sheets><x:calcPr calcId=\"1\"/></x:workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"/xl/sheets/data.xml\"/>"
         "<Relationship Id=\"rId8\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"strings.xml\"/>"
         "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" Target=\"calcChain.xml\"/>"
         "<Relationship Id=\"rId10\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
         "</Relationships>"},
        {QStringLiteral("xl/styles.xml"),
         "<?xml version=\"1.0\"?><x:styleSheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<x:fonts count=\"1\"><x:font><x:name val=\"Arial\"/></x:font></x:fonts>"
         "<x:cellXfs count=\"1\"><x:xf numFmtId=\"0\" fontId=\"0\"><x:alignment horizontal=\"right\"/></x:xf></x:cellXfs>"
         "</x:styleSheet>"},
        {QStringLiteral("xl/strings.xml"),
         "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<si><t>東京</t><rPh sb=\"0\" eb=\"2\"><t>トウキョウ</t></rPh></si>"
         "<si><r><t>太</t></r><r><t>字</t></r></si></sst>"},
        {QStringLiteral("xl/calcChain.xml"), "<calcChain/>"},
        {QStringLiteral("xl/sheets/data.xml"), sheetXml.toUtf8()},
    };
    QString error;
    // With no stored archive to start from, the result is made up of the given parts only.
    return changedZip(QByteArray(), parts, {}, Packing::Deflated, &error);
}

// No row or cell here names its place, so each follows the one before. The height-only row counts
// as row 2, which puts the boolean in A3 and the formula in B3.
const char *const prefixedSheet =
    "<?xml version=\"1.0\"?><x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<x:dimension ref=\"A1:B2\"/><x:sheetData>"
    "<x:row><x:c t=\"s\"><x:v>0</x:v></x:c><x:c t=\"s\"><x:v>1</x:v></x:c></x:row>"
    "<x:row ht=\"30\" customHeight=\"1\"/>"
    "<x:row><x:c t=\"b\"><x:v>1</x:v></x:c><x:c><x:f>A1</x:f><x:v>2</x:v></x:c></x:row>"
    "</x:sheetData></x:worksheet>";

}  // namespace

TEST(XlsxBook, HandlesBooksOfOtherWriters) {
    Book book;
    QString error;
    ASSERT_TRUE(zv::test::openBookBytes(book, handWrittenBook(QString::fromLatin1(prefixedSheet)), QStringLiteral("Sheet1"), &error))
        << error.toStdString();
    // The reading トウキョウ stored beside the text must not be joined to it.
    EXPECT_EQ(book.value(1, 1).text, QStringLiteral("東京"));
    // This shared text is stored in two runs, 太 and 字, that have to be put together.
    EXPECT_EQ(book.value(1, 2).text, QStringLiteral("太字"));
    EXPECT_EQ(book.value(3, 1).kind, Kind::Boolean);
    // The formula cell gives its stored result, 2, and not the value of the A1 it refers to.
    EXPECT_DOUBLE_EQ(book.value(3, 2).number, 2);

    // A new cell between cells without places must not shift them.
    book.setText(at(u"C1"), QStringLiteral("新"));
    // Row 4 does not exist yet and A4 has no format, so the new font has to be laid over the
    // default format, number 0.
    book.setText(at(u"A4"), QStringLiteral("下"), TextFont{QStringLiteral("IPAPGothic"), 8});
    const QByteArray bytes = book.toBytes(&error);
    Book again;
    ASSERT_TRUE(zv::test::openBookBytes(again, bytes, QStringLiteral("Sheet1"), &error)) << error.toStdString();
    EXPECT_EQ(again.value(1, 1).text, QStringLiteral("東京"));
    EXPECT_EQ(again.value(1, 2).text, QStringLiteral("太字"));
    EXPECT_EQ(again.value(1, 3).text, QStringLiteral("新"));
    EXPECT_EQ(again.value(4, 1).text, QStringLiteral("下"));
    EXPECT_DOUBLE_EQ(again.value(3, 2).number, 2);
    // The right alignment can only come from that default format, which shows that the new one was
    // copied from it and not made from nothing.
    const CellFormat inFont = again.geometry().format(zv::test::cellFormat(again, 4, 1));
    EXPECT_EQ(std::tuple(inFont.fontName, inFont.fontSize, inFont.align), std::tuple(QStringLiteral("IPAPGothic"), 8.0, CellFormat::Align::Right));

    Package written;
    ASSERT_TRUE(written.readBytes(bytes, &error));
    const QString sheet = QString::fromUtf8(written.part(QStringLiteral("xl/sheets/data.xml")));
    // The row now states its number, since new cells and rows have been placed around it. Its
    // other attributes and the x: prefix stay.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<x:row r=\"2\" ht=\"30\" customHeight=\"1\"/>")));
    // New elements must carry the sheet's own prefix; without it they would fall outside the main
    // namespace and not count as cells.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<x:c r=\"C1\" t=\"inlineStr\"><x:is><x:t xml:space=\"preserve\">新</x:t></x:is></x:c>")));
    // The stored area was A1:B2. C1 brings column C and A4 brings row 4, giving A1:C4.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<x:dimension ref=\"A1:C4\"/>"))) << "grown by the new cells";
    // The calculation chain goes; formulas are worked out on opening.
    EXPECT_FALSE(written.has(QStringLiteral("xl/calcChain.xml")));
    // The relationship and the content type must go along with the part, or the package would name
    // something it does not contain.
    EXPECT_FALSE(written.part(QStringLiteral("xl/_rels/workbook.xml.rels")).contains("calcChain"));
    EXPECT_FALSE(written.part(QStringLiteral("[Content_Types].xml")).contains("calcChain"));
    // The attribute is added to the calcPr already present, and its calcId is kept.
    EXPECT_TRUE(written.part(QStringLiteral("xl/workbook.xml")).contains("<x:calcPr fullCalcOnLoad=\"1\" calcId=\"1\"/>"));
}

TEST(XlsxBook, DamagedSheetXmlIsRefused) {
    Book book;
    QString error;
    QString broken = QString::fromLatin1(prefixedSheet);
    // Cuts off the closing worksheet tag and part of the one before it, so the text ends in
    // `</x:shee`. All cell data comes earlier and is whole, so a reader that stopped after the
    // last row would wrongly accept it.
    broken.chop(20);
    EXPECT_FALSE(zv::test::openBookBytes(book, handWrittenBook(broken), QStringLiteral("Sheet1"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// The page set-up of a sheet changes its paper and way up and keeps the
// rest of the element (its scaling); a sheet without one gets one.
TEST_F(XlsxBookTest, APageSetUpChangesPaperAndOrientationAndKeepsTheRest) {
    // The template has paper 9 in landscape, so 12 in portrait changes both values at once.
    ASSERT_TRUE(book.setPageSetup({12, false}));
    Book again = reopened();
    ASSERT_TRUE(again.pageSetup().has_value());
    EXPECT_EQ(again.pageSetup()->paper, 12);
    EXPECT_FALSE(again.pageSetup()->landscape);
    ASSERT_TRUE(book.setPageSetup({9, true}));  // set again: one element, the last values
    QString error;
    Package package;
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("page.xlsx"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(book.toBytes(&error));
    // Closed before the package is read from the path, so that all bytes are on disk by then.
    f.close();
    ASSERT_TRUE(package.read(file, &error)) << error.toStdString();
    const QByteArray sheet = package.part(QStringLiteral("xl/worksheets/sheet1.xml"));
    // The set-up was there in the template and has been set twice since; a second element would
    // mean one was added where it should be replaced.
    EXPECT_EQ(sheet.count("<pageSetup"), 1);
    EXPECT_TRUE(sheet.contains("paperSize=\"9\" orientation=\"landscape\"")) << sheet.toStdString();

    // A sheet set up for nothing: the element goes after the page margins.
    const QString plain = dir.filePath(QStringLiteral("plain.xlsx"));
    lxw_workbook *wb = workbook_new(plain.toUtf8().constData());
    worksheet_write_string(workbook_add_worksheet(wb, "Sheet1"), 0, 0, "a", nullptr);
    // Closing is what writes the file and frees the workbook, so it must come before the book is
    // opened.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    Book bare;
    ASSERT_TRUE(bare.open(plain, QStringLiteral("Sheet1"), &error)) << error.toStdString();
    // Makes sure the sheet really has no set-up, so the next call takes the path that adds the
    // element.
    EXPECT_FALSE(bare.pageSetup().has_value());
    ASSERT_TRUE(bare.setPageSetup({8, true}));
    // The open book must already report the new set-up, before anything is written.
    ASSERT_TRUE(bare.pageSetup().has_value());
    EXPECT_EQ(bare.pageSetup()->paper, 8);
    EXPECT_TRUE(bare.pageSetup()->landscape);
    Book bareAgain;
    const QByteArray bytes = bare.toBytes(&error);
    ASSERT_TRUE(zv::test::openBookBytes(bareAgain, bytes, QStringLiteral("Sheet1"), &error)) << error.toStdString();
    EXPECT_EQ(bareAgain.pageSetup()->paper, 8);
    EXPECT_EQ(bareAgain.value(1, 1).text, QStringLiteral("a"));
}

// How a template lays its texts out is that of the file as stored: the
// same for every book opened from it whatever is written into them, and
// that of the new bytes once the file changed.
TEST_F(XlsxBookTest, TheLayoutIsThatOfTheFileAsStored) {
    // Gives the merged range that covers a cell as text such as E7:G7, or an empty string where
    // there is none.
    const auto mergeAt = [](const Book &b, int row, int column) {
        const std::optional<CellRange> m = b.geometry().mergeAt(row, column);
        return m ? cellName(m->first.row, m->first.column) + u':' + cellName(m->last.row, m->last.column) : QString();
    };
    // F7 is inside the merge but not its first cell, so the lookup has to go by the whole range.
    // H7 is the first cell to its right.
    EXPECT_EQ(mergeAt(book, 7, 6), QStringLiteral("E7:G7"));
    EXPECT_EQ(mergeAt(book, 7, 8), QString());
    // Column D was made 12 wide, but the stored width also counts some padding, hence the
    // tolerance of 1.
    EXPECT_NEAR(book.geometry().width(4), 12, 1);

    Book second;
    QString error;
    ASSERT_TRUE(second.open(path, QStringLiteral("Sheet1"), &error)) << error.toStdString();
    // H7 touches the merged range; a text written there must neither widen the range nor become
    // part of it.
    second.setText(at(u"H7"), QStringLiteral("隣"));
    EXPECT_EQ(mergeAt(second, 7, 6), QStringLiteral("E7:G7"));
    EXPECT_EQ(mergeAt(second, 7, 8), QString());

    // The merge now reaches H7, the cell that was outside it until here, so one lookup tells the
    // old layout from the new.
    ASSERT_NO_FATAL_FAILURE(changeSheetOnDisk("<mergeCell ref=\"E7:G7\"/>", "<mergeCell ref=\"E7:H7\"/>"));

    Book again;
    ASSERT_TRUE(again.open(path, QStringLiteral("Sheet1"), &error)) << error.toStdString();
    EXPECT_EQ(mergeAt(again, 7, 8), QStringLiteral("E7:H7"));
    EXPECT_EQ(mergeAt(book, 7, 8), QString()) << "a book opened before keeps what it read";
}
