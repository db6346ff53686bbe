#pragma once
// Telling that a write waits for another workstation: the engines and the
// retry loops of saves call waiting() each time a lock wait ran out and
// another try begins, so the screen can say that it waits. Whoever shows
// that installs a Listener for as long as it shows it; listeners nest.

#include <QString>
#include <functional>

namespace zv::db::LockWait {

// Called with the try that begins now (2, 3...).
using Notice = std::function<void(int attempt)>;

// Tells every listener, innermost first.
void waiting(int attempt);

class Listener {
public:
    explicit Listener(Notice notice);
    ~Listener();
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

private:
    friend void waiting(int attempt);
    Notice notice_;
    Listener *outer_;
};


}  // namespace zv::db::LockWait
