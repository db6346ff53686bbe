#include "ledgers/posting/LedgerHistory.h"

namespace zv::test {
namespace {

// Run on both engines.
class LedgerPropertyTest : public OnBothEngines<LedgerPropertyBase> {};
ZV_ON_BOTH_ENGINES(LedgerPropertyTest);

TEST_P(LedgerPropertyTest, RunsAtAnyPointEndWithWhatOneRunOverTheFinalSlipsGives) {
    for (unsigned seed : propertySeeds({1u, 2u, 3u, 4u})) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        randomHistory(seed);
        if (HasFatalFailure()) return;
        run();
        ASSERT_EQ(count("Dud", "Dno < 0 OR ThiFlag <> 0") + count("Dsd", "Dno < 0 OR ThiFlag <> 0"), 0);

        auto once = copyYear(QStringLiteral("once%1").arg(seed));
        for (const QString &t : LedgerTables) once->execute("DELETE FROM " + t);
        once->execute("UPDATE Dud SET ThiFlag = -1");
        once->execute("UPDATE Dsd SET ThiFlag = -1");
        ledgers::RunLedger(ledgers::PostingContext::of(sessionOn(once), {}), -1, true);
        EXPECT_EQ(ledgersWithFigures(session.db()), ledgersWithFigures(*once));

        EXPECT_EQ(kindsFromLedger(true), kindsFromSlips(true));
        EXPECT_EQ(kindsFromLedger(false), kindsFromSlips(false));

        // Rebuilding every month of every office changes no row.
        const auto posted = dump(session.db(), LedgerTables);
        for (int office : {1, 2})
            ledgers::RebuildMonths(ledgers::PostingContext::of(session, {}), 4, 3, ledgers::RebuildKind::All,
                                   office);
        EXPECT_EQ(dump(session.db(), LedgerTables), posted);
        EXPECT_GT(count("Dud", "HinCode='S'"), 0);
    }
}

TEST_P(LedgerPropertyTest, RebuildsAtAnyPointChangeNothingThatTheRunsDoNotGive) {
    for (unsigned seed : propertySeeds({11u, 12u, 13u})) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const auto withRebuilds = sequence(seed, true);
        ASSERT_FALSE(HasFatalFailure());
        // Rebuilding every month of every office after the last run changes no row.
        for (int office : {1, 2})
            ledgers::RebuildMonths(ledgers::PostingContext::of(session, {}), 4, 3, ledgers::RebuildKind::All,
                                   office);
        EXPECT_EQ(dump(session.db(), LedgerTables), withRebuilds);
        EXPECT_GT(count("Dny") + count("Dsh"), 0);
        EXPECT_GT(count("ThiD", "KSuu <> 0"), 0) << "no count left a difference";
        EXPECT_EQ(sequence(seed, false), withRebuilds);
    }
}

// The stock moves of the lines, read as the stock lists read them, are
// the product ledger's purchased and sold quantities: the posted lines'
// what the ledger holds, with the waiting lines' what it holds after the
// next run, set sales as their components' and corrections and deletions
// taken back.
TEST_P(LedgerPropertyTest, TheLinesStockMovesAreWhatTheProductLedgerHoldsBeforeAndAfterTheRun) {
    using Lines = ledgers::StockMoves::Lines;
    for (unsigned seed : propertySeeds({21u, 22u, 23u})) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        randomHistory(seed);
        if (HasFatalFailure()) return;
        ASSERT_GT(count("Dud", "ThiFlag = -1"), 0) << "no line waits for the run";
        EXPECT_EQ(stockMoves({Lines::Posted}), ledgerMoves());
        const auto once = stockMoves({Lines::Posted, Lines::Waiting});
        run();
        EXPECT_EQ(ledgerMoves(), once);
        EXPECT_EQ(stockMoves({Lines::Posted}), once);
        EXPECT_TRUE(stockMoves({Lines::Waiting}).isEmpty());
        EXPECT_GT(count("ThiD", "HinCode = 'A' AND USuu <> 0"), 0);
    }
}

}  // namespace
}  // namespace zv::test
