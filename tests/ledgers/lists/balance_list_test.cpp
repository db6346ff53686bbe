// The balance lists: what they take, what a row shows, the totals and
// the checks of the month and closing day.

#include "ListsFixture.h"

#include "ledgers/lists/BalanceList.h"

namespace zv::test {
namespace {

using lists::BalanceList;

// Each test writes month rows with the fixture, has a BalanceList run for a month and closing day,
// and compares what the list then holds. The rows must be in the tables before Run. Codes and
// amounts are compared as lists of text, so row order and column order are checked too.
class BalanceListTest : public ListsTest {
protected:
    static QStringList codes(const BalanceList &list) {
        QStringList out;
        for (const auto &row : list.Rows()) out << list.codeText(row);
        return out;
    }
    static QStringList texts(const BalanceList::Amounts &amounts) {
        QStringList out;
        for (const Currency &a : amounts) out << a.toString();
        return out;
    }
};

// Check returns the fault's text, empty when the input is accepted, and hands back the numbers
// read through its last two arguments.
TEST_F(BalanceListTest, MonthAndClosingDayOutOfRangeAreRefused) {
    const QString month = "月度の範囲は１から１３です。";
    const QString day = "締日の範囲は１から３１です。";
    struct Case {
        const char *month, *day;
        QString fault;
        int monthRead, dayRead;
    };
    // Full-width digits are read as numbers, so "５" and "２０" give 5 and 20. An empty day is
    // accepted as 0, while an empty month is refused, as are trailing letters, decimals and 70000.
    const Case cases[] = {
        {"", "", month, 0, 0},       {"0", "20", month, 0, 0},      {"14", "20", month, 0, 0},
        {"70000", "20", month, 0, 0}, {"13", "", "", 13, 0},        {"５", "２０", "", 5, 20},
        {"5月", "20", month, 0, 0},  {"1a2", "20", month, 0, 0},    {"4.6", "31", month, 0, 0},
        {"6", "32", day, 0, 0},      {"6", "70000", day, 0, 0},     {"6", "-1", day, 0, 0},
        {"6", "99", day, 0, 0},      {"6", "12-3", day, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.month) + " / " + c.day);
        int m = 0, d = 0;
        EXPECT_EQ(BalanceList::Check(session, QString::fromUtf8(c.month), QString::fromUtf8(c.day), &m, &d), c.fault);
        // The numbers are compared for accepted input only; the zeros in the refused cases are
        // never checked.
        if (c.fault.isEmpty()) {
            EXPECT_EQ(m, c.monthRead);
            EXPECT_EQ(d, c.dayRead);
        }
    }
    // With this setting at -1, day 99 passes, though the table above has it refused.
    session.gMonthEndClosing = -1;
    int m = 0, d = 0;
    EXPECT_EQ(BalanceList::Check(session, "6", "99", &m, &d), "");
    EXPECT_EQ(d, 99);
    // Set back to 0 so that day 40 passes because of the invoice layout alone.
    session.gMonthEndClosing = 0;
    session.gInvoiceLayout = 12;
    EXPECT_EQ(BalanceList::Check(session, "6", "40", &m, &d), "");
}

// The customer's own row (place 0) already holds its places' amounts: sales 1000 + 2000 = 3000,
// tax 100 + 190 = 290. Adding the place rows to the totals would double them to 6000 and 580.
TEST_F(BalanceListTest, TheBreakdownListsThePlacesBeneathTheirCustomerAndTotalsEachAccountOnce) {
    customerMonth(1005, 0, 6, {10000, 4000, 3000, -100, 0, 0, 290});
    customerMonth(1005, 1, 6, {0, 0, 1000, 0, 0, 0, 100}, 1, 31, 1, "得意先", "北店");
    customerMonth(1005, 2, 6, {0, 0, 2000, -100, 0, 0, 190}, 1, 31, 1, "得意先", "南店");
    BalanceList breakdown(session, "UzaDtl", true);
    breakdown.Run(6, 0);
    EXPECT_EQ(codes(breakdown), (QStringList{"1005", "1005-1", "1005-2"}));
    EXPECT_EQ(breakdown.nameText(breakdown.Rows()[1]), "得意先 北店");
    // The third amount is 10000 - 4000 = 6000, and the last is 6000 + 3000 - 100 + 290 = 9190.
    EXPECT_EQ(texts(breakdown.shown(breakdown.Rows()[0])), (QStringList{"10000", "4000", "6000", "3000", "-100", "290", "9190"}));
    EXPECT_EQ(texts(breakdown.shown(breakdown.Rows()[2])), (QStringList{"0", "0", "0", "2000", "-100", "190", "2090"}));

    BalanceList receivables(session, "Uza", true);
    receivables.Run(6, 0);
    EXPECT_EQ(codes(receivables), QStringList{"1005"});
    EXPECT_EQ(texts(breakdown.totals()), texts(receivables.totals()));
    EXPECT_EQ(texts(receivables.totals()), (QStringList{"10000", "4000", "6000", "3000", "-100", "290", "9190"}));
}

TEST_F(BalanceListTest, APlaceBilledSeparatelyIsAnAccountOfItsOwnInBothLists) {
    customerMonth(1005, 0, 6, {10000, 0, 3000, 0, 0, 0, 300});
    // SeiFlag 2 makes the place an account of its own: both kinds list it and its 5000 joins the
    // total, 10000 + 5000 = 15000.
    customerMonth(1005, 3, 6, {5000, 0, 0, 0, 0, 0, 0}, 2, 31, 1, "得意先", "本社");
    for (const char *kind : {"Uza", "UzaDtl"}) {
        SCOPED_TRACE(kind);
        BalanceList list(session, kind, true);
        list.Run(6, 0);
        EXPECT_EQ(codes(list), (QStringList{"1005", "1005-3"}));
        EXPECT_EQ(list.totals()[0], Currency(15000));
        EXPECT_EQ(texts(list.shown(list.Rows()[1])), (QStringList{"5000", "0", "5000", "0", "0", "0", "5000"}));
    }
}

TEST_F(BalanceListTest, TheClosingDayAndTheOfficeScopeChooseTheRows) {
    customerMonth(1001, 0, 6, {100}, 0, 20);
    customerMonth(1005, 0, 6, {200}, 0, 31);
    // Closes on day 31 like customer 1005, so only its office, 2, keeps it out of the first run.
    customerMonth(1005, 3, 6, {300}, 2, 31, 2);
    BalanceList office(session, "Uza", true);
    office.Run(6, 31);
    EXPECT_EQ(codes(office), QStringList{"1005"});
    // Closing day 0 takes every closing day. The second Run replaces the rows of the first, or
    // 1005 would appear twice.
    office.Run(6, 0);
    EXPECT_EQ(codes(office), (QStringList{"1001", "1005"}));
    // With false as the last argument the rows of both offices are listed, each code led by its
    // office in brackets, and the total is 100 + 200 + 300 = 600.
    BalanceList all(session, "Uza", false);
    all.Run(6, 0);
    EXPECT_EQ(codes(all), (QStringList{"[1]1001", "[1]1005", "[2]1005-3"}));
    EXPECT_EQ(all.totals()[0], Currency(600));
}

TEST_F(BalanceListTest, PayablesListEverySupplierWithAnAmount) {
    // Supplier 301 has a month row with nothing but zeros, which keeps it off the list.
    exec("INSERT INTO Tsi (SirCode, EigCode, SirNamae, Sime) VALUES (300, 1, '丸山酒造', 31), (301, 1, '休眠', 31)");
    exec("INSERT INTO TsiD (SirCode, EigCode, Getudo, Zenkaigaku, NTotal, Gaku, KTotal, Zeigaku) "
         "VALUES (300, 1, 6, 1000, 400, 700, 700, 70), (301, 1, 6, 0, 0, 0, 0, 0)");
    BalanceList list(session, "Kza", true);
    list.Run(6, 0);
    EXPECT_EQ(codes(list), QStringList{"300"});
    EXPECT_EQ(list.nameText(list.Rows()[0]), "丸山酒造");
    // The balance is 1000 - 400 + 700 + 70 = 1370; the tax is added on top of the 700.
    EXPECT_EQ(texts(list.totals()), (QStringList{"1000", "400", "600", "700", "0", "70", "1370"}));
}

}  // namespace
}  // namespace zv::test
