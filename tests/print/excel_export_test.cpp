/*
 * Exercises the spreadsheet export by saving real workbooks into a temporary folder and reading
 * them back. An export runs in a fixed order: a sheet is created, cells and formats are set by row
 * and column, then the book is saved under a title plus a time stamp. The fixture holds the clock
 * at 2004-03-05 09:07:02, so the saved names are known in advance. Its dialogs record alerts,
 * questions and notices instead of showing them. Later tests cover the target folder named in
 * PathExcel, the notice and hourglass held between creating and saving, and failures at either
 * end.
 */
#include "excel_fixture.h"
#include "print/Excel.h"

#include "platform/Currency.h"
#include "platform/xlsx/XlsxBook.h"
#include "platform/xlsx/XlsxPackage.h"
#include "support/CellFormats.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>

using namespace zv;
using Kind = xlsx::CellValue::Kind;

namespace {

class ExcelExportTest : public test::ExcelTest {
protected:
    // Runs an export of the cells through the bridge's calls.
    bool exportBook(const QString &name, const std::function<void(Excel::ExportSheet &)> &fill) {
        // The flag starts as true, so a create call that never sets it counts as a failure and the
        // empty pointer is not dereferenced.
        std::unique_ptr<Excel::ExportSheet> sheet;
        bool failed = true;
        Excel::CreateExportSheet(sheet, failed);
        if (failed)
            return false;
        fill(*sheet);
        return Excel::SaveExportBook(*sheet, name);
    }

    // Opens a saved book by its path relative to the temporary folder. The check is an EXPECT
    // because gtest's ASSERT macros return without a value and cannot be used in a function that
    // returns one.
    xlsx::Book read(const QString &relative) {
        xlsx::Book book;
        QString error;
        EXPECT_TRUE(book.open(path(relative), QStringLiteral("Sheet1"), &error)) << error.toStdString();
        return book;
    }
};

}  // namespace

// Cells are addressed as row, then column. Nothing is written to row 1, column 1, so the read-back
// can show that no stray value lands there.
TEST_F(ExcelExportTest, CellsAndFormatsReadBack) {
    ASSERT_TRUE(exportBook(QStringLiteral("元帳"), [](Excel::ExportSheet &s) {
        Excel::SetCellValue(s, 1, 2, QStringLiteral("得意先名"));
        // A date written as a plain integer has to stay the number 20040305 and not turn into a
        // serial day.
        Excel::SetCellValue(s, 2, 1, 20040305);
        Excel::SetCellValue(s, 2, 2, QStringLiteral("株式会社　山田酒店"));
        Excel::SetCellValue(s, 2, 3, 1234567.0);
        Excel::SetCellFormat(s, 2, 3, QStringLiteral("#,###,###"));
        Excel::SetCellFormat(s, 2, 1, QStringLiteral("####"));
        Excel::SetCellFormat(s, 3, 3, QStringLiteral("#############"));  // format before value
        Excel::SetCellValue(s, 3, 3, QVariant::fromValue(Currency::fromRaw(123456789)));
        // An empty variant must read back as an empty cell, not as an empty text or a zero.
        Excel::SetCellValue(s, 4, 4, QVariant());
        Excel::SetCellValue(s, 4, 5, true);
    }));
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();
    EXPECT_EQ(files(), QStringList{QStringLiteral("元帳20040305090702.xlsx")});

    // The name is the title followed by the fixture's fixed time: 2004-03-05 09:07:02 gives
    // 20040305090702.
    const xlsx::Book b = read(QStringLiteral("元帳20040305090702.xlsx"));
    EXPECT_EQ(b.value(1, 1).kind, Kind::Empty) << "a cell the export leaves empty stays empty, A1 too";
    EXPECT_EQ(b.value(1, 2).text, QStringLiteral("得意先名"));
    EXPECT_EQ(b.value(2, 2).text, QStringLiteral("株式会社　山田酒店"));
    EXPECT_DOUBLE_EQ(b.value(2, 1).number, 20040305);
    EXPECT_EQ(zv::test::numberFormat(b, 2, 1), QStringLiteral("####"));
    EXPECT_DOUBLE_EQ(b.value(2, 3).number, 1234567);
    EXPECT_EQ(zv::test::numberFormat(b, 2, 3), QStringLiteral("#,###,###"));
    // Currency counts in ten-thousandths, so raw 123456789 is 12345.6789. The format shows no
    // decimals, but the stored value must keep them.
    EXPECT_DOUBLE_EQ(b.value(3, 3).number, 12345.6789);
    EXPECT_EQ(zv::test::numberFormat(b, 3, 3), QStringLiteral("#############"));
    EXPECT_EQ(b.value(4, 4).kind, Kind::Empty);
    EXPECT_EQ(b.value(4, 5).kind, Kind::Boolean);
}

// A text stays text whatever it looks like (a postal code with or
// without its leading zero, a code of digits); a figure is given as a
// number and stays one.
TEST_F(ExcelExportTest, TextsStayTextsInEveryRowAndNumbersStayNumbers) {
    // Each row pairs an input with the kind expected back. Only the field for that kind is
    // compared: text for texts, number for figures. Raw 158440000 is 15844 as a Currency.
    const struct { QVariant in; Kind kind; const char *text; double number; } cases[] = {
        {QStringLiteral("2100001"), Kind::Text, "2100001", 0},
        {QStringLiteral("0600000"), Kind::Text, "0600000", 0},
        {QStringLiteral("1,234"), Kind::Text, "1,234", 0},
        {QStringLiteral("     15,844"), Kind::Text, "     15,844", 0},
        {QStringLiteral("'1234"), Kind::Text, "1234", 0},  // the apostrophe mark is dropped
        {QStringLiteral("１２３"), Kind::Text, "１２３", 0},
        {QVariant(qlonglong(2100001)), Kind::Number, "", 2100001},
        {QVariant(-1234.5), Kind::Number, "", -1234.5},
        {QVariant::fromValue(Currency::fromRaw(158440000)), Kind::Number, "", 15844},
    };
    ASSERT_TRUE(exportBook(QStringLiteral("一覧"), [&](Excel::ExportSheet &s) {
        // Writing and reading both start at row 1 and advance once per case, so the loops must
        // walk the table in the same order.
        long row = 1;
        for (const auto &c : cases)
            Excel::SetCellValue(s, row++, 2, c.in);
    }));
    const xlsx::Book b = read(QStringLiteral("一覧20040305090702.xlsx"));
    int row = 1;
    for (const auto &c : cases) {
        const auto v = b.value(row, 2);
        EXPECT_EQ(v.kind, c.kind) << c.in.toString().toStdString();
        if (c.kind == Kind::Text)
            EXPECT_EQ(v.text, QString::fromUtf8(c.text)) << c.in.toString().toStdString();
        else
            EXPECT_DOUBLE_EQ(v.number, c.number) << c.in.toString().toStdString();
        ++row;
    }
}

// A date without a format of its own gets yyyy/m/d, while a format set explicitly, as in row 4,
// takes its place.
TEST_F(ExcelExportTest, DatesBecomeDatesShownAsDates) {
    ASSERT_TRUE(exportBook(QStringLiteral("日付"), [](Excel::ExportSheet &s) {
        Excel::SetCellValue(s, 2, 1, QDate(2004, 3, 5));
        Excel::SetCellValue(s, 3, 1, QDate(1900, 3, 1));
        Excel::SetCellValue(s, 4, 1, QDate(2004, 3, 5));
        Excel::SetCellFormat(s, 4, 1, QStringLiteral("yyyy\"年\"m\"月\"d\"日\""));
    }));
    const xlsx::Book b = read(QStringLiteral("日付20040305090702.xlsx"));
    EXPECT_DOUBLE_EQ(b.value(2, 1).number, 38051);  // the serial day a spreadsheet gives 2004/3/5
    // Spreadsheets count a 29 February 1900 that never existed as day 60, so 1 March 1900 is 61
    // and not 60.
    EXPECT_DOUBLE_EQ(b.value(3, 1).number, 61);
    EXPECT_EQ(zv::test::numberFormat(b, 2, 1), QStringLiteral("yyyy/m/d"));
    EXPECT_EQ(zv::test::numberFormat(b, 4, 1), QStringLiteral("yyyy\"年\"m\"月\"d\"日\""));
}

TEST_F(ExcelExportTest, ColumnsAreAsWideAsTheirWidestEntry) {
    ASSERT_TRUE(exportBook(QStringLiteral("幅"), [](Excel::ExportSheet &s) {
        Excel::SetCellValue(s, 1, 1, QStringLiteral("ab"));
        Excel::SetCellValue(s, 1, 2, QStringLiteral("得意先名称（全角十二文字）"));  // 13 full-width: 26 bytes
        Excel::SetCellValue(s, 1, 3, 123456789012.0);
        // Width is measured on the formatted text. The bare number has 12 digits, which would fall
        // about three short of the width expected below.
        Excel::SetCellFormat(s, 1, 3, QStringLiteral("#,##0"));  // 123,456,789,012: 15
    }));
    xlsx::Package p;
    QString error;
    ASSERT_TRUE(p.read(path(QStringLiteral("幅20040305090702.xlsx")), &error));
    // The widths are taken from the sheet's raw XML. The pattern keys each entry by its min column
    // and ignores max.
    const QString sheet = QString::fromUtf8(p.part(QStringLiteral("xl/worksheets/sheet1.xml")));
    static const QRegularExpression col(QStringLiteral("<col min=\"(\\d+)\" max=\"\\d+\" width=\"([\\d.]+)\""));
    std::map<int, double> widths;
    for (const auto &m : col.globalMatch(sheet))
        widths[m.captured(1).toInt()] = m.captured(2).toDouble();
    // This uses count because indexing the map would insert column 1 with width 0.
    EXPECT_EQ(widths.count(1), 0u) << "narrow columns keep the default width";
    // Both expected widths are the entry's length plus about 2.7: 26 gives 28.7 and 15 gives 17.7.
    // Full-width characters count as two.
    EXPECT_NEAR(widths[2], 28.7, 0.8);
    EXPECT_NEAR(widths[3], 17.7, 0.8);
}

TEST_F(ExcelExportTest, SavedNamesFollowPathExcelAndNeverReplaceAnEarlierExport) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("出力"))));
    // The prefix is joined to the name as it stands, so the closing backslash is what makes it a
    // folder.
    writeFile(QStringLiteral("PathExcel"), "出力\\\r\n");
    const auto fill = [](Excel::ExportSheet &s) { Excel::SetCellValue(s, 2, 1, 1); };
    ASSERT_TRUE(exportBook(QStringLiteral("元帳"), fill));
    ASSERT_TRUE(exportBook(QStringLiteral("元帳"), fill));  // the same second
    // Without a closing backslash the same word becomes the start of the file name, and the book
    // lands beside the folder instead of inside it.
    writeFile(QStringLiteral("PathExcel"), "\"出力\"\r\n");
    ASSERT_TRUE(exportBook(QStringLiteral("元帳"), fill));
    // The list is sorted by character code: the dot of the first name comes before the underscore
    // of the second.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("PathExcel"), QStringLiteral("出力/元帳20040305090702.xlsx"),
                                    QStringLiteral("出力/元帳20040305090702_2.xlsx"),
                                    QStringLiteral("出力元帳20040305090702.xlsx")}));
}

TEST_F(ExcelExportTest, ASavedExportSaysWhereItIsAndOpensItWhenAsked) {
    const auto fill = [](Excel::ExportSheet &s) { Excel::SetCellValue(s, 2, 1, 1); };
    // The clock does not move, so the second pass saves under a name ending in _2.
    for (const bool open : {false, true}) {
        questions.clear();
        opened.clear();
        openAnswer = open;
        ASSERT_TRUE(exportBook(QStringLiteral("元帳"), fill));
        // That name sorts after the first one, so the last entry is the book just saved in either
        // pass.
        const QString saved = QFileInfo(path(files().constLast())).absoluteFilePath();
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0],
                  QStringLiteral("エクセルファイルを保存しました。\n%1\nファイルを開きますか？").arg(saved));
        // The question is asked both times, but the file goes to the host's open call only after a
        // yes.
        EXPECT_EQ(opened, open ? QStringList{saved} : QStringList{});
    }
}

TEST_F(ExcelExportTest, TheNoticeAndHourglassLastFromCreatingToSaving) {
    std::unique_ptr<Excel::ExportSheet> sheet;
    bool failed = true;
    Excel::CreateExportSheet(sheet, failed);
    ASSERT_FALSE(failed);
    EXPECT_EQ(notices, QStringList{QStringLiteral("エクセルファイルを作成しています。")});
    // The counter goes up with each notice shown and down with each one hidden, so a second hide
    // would leave it at -1.
    EXPECT_EQ(noticesShown, 1);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(Excel::SaveExportBook(*sheet, QStringLiteral("a")));
    EXPECT_EQ(noticesShown, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // An export abandoned before saving gives the pointer back too.
    Excel::CreateExportSheet(sheet, failed);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    // Destroying an unsaved sheet must do the clean-up that saving does, or the hourglass would
    // stay after an abandoned export.
    sheet.reset();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(noticesShown, 0);
}

// The folder is checked when the sheet is created, before a screen spends time filling it.
TEST_F(ExcelExportTest, AMissingExportFolderFailsAtTheStartWithItsName) {
    writeFile(QStringLiteral("PathExcel"), "nowhere\\\r\n");
    std::unique_ptr<Excel::ExportSheet> sheet;
    // Starts as false, the opposite of the expected result, so the call has to set it itself.
    bool failed = false;
    Excel::CreateExportSheet(sheet, failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(sheet, nullptr);
    ASSERT_EQ(alerts.size(), 1);
    // The alert gives the full path although PathExcel holds a relative one.
    EXPECT_TRUE(alerts[0].contains(path(QStringLiteral("nowhere")))) << alerts[0].toStdString();
    EXPECT_EQ(noticesShown, 0);
}

TEST_F(ExcelExportTest, AFailedSaveSaysSoAndLeavesNothingBehind) {
    // The folder has to exist at first, or creating the sheet would already fail and the save
    // would never be reached.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("out"))));
    writeFile(QStringLiteral("PathExcel"), "out\\\r\n");
    std::unique_ptr<Excel::ExportSheet> sheet;
    bool failed = true;
    Excel::CreateExportSheet(sheet, failed);
    ASSERT_FALSE(failed);
    Excel::SetCellValue(*sheet, 1, 1, QStringLiteral("x"));
    // The folder goes away while the screen fills the sheet.
    ASSERT_TRUE(QDir(path(QStringLiteral("out"))).removeRecursively());
    // A plain file now holds the folder's name, so the save cannot succeed by making the folder
    // again.
    writeFile(QStringLiteral("out"), "a file where the folder was");
    EXPECT_FALSE(Excel::SaveExportBook(*sheet, QStringLiteral("元帳")));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].contains(QStringLiteral("保存できませんでした"))) << alerts[0].toStdString();
    EXPECT_TRUE(alerts[0].contains(QStringLiteral("元帳20040305090702.xlsx")));
    // Only the two files written by the test remain: no partial or temporary book is left.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("PathExcel"), QStringLiteral("out")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
