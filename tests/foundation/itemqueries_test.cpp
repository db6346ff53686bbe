/*
 * Checks the lookups that turn rows of the year database into printable text, and two option
 * helpers. Each test inserts rows through the fixture's exec and reads them back through
 * yearSession().db(), so the order of inserts and expectations matters: several expectations hold
 * only before the next insert. Finding nothing gives an empty string, 0 or false.
 */
#include "foundation/ItemQueries.h"

#include "YearFixture.h"

using namespace zv;
using namespace zv::test;

namespace {

class ItemQueriesTest : public zv::test::YearFixture {};

}  // namespace

TEST_F(ItemQueriesTest, ProductTextsForPrinting) {
    exec("INSERT INTO Hin (Code, Namae, PNamae, Kata) VALUES (?, ' 清酒 ', '純米', 'K-1')", {Hin});
    exec("INSERT INTO Hin (Code, Namae, PNamae, Kata) VALUES ('B', '焼酎', ' ', 'K-2')");
    // The name is trimmed and a space parts PNamae from Kata; with a blank PNamae, as for B, that
    // space goes too.
    EXPECT_EQ(Utility3::HinFullName(yearSession().db(), "1234", "x"), QStringLiteral("清酒純米 K-1"));
    EXPECT_EQ(Utility3::HinFullName(yearSession().db(), "B", "x"), QStringLiteral("焼酎K-2"));
    // A leading * makes the rest of the third argument the result, even though the code has a row.
    EXPECT_EQ(Utility3::HinFullName(yearSession().db(), "1234", "*手書き品"), QStringLiteral("手書き品"));
    EXPECT_EQ(Utility3::HinFullName(yearSession().db(), "1234", "*"), QString(""));
    EXPECT_EQ(Utility3::HinFullName(yearSession().db(), "9", "x"), QString(""));
}

TEST_F(ItemQueriesTest, SmallTexts) {
    exec("INSERT INTO Tni (Code, Namae) VALUES (3, '本')");
    EXPECT_EQ(Utility3::TniCodeOf(yearSession().db(), " 本 "), 3);
    EXPECT_EQ(Utility3::TniCodeOf(yearSession().db(), "箱"), 0);
    // An apostrophe in the text must not upset the lookup; it is simply an unknown name.
    EXPECT_EQ(Utility3::TniCodeOf(yearSession().db(), "It's"), 0);

    EXPECT_EQ(Utility3::TekiyoText(yearSession().db()), QString(""));
    exec("INSERT INTO Tek (Tekiyo) VALUES ('毎度ありがとうございます')");
    EXPECT_EQ(Utility3::TekiyoText(yearSession().db()), QStringLiteral("毎度ありがとうございます"));

    exec("INSERT INTO Nou (TorCode, Code) VALUES (5, 1)");
    EXPECT_TRUE(Utility3::TorHasNou(yearSession().db(), 5));
    EXPECT_FALSE(Utility3::TorHasNou(yearSession().db(), 6));

    // A hyphen follows the third digit once there are more than three, so 1234 gives 123-4; an
    // existing hyphen is not doubled.
    struct Case {
        QVariant in;
        const char *want;
    } const cases[] = {{QVariant(), ""},           {QStringLiteral("1234567"), "123-4567"},
                       {QStringLiteral("12345"), "123-45"}, {QStringLiteral("123"), "123"},
                       {QStringLiteral("123-4567"), "123-4567"}, {QStringLiteral("1234"), "123-4"}};
    for (const Case &c : cases) EXPECT_EQ(options::ZipText(c.in), QString::fromLatin1(c.want)) << c.want;
}

TEST_F(ItemQueriesTest, LogoPathNeedsFolderAndFile) {
    EXPECT_EQ(options::LogoPath(yearSession().db()), QString(""));
    exec("INSERT INTO UserOP (Code, contents) VALUES (9, ' /srv/logo ')");
    EXPECT_EQ(options::LogoPath(yearSession().db()), QString(""));
    exec("INSERT INTO UserOP (Code, contents) VALUES (10, 'logo.bmp')");
    EXPECT_EQ(options::LogoPath(yearSession().db()), QStringLiteral("/srv/logo/logo.bmp"));
    // The file name in row 10 is still there, but without the folder in row 9 there is no path.
    exec("DELETE FROM UserOP WHERE Code=9");
    EXPECT_EQ(options::LogoPath(yearSession().db()), QString(""));
}
