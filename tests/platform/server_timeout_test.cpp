// A server session that stops answering, as a hung server or a network
// that went silent looks to a workstation: its backend process is stopped
// (SIGSTOP) and continued again at the end of each test, so the test
// server is never left with a hung session.

#include "platform/db/Database.h"
#include "platform/db/LockWait.h"
#include "platform/db/LongWork.h"
#include "server_session_fixture.h"
#include "support/DbErrors.h"
#include "support/EngineYear.h"

#include <QElapsedTimer>
#include <QList>
#include <csignal>
#include <gtest/gtest.h>

using namespace zv;
using namespace zv::db;
using test::errorNumberOf;

namespace {

constexpr int TimeoutMs = 1500;

class HungBackend : public test::ServerSessionTest {
protected:
    void SetUp() override {
        ServerSessionTest::SetUp();
        if (db) db->setStatementTimeout(TimeoutMs);
    }
    void TearDown() override { resume(); }
    void hang() {
        ASSERT_EQ(::kill(pid_t(backendPid), SIGSTOP), 0) << "the backend runs as another user";
        stopped = true;
    }
    void resume() {
        if (stopped) ::kill(pid_t(backendPid), SIGCONT);
        stopped = false;
    }
    // Runs `fn`, which must end with 3043 within the time-out.
    void expectGivenUpInTime(const std::function<void()> &fn) {
        QElapsedTimer clock;
        clock.start();
        QString why;
        EXPECT_EQ(errorNumberOf(fn, &why), err::ServerLost);
        EXPECT_GE(clock.elapsed(), TimeoutMs - 100);
        EXPECT_LT(clock.elapsed(), TimeoutMs + 1500);
        EXPECT_TRUE(why.contains(QStringLiteral("応答しない"))) << why.toStdString();
    }

    bool stopped = false;
};

TEST_F(HungBackend, AReadIsGivenUpWithinTheTimeoutAndTheNextOneConnectsAnew) {
    hang();
    expectGivenUpInTime([&] { db->scalar("SELECT Namae FROM Eig"); });
    EXPECT_EQ(db->scalar("SELECT Namae FROM Eig").toString(), QStringLiteral("before"));
    EXPECT_NE(db->scalar("SELECT pg_backend_pid()").toLongLong(), backendPid);
}

TEST_F(HungBackend, ACommitIsGivenUpWithinTheTimeoutAndItsSessionEndsOnlyOnceItRunsAgain) {
    hang();
    bool unanswered = false;
    expectGivenUpInTime([&] {
        Transaction tx(*db);
        db->executeLater("UPDATE Eig SET Namae='lost' WHERE Code=1");
        try {
            tx.commit();
        } catch (const CommitUnanswered &) {
            unanswered = true;
            throw;
        }
    });
    EXPECT_TRUE(unanswered) << "the commit went out: its outcome is not known";
    EXPECT_FALSE(db->inTransaction());
    // While the session is stopped its transaction may still end either
    // way: the lost session is not taken for ended.
    EXPECT_FALSE(db->endLostSession());
    resume();
    EXPECT_TRUE(db->endLostSession());
    EXPECT_FALSE(admin->scalar("SELECT 1 FROM pg_stat_activity WHERE pid = ?", {backendPid}).isValid());
    // What it left is final now: the write is stored whole or not at all.
    const QString name = admin->scalar("SELECT Namae FROM Eig WHERE Code=1").toString();
    EXPECT_TRUE(name == QLatin1String("before") || name == QLatin1String("lost")) << name.toStdString();
}

// While the commit's answer stays out on a connection that stands, the
// wait is told every second from when it has lasted longer than a lock
// wait could, with the seconds waited; the commit is given up all the same.
TEST_F(HungBackend, AnUnansweredCommitIsToldAsAWaitForTheServerUntilItIsGivenUp) {
    db->setBusyTimeout(200);
    db->setStatementTimeout(2 * TimeoutMs);
    QList<int> told;
    const LockWait::Listener listener([](int) { ADD_FAILURE() << "no lock wait"; },
                                      [&](int seconds) { told << seconds; });
    Transaction tx(*db);
    db->executeLater("UPDATE Eig SET Namae='lost' WHERE Code=1");
    hang();
    EXPECT_THROW(tx.commit(), CommitUnanswered);
    ASSERT_FALSE(told.isEmpty()) << "the wait is told";
    EXPECT_GE(told.first(), 1);
    for (qsizetype i = 1; i < told.size(); ++i) EXPECT_GT(told[i], told[i - 1]);
    EXPECT_LE(told.last(), 2 * TimeoutMs / 1000);
}

TEST_F(HungBackend, ALockWaitOfAnotherSessionStillEndsWithTheLockNumber) {
    // A lock held by another workstation is no hang: the wait ends with
    // 3260 after the busy time-out, well within the statement time-out,
    // and is not told as a wait for the server's answer.
    db->setBusyTimeout(200);
    int answerWaits = 0;
    const LockWait::Listener listener({}, [&](int) { ++answerWaits; });
    Transaction hold(*admin);
    admin->execute("UPDATE Eig SET Namae='held' WHERE Code=1");
    QString why;
    EXPECT_EQ(errorNumberOf([&] { db->execute("UPDATE Eig SET Namae='mine' WHERE Code=1"); }, &why), err::Locked);
    EXPECT_FALSE(why.contains(QStringLiteral("UPDATE"))) << "no SQL text for the operator: " << why.toStdString();
    EXPECT_EQ(answerWaits, 0);
}

// Long batch work: a statement longer than the statement time-out runs
// to its end while a guard lives, nested or not; before and after it the
// same statement is given up with 3043.
TEST(LongWorkGuard, AGuardedStatementOutlastsTheTimeoutAnUnguardedOneIsGivenUp) {
    ZV_REQUIRE_SERVER();
    auto db = Database::connect(test::testServer());
    db->setStatementTimeout(300);
    const auto slow = [&] { db->scalar("SELECT pg_sleep(0.8)"); };
    EXPECT_EQ(errorNumberOf(slow), err::ServerLost);
    {
        const LongWork batch(*db);
        {
            const LongWork step(*db);
            EXPECT_EQ(errorNumberOf(slow), 0);
        }
        EXPECT_EQ(errorNumberOf(slow), 0);  // the outer guard still holds
    }
    EXPECT_EQ(db->statementTimeout(), 300);
    EXPECT_EQ(errorNumberOf(slow), err::ServerLost);
}

}  // namespace
