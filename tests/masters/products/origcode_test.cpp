// Alternate product codes: stored numbers, refused duplicates and ranges,
// and what slip entry makes of "*" followed by a number.

#include "MastersFixture.h"
#include "masters/products/AlternateCodes.h"

using namespace zv;
using namespace zv::products;

namespace {

class OrigCodeTest : public test::MastersFixture {};

TEST_F(OrigCodeTest, ProductCodeStoredPaddedAndResolvedFromTheNumber) {
    ASSERT_TRUE(saveAlternateCode(db(), 12345678, "45", true).saved);
    ASSERT_TRUE(saveAlternateCode(db(), 7, "AB-9", true).saved);
    EXPECT_EQ(alternateTarget(db(), 12345678), QStringLiteral("0000000000045"));

    struct Case {
        const char *typed;
        AlternateResolution::Kind kind;
        long number;
        const char *hin;
    } cases[] = {
        {"*12345678", AlternateResolution::Kind::Resolved, 12345678, "0000000000045"},
        {" * 7 ", AlternateResolution::Kind::Resolved, 7, "AB-9"},
        {"*0007", AlternateResolution::Kind::Resolved, 7, "AB-9"},
        {"*8", AlternateResolution::Kind::Unknown, 8, ""},
        {"45", AlternateResolution::Kind::NotAlternate, 0, ""},
        {"*", AlternateResolution::Kind::Invalid, 0, ""},
        {"*12a", AlternateResolution::Kind::Invalid, 0, ""},
        {"*123456789", AlternateResolution::Kind::Invalid, 0, ""},
        {"*0", AlternateResolution::Kind::Invalid, 0, ""},
        {"*-1", AlternateResolution::Kind::Invalid, 0, ""},
    };
    for (const Case &c : cases) {
        const AlternateResolution r = resolveAlternateCode(db(), QString::fromUtf8(c.typed));
        EXPECT_EQ(r.kind, c.kind) << c.typed;
        EXPECT_EQ(r.number, c.number) << c.typed;
        EXPECT_EQ(r.hinCode, QString::fromUtf8(c.hin)) << c.typed;
    }
}

TEST_F(OrigCodeTest, NewNumberStoredMeanwhileIsRefusedNotOverwritten) {
    ASSERT_TRUE(saveAlternateCode(db(), 10, "1", true).saved);
    const AlternateSave s = saveAlternateCode(db(), 10, "2", true);
    EXPECT_FALSE(s.saved);
    EXPECT_EQ(s.message, QStringLiteral("このコードはすでに登録されています。"));
    EXPECT_EQ(alternateTarget(db(), 10), QStringLiteral("0000000000001"));

    // The number shown after a lookup is edited.
    EXPECT_TRUE(saveAlternateCode(db(), 10, "2", false).saved);
    EXPECT_EQ(alternateTarget(db(), 10), QStringLiteral("0000000000002"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM HinX"), 1);
}

TEST_F(OrigCodeTest, OutOfRangeNumbersAndEmptyProductAreRefused) {
    EXPECT_FALSE(saveAlternateCode(db(), 0, "1", true).saved);
    EXPECT_FALSE(saveAlternateCode(db(), 100000000, "1", true).saved);
    EXPECT_FALSE(saveAlternateCode(db(), 5, "  ", true).saved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM HinX"), 0);
}

TEST_F(OrigCodeTest, RemoveDeletesOnlyThatNumber) {
    saveAlternateCode(db(), 1, "1", true);
    saveAlternateCode(db(), 2, "2", true);
    EXPECT_TRUE(removeAlternateCode(db(), 1));
    EXPECT_FALSE(removeAlternateCode(db(), 1));
    EXPECT_TRUE(alternateTarget(db(), 2).has_value());
}

}  // namespace
