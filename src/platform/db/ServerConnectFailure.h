#pragma once
// Why a connection to the database server was not made, told in Japanese
// with what to do, above the client library's own message: a password
// missing (no password file, one others may read, no line for this
// connection) or refused, a server that refuses the connection, does not
// answer or cannot be reached, a host name that is not found, a database
// or user the server does not have, a server that does not let this
// machine in or is starting or stopping.

#include <QString>

struct pg_conn;

namespace zv::db {

// What the client library says of a connection it could not make.
struct ConnectFailure {
    QString libraryText;        // its message, as it gave it
    bool passwordWanted = false;  // the server asked for a password and none was found
    bool passwordSent = false;    // a password was sent
    bool passwordFromEnvironment = false;  // it came from PGPASSWORD
    QString passwordFile;       // the password file it reads
    QString host, port, database, user;  // as it tried them
    int timeoutSeconds = 0;     // how long it waited for the server
};

ConnectFailure connectFailureOf(const pg_conn *conn, int timeoutSeconds);

// "データベース サーバーに接続できません。", the cause and what to do, a
// line break and the library's text in one line (its hints, which it puts
// on lines of their own, joined to it).
QString connectFailureText(const ConnectFailure &failure);

}  // namespace zv::db
