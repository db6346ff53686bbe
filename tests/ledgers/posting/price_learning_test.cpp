/*
 * Checks how a ledger run learns prices from slip lines, into Tka for customers and Ska for
 * suppliers, with one row per partner, product and size. The tests store slips through the
 * fixture, call run() and read the row back: its price Tanka, rate Kake, tax kind ZeiFlag,
 * hand-kept mark IFlag and line count ICnt. The price rules go through a table of cases and
 * check(), which empties the tables it uses before each case. The later tests cover the name a run
 * takes, the choice of the first line, missing size masters, negated slips and very large runs.
 */
#include "ledgers/posting/LedgerFixture.h"

namespace zv::test {
namespace {

// Customers and suppliers share one check: the two sides differ in table names, partner column and
// partner code, and in the direction a learned price moves.
class PriceLearningBase : public LedgerFixture {
protected:
    // The learned row as it stands before the run. Its count starts at 5, so a result shows
    // whether the row was updated or built anew: two lines give 7 on a kept row but 2 on a new
    // one.
    struct Row {
        Currency tanka;
        int iflag = 0;
        int icnt = 5;
    };
    struct Case {
        const char *name;
        bool sales;
        std::optional<Row> before;
        QVector<int> prices;
        std::optional<Currency> tanka;  // the row afterwards; none: no row
        int icnt = 0;
    };

    void check(const Case &c) {
        SCOPED_TRACE(c.name);
        const QString table = c.sales ? "Tka" : "Ska";
        const QString partner = c.sales ? "TorCode" : "SirCode";
        const long code = c.sales ? 10 : 20;
        // The cases of one test share a database, so learned rows, lines and headers are cleared
        // first. A leftover row or line would change the price and the count of the next case.
        exec("DELETE FROM " + table);
        exec("DELETE FROM " + QString(c.sales ? "Dud" : "Dsd"));
        exec("DELETE FROM " + QString(c.sales ? "Dur" : "Dsr"));
        // With no row given the table stays empty, and the run itself has to create the row or
        // leave it out.
        if (c.before)
            exec(QStringLiteral("INSERT INTO %1 (%2, HinCode, SizCode, Tanka, Kake, IFlag, ICnt) VALUES (?, 'A', '1', ?, "
                                "0.5, ?, ?)")
                     .arg(table, partner),
                 {qlonglong(code), c.before->tanka.toVariant(), c.before->iflag, c.before->icnt});
        QVector<LineDraft> lines;
        for (int p : c.prices) lines.append({.suu = 1, .price = p});
        addSlip({.sales = c.sales, .partner = code}, lines);
        run();
        const auto row = rows(QStringLiteral("SELECT Tanka, ICnt, IFlag FROM %1 WHERE %2=? AND HinCode='A' AND SizCode='1'")
                                  .arg(table, partner),
                              {qlonglong(code)});
        // A failed ASSERT returns from check() alone: no columns are read from a missing row, and
        // the caller's loop still goes on to the next case.
        ASSERT_EQ(!row.eof(), c.tanka.has_value());
        if (!c.tanka) return;
        EXPECT_EQ(row.currency("Tanka"), *c.tanka);
        EXPECT_EQ(row.integer("ICnt"), c.icnt);
        // Learning leaves the mark as it found it; a row made by the run starts at 0.
        EXPECT_EQ(row.integer("IFlag"), c.before ? c.before->iflag : 0);
    }
};

// Run on both engines.
class PriceLearningTest : public OnBothEngines<PriceLearningBase> {};
ZV_ON_BOTH_ENGINES(PriceLearningTest);

// A line adds one to the count of an existing row even when its price moves nothing: a supplier
// row at 80 with lines of -10 and 0 stays at 80 while its count goes from 5 to 7. IFlag 1 holds
// the price, so 90 stays against an offer of 120. A stored 0 is treated as no price yet, and 50
// replaces it.
TEST_P(PriceLearningTest, CustomerPricesRiseSupplierPricesFallAndEveryLineCounts) {
    const Case cases[] = {
        {"new customer row: the highest price", true, {}, {100, 120}, Currency(120), 2},
        {"learned customer price rises", true, Row{110}, {100, 120}, Currency(120), 7},
        {"no rise on an equal price", true, Row{120}, {120}, Currency(120), 6},
        {"a price kept by hand only counts", true, Row{90, 1}, {120}, Currency(90), 6},
        {"a stored price of 0 gives way", true, Row{0}, {50}, Currency(50), 6},
        {"learned supplier price falls", false, Row{80}, {70, 90}, Currency(70), 7},
        {"a new supplier row is lowered in the same run", false, {}, {70, 90}, Currency(70), 2},
        {"a price of 0 moves nothing but counts", false, Row{80}, {0}, Currency(80), 6},
        {"a negative price moves nothing but counts", false, Row{80}, {-10, 0}, Currency(80), 7},
        {"prices of 0 or below create no row", true, {}, {0, -5}, {}, 0},
    };
    for (const Case &c : cases) check(c);
}

// A run is named after the names the queue and the list of learned runs
// hold: a name still listed as learned (its queue gone, or left behind by
// a cut) is never taken again, or the run's prices would count as
// learned already.
TEST_P(PriceLearningTest, ARunNeverTakesANameListedAsLearned) {
    // Short numbers and a UUID-shaped name are tried in turn, each alone in the list. If the run
    // took the listed name, its line would pass as learned and the emptied Tka would not get its
    // 150.
    for (const char *listed : {"1", "2", "9", "0b4e6d2a-1c3f-4e5a-9b7d-2f6a8c0e1d3b"}) {
        SCOPED_TRACE(listed);
        exec("DELETE FROM Tka");
        exec("DELETE FROM Dud");
        exec("DELETE FROM Dur");
        exec("DELETE FROM PriceLearnDone");
        exec("INSERT INTO PriceLearnDone (Run) VALUES (?)", {QString::fromLatin1(listed)});
        addSlip({.partner = 10}, {{.suu = 1, .price = 150}});
        run();
        EXPECT_EQ(rows("SELECT Tanka FROM Tka WHERE TorCode=10 AND HinCode='A' AND SizCode='1'").currency("Tanka"),
                  Currency(150));
    }
}

// Price and rate come from different lines: Tanka is the highest price, 2, while Kake and ZeiFlag
// follow the first line, priced 1. A rate taken from the 2 would be 6.25 instead of 3.12. Size 1
// has just a line priced 0 and so gets no row.
TEST_P(PriceLearningTest, ANewRowTakesItsRateAndTaxKindFromItsFirstLine) {
    exec("INSERT INTO Siz (HinCode, Code, Teika) VALUES ('C', '2', 32)");
    addSlip({.dno = 1}, {{.hin = "C", .suu = 1, .price = 1, .zeiFlag = 2, .siz = "2"},
                         {.hin = "C", .suu = 1, .price = 2, .zeiFlag = 1, .siz = "2"},
                         {.hin = "C", .suu = 1, .price = 0, .zeiFlag = 1, .siz = "1"}});
    run();
    const auto row = rows("SELECT * FROM Tka WHERE HinCode='C' AND SizCode='2'");
    EXPECT_EQ(row.currency("Tanka"), Currency(2));
    EXPECT_EQ(row.currency("Kake"), Currency::fromRaw(31200));  // 1 / 32 = 3.125 %, halves to even
    EXPECT_EQ(row.integer("ZeiFlag"), 2);
    EXPECT_EQ(count("Tka", "HinCode='C' AND SizCode='1'"), 0);
    // A list price of 0: rate 0.
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka, IFlag, ICnt) VALUES (10, 'C', '1', 1, 0, 0)");
    // Raising the existing row from 1 to 40 works out its rate again, and the list price of 0 must
    // not end the run with a division error.
    addSlip({.dno = 2}, {{.hin = "C", .suu = 1, .price = 40, .siz = "1"}});
    run();
    const auto raised = rows("SELECT * FROM Tka WHERE HinCode='C' AND SizCode='1'");
    EXPECT_EQ(raised.currency("Tanka"), Currency(40));
    EXPECT_EQ(raised.currency("Kake"), Currency(0));
}

TEST_P(PriceLearningTest, TheFirstLineIsFoundAcrossSlipsAndOfficesByNumberNotByItsDigits) {
    exec("INSERT INTO Siz (HinCode, Code, Teika) VALUES ('C', '2', 3)");
    // Slip 10 of office 1 before slip 9 of office 2; slip 9 before slip 10
    // within office 1 (as text "10" would come before "9").
    addSlip({.dno = 9, .office = 2}, {{.hin = "C", .suu = 1, .price = 7, .zeiFlag = 1, .siz = "2"}});
    addSlip({.dno = 10}, {{.hin = "C", .suu = 1, .price = 5, .zeiFlag = 1, .siz = "2"}});
    addSlip({.dno = 9}, {{.hin = "C", .suu = 1, .price = 0, .zeiFlag = 0, .siz = "2"},
                         {.hin = "C", .suu = 1, .price = Currency::fromRaw(12345), .zeiFlag = 2, .siz = "2"}});
    run();
    const auto row = rows("SELECT * FROM Tka WHERE HinCode='C' AND SizCode='2'");
    EXPECT_EQ(row.currency("Tanka"), Currency(7));
    EXPECT_EQ(row.integer("ZeiFlag"), 2) << "the first line with a positive price: office 1, slip 9, line 2";
    EXPECT_EQ(row.currency("Kake"), Currency::fromRaw(411500));  // 1.2345 / 3 = 41.150 %
    EXPECT_EQ(row.integer("ICnt"), 4);
}

// Slip numbers of more than ten figures are ordered by their number too:
// the first line is found however long the numbers grow.
TEST_P(PriceLearningTest, TheFirstLineIsFoundAmongSlipNumbersOfMoreThanTenFigures) {
    exec("INSERT INTO Siz (HinCode, Code, Teika) VALUES ('C', '2', 3)");
    // The higher slip number is stored first, so taking lines in the order of insertion would pick
    // the price 5: a rate of about 167 % and tax kind 1, not 200 % and 2.
    addSlip({.dno = 99999999999}, {{.hin = "C", .suu = 1, .price = 5, .zeiFlag = 1, .siz = "2"}});
    addSlip({.dno = 12345678901}, {{.hin = "C", .suu = 1, .price = 0, .zeiFlag = 0, .siz = "2"},
                                   {.hin = "C", .suu = 1, .price = 6, .zeiFlag = 2, .siz = "2"}});
    run();
    const auto row = rows("SELECT * FROM Tka WHERE HinCode='C' AND SizCode='2'");
    EXPECT_EQ(row.currency("Tanka"), Currency(6));
    EXPECT_EQ(row.integer("ZeiFlag"), 2) << "the first line with a positive price: slip 12,345,678,901, line 2";
    EXPECT_EQ(row.currency("Kake"), Currency(200));
    EXPECT_EQ(row.integer("ICnt"), 3);
}

TEST_P(PriceLearningTest, ASizeGoneFromTheMastersOnlyCountsAndANewGroupBesideKnownOnesGetsItsRow) {
    // B/2 has a row but no size master; A/1 has a row; A/2 has none yet.
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka, Kake, IFlag, ICnt) VALUES "
         "(10, 'B', '2', 100, 50, 0, 1), (10, 'A', '1', 100, 50, 0, 1)");
    addSlip({}, {{.hin = "B", .price = 300, .siz = "2"}, {.price = 200}, {.price = 125, .siz = "2"}});
    run();
    const struct {
        const char *siz;
        const char *hin;
        Currency tanka;
        Currency kake;
        int icnt;
    } expected[] = {
        {"2", "B", Currency(100), Currency(50), 2},  // counted only
        {"1", "A", Currency(200), Currency(40), 2},  // 200 / 500, in percent
        {"2", "A", Currency(125), Currency(50), 1},  // new: 125 / 250
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(e.hin, e.siz).toStdString());
        const auto row = rows("SELECT * FROM Tka WHERE TorCode=10 AND HinCode=? AND SizCode=?", {e.hin, e.siz});
        ASSERT_FALSE(row.eof());
        EXPECT_EQ(row.currency("Tanka"), e.tanka);
        EXPECT_EQ(row.currency("Kake"), e.kake);
        EXPECT_EQ(row.integer("ICnt"), e.icnt);
    }
    // Two rows updated and one created: the size without a master has not gained a second row.
    EXPECT_EQ(count("Tka"), 3);
}

// Neither a negated slip nor another memory mode may touch the learned row, its count included.
TEST_P(PriceLearningTest, NegatedSlipsAndOtherSettingsLearnNothing) {
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka, IFlag, ICnt) VALUES (10, 'A', '1', 100, 0, 1)");
    addSlip({.dno = -3}, {{.suu = -1, .price = -500}});
    run();
    EXPECT_EQ(value("SELECT Tanka FROM Tka", {}), Currency(100));
    EXPECT_EQ(value("SELECT ICnt FROM Tka", {}), Currency(1));
    session.gPriceMemoryMode = 2;
    // One line is for the known A/1 and one for B, which has no row: in mode 2 the 900 neither
    // raises the 100 nor opens a row.
    addSlip({.dno = 4}, {{.suu = 1, .price = 900}, {.hin = "B", .suu = 1, .price = 900}});
    run();
    EXPECT_EQ(value("SELECT Tanka FROM Tka", {}), Currency(100));
    EXPECT_EQ(count("Tka"), 1);
}

TEST_P(PriceLearningTest, ManyGroupsInOneRun) {
    // More groups than a 16-bit counter holds.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
         "INSERT INTO Siz (HinCode, Code, Teika) SELECT 'M', i, 100 FROM n");
    exec("INSERT INTO Dur (Dno, EigCode, TorCode, NouCode, Kubun) VALUES (1, 1, 10, 0, 0)");
    // The lines are written straight into Dud, one per size at a price of 80, so 33,000 groups
    // pass the 32,767 of a signed 16-bit counter and each must end with a count of 1. ThiFlag -1
    // marks them as waiting for the run.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
         "INSERT INTO Dud (Dno, EigCode, Eda, Kubun, Hizuke, HinCode, SizCode, Suu, UTanka, UGaku, TorCode, Getudo, "
         "ThiFlag) SELECT 1, 1, i, 0, '2024-06-10', 'M', i, 1, 80, 80, 10, 6, -1 FROM n");
    run();
    EXPECT_EQ(count("Tka", "HinCode='M' AND Tanka=80 AND ICnt=1"), 33000);
    EXPECT_EQ(count("Dud", "ThiFlag<>0"), 0);
}

}  // namespace
}  // namespace zv::test
