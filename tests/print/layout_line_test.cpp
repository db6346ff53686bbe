/*
 * Pins down how a layout line is read, from splitting off its tag, through cutting the argument at
 * commas, to converting the pieces to numbers or truth values, and how dates are written in each
 * style. Refused input is checked by the number the thrown PrintError carries.
 */
#include "print/LayoutDate.h"
#include "print/LayoutLine.h"
#include "print/PrintError.h"

#include <gtest/gtest.h>

using namespace zv::print;

namespace {

// Gives 0 when `f` throws nothing; an exception other than PrintError passes through to the test
// framework.
int errorNumber(const std::function<void()> &f) {
    try {
        f();
    } catch (const PrintError &e) {
        return e.number();
    }
    return 0;
}

TEST(LayoutLine, SplitsTagAndArgument) {
    const struct {
        const char *line;
        bool isTag;
        const char *tag;
        const char *argument;
    } cases[] = {
        {"<AREA>21600,16080", true, "AREA", "21600,16080"},
        {"<CL>", true, "CL", ""},
        {"abc>def", true, "bc", "def"},          // the first character is skipped whatever it is
        {"<FREE>1,2,a>b", true, "FREE", "1,2,a>b"},
        {"在庫一覧表", false, "", "在庫一覧表"},
    };
    for (const auto &c : cases) {
        const LayoutLine l = splitLayoutLine(QString::fromUtf8(c.line));
        EXPECT_EQ(l.isTag, c.isTag) << c.line;
        EXPECT_EQ(l.tag, QString::fromUtf8(c.tag)) << c.line;
        EXPECT_EQ(l.argument, QString::fromUtf8(c.argument)) << c.line;
    }
}

TEST(LayoutLine, ALineStartingWithGreaterThanIsRefused) {
    EXPECT_EQ(errorNumber([] { splitLayoutLine(">AREA"); }), printerr::BadArgument);
}

TEST(LayoutLine, TheLastArgumentTakesTheRestWithItsCommas) {
    // With a count of 3 only the first two commas separate, so "a,b" stays whole.
    EXPECT_EQ(splitArguments("100,200,a,b", 3), (QStringList{"100", "200", "a,b"}));
    EXPECT_EQ(splitArguments("5", 1), QStringList{"5"});
    EXPECT_EQ(errorNumber([] { splitArguments("100", 3); }), printerr::BadArgument);
}

TEST(LayoutLine, NumbersAreWhole16BitTwipsHalvesToEven) {
    // 2.5 and 3.5 together tell ties-to-even from rounding half up, which would give 3 and 4.
    EXPECT_EQ(argumentInt16("2.5"), 2);
    EXPECT_EQ(argumentInt16("3.5"), 4);
    EXPECT_EQ(argumentInt16(" 1,440 "), 1440);
    EXPECT_EQ(argumentInt16("-120"), -120);
    EXPECT_EQ(argumentInt16("32767"), 32767);
    EXPECT_EQ(errorNumber([] { argumentInt16("32768"); }), printerr::Overflow);
    // Twenty digits exceed even 64 bits, yet this must still report Overflow, not BadArgument.
    EXPECT_EQ(errorNumber([] { argumentInt16("99999999999999999999"); }), printerr::Overflow);
    EXPECT_EQ(errorNumber([] { argumentInt16(""); }), printerr::BadArgument);
    EXPECT_EQ(argumentInt32("40000"), 40000);
}

TEST(LayoutLine, TruthValues) {
    EXPECT_TRUE(argumentBool("True"));
    EXPECT_TRUE(argumentBool(" TRUE"));
    EXPECT_FALSE(argumentBool("false"));
    EXPECT_FALSE(argumentBool("0"));
    EXPECT_TRUE(argumentBool("-1"));
    // A word that is neither a truth value nor a number has its own error, unlike the empty number
    // above.
    EXPECT_EQ(errorNumber([] { argumentBool("yes"); }), printerr::TypeMismatch);
}

TEST(LayoutDate, StylesAndEras) {
    const QDate heisei(2005, 3, 5);  // a Saturday
    // Calendar 1 counts era years (2005 - 1988 = 17); calendar 2 keeps the Western year.
    EXPECT_EQ(layoutDate(1, heisei, 1), "平成17年3月5日 土曜");
    EXPECT_EQ(layoutDate(1, heisei, 2), "2005年3月5日 土曜");
    EXPECT_EQ(layoutDate(2, heisei, 1), "17.3.5");
    EXPECT_EQ(layoutDate(2, heisei, 2), "2005.3.5");
    EXPECT_EQ(layoutDate(3, heisei, 1), "3.5");
    // A style outside 1 to 3 yields empty text, not an error.
    EXPECT_EQ(layoutDate(4, heisei, 1), "");
    // The era changes on 1 May 2019.
    EXPECT_EQ(layoutDate(1, QDate(2019, 4, 30), 1), "平成31年4月30日 火曜");
    EXPECT_EQ(layoutDate(1, QDate(2019, 5, 1), 1), "令和1年5月1日 水曜");
    EXPECT_EQ(layoutDate(2, QDate(2025, 3, 5), 1), "7.3.5");
}

}  // namespace
