// A run's scratch tables: made empty with the columns asked for, whether
// the connection made one of that name before or not, and gone with the
// transaction that made them.
#include "foundation/ScratchRows.h"
#include "platform/db/Database.h"
#include "support/EngineYear.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

using namespace zv;
using namespace zv::test;

namespace {

class ScratchTablesTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        if (GetParam() == TestEngine::Server) ZV_REQUIRE_SERVER();
        td.makeYear(2025, false);
        year_ = std::make_unique<EngineYear>(GetParam(), td, 2026);  // the path files name 2026
        db = year_->open();
    }
    int rows(const QString &table) { return db->scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    bool stands(const QString &table) {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) t WHERE lower(name) = ?")
                              .arg(db->phrase(db::SqlPhrase::ScratchTables)),
                          {table.toLower()})
                   .toInt() == 1;
    }
    TestData td;
    std::unique_ptr<EngineYear> year_;
    db::DatabasePtr db;
};
ZV_ON_BOTH_ENGINES(ScratchTablesTest);

TEST_P(ScratchTablesTest, ATableMadeAgainIsEmptyWithTheColumnsAskedFor) {
    const QString keyed = QStringLiteral("K BIGINT, V NUMERIC, PRIMARY KEY (K)");
    const QString intoKeyed = QStringLiteral("INSERT INTO lrTestRows (K, V) VALUES (1, 10), (2, 20)");
    // Each step made in its own transaction, as a run makes it, and
    // filled with two rows through its own columns.
    struct Step {
        const char *what;
        QString columns;
        Scratch::Storage storage;
        QString fill;
        bool released;  // by the run that filled it
        bool committed;
    };
    const Step steps[] = {
        {"first made", keyed, Scratch::Storage::ByRow, intoKeyed, true, true},
        {"made again after a release", keyed, Scratch::Storage::ByRow, intoKeyed, true, true},
        {"made again, left filled", keyed, Scratch::Storage::ByRow, intoKeyed, false, true},
        {"made again along its key", keyed, Scratch::Storage::AlongKey, intoKeyed, false, true},
        {"made with other columns", QStringLiteral("K BIGINT, W TEXT"), Scratch::Storage::ByRow,
         QStringLiteral("INSERT INTO lrTestRows (K, W) VALUES (1, 'a'), (1, 'b')"), false, true},
        {"made again, rolled back", keyed, Scratch::Storage::ByRow, intoKeyed, false, false},
        {"made after the rollback", keyed, Scratch::Storage::ByRow, intoKeyed, false, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        db::Transaction run(*db);
        Scratch::Create(*db, QStringLiteral("lrTestRows"), step.columns, step.storage);
        EXPECT_EQ(rows("lrTestRows"), 0);
        db->execute(step.fill);
        EXPECT_EQ(rows("lrTestRows"), 2);
        if (step.released) {
            Scratch::Release(*db, {QStringLiteral("lrTestRows")});
            // A file's connection keeps it for the next run; a server drops it.
            ASSERT_EQ(stands("lrTestRows"), GetParam() == TestEngine::File);
            if (GetParam() == TestEngine::File) EXPECT_EQ(rows("lrTestRows"), 0);
        }
        if (step.committed) run.commit();
    }
}

TEST_P(ScratchTablesTest, ATableNotMadeByCreateIsDroppedOnRelease) {
    db->execute("CREATE TEMP TABLE lrTestCopy AS SELECT Code FROM Eig");
    ASSERT_TRUE(stands("lrTestCopy"));
    Scratch::Release(*db, {QStringLiteral("lrTestCopy")});
    EXPECT_FALSE(stands("lrTestCopy"));
    db->execute("CREATE TEMP TABLE lrTestCopy AS SELECT Code FROM Eig");
    EXPECT_TRUE(stands("lrTestCopy")) << "the name is free again";
}

}  // namespace
