/*
 * Checks the small text files that hold a folder path or a number, and how file names are found
 * whatever their letter case. Each test writes its files into a TestData folder, then reads them
 * through PathFiles or asks where a name leads. The lookup of names lies beneath both reading and
 * writing, so a changed rule there reaches every path and number read.
 */
#include "support/DbErrors.h"
#include "foundation/PathFiles.h"
#include "platform/Cp932.h"
#include "platform/db/DbError.h"
#include "support/TestData.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zv;
using test::errorNumberOf;

TEST(PathFiles, FirstItemOfTheFirstLine) {
    // In the quoted case the backslash before the second quote is part of the path and does not
    // escape the quote, so the item keeps its closing backslash and ",z" is left out.
    const struct { QByteArray content; QString item; } cases[] = {
        {"D:\\DATA\\\r\n", "D:\\DATA\\"},
        {"D:\\A,B\\\r\n", "D:\\A"},                    // the item ends at the comma
        {"   /srv/zorvek/\n", "/srv/zorvek/"},          // leading blanks skipped
        {"\"C:\\x,y\\\",z\r\n", "C:\\x,y\\"},           // quoted: taken whole, without quotes
        {"/data/ \r\nsecond line\r\n", "/data/ "},      // nothing else is trimmed
        {"2008", "2008"},                               // no line end at all
        {"", ""},
    };
    for (const auto &c : cases) {
        // A new folder for each case keeps the file of the case before from being read.
        test::TestData data;
        data.writeFile("PATHMASTER", c.content);
        EXPECT_EQ(PathFiles::readItem(data.root(), "PATHMASTER"), c.item) << c.content.constData();
    }
}

TEST(PathFiles, AFileWrittenInTheJapaneseCodePageIsRead) {
    test::TestData data;
    // These bytes are not valid UTF-8, so reading them as such would not give the path back.
    data.writeFile("PATHSLIP", cp932::encode(QStringLiteral("/データ/販売/")) + "\r\n");
    EXPECT_EQ(PathFiles::readItem(data.root(), "PATHSLIP"), QStringLiteral("/データ/販売/"));
}

TEST(PathFiles, NamesAreFoundWhateverTheirLetterCase) {
    test::TestData data;
    data.writeFile("pathMaster", "/a/\n");  // as the set-up writes it
    data.writeFile("nendo", "2026\n");
    EXPECT_EQ(PathFiles::readItem(data.root(), "PATHMASTER"), QStringLiteral("/a/"));
    EXPECT_EQ(PathFiles::readNumber(data.root(), "NENDO"), 2026);
    // The path returned has the spelling on disk, not the one asked for.
    EXPECT_EQ(PathFiles::findNoCase(data.root(), "NENDO"), data.file("nendo"));
    // The exact spelling wins where both stand.
    data.writeFile("NENDO", "2027\n");
    EXPECT_EQ(PathFiles::readNumber(data.root(), "NENDO"), 2027);
    // A name that is not there gives an empty path and no error; it is readItem that raises
    // FileNotFound.
    EXPECT_TRUE(PathFiles::findNoCase(data.root(), "PATHSLIP").isEmpty());
}

TEST(PathFiles, ADatabasePathIsResolvedPartByPart) {
    test::TestData data;
    data.writeFile("2026/master.mdb", "x");
    // The base folder may end in a slash or not: this call passes one, the next does not.
    EXPECT_EQ(PathFiles::resolveNoCase(data.root() + "/", "2026/MASTER.MDB"), data.file("2026/master.mdb"));
    // A missing part keeps its spelling, so the error names the expected file.
    EXPECT_EQ(PathFiles::resolveNoCase(data.root(), "2027/SLIP.MDB"), data.file("2027/SLIP.MDB"));
}

TEST(PathFiles, BaseFoldersGetTheirClosingSeparator) {
    EXPECT_EQ(PathFiles::baseFolder("D:\\DATA\\"), QStringLiteral("D:/DATA/"));
    EXPECT_EQ(PathFiles::baseFolder("D:\\DATA"), QStringLiteral("D:/DATA/"));  // never D:/DATA2008
    EXPECT_EQ(PathFiles::baseFolder("/srv/data"), QStringLiteral("/srv/data/"));
    // An empty path stays empty. With a separator added it would become "/", the root of the file
    // system.
    EXPECT_EQ(PathFiles::baseFolder(""), QString(""));
}

TEST(PathFiles, MissingFilesAndNonNumbersAreErrors) {
    test::TestData data;
    EXPECT_EQ(errorNumberOf([&] { PathFiles::readItem(data.root(), "PATHMASTER"); }), PathFiles::FileNotFound);
    // The file is there now, so the error comes from its content: "abc" is no number and must not
    // pass as year 0.
    data.writeFile("NENDO", "abc\r\n");
    EXPECT_EQ(errorNumberOf([&] { PathFiles::readNumber(data.root(), "NENDO"); }), PathFiles::TypeMismatch);
}

TEST(PathFiles, WritingReplacesAFileOfAnotherCase) {
    test::TestData data;
    data.writeFile("PATHMASTER", "/old/\r\n");
    // The file in the other spelling has to go. Were both left, a reader asking for PATHMASTER
    // would take the exact match and get "/old/" again.
    PathFiles::writeItem(data.root(), "pathMaster", "/new/");
    EXPECT_EQ(QDir(data.root()).entryList(QDir::Files), QStringList{"pathMaster"});
    EXPECT_EQ(PathFiles::readItem(data.root(), "PATHMASTER"), QStringLiteral("/new/"));
}
