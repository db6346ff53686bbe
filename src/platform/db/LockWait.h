#pragma once
// Telling that a write waits, so the screen can say so: for another
// workstation (the engines and the retry loops of saves call waiting()
// each time a lock wait ran out and another try begins), or for the
// server's answer (the server engine calls answerAwaited() while an
// answer stays out longer than a lock wait lasts: the commit's answer
// lost on a connection that still stands, a server that hangs). Whoever
// shows that installs a Listener for as long as it shows it; listeners
// nest.

#include <QString>
#include <functional>

namespace zv::db::LockWait {

// Called with the try that begins now (2, 3...).
using Notice = std::function<void(int attempt)>;
// Called about every second of a wait for the server's answer, with the
// whole seconds waited so far.
using AnswerNotice = std::function<void(int seconds)>;

// Tells every listener, innermost first.
void waiting(int attempt);
void answerAwaited(int seconds);

class Listener {
public:
    explicit Listener(Notice notice, AnswerNotice answerNotice = {});
    ~Listener();
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

private:
    friend void waiting(int attempt);
    friend void answerAwaited(int seconds);
    Notice notice_;
    AnswerNotice answerNotice_;
    Listener *outer_;
};


}  // namespace zv::db::LockWait
