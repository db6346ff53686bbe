#pragma once
// Makes a workstation's next commit end without its outcome told: the
// relay holds the commit's answer back (CommitCutter::Cut::AnswerHeld), and
// once the server has committed it the workstation's server session is
// stopped, so that after the statement time-out the look-up can neither
// end that session nor tell whether the commit was stored ("確かめられ
// ません"). The session goes on when let go, at the latest when this goes.

#include "support/CommitCutter.h"

#include <QString>
#include <atomic>
#include <sys/types.h>

namespace zv::db {
class Database;
}

namespace zv::test {

// How a screen's save tells that it could not find out whether the slip
// was stored (the start of its message).
inline const QString CannotTellWhetherStored =
    QStringLiteral("データベース サーバーに接続できないため、伝票が登録されたかどうかを確かめられません。");

class UntoldCommit {
public:
    // `workstation` is the connection through `cutter`'s relay.
    UntoldCommit(CommitCutter &cutter, db::Database &workstation);
    ~UntoldCommit();
    UntoldCommit(const UntoldCommit &) = delete;
    UntoldCommit &operator=(const UntoldCommit &) = delete;

    // Whether the session was stopped after the server committed.
    bool stopped() const { return stopped_; }
    // The stopped session goes on: it ends, and a look-up finds what it stored.
    void letGo();

private:
    CommitCutter &cutter_;
    pid_t backend_ = 0;
    std::atomic<bool> stopped_{false};
};

}  // namespace zv::test
