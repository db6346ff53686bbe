#pragma once
// A fiscal year on a database server: a pair of schemas in one database,
// the year's master and its slips, made from the same SQL in schema/ as
// the files. A connection reaches a year through its search path, so one
// workstation's year switch never moves another's.

#include "platform/db/Database.h"

#include <QList>
#include <QString>

namespace zv::db {

struct ServerSchemas {
    QString master;
    QString slip;
};

// The schemas of a fiscal year ("master_2026", "slip_2026").
ServerSchemas serverSchemas(long year);

// The file engine's SQL of schema/ in the server's types: INTEGER as
// bigint, CURRENCY as numeric with four decimals (the money's
// ten-thousandths), a row number the engine gives (INTEGER PRIMARY KEY
// AUTOINCREMENT) as an identity column, other text unchanged.
QString serverDdl(const QString &sql);

// Whether the master schema of the pair exists on the server.
bool serverYearExists(Database &server, const ServerSchemas &year);

// The years whose master and slip schemas are both on the server, ascending.
QList<long> serverYears(Database &server);

// Makes both schemas and their tables and rows from schema/ in one
// transaction. A year that exists already is refused (3000), nothing
// written.
void createServerYear(Database &server, const ServerSchemas &year, const QString &schemaDir);

// Points the connection at the year: unqualified names reach its master
// tables and its slip tables. Throws 3024 when the year is not on the server.
void useServerYear(Database &server, const ServerSchemas &year);

}  // namespace zv::db
