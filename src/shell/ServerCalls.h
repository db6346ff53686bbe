#pragma once
// What the administration screens ask of a database server: the log
// maintenance of the log-dump window and the table-by-table backup of
// server mode. Each is the server layer's (ServerMode.h) unless the
// services at work name one of their own (Services::logDump,
// Services::tableBackup).

#include <QString>

namespace zv {
struct Session;
}

namespace zv::ServerCalls {

// Runs the server's log maintenance over `connection`, waiting at most
// `timeoutSeconds`; returns the server's answer, throws DbError when it fails.
QString logDump(const QString &connection, int timeoutSeconds);
// Copies the tables of the session's year into the backup folder; throws DbError.
void tableBackup(const QString &folder, const Session &session);

}  // namespace zv::ServerCalls
