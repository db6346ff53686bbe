// A field of the comma-separated files the program writes: quoted only
// when it must be, a line break or a tab as a blank, and read back whole
// by the program's own reader of such files.
#include "foundation/CsvField.h"
#include "foundation/ImportText.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>
#include <iterator>

using namespace zv;

namespace {

const struct {
    const char *stored, *written, *readBack;
} Texts[] = {
    {"ABC", "ABC", "ABC"},
    {"", "", ""},
    {"A,B", "\"A,B\"", "A,B"},
    {",先頭と末尾,", "\",先頭と末尾,\"", ",先頭と末尾,"},
    {"5\"型", "\"5\"\"型\"", "5\"型"},
    {"\"本\"店", "\"\"\"本\"\"店\"", "\"本\"店"},
    {"\"", "\"\"\"\"", "\""},
    {"a,\"b\",c", "\"a,\"\"b\"\",c\"", "a,\"b\",c"},
    {"上\r\n下", "上 下", "上 下"},
    {"改\n行\rで,", "\"改 行 で,\"", "改 行 で,"},
    {"タブ\tあり", "タブ あり", "タブ あり"},
    {"ﾀﾞｰｽ、１２", "ﾀﾞｰｽ、１２", "ﾀﾞｰｽ、１２"},
};

TEST(CsvField, ATextIsQuotedOnlyWhenItMustBeAndALineBreakOrATabIsABlank) {
    for (const auto &t : Texts) {
        SCOPED_TRACE(t.stored);
        const QString stored = QString::fromUtf8(t.stored);
        EXPECT_EQ(CsvField::written(stored), QString::fromUtf8(t.written));
        EXPECT_EQ(CsvField::asItIs(stored), CsvField::written(stored) == stored);
    }
}

// Every text between two other fields, one line each: the reader finds
// as many lines as were written and three items on each.
TEST(CsvField, EveryLineReadsBackAsItsFieldsWhateverTheTextsHold) {
    QString file;
    for (const auto &t : Texts) file += QStringLiteral("1,%1,x\r\n").arg(CsvField::written(QString::fromUtf8(t.stored)));
    const QVector<ImportText::Line> lines = ImportText::readLines(cp932::encode(file));
    ASSERT_EQ(lines.size(), qsizetype(std::size(Texts)));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(Texts[i].stored);
        EXPECT_EQ(lines[i].fault, QString());
        ASSERT_EQ(lines[i].items.size(), 3);
        EXPECT_EQ(lines[i].items[0].text, QStringLiteral("1"));
        EXPECT_EQ(lines[i].items[1].text, QString::fromUtf8(Texts[i].readBack));
        EXPECT_EQ(lines[i].items[2].text, QStringLiteral("x"));
    }
}

}  // namespace
