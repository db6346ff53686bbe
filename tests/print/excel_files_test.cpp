/*
 * Checks how the names and places of spreadsheet files are worked out, apart from writing any
 * workbook. The first tests feed plain strings and times to the parser and the time stamp. The
 * rest run in the fixture's temporary current folder, where path files, templates and earlier
 * exports are laid down and the resulting paths compared. Results use forward slashes even where a
 * path file has backslashes.
 */
#include "excel_fixture.h"
#include "print/ExcelFiles.h"

#include "platform/Cp932.h"

using namespace zv;
using namespace zv::Excel;

TEST(ExcelFiles, FirstItemOfAPathFileLine) {
    // An unquoted item ends at the first comma and loses the blanks around it. A quoted one runs
    // to its closing quote, so the comma in C:\a,b stays.
    const struct { const char *line; const char *item; } cases[] = {
        {"D:\\out\\", "D:\\out\\"},
        {"   D:\\out\\,second", "D:\\out\\"},
        {"\"C:\\a,b\\\",rest", "C:\\a,b\\"},
        {"  \"quoted\"", "quoted"},
        {"plain ", "plain"},
        {"", ""},
        {",after", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(firstItemOfLine(QString::fromLatin1(c.line)), QString::fromLatin1(c.item)) << c.line;
}

TEST(ExcelFiles, TimeStampsAreFullWidthSoNamesNeverRunTogether) {
    // Without padding, both dates below would give 2004111123. Padded, they are 20040111010203 and
    // 20041101010203.
    EXPECT_EQ(timeStamp(QDateTime(QDate(2004, 3, 5), QTime(9, 7, 2))), QStringLiteral("20040305090702"));
    // Unpadded, 2004-1-11 1:02:03 and 2004-11-1 1:02:03 would read alike.
    EXPECT_NE(timeStamp(QDateTime(QDate(2004, 1, 11), QTime(1, 2, 3))),
              timeStamp(QDateTime(QDate(2004, 11, 1), QTime(1, 2, 3))));
}

class ExcelFilesTest : public test::ExcelTest {};

TEST_F(ExcelFilesTest, ExportPrefixComesFromPathExcel) {
    // With no PathExcel the prefix is empty, and the export gets a bare name relative to the
    // current folder.
    EXPECT_EQ(exportPrefix(), QString());
    EXPECT_EQ(exportPath(QStringLiteral("元帳"), now, QStringLiteral(".xlsx")), QStringLiteral("元帳20040305090702.xlsx"));

    writeFile(QStringLiteral("PathExcel"), "D:\\out\\\r\nsecond line\r\n");
    EXPECT_EQ(exportPath(QStringLiteral("元帳"), now, QStringLiteral(".xlsx")), QStringLiteral("D:/out/元帳20040305090702.xlsx"));
    // No separator is added, so a line without its closing backslash runs straight into the title.
    writeFile(QStringLiteral("PathExcel"), "D:\\out\r\n");
    EXPECT_EQ(exportPath(QStringLiteral("元帳"), now, QStringLiteral(".xlsx")), QStringLiteral("D:/out元帳20040305090702.xlsx"));
}

TEST_F(ExcelFilesTest, PathFilesAreFoundWhateverTheirLetterCaseAndCodePage) {
    writeFile(QStringLiteral("PATHEXCEL"), cp932::encode(QStringLiteral("\"出力\\帳票\\\",x\n")));
    EXPECT_EQ(exportPrefix(), QStringLiteral("出力/帳票/"));
    // Removed so that only the lower-case name is left to find, this time holding UTF-8 instead of
    // code page 932.
    QFile::remove(path(QStringLiteral("PATHEXCEL")));
    writeFile(QStringLiteral("pathexcel"), QStringLiteral("出力\\").toUtf8());
    EXPECT_EQ(exportPrefix(), QStringLiteral("出力/"));
}

TEST_F(ExcelFilesTest, TakenNamesGetANumber) {
    const QString first = path(QStringLiteral("元帳20040305090702.xlsx"));
    EXPECT_EQ(freePath(first), first);
    writeFile(QStringLiteral("元帳20040305090702.xlsx"), "x");
    // Numbering starts at 2, since the name without a number counts as the first.
    EXPECT_EQ(freePath(first), path(QStringLiteral("元帳20040305090702_2.xlsx")));
    writeFile(QStringLiteral("元帳20040305090702_2.xlsx"), "x");
    EXPECT_EQ(freePath(first), path(QStringLiteral("元帳20040305090702_3.xlsx")));
}

TEST_F(ExcelFilesTest, TemplateAndCopyFoldersIgnoreLetterCase) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("PRT"))));
    writeFile(QStringLiteral("PRT/共通請求書.XLSX"), "x");
    // A match comes back in the spelling found on disk. A template that is not there still yields
    // a path, with the plain .xlsx ending.
    EXPECT_EQ(templatePath(QStringLiteral("共通請求書")), path(QStringLiteral("PRT/共通請求書.XLSX")));
    EXPECT_EQ(templatePath(QStringLiteral("ない")), path(QStringLiteral("PRT/ない.xlsx")));

    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("excel"))));
    // The hour follows the date directly and only minutes and seconds get hyphens: 15:04:09 gives
    // 15-04-09.
    EXPECT_EQ(deliveryNoteCopyPath(QDateTime(QDate(2004, 3, 5), QTime(15, 4, 9))),
              path(QStringLiteral("excel/納品書2004030515-04-09.xlsx")));
}
