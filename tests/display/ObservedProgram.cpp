/*
 * Runs the real program as a child process on a test display and questions it about its windows
 * through a local socket. The constructor prepares a private home, environment and log; start()
 * launches the program and connects, and must succeed before questions get answers. Each question
 * is one line and each answer one line of JSON, which seen() turns into a Seen snapshot and spot()
 * into a point. waitFor() repeats seen() until a condition holds. Failures come back as values: an
 * error text, an empty answer, or a Seen whose told is false.
 */
#include "display/ObservedProgram.h"

#include "support/BuildPaths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <algorithm>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zv::test {

namespace {

constexpr int AnswerLimitMs = 10000;
constexpr int PollMs = 10;

QStringList textsOf(const QJsonValue &list) {
    QStringList texts;
    for (const QJsonValue &v : list.toArray()) texts << v.toString().trimmed();
    return texts;
}

// An empty or malformed answer parses to an empty object, so told stays false and the other fields
// are blank. An id that is no number becomes 0. The focus text is the one string kept untrimmed
// besides the class names, so a test can see blanks in it.
Seen seenOf(const QByteArray &answer) {
    const QJsonObject all = QJsonDocument::fromJson(answer).object();
    Seen s;
    s.told = !all.isEmpty();
    const QJsonObject active = all.value("active").toObject();
    const QJsonObject focus = all.value("focus").toObject();
    const QJsonObject modal = all.value("modal").toObject();
    s.active = active.value("title").toString().trimmed();
    s.activeClass = active.value("class").toString();
    s.activeId = active.value("id").toString().toULong();
    s.box = focus.value("label").toString().trimmed();
    s.head = focus.value("head").toString().trimmed();
    s.text = focus.value("text").toString();
    s.focusClass = focus.value("class").toString();
    s.focusWindow = focus.value("window").toObject().value("title").toString().trimmed();
    s.modal = modal.value("title").toString().trimmed();
    s.modalTexts = textsOf(modal.value("texts"));
    s.windows = textsOf(all.value("windows"));
    return s;
}

}  // namespace

QString Seen::describe() const {
    if (!told) return QStringLiteral("(the observer did not answer)");
    // Passing all values to one arg() call substitutes them in a single pass, so a title that
    // itself contains "%1" is shown as it is.
    return QStringLiteral("active window \"%1\" (%2); focus on %3 \"%4\" [above: \"%5\"] holding \"%6\" in \"%7\"; "
                          "modal \"%8\" %9; windows on show: %10")
        .arg(active, activeClass, focusClass, box, head, text, focusWindow, modal,
             modalTexts.join(QLatin1Char('|')), windows.join(QStringLiteral(", ")));
}

ObservedProgram::ObservedProgram(const RealDisplay &display, const QString &home, const QString &folder)
    : socketName_(QDir(home).filePath(QStringLiteral("observer"))),
      logName_(QDir(home).filePath(QStringLiteral("program.log"))) {
    // Owner-only access is what the XDG convention demands of a runtime directory.
    QDir(home).mkpath(QStringLiteral("run"));
    QFile::setPermissions(QDir(home).filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = display.environment();
    // Drops inherited PostgreSQL and Qt settings so the outcome does not depend on the caller's
    // shell. This must come before the inserts below, or it would remove QT_QPA_PLATFORM too.
    // keys() returns its own list, so removing entries does not disturb the loop.
    for (const QString &name : env.keys())
        if (name.startsWith(QLatin1String("PG")) || name.startsWith(QLatin1String("QT_"))) env.remove(name);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(home).filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // The program as on a desktop: the X platform, whatever the tests run on.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LD_PRELOAD"), observerLibrary());
    env.insert(QStringLiteral("ZORVEK_OBSERVER"), socketName_);
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(folder);
    // Into a file: a pipe nobody reads while the test waits would stop the program once full.
    process_.setStandardOutputFile(logName_, QIODevice::Append);
    // Both streams share one log, and Append keeps either from truncating what the other wrote.
    process_.setStandardErrorFile(logName_, QIODevice::Append);
    endWithTheTest(process_);
}

ObservedProgram::~ObservedProgram() {
    if (socket_ >= 0) ::close(socket_);
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished();
}

// Returns an empty string on success, otherwise the reason for the failure.
QString ObservedProgram::start() {
    process_.start(programPath(), {});
    if (!process_.waitForStarted()) return QStringLiteral("the program did not start: ") + process_.errorString();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketName_);
    // A name that fills the whole array is refused, because the zeroed address must keep a
    // terminating null: with Linux's 108 bytes, 107 pass and 108 do not.
    if (path.size() >= int(sizeof address.sun_path)) return QStringLiteral("the socket's name is too long: ") + socketName_;
    std::copy(path.begin(), path.end(), address.sun_path);
    const QDeadlineTimer limit(AnswerLimitMs);
    // The program needs time before it listens, so refused connections are retried with a fresh
    // socket every 10 ms, until the limit passes or the program ends.
    for (;;) {
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(socket_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) return {};
        ::close(socket_);
        socket_ = -1;
        if (limit.hasExpired() || process_.state() == QProcess::NotRunning)
            return QStringLiteral("the observer does not answer: ") + diagnostics();
        QThread::msleep(PollMs);
    }
}

QByteArray ObservedProgram::ask(const QByteArray &question) {
    if (socket_ < 0) return {};
    const QByteArray line = question + '\n';
    // Without MSG_NOSIGNAL, writing after the program has gone would raise SIGPIPE and end the
    // test process.
    if (::send(socket_, line.constData(), size_t(line.size()), MSG_NOSIGNAL) != line.size()) return {};
    QByteArray answer;
    const QDeadlineTimer limit(AnswerLimitMs);
    // An answer may arrive in several blocks; the newline marks its end. The deadline covers the
    // whole answer, not each block.
    while (!answer.endsWith('\n')) {
        pollfd readable{socket_, POLLIN, 0};
        if (::poll(&readable, 1, int(limit.remainingTime())) <= 0) return {};
        char block[4096];
        const ssize_t got = ::recv(socket_, block, sizeof block, 0);
        if (got <= 0) return {};
        answer.append(block, int(got));
    }
    return answer;
}

Seen ObservedProgram::seen() { return seenOf(ask("state")); }

// Returns the last snapshot whether or not it matched, so the caller must still check it. The
// condition is tried only on answered snapshots, and even a limit of 0 takes one.
Seen ObservedProgram::waitFor(const std::function<bool(const Seen &)> &expected, int limitMs) {
    const QDeadlineTimer limit(limitMs);
    Seen now = seen();
    while (!(now.told && expected(now)) && !limit.hasExpired() && process_.state() != QProcess::NotRunning) {
        QThread::msleep(PollMs);
        now = seen();
    }
    return now;
}

QPoint ObservedProgram::spot() {
    const QJsonObject at = QJsonDocument::fromJson(ask("spot")).object();
    // A missing coordinate becomes -1, so no answer at all yields (-1, -1).
    return {at.value("x").toInt(-1), at.value("y").toInt(-1)};
}

bool ObservedProgram::endedWell(int limitMs) {
    // waitForFinished() also returns false when the program had already ended, hence the second
    // look at the state.
    if (!process_.waitForFinished(limitMs) && process_.state() != QProcess::NotRunning) return false;
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

QString ObservedProgram::diagnostics() {
    QFile log(logName_);
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

}  // namespace zv::test
