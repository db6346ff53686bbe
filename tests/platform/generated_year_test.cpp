// The benchmarks' generated years hold the rows they claim, so what a
// benchmark measures is the work on realistic data.
#include "../../bench/GeneratedYear.h"
#include "platform/db/Recordset.h"
#include "support/ScratchDatabase.h"

#include <gtest/gtest.h>

using namespace zv;

TEST(GeneratedYear, FillKeepsPrintfPatternsThatArgWouldTakeForItsOwn) {
    // QString::arg takes a percent sign followed by digits for a place marker, so %013d has to
    // pass through untouched while {n} and {name} are replaced.
    const QString sql = bench::fill(QStringLiteral("SELECT printf('%013d', {n}), '{name}'"),
                                    {{QStringLiteral("n"), QStringLiteral("42")}, {QStringLiteral("name"), QStringLiteral("x")}});
    EXPECT_EQ(sql, QStringLiteral("SELECT printf('%013d', 42), 'x'"));
    auto db = test::scratchDatabase();
    EXPECT_EQ(db->scalar(sql).toString(), QStringLiteral("0000000000042"));
}

TEST(GeneratedYear, SalesSlipsSellTheProductsTheirLinesName) {
    bench::GeneratedYear year;
    const Session session = year.open();
    db::Database &db = session.db();
    year.addSalesSlips(db, 300, 10);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Dur").toInt(), 300);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Dud").toInt(), 3000);
    // Line e of slip n sells product 7n + e, from 7*1 + 1 = 8 to 7*300 + 10 = 2110. Ten lines
    // against a step of 7 make neighbouring slips overlap, so no code in between is skipped and
    // 2103 are distinct.
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT HinCode) FROM Dud").toInt(), 2110 - 8 + 1);  // 7n + e
    EXPECT_EQ(db.scalar("SELECT HinCode FROM Dud WHERE Dno=2 AND Eda=3").toString(), "0000000000017");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Dud WHERE length(HinCode) <> 13 OR HinCode GLOB '*[^0-9]*'")
                  .toInt(),
              0);
    // The stored number stands one past the 300 slips just added.
    EXPECT_EQ(db.scalar("SELECT DurNo FROM Eig WHERE Code=1").toInt(), 301);
    // The dates compare as text, which follows the calendar for zero-padded year-month-day; both
    // end days are allowed.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Dud WHERE Hizuke NOT BETWEEN '2024-04-01' AND '2025-03-31'")
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar("PRAGMA slip.journal_mode").toString(), "wal");
}
