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
    void restartAtOnce() const {
        const QString pgCtl = QStringLiteral("$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)/pg_ctl");
        const QString command = pgCtl + QStringLiteral(" -D '%1/data' -m immediate -w restart >/dev/null").arg(folder_);
        const QString asOwner = QStringLiteral("if [ \"$(id -u)\" -eq 0 ]; then runuser -u postgres -- bash -c \"%1\"; "
                                               "else bash -c \"%1\"; fi")
                                    .arg(command);
        QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), asOwner});
    }

private:
    static QString script() { return sourceFolder() + QStringLiteral("/scripts/test-server.sh"); }
    QString folder_, connection_, failure_;
    QByteArray saved_;
};

}  // namespace zv::test
