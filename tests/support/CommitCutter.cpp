/*
 * Stands between PostgreSQL clients and their server on Unix sockets and can break a connection
 * around a COMMIT. Clients use connection_, which leads to a listener in a folder of the object's
 * own; one thread pairs each client with a server connection and copies bytes both ways. When a
 * cut is armed, the next COMMIT seen uses it up: it is either kept from the server, or passed on
 * with the server's answer dropped.
 */
#include "support/CommitCutter.h"

#include <QRegularExpression>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <utility>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace zv::test {

namespace {

// How long a connection stays open, with answers dropped, after a COMMIT that was cut behind it.
constexpr auto AnswerHeldBack = std::chrono::milliseconds(300);

sockaddr_un address(const QString &path) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray p = path.toLocal8Bit();
    // The struct starts zeroed and its last byte is left alone, so the path stays terminated.
    std::strncpy(a.sun_path, p.constData(), sizeof a.sun_path - 1);
    return a;
}

int connectTo(const QString &path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un a = address(path);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const char *data, ssize_t size) {
    while (size > 0) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error instead of a SIGPIPE that would end the test program.
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= sent;
    }
    return true;
}

// One workstation connection: its socket and the server's.
struct Pair {
    int client = -1, server = -1;
    bool muted = false;  // the server's answers are dropped
    bool held = false;   // the answer dropped is that of a commit held back
    std::chrono::steady_clock::time_point closeAt{};
    // Sets both to -1, so a second call does nothing and relay() can tell which pairs to remove.
    void close() {
        if (client >= 0) ::close(client);
        if (server >= 0) ::close(server);
        client = server = -1;
    }
};

}  // namespace

CommitCutter::CommitCutter(const QString &server) {
    const QString host = QRegularExpression(QStringLiteral("host=(\\S+)")).match(server).captured(1);
    const QString port = QRegularExpression(QStringLiteral("port=(\\d+)")).match(server).captured(1);
    const QString portNumber = port.isEmpty() ? QStringLiteral("5432") : port;
    // libpq names a server's socket by its port inside the host folder: "host=/run/pg port=5433"
    // gives "/run/pg/.s.PGSQL.5433". The listener uses the same port, so replacing the host is
    // enough to redirect clients.
    serverSocket_ = host + QStringLiteral("/.s.PGSQL.") + portNumber;
    QString relayed = server;
    relayed.replace(QRegularExpression(QStringLiteral("host=\\S+")), QStringLiteral("host=") + folder_.path());
    connection_ = relayed;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un a = address(folder_.path() + QStringLiteral("/.s.PGSQL.") + portNumber);
    ::bind(listener_, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    ::listen(listener_, 16);
    if (::pipe(stopPipe_) != 0) stopPipe_[0] = stopPipe_[1] = -1;
    // Started last, as relay() uses the listener and the pipe at once.
    thread_ = std::thread([this] { relay(); });
}

CommitCutter::~CommitCutter() {
    const char stop = 's';
    if (::write(stopPipe_[1], &stop, 1) != 1) {
    }
    // The byte in the pipe ends relay()'s loop. The descriptors may be closed only after the join,
    // since the thread polls them until then.
    thread_.join();
    ::close(listener_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

void CommitCutter::onAnswerHeld(std::function<void()> answered) {
    // relay() holds the same lock while it calls the function, so a replacement waits for a
    // running call to end.
    const std::lock_guard lock(answeredMutex_);
    answered_ = std::move(answered);
}

void CommitCutter::relay() {
    std::vector<Pair> pairs;
    char buffer[65536];
    for (;;) {
        // Pair i has its client at 2 + 2i and its server at 3 + 2i. The poll below wakes after 50
        // ms even without traffic, so that closeAt is noticed.
        std::vector<pollfd> fds{{stopPipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Pair &p : pairs) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        ::poll(fds.data(), nfds_t(fds.size()), 50);
        if (fds[0].revents) break;
        // A pair accepted in this round has no entry in `fds` yet and must wait for the next one.
        const size_t polled = pairs.size();
        if (fds[1].revents & POLLIN) {
            Pair p;
            p.client = ::accept(listener_, nullptr, nullptr);
            p.server = connectTo(serverSocket_);
            if (p.client >= 0 && p.server >= 0)
                pairs.push_back(p);
            else
                p.close();
        }
        const auto now = std::chrono::steady_clock::now();
        for (size_t i = 0; i < polled; ++i) {
            Pair &p = pairs[i];
            const short fromClient = fds[2 + 2 * i].revents, fromServer = fds[3 + 2 * i].revents;
            if (fromClient) {
                const ssize_t n = ::recv(p.client, buffer, sizeof buffer, 0);
                const bool commit = n > 0 && memmem(buffer, size_t(n), "COMMIT", 6) != nullptr;
                // The exchange disarms the cut as it reads it, so one COMMIT takes it and later
                // ones pass. Other traffic leaves it armed.
                const int cut = commit ? armed_.exchange(int(Cut::None)) : int(Cut::None);
                if (n <= 0 || cut == int(Cut::BeforeCommit)) {
                    if (cut != int(Cut::None)) ++cuts_;
                    p.close();
                    continue;
                }
                // The COMMIT goes out before the answers are muted, so the server gets it while
                // the client never hears the result. With AnswerHeld the time point is the
                // maximum, and the connection stays until one side ends it.
                sendAll(p.server, buffer, n);
                if (cut == int(Cut::AfterCommit) || cut == int(Cut::AnswerHeld)) {
                    ++cuts_;
                    p.muted = true;
                    p.held = cut == int(Cut::AnswerHeld);
                    p.closeAt = cut == int(Cut::AfterCommit) ? now + AnswerHeldBack
                                                             : std::chrono::steady_clock::time_point::max();
                }
            }
            if (fromServer && p.server >= 0) {
                const ssize_t n = ::recv(p.server, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    p.close();
                    continue;
                }
                // A muted server is still read, or poll would report the same bytes again and
                // again.
                if (!p.muted) sendAll(p.client, buffer, n);
                // The first bytes after the held COMMIT are the server's answer to it; the
                // exchange makes the call happen once. It runs on this thread, so nothing is
                // relayed until it returns.
                if (std::exchange(p.held, false)) {
                    const std::lock_guard lock(answeredMutex_);
                    if (answered_) answered_();
                }
            }
            if (p.muted && now >= p.closeAt) p.close();
        }
        // Removed only after the loop, because the positions in `fds` depend on the pairs keeping
        // their places.
        std::erase_if(pairs, [](const Pair &p) { return p.client < 0; });
    }
    for (Pair &p : pairs) p.close();
}

}  // namespace zv::test
