// The address of a postal code: the table its length reads, one address
// as it stands, the choice among several.
#include "foundation/ZipAddress.h"

#include "YearFixture.h"
#include "support/TestServices.h"

#include <optional>

using namespace zv;
using namespace zv::test;

namespace {

// Fills both address tables with the rows the tests look up, and shortens the call under test to a
// code going in and an address coming out.
class ZipAddressTest : public YearFixture {
protected:
    void SetUp() override {
        // The base class goes first, as the inserts need the year database it prepares.
        YearFixture::SetUp();
        // The blanks around the address are there to be trimmed off in the result.
        exec("INSERT INTO Zip (Code, Addr) VALUES (100, ' 東京都千代田区 ')");
        exec("INSERT INTO Zip7 (Code, Addr) VALUES (1000001, '東京都千代田区千代田 ')");
        // Codes are stored as numbers, so this row is the one that "0600000" must find.
        exec("INSERT INTO Zip7 (Code, Addr) VALUES (600000, '北海道札幌市')");
        // Two rows under one code force a choice.
        exec("INSERT INTO Zip7 (Code, Addr) VALUES (1000002, '甲')");
        exec("INSERT INTO Zip7 (Code, Addr) VALUES (1000002, '乙')");
    }
    QString address(const QString &code) { return Utility3::AddrOfZip(yearSession(), code, nullptr); }
};

TEST_F(ZipAddressTest, OneAddressIsGivenAsItStands) {
    // Nothing is to be chosen: a choice asked for would fail the test.
    const TestServices noChoice({.zipAddress = [](const QString &table, const QString &code) -> std::optional<QString> {
        // Reports the failure without stopping; returning no choice lets the lookup finish.
        ADD_FAILURE() << "asked to choose in " << qPrintable(table) << " for " << qPrintable(code);
        return std::nullopt;
    }});
    // "00100" finds the same row as "100". An unknown code, an empty one, and text that isn't
    // digits alone, a minus sign included, give an empty address.
    const struct {
        const char *code;
        const char *address;
    } cases[] = {
        {"100", "東京都千代田区"},        {"00100", "東京都千代田区"}, {"1000001", "東京都千代田区千代田"},
        {"0600000", "北海道札幌市"},      {"1000009", ""},             {"1' OR 1=1", ""},
        {"", ""},                         {"-100", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(address(QString::fromUtf8(c.code)), QString::fromUtf8(c.address)) << c.code;
}

TEST_F(ZipAddressTest, ACodeOfSeveralAddressesGivesTheOneChosen) {
    QString askedTable, askedCode;
    // The chooser captures this by reference, so resetting it below changes its next reply. The
    // blanks show that a chosen address is trimmed too.
    std::optional<QString> answer = QStringLiteral(" 乙 ");
    const TestServices chooser({.zipAddress = [&](const QString &table, const QString &code) {
        askedTable = table;
        askedCode = code;
        return answer;
    }});
    EXPECT_EQ(address("1000002"), QStringLiteral("乙"));
    EXPECT_EQ(askedTable, QStringLiteral("Zip7"));
    EXPECT_EQ(askedCode, QStringLiteral("1000002"));
    answer.reset();  // the choice cancelled
    EXPECT_EQ(address("1000002"), QString(""));
}

}  // namespace
