// A power cut between the commits of the year's two files, at each commit
// of a receiving run and in either file: after the next run the year is
// as a clean run left it (when the cut run's slips were lost with it) or
// as a clean run and the next run left it (when they were stored).

#include "ReceiveFixture.h"
#include "support/FailingWal.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zv::exchange {
namespace {

const QStringList YearFiles{"MASTER.MDB", "SLIP.MDB"};

class ReceiveCutTest : public test::ReceiveFixture {
protected:
    void SetUp() override {
        ReceiveFixture::SetUp();
        // A known product, a new product and size for two slips, a row of
        // another year, a row that makes no line, and a second office.
        sale("0000000000001");
        sale("0000000000077", {{"HinNamae", "新商品"}, {"SizNamae", "箱"}});
        sale("0000000000002", {{"TorCode", 11}});
        sale("0000000000001", {{"SizCode", "S9"}, {"SizNamae", "新サイズ"}, {"EigCode", 2}});
        sale("0000000000003", {{"Hizuke", "2030-01-01"}});
        sale("0000000000004", {{"Suu", "x"}});
        MasterDB.reset();  // the logs go into the files
        QDir().mkpath(data.file("before"));
        for (const QString &name : YearFiles) QFile::copy(yearFile(name), data.file("before/" + name));
    }
    QString yearFile(const QString &name) const { return data.file("2024/" + name); }
    // The year as before the run, opened as the program opens it.
    void restore() {
        MasterDB.reset();
        for (const QString &name : YearFiles) {
            for (const char *companion : {"", "-wal", "-shm"}) QFile::remove(yearFile(name) + companion);
            QFile::copy(data.file("before/" + name), yearFile(name));
        }
        openAgain();
    }
    // What a new start of the program does.
    void openAgain() {
        MasterDB.reset();
        MasterDB = data.openYear(2024);
        ASSERT_TRUE(MasterDB->useWriteAheadLog());
    }
    // The tables the run writes, and what it listed.
    QString state(const ReceiveOutcome &o) {
        QString s;
        for (const char *sql : {"SELECT * FROM Dur ORDER BY EigCode, Dno", "SELECT * FROM Dud ORDER BY EigCode, Dno, Eda",
                                "SELECT * FROM Eig ORDER BY Code", "SELECT * FROM Hin ORDER BY Code",
                                "SELECT * FROM Siz ORDER BY HinCode, Code", "SELECT * FROM DudR ORDER BY RowNo"})
            s += column(QString::fromLatin1(sql)) + u'\n';
        for (const RejectedGroup &g : o.rejected)
            for (const RejectedRow &r : g.rows) s += QStringLiteral("%1 %2 %3 %4\n").arg(g.flag).arg(r.hinCode, r.hinNamae, refusalReason(g, r));
        return s;
    }
};

TEST_F(ReceiveCutTest, ACutAtAnyCommitEndsAfterTheNextRunAsCleanRunsDo) {
    test::FailingWal cut;
    restore();
    cut.countCommits(MasterDB->handle());
    const ReceiveOutcome first = run();
    ASSERT_TRUE(first.done) << first.failure.toStdString();
    const int commits = cut.commits();
    const QString once = state(first);
    openAgain();
    const ReceiveOutcome second = run();
    ASSERT_TRUE(second.done);
    const QString twice = state(second);
    // The clean runs: the first lists the new product's rows as waiting
    // for their masters, the second receives them.
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM Dud").toInt(), 4);
    ASSERT_NE(once, twice);

    for (int commit = 1; commit <= commits; ++commit) {
        for (const QString &file : YearFiles) {
            SCOPED_TRACE(QStringLiteral("commit %1, %2").arg(commit).arg(file).toStdString());
            restore();
            cut.failInCommit(MasterDB->handle(), commit, yearFile(file));
            const ReceiveOutcome cutRun = run();
            openAgain();
            const bool slipsStored = scalar("SELECT COUNT(*) FROM Dud").toInt() > 0;
            if (cut.fired()) EXPECT_FALSE(cutRun.done && cutRun.failure.isEmpty());
            const ReceiveOutcome next = run();
            ASSERT_TRUE(next.done) << next.failure.toStdString();
            EXPECT_EQ(state(next), slipsStored ? twice : once);
        }
    }
}

}  // namespace
}  // namespace zv::exchange
