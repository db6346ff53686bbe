// Slip counters: read, raise only, mirror into the start year, and hand
// out numbers that two connections never share.
#include "foundation/Session.h"
#include "foundation/SlipCounters.h"
#include "support/EngineYear.h"
#include "support/TestData.h"

#include <QDir>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace zv;
using namespace zv::test;

namespace {

// Exercises the counters in table Eig, mostly through a session whose database is the 2026 year,
// where office 1 starts with DurNo 120 and SeikyuNo 7. A stored counter is the next number to hand
// out: taking returns it and leaves it one higher. The session's gCounterNendo names a start year
// whose counter is raised as well, and 0 turns that off. Tests on this fixture work on files and
// open a second year, while the derived Counters repeats its tests on each engine. The concurrent
// tests call SlipCounters directly, with one connection per thread.
class CountersOnFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The working directory belongs to the whole process. It is noted before any step that
        // could fail, because TearDown runs even after a failed SetUp and goes back to it.
        saved_ = QDir::currentPath();
        if (engine() == TestEngine::Server) ZV_REQUIRE_SERVER();
        td.makeYear(2025, false);
        year_ = std::make_unique<EngineYear>(engine(), td, 2026);  // the path files name 2026
        QDir::setCurrent(td.root());
        s.MasterDB = year_->open();
        office(s.MasterDB, 1, 120);
        s.gCounterNendo = 0;
    }
    // SetUp asks for the engine, not a constructor, because during construction of the base the
    // override in Counters would not be reached.
    virtual TestEngine engine() const { return TestEngine::File; }
    db::DatabasePtr connect() const { return year_->open(); }
    void TearDown() override {
        s.gCounterNendo = 0;
        // The session is declared before td and so is destroyed after it; without this reset it
        // would still hold its connection when td goes.
        s.MasterDB.reset();
        QDir::setCurrent(saved_);
    }
    // The counter is a QVariant so that a test can store NULL; SeikyuNo is always 7, a value to
    // check that other kinds stay untouched.
    static void office(const db::DatabasePtr &db, int code, QVariant durNo) {
        db->execute(QStringLiteral("INSERT INTO Eig (Code, Namae, DurNo, SeikyuNo) VALUES (?, '本店', ?, 7)"),
                    {code, durNo});
    }
    db::DatabasePtr slipOf(int year) { return db::Database::open(td.file(QStringLiteral("%1/SLIP.MDB").arg(year))); }
    Session s;  // the year 2026 with its counters
    TestData td;
    QString saved_;
    std::unique_ptr<EngineYear> year_;
};

// Run on both engines.
class Counters : public CountersOnFiles, public testing::WithParamInterface<TestEngine> {
protected:
    TestEngine engine() const override { return GetParam(); }
};
ZV_ON_BOTH_ENGINES(Counters);

TEST_P(Counters, RaiseNeverLowers) {
    // The cases build on one another in the same row: the last one asks for 300 after 500 was
    // reached and must still find 500.
    const struct { long raise; long after; } cases[] = {{119, 120}, {120, 120}, {121, 121}, {500, 500}, {300, 500}};
    for (const auto &c : cases) {
        Utility::RaiseSlipNo(s, QStringLiteral("Dur"), 1, c.raise);
        EXPECT_EQ(Utility::LastSlipNo(s.db(), QStringLiteral("Dur"), 1), c.after) << c.raise;
    }
    EXPECT_EQ(Utility::LastSlipNo(s.db(), QStringLiteral("Seikyu"), 1), 7);  // other kinds untouched
}

TEST_P(Counters, OfficeWithoutRowAndEmptyCounter) {
    EXPECT_EQ(Utility::LastSlipNo(s.db(), QStringLiteral("Dur"), 9), 0);
    // Raising the counter of an office without a row adds none, so the count stays at 1, and
    // taking a number there gives 0.
    Utility::RaiseSlipNo(s, QStringLiteral("Dur"), 9, 50);
    EXPECT_EQ(s.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Eig")).toInt(), 1);
    EXPECT_EQ(Utility::TakeSlipNo(s, QStringLiteral("Dur"), 9), 0);
    // An empty QVariant is stored as NULL. It reads as 0, yet raising to 1 must work, although in
    // SQL a plain comparison of NULL with 1 is not true.
    office(s.MasterDB, 2, QVariant());
    EXPECT_EQ(Utility::LastSlipNo(s.db(), QStringLiteral("Dur"), 2), 0);
    Utility::RaiseSlipNo(s, QStringLiteral("Dur"), 2, 1);
    EXPECT_EQ(Utility::LastSlipNo(s.db(), QStringLiteral("Dur"), 2), 1);
}

TEST_P(Counters, UnknownKindIsRefused) {
    try {
        Utility::LastSlipNo(s.db(), QStringLiteral("Xyz"), 1);
        // Without this line the test would pass if nothing were thrown.
        FAIL();
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), db::err::ItemNotFound);
    }
    // The kind is matched without regard to case: "dny" yields the column DnyNo.
    EXPECT_EQ(SlipCounters::field(QStringLiteral("dny")), QStringLiteral("DnyNo"));
}

TEST_P(Counters, TakeHandsOutTheCounterAndRaisesIt) {
    EXPECT_EQ(Utility::TakeSlipNo(s, QStringLiteral("Dur"), 1), 120);
    EXPECT_EQ(Utility::TakeSlipNo(s, QStringLiteral("Dur"), 1), 121);
    EXPECT_EQ(Utility::LastSlipNo(s.db(), QStringLiteral("Dur"), 1), 122);
}

TEST_F(CountersOnFiles, StartYearMirrorsEveryRaise) {
    // Working in 2025 after starting in 2026: the counter year is 2026.
    s.MasterDB = td.openYear(2025);
    office(s.MasterDB, 1, 250);
    // The start year is ahead, 300 against 250. A raise to 280 therefore moves only the working
    // year, and a raise to 310 moves both.
    slipOf(2026)->execute(QStringLiteral("UPDATE Eig SET DurNo = 300 WHERE Code = 1"));
    s.gCounterNendo = 2026;
    Utility::RaiseSlipNo(s, QStringLiteral("Dur"), 1, 280);
    EXPECT_EQ(Utility::LastSlipNoInYear(s, QStringLiteral("Dur"), 1), 300);
    EXPECT_EQ(Utility::LastSlipNo(s.db(), QStringLiteral("Dur"), 1), 280);
    Utility::RaiseSlipNo(s, QStringLiteral("Dur"), 1, 310);
    EXPECT_EQ(Utility::LastSlipNoInYear(s, QStringLiteral("Dur"), 1), 310);
    EXPECT_EQ(Utility::LastSlipNo(s.db(), QStringLiteral("Dur"), 1), 310);
    // Both years stand at 310, which is handed out, and the start year follows to 311.
    EXPECT_EQ(Utility::TakeSlipNo(s, QStringLiteral("Dur"), 1), 310);
    EXPECT_EQ(Utility::LastSlipNoInYear(s, QStringLiteral("Dur"), 1), 311);
}

TEST_F(CountersOnFiles, FailingStartYearStopsTheRaise) {
    s.MasterDB = td.openYear(2025);
    office(s.MasterDB, 1, 250);
    s.gCounterNendo = 2031;  // no slip file of that year
    EXPECT_THROW(Utility::RaiseSlipNo(s, QStringLiteral("Dur"), 1, 400), db::DbError);
    EXPECT_THROW(Utility::TakeSlipNo(s, QStringLiteral("Dur"), 1), db::DbError);
    // Neither failed call may leave a trace: the working year's counter still reads 250, not 400
    // or 251.
    EXPECT_EQ(Utility::LastSlipNo(s.db(), QStringLiteral("Dur"), 1), 250);
    s.gCounterNendo = 0;  // not set: the start year is never opened
    Utility::RaiseSlipNo(s, QStringLiteral("Dur"), 1, 400);
    EXPECT_EQ(Utility::LastSlipNo(s.db(), QStringLiteral("Dur"), 1), 400);
}

TEST_P(Counters, TwoConnectionsNeverTakeTheSameNumber) {
    constexpr int perConnection = 100;
    // Each thread fills its own vector, so no lock is needed, and the vectors are read only after
    // both joins.
    std::vector<long> numbers[2];
    auto work = [&](int which) {
        auto db = connect();
        for (int i = 0; i < perConnection; ++i)
            numbers[which].push_back(SlipCounters::take(*db, QStringLiteral("Dur"), 1));
    };
    std::thread a(work, 0), b(work, 1);
    a.join();
    b.join();
    std::set<long> all(numbers[0].begin(), numbers[0].end());
    all.insert(numbers[1].begin(), numbers[1].end());
    // The set drops duplicates, so 200 entries mean that no number was given twice. With 120 as
    // the lowest and 319 as the highest there is no gap either, and 320 is next.
    EXPECT_EQ(all.size(), size_t(2 * perConnection));
    EXPECT_EQ(*all.begin(), 120);
    EXPECT_EQ(*all.rbegin(), 120 + 2 * perConnection - 1);
    EXPECT_EQ(Utility::LastSlipNo(s.db(), QStringLiteral("Dur"), 1), 120 + 2 * perConnection);
}

TEST_P(Counters, RaisesFromTwoConnectionsLeaveTheHighest) {
    auto work = [&](int offset) {
        auto db = connect();
        // One thread raises to the even numbers 200 to 598, the other to the odd ones 201 to 599.
        // However they interleave, a late lower raise must not undo a higher one.
        for (long n = 200 + offset; n < 600; n += 2) SlipCounters::raise(*db, QStringLiteral("Dur"), 1, n);
    };
    std::thread a(work, 0), b(work, 1);
    a.join();
    b.join();
    EXPECT_EQ(Utility::LastSlipNo(s.db(), QStringLiteral("Dur"), 1), 599);
}

// A connection's save tokens are its own, also against the connections
// made after it was closed (which may be given its place in memory): a
// later one's saves never drop an earlier one's rows, so a save whose
// answer was lost with its connection can still be looked up.
TEST_P(Counters, LaterConnectionsKeepTheTokenRowsOfClosedOnes) {
    QStringList tokens;
    for (long number = 41; number < 61; ++number) {
        // The connection lives for one pass only, so twenty of them come and go, each recording
        // one number from 41 to 60.
        auto db = connect();
        // This comes before the transaction begins, so it is not part of what t commits.
        SlipCounters::ensureSaveTokens(*db);
        db::Transaction t(*db);
        tokens << SlipCounters::newSaveToken();
        SlipCounters::record(*db, QStringLiteral("Dur"), 1, number, tokens.last());
        t.commit();
    }
    // The lookup goes through the session's connection, which recorded none of these rows: token 0
    // must give 41 and token 19 must give 60.
    for (int i = 0; i < tokens.size(); ++i) EXPECT_EQ(SlipCounters::savedUnder(s.db(), tokens[i]), 41 + i) << i;
}

}  // namespace
