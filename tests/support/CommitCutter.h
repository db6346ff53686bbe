#pragma once
// A relay between a workstation and the test server's socket that cuts
// the workstation's connection at its next commit, once armed: either
// the transaction never reaches the server (BeforeCommit), or the server
// has it, commits it, and its answer never reaches the workstation
// (AfterCommit): the two ways a connection lost at a commit leaves the
// workstation not knowing what was stored. AnswerHeld withholds the
// commit's answer as AfterCommit does but leaves the connection standing,
// as a network that went silent does, until the workstation closes it.

#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace zv::test {

class CommitCutter {
public:
    enum class Cut { None, BeforeCommit, AfterCommit, AnswerHeld };

    // `server` is the test server's connection string (host = its socket folder).
    explicit CommitCutter(const QString &server);
    ~CommitCutter();
    CommitCutter(const CommitCutter &) = delete;
    CommitCutter &operator=(const CommitCutter &) = delete;

    // The connection string that reaches the server through the relay.
    const QString &connection() const { return connection_; }
    void arm(Cut cut) { armed_ = int(cut); }
    // Called on the relay's thread when the server's answer to a commit
    // held back (AnswerHeld) comes: the server has committed it. Empty: none.
    void onAnswerHeld(std::function<void()> answered);
    // How many connections were cut so far.
    int cuts() const { return cuts_; }

private:
    void relay();

    QTemporaryDir folder_;
    QString serverSocket_;
    QString connection_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::atomic<int> armed_{0};
    std::atomic<int> cuts_{0};
    std::mutex answeredMutex_;
    std::function<void()> answered_;  // guarded by answeredMutex_
    std::thread thread_;
};

}  // namespace zv::test
