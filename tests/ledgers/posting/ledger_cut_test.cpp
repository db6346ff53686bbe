// A power cut between the commits of the year's two files, at each commit
// of a ledger run: the next run completes what either file holds, and
// counts nothing twice.
#include "LedgerFixture.h"
#include "LedgerSnapshot.h"
#include "support/FailingWal.h"

#include <QFile>

using namespace zv;
using namespace zv::test;

namespace {

const QStringList YearFiles{"MASTER.MDB", "SLIP.MDB"};

class LedgerCutTest : public LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        // Lines that teach prices on both sides: a known customer price
        // rises and counts, new rows are learned.
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka, IFlag, ICnt) VALUES (10, 'A', '1', 100, 0, 3)");
        addSlip({}, {{.suu = 2, .price = 120}, {.hin = "B", .suu = 1, .price = 400}});
        addSlip({.sales = false, .dno = 1}, {{.suu = 5, .price = 60}});
        closeYear();  // the logs go into the files
        session.MasterDB.reset();
        QDir().mkpath(data.file("before"));
        for (const QString &name : YearFiles) QFile::copy(yearFile(name), data.file("before/" + name));
    }
    QString yearFile(const QString &name) const { return data.file("2024/" + name); }
    // The year as before the run, opened as the program opens it.
    void restore() {
        closeYear();
        session.MasterDB.reset();
        for (const QString &name : YearFiles) {
            for (const char *companion : {"", "-wal", "-shm"}) QFile::remove(yearFile(name) + companion);
            QFile::copy(data.file("before/" + name), yearFile(name));
        }
        openAgain();
    }
    // What a new start of the program does.
    void openAgain() {
        closeYear();
        session.MasterDB = data.openYear(2024);
        useYear(session.MasterDB);
        ASSERT_TRUE(session.MasterDB->useWriteAheadLog());
    }
    QMap<QString, QStringList> state() { return dump(session.db(), LedgerTables + SlipAndPriceTables); }
};

}  // namespace

TEST_F(LedgerCutTest, ACutAfterTheMasterFilesCommitIsCompletedByTheNextRunOnce) {
    FailingWal cut;
    restore();
    cut.countCommits(session.MasterDB->handle());
    run();
    const int commits = cut.commits();
    openAgain();
    run();
    const auto oracle = state();
    ASSERT_EQ(value("SELECT ICnt FROM Tka WHERE TorCode = 10 AND HinCode = 'A'", {}), Currency(4));
    ASSERT_EQ(value("SELECT Tanka FROM Tka WHERE TorCode = 10 AND HinCode = 'A'", {}), Currency(120));

    for (int commit = 1; commit <= commits; ++commit) {
        SCOPED_TRACE(commit);
        restore();
        cut.failInCommit(session.MasterDB->handle(), commit, yearFile("SLIP.MDB"));
        try {
            run();
        } catch (const db::DbError &) {
        }
        EXPECT_TRUE(cut.fired());
        openAgain();
        run();
        EXPECT_EQ(state(), oracle);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM slip.PriceLearnQueue").toInt(), 0);
    }
}
