#pragma once
// What the administration screens ask of a database server: the log
// maintenance of the log-dump window and the table-by-table backup of
// server mode. The server layer installs them; until it has, each screen
// says "この機能はまだ使用できません。" and does nothing.

#include <QString>
#include <functional>

namespace zv {
struct Session;
}

namespace zv::ServerCalls {

// Runs the server's log maintenance over `connection`, waiting at most
// `timeoutSeconds`; returns the server's answer, throws DbError when it fails.
using LogDump = std::function<QString(const QString &connection, int timeoutSeconds)>;
// Copies the tables of the session's year into the backup folder; throws DbError.
using TableBackup = std::function<void(const QString &folder, const Session &session)>;

void setLogDump(LogDump call);
const LogDump &logDump();
void setTableBackup(TableBackup call);
const TableBackup &tableBackup();

// "この機能はまだ使用できません。"
QString NotAvailable();

}  // namespace zv::ServerCalls
