/*
 * Freezes the server process behind a connection with SIGSTOP while the relay holds its commit's
 * answer; kill takes a local pid, so the server must run on this machine.
 */
#include "support/UntoldCommit.h"

#include "platform/db/Database.h"

#include <csignal>

namespace zv::test {

UntoldCommit::UntoldCommit(CommitCutter &cutter, db::Database &workstation)
    : cutter_(cutter), backend_(pid_t(workstation.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong())) {
    cutter_.onAnswerHeld([this] { stopped_ = ::kill(backend_, SIGSTOP) == 0; });
    cutter_.arm(CommitCutter::Cut::AnswerHeld);
}

UntoldCommit::~UntoldCommit() {
    cutter_.onAnswerHeld({});
    letGo();
}

void UntoldCommit::letGo() {
    // The exchange clears the flag as it reads it, so a second call sends no signal.
    if (stopped_.exchange(false)) ::kill(backend_, SIGCONT);
}

}  // namespace zv::test
