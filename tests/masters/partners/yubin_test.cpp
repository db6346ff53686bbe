#include "masters/partners/Yubin.h"

#include "masters/YearSessionFixture.h"
#include "support/FakeDialogs.h"

using namespace zv;

namespace {

class YubinTest : public test::YearSessionFixture {
protected:
    void area(long code, const QString &addr) { exec("INSERT INTO Zip7 (Code, Addr) VALUES (?, ?)", {qlonglong(code), addr}); }
    test::FakeDialogs dialogs;
};

}  // namespace

TEST(Yubin, CutsTheAddressAtEverCoarserPoints) {
    const QString address = QStringLiteral("静岡県A市B町12");
    const char *expected[] = {"静岡県A市B町", "静岡県A市B町", "静岡県A市B", "静岡県A"};
    for (int level = 1; level <= 4; ++level)
        EXPECT_EQ(Yubin::CutAddress(address, level), QString::fromUtf8(expected[level - 1])) << level;
    EXPECT_EQ(Yubin::CutAddress(QStringLiteral("山形県C村字D5"), 1), QStringLiteral("山形県C村字D"));
    EXPECT_EQ(Yubin::CutAddress(QStringLiteral("山形県C村字D5"), 2), QStringLiteral("山形県C村"));
    EXPECT_EQ(Yubin::CutAddress(QStringLiteral("山形県C村字D5"), 3), QStringLiteral("山形県C"));
    EXPECT_EQ(Yubin::CutAddress(address, 0), address);
}

TEST(Yubin, PartialCodesSearchTheirOwnRangeThenTheTwoDigitRange) {
    const struct { const char *code; bool exact; long low, high; } cases[] = {
        {"422", true, 4220000, 4229999},  {"422", false, 4200000, 4299999},
        {"42201", true, 4220100, 4220199}, {"42201", false, 4200000, 4299999},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Yubin::RangeLow(c.code, c.exact), c.low) << c.code << c.exact;
        EXPECT_EQ(Yubin::RangeHigh(c.code, c.exact), c.high) << c.code << c.exact;
    }
    EXPECT_EQ(Yubin::DigitsOnly(QStringLiteral("〒060-0001 ")), "0600001");
    EXPECT_EQ(Yubin::RemoveBlanks(QStringLiteral(" 東京 都　千代田 ")), QStringLiteral("東京都千代田"));
}

TEST_F(YubinTest, TheFirstLevelWithExactlyOneAreaGivesItsCode) {
    area(4200001, QStringLiteral("静岡県A市B町"));
    area(4200002, QStringLiteral("静岡県A市C町"));
    area(600001, QStringLiteral("北海道札幌市中央区北一条西"));
    // Full-width house numbers are cut points; the narrowed cut finds the one area.
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QStringLiteral("静岡県A市B町１２"), "", 4), "4200001");
    EXPECT_EQ(dialogs.notices, QStringList{"検索中です。Level:1/4"});
    EXPECT_FALSE(dialogs.noticeVisible);
    // A code without its leading zero in the table comes back with it.
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QStringLiteral("北海道札幌市中央区北一条西3丁目"), "", 4), "0600001");
    // No area until level 4 cuts before 市, where two match: no code.
    dialogs.notices.clear();
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QStringLiteral("静岡県A市D町5"), "", 4), "");
    EXPECT_EQ(dialogs.notices, (QStringList{"検索中です。Level:1/4", "検索中です。Level:2/4", "検索中です。Level:3/4",
                                            "検索中です。Level:4/4"}));
    // Two areas at the first level end the search there.
    area(4200003, QStringLiteral("静岡県A市B町東"));
    dialogs.notices.clear();
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QStringLiteral("静岡県A市B町１２"), "", 4), "");
    EXPECT_EQ(dialogs.notices, QStringList{"検索中です。Level:1/4"});
}

TEST_F(YubinTest, APartialCodeNarrowsTheSearchAndASevenDigitCodeIsTheAnswer) {
    area(4220001, QStringLiteral("静岡県A市B町"));
    area(4300001, QStringLiteral("静岡県A市B町"));
    // Without a code both areas match; the code's exact range keeps one.
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QStringLiteral("静岡県A市B町1"), "", 4), "");
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QStringLiteral("静岡県A市B町1"), "422", 4), "4220001");
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QStringLiteral("静岡県A市B町1"), "〒430-", 4), "4300001");
    // Not in its own range: the two-digit range.
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QStringLiteral("静岡県A市B町1"), "42999", 4), "4220001");
    // Seven digits come back unchanged without a search; four or six are ignored.
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QStringLiteral("どこでも"), "〒123-4567", 4), "1234567");
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QStringLiteral("静岡県A市B町1"), "4220", 4), "");
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QString(), "", 4), "");
}

TEST_F(YubinTest, SignsInTheAddressMatchLiterally) {
    area(1000001, QStringLiteral("東京都X区O'Hara"));
    area(1000002, QStringLiteral("東京都X区100%町"));
    area(1000003, QStringLiteral("東京都X区A_B"));
    area(1000004, QStringLiteral("東京都X区AxB"));
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QStringLiteral("東京都X区O'Hara"), "", 1), "1000001");
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QStringLiteral("東京都X区A_B"), "", 1), "1000003");
    EXPECT_EQ(Yubin::FindPostalCode(session.db(), QStringLiteral("東京都X区%"), "", 1), "");
}
