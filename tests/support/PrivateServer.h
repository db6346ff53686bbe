#pragma once
// A PostgreSQL server of a test's own, started by the test script, to be
// stopped at once (as by a power cut) and started again while the
// program works on it. While it lives it is the test server
// (ZORVEK_TEST_SERVER); the one before is put back when it goes.

#include "platform/db/Database.h"
#include "support/BuildPaths.h"

#include <QProcess>
#include <QString>

namespace zv::test {

class PrivateServer {
public:
    PrivateServer() {
        QProcess start;
        start.start(QStringLiteral("bash"), {script(), QStringLiteral("start")});
        if (!start.waitForFinished(60000)) return;
        const QStringList out = QString::fromUtf8(start.readAllStandardOutput()).trimmed().split('\t');
        if (out.size() != 2) {
            failure_ = QString::fromUtf8(start.readAllStandardError());
            return;
        }
        folder_ = out[0];
        connection_ = out[1];
        // A commit answered is on disk before the answer, as on a shop's
        // server (the test script's servers trade that for speed).
        db::Database::connect(connection_)->execute("ALTER ROLE CURRENT_USER SET synchronous_commit = on");
        saved_ = qgetenv("ZORVEK_TEST_SERVER");
        qputenv("ZORVEK_TEST_SERVER", connection_.toUtf8());
    }
    ~PrivateServer() {
        if (folder_.isEmpty()) return;
        qputenv("ZORVEK_TEST_SERVER", saved_);
        QProcess::execute(QStringLiteral("bash"), {script(), QStringLiteral("stop"), folder_});
    }
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;

    // Empty when it runs.
    QString failure() const { return folder_.isEmpty() ? QStringLiteral("no server: ") + failure_ : QString(); }
    const QString &connection() const { return connection_; }
    // The folder of its socket and its data ("data").
    const QString &folder() const { return folder_; }

    // Stops the server at once and starts it again with its settings.
    void restartAtOnce() const { pgCtl(QStringLiteral("-m immediate -w restart")); }
    // Stops the server at once: its sessions end, and connecting is
    // refused until start() starts it again.
    void stopAtOnce() const { pgCtl(QStringLiteral("-m immediate -w stop")); }
    // Stops the server as stopping its service does: each session is told
    // that it ends, and connecting is refused until start().
    void stop() const { pgCtl(QStringLiteral("-m fast -w stop")); }
    // Starts the stopped server as the test script starts it: on its
    // socket folder only.
    void start() const {
        pgCtl(QStringLiteral("-l '%1/log' -w -o \"-c listen_addresses='' -k '%1' -c max_connections=300 -c fsync=off\" start")
                  .arg(folder_));
    }

private:
    void pgCtl(const QString &action) const {
        const QString pgCtl = QStringLiteral("$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)/pg_ctl");
        QString command = pgCtl + QStringLiteral(" -D '%1/data' %2 >/dev/null").arg(folder_, action);
        command.replace('\\', QStringLiteral("\\\\")).replace('"', QStringLiteral("\\\"")).replace('$', QStringLiteral("\\$"));
        const QString asOwner = QStringLiteral("if [ \"$(id -u)\" -eq 0 ]; then runuser -u postgres -- bash -c \"%1\"; "
                                               "else bash -c \"%1\"; fi")
                                    .arg(command);
        QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), asOwner});
    }

    static QString script() { return sourceFolder() + QStringLiteral("/scripts/test-server.sh"); }
    QString folder_, connection_, failure_;
    QByteArray saved_;
};

}  // namespace zv::test
