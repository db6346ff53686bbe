// Saving a slip when something goes wrong between the workstation and the
// year: another workstation's ledger run holds the slip tables (both
// engines), the connection to the server is lost at the commit, the
// server stops answering, the server is stopped and started again.

#include "LedgerRunHold.h"
#include "SlipFixture.h"
#include "foundation/Message_frm.h"
#include "foundation/SlipCounters.h"
#include "platform/db/LockWait.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipStamp.h"
#include "slips/entry/SlipTransaction.h"
#include "support/ThroughCommitCutter.h"
#include "support/PrivateServer.h"
#include "support/ScreenTexts.h"
#include "support/ShortLockWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QRandomGenerator>
#include <csignal>
#include <thread>

using namespace zv;
using namespace zv::slips;
using zv::test::CommitCutter;
using zv::test::LedgerRunHold;
using zv::test::SlipFixture;

namespace {

class SaveDuringLedgerRunBase : public SlipFixture {
protected:
    // The draft stored while waits for another's lock run out soon.
    RegisterResult storeWaitingShortly(const SlipDraft &d) {
        const zv::test::ShortLockWait provoked(session.db(), 200);
        return store(d);
    }
};
class SaveDuringLedgerRun : public zv::test::OnBothEngines<SaveDuringLedgerRunBase> {};
ZV_ON_BOTH_ENGINES(SaveDuringLedgerRun);

TEST_P(SaveDuringLedgerRun, WaitsSayingSoThenTellsWhyWithoutSqlAndWritesNothing) {
    auto workstation2 = connectAgain();
    LedgerRunHold run(*workstation2);
    int waits = 0;
    const db::LockWait::Listener notice([&](int) { ++waits; });

    const RegisterResult r = storeWaitingShortly(draft("Dur", 1, {"1", "2"}));
    EXPECT_FALSE(r.saved);
    EXPECT_GE(waits, 1) << "the wait is shown";
    EXPECT_TRUE(r.message.contains(QStringLiteral("台帳処理"))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QStringLiteral("何も書き込んでいません"))) << r.message.toStdString();
    for (const char *sql : {"INSERT", "LINE", "\"dur\"", "lock timeout", "database is locked"})
        EXPECT_FALSE(r.message.contains(QLatin1String(sql), Qt::CaseInsensitive)) << r.message.toStdString();

    run.end();
    EXPECT_EQ(count("Dur"), 0);
    EXPECT_EQ(count("Dud"), 0);
    EXPECT_EQ(counter("Dur"), 1);
    EXPECT_TRUE(store(draft("Dur", 1, {"1", "2"})).saved);
}

TEST_P(SaveDuringLedgerRun, ASaveWaitingWhenTheRunEndsIsStored) {
    auto workstation2 = connectAgain();
    auto run = std::make_unique<LedgerRunHold>(*workstation2);
    std::atomic<int> waits{0};
    const db::LockWait::Listener notice([&](int) {
        // The run ends while the save waits.
        if (++waits == 1) run.reset();
    });
    const RegisterResult r = storeWaitingShortly(draft("Dur", 1, {"1", "2"}));
    EXPECT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_GE(waits, 1);
    EXPECT_EQ(count("Dud", "Dno=1"), 2);
}

// A year on the test server.
class ServerSlipFixture : public SlipFixture {
protected:
    zv::test::TestEngine engine() const override { return zv::test::TestEngine::Server; }
};

// The workstation's connection runs through a relay that cuts it at a commit.
class SaveCutAtCommit : public zv::test::ThroughCommitCutter<SlipFixture> {
protected:
    void SetUp() override {
        ThroughCommitCutter::SetUp();
        if (ready()) observer = connectAgain();
    }
    int stored(const QString &table) {
        return int(observer->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong());
    }
    db::DatabasePtr observer;
};

TEST_F(SaveCutAtCommit, CommittedButUnansweredIsToldAsStoredUnderItsNumberAndNotStoredAgain) {
    const SlipDraft d = draft("Dur", 1, {"1", "2", "3"});
    cutter->arm(CommitCutter::Cut::AfterCommit);
    const zv::test::PaintedTexts notices([](const QLabel *l) {
        const auto *notice = qobject_cast<const Message_frm *>(l->window());
        return notice && l == notice->Message;
    });
    const RegisterResult r = store(d);
    EXPECT_EQ(notices.texts(),
              QStringList{QStringLiteral("データベース サーバーとの接続が切れたため、伝票が登録されたかどうかを確かめています…")})
        << "the look-up is shown while it runs";
    EXPECT_EQ(notices.cut(), QStringList{});
    EXPECT_EQ(cutter->cuts(), 1);
    EXPECT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.number, 1);
    EXPECT_TRUE(r.message.contains(QStringLiteral("No.1 で登録されています"))) << r.message.toStdString();
    EXPECT_EQ(stored("Dur"), 1);
    EXPECT_EQ(stored("Dud"), 3);
    EXPECT_EQ(observer->scalar("SELECT DurNo FROM Eig WHERE Code=1").toInt(), 2);
}

TEST_F(SaveCutAtCommit, NeverReachingTheServerIsToldAsNotStoredAndTheNextSaveStoresItOnce) {
    const SlipDraft d = draft("Dur", 1, {"1", "2", "3"});
    cutter->arm(CommitCutter::Cut::BeforeCommit);
    const RegisterResult lost = store(d);
    EXPECT_EQ(cutter->cuts(), 1);
    EXPECT_FALSE(lost.saved);
    EXPECT_TRUE(lost.message.contains(QStringLiteral("登録されていないことを確かめました"))) << lost.message.toStdString();
    EXPECT_EQ(stored("Dur"), 0);

    const RegisterResult again = store(d);
    EXPECT_TRUE(again.saved) << again.message.toStdString();
    EXPECT_EQ(again.number, 1);
    EXPECT_EQ(stored("Dur"), 1);
    EXPECT_EQ(stored("Dud"), 3);
}

// A delete whose connection is cut at its commit, on every slip screen's
// kind: committed and unanswered, it is looked up and told as done; never
// reaching the server, it is told as not done (looked up too), and the
// next delete takes the slip out. No word blames another workstation.
TEST_F(SaveCutAtCommit, ADeleteCutAtItsCommitIsLookedUpAndToldAsItStands) {
    const struct {
        CommitCutter::Cut cut;
        bool deleted;
        QString told;
    } cuts[] = {
        {CommitCutter::Cut::AfterCommit, true, QStringLiteral("データベース サーバーとの接続が切れましたが、%1 No.%2 は削除されています。")},
        {CommitCutter::Cut::BeforeCommit, false,
         QStringLiteral("データベース サーバーとの接続が切れたため、伝票は削除されていません。(削除されていないことを確かめました。)\n"
                        "伝票は画面に残っています。サーバーが動いていることを確かめてから、もう一度削除してください。\nエラー番号 3043")},
    };
    long number = 0;
    for (const char *table : {"Dur", "Dsr", "Mit", "Dcr"})
        for (const auto &c : cuts) {
            const SlipKind &kind = *SlipKind::of(QString::fromLatin1(table));
            SCOPED_TRACE(kind.title.toStdString() + (c.deleted ? " answer lost" : " commit lost"));
            ASSERT_TRUE(store(draft(kind.slipTable, ++number, {"1", "2"})).saved);
            const QByteArray read = StoredSlipStamp(session.db(), kind.tables(), number, 1);
            cutter->arm(c.cut);
            const WriteOutcome out = DeleteStoredSlip(session, kind, number, 1, read);
            EXPECT_EQ(out.committed, c.deleted);
            const QString told = c.deleted ? c.told.arg(SlipNameOf(kind.title)).arg(number) : c.told;
            EXPECT_TRUE(out.message.startsWith(told)) << qPrintable(out.message);
            EXPECT_FALSE(out.message.contains(QStringLiteral("ほかの端末"))) << qPrintable(out.message);
            const QString stands = QStringLiteral("Dno=%1").arg(number);
            EXPECT_EQ(stored(QStringLiteral("%1 WHERE %2").arg(kind.slipTable, stands)), c.deleted ? 0 : 1);
            if (c.deleted) continue;
            const WriteOutcome again = DeleteStoredSlip(session, kind, number, 1, read);
            EXPECT_TRUE(again.committed) << qPrintable(again.message);
            EXPECT_EQ(again.message, QString());
            EXPECT_EQ(stored(QStringLiteral("%1 WHERE %2").arg(kind.slipTable, stands)), 0);
        }
}

// The workstation's server session stops answering during a save.
class SaveOnHungServer : public ServerSlipFixture {
protected:
    static constexpr int TimeoutMs = 1500;
    void SetUp() override {
        ServerSlipFixture::SetUp();
        if (!ready()) return;
        session.db().setStatementTimeout(TimeoutMs);
        observer = connectAgain();
        SlipCounters::ensureSaveTokens(session.db());
        backend = pid_t(session.db().scalar("SELECT pg_backend_pid()").toLongLong());
    }
    void TearDown() override {
        if (stopped) ::kill(backend, SIGCONT);
        ServerSlipFixture::TearDown();
    }
    db::DatabasePtr observer;
    pid_t backend = 0;
    bool stopped = false;
};

TEST_F(SaveOnHungServer, TheOperatorIsToldWithinTheTimeoutAndSavingAgainStoresTheSlipOnce) {
    const SlipDraft d = draft("Dur", 1, {"1", "2"});
    ASSERT_EQ(::kill(backend, SIGSTOP), 0);
    stopped = true;
    QElapsedTimer clock;
    clock.start();
    const RegisterResult hung = store(d);
    EXPECT_LT(clock.elapsed(), TimeoutMs + 2000);
    EXPECT_FALSE(hung.saved);
    EXPECT_TRUE(hung.message.contains(QStringLiteral("確かめられません"))) << hung.message.toStdString();
    EXPECT_TRUE(hung.message.contains(QStringLiteral("3043"))) << hung.message.toStdString();

    ::kill(backend, SIGCONT);
    stopped = false;
    // Whether or not the stopped session stored the slip, it is stored once.
    const RegisterResult again = store(d);
    EXPECT_TRUE(again.saved) << again.message.toStdString();
    EXPECT_EQ(again.number, 1);
    EXPECT_EQ(observer->scalar("SELECT count(*) FROM Dur").toInt(), 1);
    EXPECT_EQ(observer->scalar("SELECT count(*) FROM Dud").toInt(), 2);
}

// A private server, stopped at once (as by a power cut) and started
// again while a workstation saves slip after slip.
class SaveWhileServerRestarts : public SlipFixture {
protected:
    void SetUp() override {
        ZV_REQUIRE_SERVER();
        server = std::make_unique<zv::test::PrivateServer>();
        ASSERT_EQ(server->failure(), QString());
        SlipFixture::SetUp();
        session.db().setStatementTimeout(5000);
    }
    void TearDown() override {
        SlipFixture::TearDown();
        server.reset();
    }
    zv::test::TestEngine engine() const override { return zv::test::TestEngine::Server; }
    void restartAtOnce() const { server->restartAtOnce(); }
    std::unique_ptr<zv::test::PrivateServer> server;
};

TEST_F(SaveWhileServerRestarts, EverySaveIsToldTruthfullyAndNoSlipIsStoredTwice) {
    constexpr int Restarts = 5;
    int told = 0;  // saves the operator was told are stored
    QList<long> numbers;
    for (int round = 0; round < Restarts; ++round) {
        std::atomic<bool> restarted{false};
        std::thread restarter([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(20, 200)));
            restartAtOnce();
            restarted = true;
        });
        // The operator saves each slip until told it is stored, the number
        // on screen staying while it is not.
        bool after = false;
        while (!after) {
            after = restarted;
            const SlipDraft d = draft("Dur", numbers.isEmpty() ? 1 : numbers.last() + 1, {"1", "2"});
            for (int attempt = 0; attempt < 20; ++attempt) {
                const RegisterResult r = store(d);
                if (r.saved) {
                    ++told;
                    numbers << r.number;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        }
        restarter.join();
    }
    EXPECT_EQ(count("Dur"), told);
    EXPECT_EQ(count("Dud"), 2 * told);
    EXPECT_EQ(int(scalar("SELECT count(DISTINCT Dno) FROM Dur").toLongLong()), told);
    for (long n : numbers) EXPECT_EQ(count("Dur", QStringLiteral("Dno=?"), {qlonglong(n)}), 1) << n;
}

}  // namespace
