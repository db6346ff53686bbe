/*
 * Checks that a lock file admits one holder at a time. The first case sets WorkstationLock objects
 * against each other in one process. The second starts the flock utility as a rival process, polls
 * until that process has the lock, expects a refusal, then kills it and expects to get the lock.
 */
#include "shell/WorkstationLock.h"
#include "support/TestData.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using zv::WorkstationLock;

namespace {

// Another program holding the lock of `file` until it is killed.
class OtherProgram {
public:
    explicit OtherProgram(const QString &file) {
        // Without forking: the lock goes with the one process killed.
        process_.start(QStringLiteral("flock"), {QStringLiteral("--exclusive"), QStringLiteral("--no-fork"), file,
                                                  QStringLiteral("sleep"), QStringLiteral("60")});
    }
    ~OtherProgram() { end(); }
    // Waits until the other program has the lock; false when it never came.
    bool holds(const QString &file) {
        for (int i = 0; i < 500; ++i) {
            // The probe is a temporary, so a lock it wins is given back before the sleep; flock,
            // started without a nonblocking option, waits for it and takes it then.
            if (QFile::exists(file) && !WorkstationLock(file).tryLock()) return true;
            QThread::msleep(10);
        }
        return false;
    }
    void end() {
        process_.kill();
        // kill() only sends the signal: without this wait the next tryLock() could run while the
        // process still holds the lock.
        process_.waitForFinished();
    }

private:
    QProcess process_;
};

}  // namespace

TEST(WorkstationLock, OneHolderAtATimeAndFreeOnceTheHolderEnds) {
    zv::test::TestData data;
    const QString file = data.file("zorvek.lock");
    {
        WorkstationLock first(file);
        ASSERT_TRUE(first.tryLock());
        EXPECT_TRUE(first.tryLock()) << "the holder asking again keeps it";
        EXPECT_FALSE(WorkstationLock(file).tryLock()) << "a second start in the same program";
    }
    EXPECT_TRUE(QFile::exists(file)) << "the file stays behind";
    EXPECT_TRUE(WorkstationLock(file).tryLock()) << "a file left behind holds no lock";
}

TEST(WorkstationLock, AnotherProgramsLockRefusesUntilThatProgramIsKilled) {
    zv::test::TestData data;
    const QString file = data.file("zorvek.lock");
    OtherProgram other(file);
    ASSERT_TRUE(other.holds(file));
    WorkstationLock lock(file);
    EXPECT_FALSE(lock.tryLock());
    other.end();
    EXPECT_TRUE(lock.tryLock()) << "a killed program leaves no lock";
}
