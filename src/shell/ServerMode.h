#pragma once
// The administration calls of server mode on the database server: the
// log maintenance (a checkpoint, which lets the server recycle its
// transaction log) and the backup of the working year into two files
// named as the file backup names them. The screens reach them through
// ServerCalls.

#include <QString>

namespace zv {
struct Session;
}

namespace zv::ServerMode {

// Runs a checkpoint on the server of `connection`; returns the server's
// answer. Throws DbError (3043 when the server cannot be reached).
QString Checkpoint(const QString &connection, int timeoutSeconds);

// Copies the year the session's MasterDB works in from the server into
// `folder`/MAST<year>.MDB and `folder`/SLIP<year>.MDB. Throws DbError.
void BackupYear(const QString &folder, const Session &session);

}  // namespace zv::ServerMode
