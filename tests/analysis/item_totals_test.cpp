// Item totals: rows per product and size with profit, rebate, stock and
// tax by one rule, and the totals line.

#include "analysis/ItemTotals.h"
#include "AnalysisFixture.h"
#include "ItemRowsInMemory.h"
#include "platform/db/Recordset.h"

using namespace zv;
using namespace zv::analysis;

namespace {

class ItemTotalsTest : public test::OnBothEngines<test::AnalysisFixture> {
protected:
    // The company's rounding of the test's session.
    TaxRounding rounding() const { return {session.gHsuType, session.gHsu, session.company()}; }
    void SetUp() override {
        AnalysisFixture::SetUp();
        if (IsSkipped()) return;  // no server to run on
        product("100", "清酒", 0);
        product("200", "焼酎", 2);  // keeps no stock
        // Customers taxed per line (12, 13), per invoice (14) and exempt (15).
        exec("INSERT INTO Tor (Code, Namae, Zeituuchi) VALUES (12, '明細毎', 3), (13, '明細毎', 3), (14, '請求書毎', 1), "
             "(15, '免税', 4)");
    }
    void product(const char *hin, const char *namae, int zaiFlag) {
        exec("INSERT INTO Hin (Code, Namae, ZaiFlag, BgrCode) VALUES (?, ?, ?, 3)", {code(hin), namae, zaiFlag});
        exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, ?, '1.8L')", {code(hin), code("1")});
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES (?, ?, 1, 5)", {code(hin), code("1")});
    }
    struct Line {
        const char *hin;
        int suu, amount, counter, zeiGaku, zeiFlag;
        QDate day = QDate(2024, 4, 10);
        long partner = 12;
        int eig = 1;
        int settle = 0;  // the slip's: 0 on account, 1 cash
    };
    // Each line on a slip of its own.
    void lines(const char *table, const QVector<Line> &ls) {
        const bool sales = QString(table) == "Dud";
        const QString partner = sales ? QStringLiteral("TorCode") : QStringLiteral("SirCode");
        int dno = 0;
        for (const Line &l : ls) {
            exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, EigCode, Hizuke, HinCode, SizCode, Suu, UGaku, SGaku, ZeiGaku, "
                                "ZeiFlag, %2) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(table, partner),
                 {++dno, l.eig, db::dateParam(l.day), code(l.hin), code("1"), l.suu, l.amount, l.counter, l.zeiGaku,
                  l.zeiFlag, qlonglong(l.partner)});
            exec(QStringLiteral("INSERT INTO %1 (Dno, EigCode, Hizuke, %2, Kubun) VALUES (?, ?, ?, ?, ?)")
                     .arg(sales ? QStringLiteral("Dur") : QStringLiteral("Dsr"), partner),
                 {dno, l.eig, db::dateParam(l.day), qlonglong(l.partner), l.settle});
        }
    }
    ItemTotals totals(bool sales, long partner = 0) {
        return buildItemTotals(session.MasterDB, {sales, QDate(2024, 4, 1), QDate(2024, 4, 30), partner, 1, rounding()});
    }
};

ZV_ON_BOTH_ENGINES(ItemTotalsTest);

TEST_P(ItemTotalsTest, ProfitAndRebateByOneRule) {
    exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Rivate) VALUES (1, ?, ?, 4), (2, ?, ?, 6), (3, ?, ?, 0)",
         {code("100"), code("1"), code("100"), code("1"), code("100"), code("1")});
    exec("DELETE FROM Thi");  // the rebate does not depend on a ledger head
    lines("Dud", {{"100", 10, 1000, 0, 0, 3}});
    const ItemTotals t = totals(true);
    ASSERT_EQ(t.rowCount, 1);
    const ItemRow r = test::allRows(t)[0];
    EXPECT_EQ(r.rebate, Currency(5));
    EXPECT_EQ(r.grossProfit(true), Currency());  // no cost: 0
    EXPECT_EQ(r.rebateProfit(true), Currency(1050));
    EXPECT_EQ(r.unitPrice(), Currency(100));
    EXPECT_EQ(t.totals[RebateProfit], Currency(1050));
    EXPECT_EQ(t.totals[Rebate], Currency(5));
}

TEST_P(ItemTotalsTest, PurchaseSideProfitIsExpectedSalesLessPurchases) {
    lines("Dsd", {{"100", 1, 100, 150, 0, 1}});
    const ItemTotals t = totals(false);
    EXPECT_EQ(t.totals[GrossProfit], Currency(50));
    EXPECT_EQ(test::allRows(t)[0].grossProfit(false), Currency(50));
    EXPECT_EQ(totals(true).rowCount, 0);  // no sales
}

// The tax the ledger counts, by the customer's notice unit: the tax a
// line stores where it owes it, the sum a customer taxed per invoice is
// invoiced tax on, nothing where no tax is owed.
TEST_P(ItemTotalsTest, TaxOfAddedIncludedAndMixedRows) {
    struct Case {
        QVector<Line> lines;
        Currency tax;
    };
    const QDate april(2024, 4, 10);
    const Case cases[] = {
        {{{"100", 1, 6000, 0, 600, 1}, {"100", 1, 4000, 0, 400, 1}}, Currency(1000)},  // added: what they store
        {{{"100", 1, 11000, 0, 1000, 2}}, Currency(1000)},                             // included: what it carries
        {{{"100", 1, 10000, 0, 1000, 1}, {"100", 1, 11000, 0, 1000, 2}}, Currency(2000)},
        {{{"100", 1, 5000, 0, 0, 3}}, Currency()},       // non-taxable
        {{{"100", 1, 5000, 0, 333, 4}}, Currency(333)},  // typed
        // Per invoice: taxed on the sum 10,005 (1,000.5 truncated), not as the lines store it.
        {{{"100", 1, 6000, 0, 0, 1, april, 14}, {"100", 1, 4005, 0, 0, 1, april, 14}}, Currency(1000)},
        {{{"100", 1, 5000, 0, 30, 4, april, 14}}, Currency()},  // typed: none
        {{{"100", 1, 11000, 0, 1000, 2, april, 14}}, Currency(1000)},
        {{{"100", 1, 10000, 0, 1000, 1, april, 15}, {"100", 1, 5000, 0, 30, 4, april, 15}}, Currency()},  // exempt
        {{{"100", 1, 6000, 0, 600, 1, april, 99}}, Currency(600)},  // a partner the masters lack: what it stores
        // Cash: what they store, per invoice and exempt alike.
        {{{"100", 1, 6000, 0, 600, 1, april, 14, 1, 1}, {"100", 1, 5000, 0, 30, 4, april, 15, 1, 1}}, Currency(630)},
    };
    // Over the month the lines are found through the day index, over the
    // year in one pass over the table.
    const QDate ends[] = {QDate(2024, 4, 30), QDate(2025, 3, 31)};
    for (const Case &c : cases) {
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        lines("Dud", c.lines);
        for (const QDate &end : ends) {
            const ItemTotals t = buildItemTotals(session.MasterDB, {true, QDate(2024, 4, 1), end, 0, 1, rounding()});
            ASSERT_EQ(t.rowCount, 1) << qPrintable(end.toString(Qt::ISODate));
            EXPECT_EQ(test::allRows(t)[0].tax(rounding()), c.tax) << qPrintable(end.toString(Qt::ISODate));
            EXPECT_EQ(t.totals[Tax], c.tax) << qPrintable(end.toString(Qt::ISODate));
        }
    }
}

TEST_P(ItemTotalsTest, RangeOfficePartnerStockAndTotals) {
    lines("Dud", {{"100", 2, 200, 120, 0, 1},
                  {"100", 3, 300, 180, 0, 1, QDate(2024, 4, 30), 13},
                  {"200", 1, 50, 0, 0, 1},
                  {"100", 9, 900, 0, 0, 1, QDate(2024, 5, 1)},   // after the range
                  {"100", 9, 900, 0, 0, 1, QDate(2024, 4, 2), 12, 2},  // another office
                  {"999", 4, 400, 0, 0, 1}});                    // no such size: totals only
    ItemTotals t = totals(true);
    ASSERT_EQ(t.rowCount, 2);
    QVector<ItemRow> rows = test::allRows(t);
    EXPECT_EQ(rows[0].suu, Currency(5));
    EXPECT_EQ(rows[0].grossProfit(true), Currency(200));
    EXPECT_EQ(rows[0].stock, Currency(5));
    EXPECT_EQ(rows[1].stock, Currency());  // keeps no stock
    EXPECT_EQ(t.totals[Quantity], Currency(10));
    EXPECT_EQ(t.totals[Amount], Currency(950));
    EXPECT_EQ(t.totals[UnitPrice], Currency(95));
    EXPECT_EQ(t.totals[Stock], Currency());
    EXPECT_EQ(rows[0].bgr, 3);
    // One partner.
    t = totals(true, 13);
    ASSERT_EQ(t.rowCount, 1);
    EXPECT_EQ(test::allRows(t)[0].amount, Currency(300));
    // Nothing in the range.
    EXPECT_FALSE(buildItemTotals(session.MasterDB, {true, QDate(2024, 6, 1), QDate(2024, 6, 30), 0, 1, rounding()}).hasResult());
}

// The planner has no statistics of the range's width: a range of most of
// the year over all partners must read the table in one pass, where a
// short range or one partner's lines go through their indexes.
TEST_P(ItemTotalsTest, WideRangeOverAllPartnersReadsTheTableInOnePass) {
    if (session.db().engineKind() != db::EngineKind::File) GTEST_SKIP() << "the server sizes ranges itself";
    const auto plan = [this](const ItemTotalsRequest &request) {
        QVariantList params;
        const QString lines = requestLines(session.db(), request, params);
        QString text;
        session.db().forEachRow(QStringLiteral("EXPLAIN QUERY PLAN SELECT count(*)") + lines, params,
                                [&text](const db::Recordset &rs) { text += rs.text(QStringLiteral("detail")); });
        return text;
    };
    struct Case {
        QDate from, to;
        long partner;
        bool scan;
    };
    const Case cases[] = {{QDate(2024, 4, 1), QDate(2025, 3, 31), 0, true},
                          {QDate(2024, 4, 1), QDate(2024, 5, 15), 0, true},
                          {QDate(2024, 4, 1), QDate(2024, 4, 30), 0, false},
                          {QDate(2024, 4, 1), QDate(2025, 3, 31), 12, false}};
    for (const Case &c : cases) {
        for (const bool sales : {true, false}) {
            const QString text = plan({sales, c.from, c.to, c.partner, 1});
            EXPECT_EQ(!text.contains(QStringLiteral("INDEX")), c.scan) << qPrintable(text);
        }
    }
}

// The one-pass plan chooses the same lines as the indexed one.
TEST_P(ItemTotalsTest, YearOfLinesTotalsAsItsMonths) {
    lines("Dud", {{"100", 1, 100, 0, 0, 3, QDate(2024, 4, 10)},
                  {"100", 2, 200, 0, 0, 3, QDate(2024, 9, 1)},
                  {"100", 4, 400, 0, 0, 3, QDate(2025, 3, 31)},
                  {"100", 8, 800, 0, 0, 3, QDate(2025, 4, 1)},
                  {"200", 16, 1600, 0, 0, 3, QDate(2024, 12, 1), 12, 2}});
    const ItemTotals year = buildItemTotals(session.MasterDB, {true, QDate(2024, 4, 1), QDate(2025, 3, 31), 0, 1, rounding()});
    ASSERT_EQ(year.rowCount, 1);
    EXPECT_EQ(test::allRows(year)[0].suu, Currency(7));
    EXPECT_EQ(year.totals[Amount], Currency(700));
}

// A year of 230 sizes of product 300, one sales line each (size n: n
// pieces for 100 n), with a supplier rebate of 2 on every seventh size;
// the masters hold every size but 1, 117 and 230, whose lines give no
// row: rows 0 to 114 are sizes 2 to 116, rows 115 to 226 sizes 118 to 229.
class StoredItemRowsTest : public ItemTotalsTest {
protected:
    static constexpr int Sizes = 230;
    static bool sizeless(int size) { return size == 1 || size == 117 || size == Sizes; }
    // The size of row `row`.
    static int sizeOfRow(int row) { return row < 115 ? row + 2 : row + 3; }
    void SetUp() override {
        ItemTotalsTest::SetUp();
        if (IsSkipped()) return;
        exec("INSERT INTO Hin (Code, Namae) VALUES (?, '地酒')", {code("300")});
        session.db().begin();
        for (int size = 1; size <= Sizes; ++size) {
            const QString siz = code(QString::number(size));
            if (!sizeless(size)) exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, ?, 'x')", {code("300"), siz});
            if (size % 7 == 0)
                exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Rivate) VALUES (1, ?, ?, 2)", {code("300"), siz});
            exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinCode, SizCode, Suu, UGaku, SGaku, ZeiGaku, ZeiFlag, "
                 "TorCode) VALUES (?, 1, 1, ?, ?, ?, ?, ?, 0, 0, 1, 12)",
                 {size, db::dateParam(QDate(2024, 4, 10)), code("300"), siz, size, 100 * size});
        }
        session.db().commit();
    }
    // The sizes of rows `first` to `first + count - 1` as read.
    static QVector<int> sizesRead(const ItemTotals &t, int first, int count) {
        QVector<int> sizes;
        t.read(first, count, [&sizes](const ItemRow &r) { sizes << r.sizCode.toInt(); });
        return sizes;
    }
    static QVector<int> expectedSizes(int first, int count) {
        QVector<int> sizes;
        for (int row = first; row < first + count; ++row) sizes << sizeOfRow(row);
        return sizes;
    }
};

ZV_ON_BOTH_ENGINES(StoredItemRowsTest);

TEST_P(StoredItemRowsTest, AnyStretchOfRowsIsReadOnceAndInOrder) {
    const ItemTotals t = totals(true);
    ASSERT_EQ(t.rowCount, 227);
    struct Case {
        int first, count, rows;  // rows: how many there are from `first` on
    };
    const Case cases[] = {{0, 227, 227}, {0, 1, 1},     {113, 4, 4},  // over size 117
                          {114, 1, 1},   {115, 1, 1},   {200, 100, 27}, {226, 5, 1}, {227, 3, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(sizesRead(t, c.first, c.count), expectedSizes(c.first, c.rows)) << c.first << "+" << c.count;
    // Read a stretch at a time as a page goes down and back up, each row
    // is the one at its place.
    ItemRowStretch stretch(100);
    for (const int row : {0, 99, 100, 101, 226, 150, 149, 98, 0}) {
        const ItemRow *r = stretch.row(t, row);
        ASSERT_NE(r, nullptr) << row;
        EXPECT_EQ(r->sizCode.toInt(), sizeOfRow(row)) << row;
    }
    EXPECT_EQ(stretch.row(t, 227), nullptr);
    EXPECT_EQ(stretch.row(t, -1), nullptr);
}

TEST_P(StoredItemRowsTest, TotalsLineIsTheSumOfTheRowsAndOfTheLinesWithoutSize) {
    const ItemTotals t = totals(true);
    Currency suu, amount, rebate, rebateProfit;
    t.read(0, t.rowCount, [&](const ItemRow &r) {
        suu += r.suu;
        amount += r.amount;
        rebate += r.rebate;
        rebateProfit += r.rebateProfit(true);
    });
    const Currency withoutSize(1 + 117 + 230);
    EXPECT_EQ(t.totals[Quantity], suu + withoutSize);
    EXPECT_EQ(t.totals[Amount], amount + withoutSize * Currency(100));
    EXPECT_EQ(rebate, Currency(2 * 32));  // the seventh sizes 7 to 224
    EXPECT_EQ(t.totals[Rebate], rebate);
    EXPECT_EQ(t.totals[RebateProfit], rebateProfit);
}

// The rows' figures are those found when the result was made: a line
// saved, a size deleted or a rebate changed afterwards leaves the rows the
// window pages through and the print and the book read as the totals
// line counted them.
TEST_P(StoredItemRowsTest, RowsKeepTheFiguresFoundWhenTheResultWasMade) {
    const ItemTotals t = totals(true);
    const QVector<ItemRow> before = test::allRows(t);
    exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinCode, SizCode, Suu, UGaku, ZeiFlag, TorCode) "
         "VALUES (999, 1, 1, ?, ?, ?, 50, 5000, 1, 12)",
         {db::dateParam(QDate(2024, 4, 11)), code("300"), code("2")});
    exec("DELETE FROM Siz WHERE Code = ?", {code("3")});
    exec("UPDATE Ska SET Rivate = 9");
    const QVector<ItemRow> after = test::allRows(t);
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].sizCode, before[i].sizCode) << i;
        EXPECT_EQ(after[i].suu, before[i].suu) << i;
        EXPECT_EQ(after[i].rebate, before[i].rebate) << i;
    }
    EXPECT_EQ(after[1].sizNamae, "");  // size 3 is gone from the masters: no name
}

// Each result keeps its sums in a table of its own: two windows' results
// live side by side, and each table goes with its result.
TEST_P(StoredItemRowsTest, EachResultsTableGoesWithIt) {
    const auto tables = [this] {
        int n = 0;
        session.db().forEachRow(session.db().phrase(db::SqlPhrase::ScratchTables), {}, [&n](const db::Recordset &r) {
            n += r.text(QStringLiteral("name")).startsWith(QStringLiteral("itemgroups"), Qt::CaseInsensitive);
        });
        return n;
    };
    lines("Dsd", {{"100", 1, 100, 150, 0, 1}});
    {
        const ItemTotals sales = totals(true);
        {
            const ItemTotals purchases = totals(false);
            const ItemTotals copy = purchases;  // a copy shares the table
            EXPECT_EQ(tables(), 2);
        }
        EXPECT_EQ(tables(), 1);
        EXPECT_EQ(sizesRead(sales, 0, 3), expectedSizes(0, 3));
    }
    EXPECT_EQ(tables(), 0);
}

}  // namespace
