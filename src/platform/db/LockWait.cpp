#include "platform/db/LockWait.h"

namespace zv::db::LockWait {

namespace {
// The innermost listener; a connection is used by one thread, and so are
// the screens that listen.
thread_local Listener *innermost = nullptr;
}  // namespace

Listener::Listener(Notice notice, AnswerNotice answerNotice)
    : notice_(std::move(notice)), answerNotice_(std::move(answerNotice)), outer_(innermost) {
    innermost = this;
}

Listener::~Listener() { innermost = outer_; }

void waiting(int attempt) {
    for (Listener *l = innermost; l; l = l->outer_)
        if (l->notice_) l->notice_(attempt);
}

void answerAwaited(int seconds) {
    for (Listener *l = innermost; l; l = l->outer_)
        if (l->answerNotice_) l->answerNotice_(seconds);
}

}  // namespace zv::db::LockWait
