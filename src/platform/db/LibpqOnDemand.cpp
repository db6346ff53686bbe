// The functions of libpq the server engine calls, passed on to libpq,
// which is loaded by the first of them (platform/OnDemandFunctions.h): a
// workstation that works on files never loads libpq and the dozens of
// libraries it brings along (TLS, Kerberos, LDAP). A libpq function the
// engine starts to use gets its line in the list below (the link fails
// until it has one).

#include "platform/OnDemandFunctions.h"
#include "platform/db/DbError.h"

#include <libpq-fe.h>

// Each entry has four parts: the return type, the function's name, its parameter list and the
// arguments to pass on. The last two stand in parentheses so that their commas don't split them
// into further macro arguments: PQgetvalue hands over (const PGresult *res, int row, int field) as
// one part and (res, row, field) as the next. The names in the fourth part must be those of the
// third, in libpq's order; two swapped ints, such as row and field, would still compile. A //
// comment inside the list would swallow all the entries after it, because the backslashes join the
// lines first.
#define ZV_LIBPQ_FUNCTIONS(X)                                                                                      \
    X(void, PQclear, (PGresult * res), (res))                                                                      \
    X(char *, PQcmdTuples, (PGresult * res), (res))                                                                \
    X(PGconn *, PQconnectdbParams, (const char *const *keywords, const char *const *values, int expand),           \
      (keywords, values, expand))                                                                                  \
    X(PQconninfoOption *, PQconninfo, (PGconn * conn), (conn))                                                     \
    X(void, PQconninfoFree, (PQconninfoOption * options), (options))                                               \
    X(PQconninfoOption *, PQconninfoParse, (const char *conninfo, char **errmsg), (conninfo, errmsg))              \
    X(int, PQconnectionNeedsPassword, (const PGconn *conn), (conn))                                                \
    X(int, PQconnectionUsedPassword, (const PGconn *conn), (conn))                                                 \
    X(int, PQconsumeInput, (PGconn * conn), (conn))                                                                \
    X(char *, PQdb, (const PGconn *conn), (conn))                                                                  \
    X(int, PQenterPipelineMode, (PGconn * conn), (conn))                                                           \
    X(char *, PQerrorMessage, (const PGconn *conn), (conn))                                                        \
    X(int, PQexitPipelineMode, (PGconn * conn), (conn))                                                            \
    X(void, PQfinish, (PGconn * conn), (conn))                                                                     \
    X(int, PQflush, (PGconn * conn), (conn))                                                                       \
    X(char *, PQfname, (const PGresult *res, int field), (res, field))                                             \
    X(void, PQfreemem, (void *ptr), (ptr))                                                                         \
    X(Oid, PQftype, (const PGresult *res, int field), (res, field))                                                \
    X(PGresult *, PQgetResult, (PGconn * conn), (conn))                                                            \
    X(int, PQgetisnull, (const PGresult *res, int row, int field), (res, row, field))                              \
    X(int, PQgetlength, (const PGresult *res, int row, int field), (res, row, field))                              \
    X(char *, PQgetvalue, (const PGresult *res, int row, int field), (res, row, field))                            \
    X(char *, PQhost, (const PGconn *conn), (conn))                                                                \
    X(int, PQisBusy, (PGconn * conn), (conn))                                                                      \
    X(PGresult *, PQmakeEmptyPGresult, (PGconn * conn, ExecStatusType status), (conn, status))                     \
    X(int, PQnfields, (const PGresult *res), (res))                                                                \
    X(int, PQntuples, (const PGresult *res), (res))                                                                \
    X(int, PQpipelineSync, (PGconn * conn), (conn))                                                                \
    X(int, PQputCopyData, (PGconn * conn, const char *buffer, int nbytes), (conn, buffer, nbytes))                 \
    X(int, PQputCopyEnd, (PGconn * conn, const char *errormsg), (conn, errormsg))                                  \
    X(char *, PQport, (const PGconn *conn), (conn))                                                                \
    X(void, PQreset, (PGconn * conn), (conn))                                                                      \
    X(char *, PQresultErrorField, (const PGresult *res, int code), (res, code))                                    \
    X(char *, PQresultErrorMessage, (const PGresult *res), (res))                                                  \
    X(ExecStatusType, PQresultStatus, (const PGresult *res), (res))                                                \
    X(int, PQsendPrepare, (PGconn * conn, const char *name, const char *query, int count, const Oid *types),       \
      (conn, name, query, count, types))                                                                           \
    X(int, PQsendQuery, (PGconn * conn, const char *query), (conn, query))                                         \
    X(int, PQsendQueryParams,                                                                                      \
      (PGconn * conn, const char *query, int count, const Oid *types, const char *const *values,                  \
       const int *lengths, const int *formats, int resultFormat),                                                  \
      (conn, query, count, types, values, lengths, formats, resultFormat))                                         \
    X(int, PQsendQueryPrepared,                                                                                    \
      (PGconn * conn, const char *name, int count, const char *const *values, const int *lengths,                 \
       const int *formats, int resultFormat),                                                                      \
      (conn, name, count, values, lengths, formats, resultFormat))                                                 \
    X(int, PQsetnonblocking, (PGconn * conn, int arg), (conn, arg))                                                \
    X(int, PQsocket, (const PGconn *conn), (conn))                                                                 \
    X(char *, PQuser, (const PGconn *conn), (conn))                                                                \
    X(ConnStatusType, PQstatus, (const PGconn *conn), (conn))                                                      \
    X(PGTransactionStatusType, PQtransactionStatus, (const PGconn *conn), (conn))                                  \
    X(unsigned char *, PQunescapeBytea, (const unsigned char *text, size_t *length), (text, length))

namespace {

// Turns a failed load into the exception the rest of the database layer already handles. Most
// libpq functions have no result that could say "the library is not there": PQntuples returns a
// plain count and PQclear nothing, so throwing is the one way to tell the caller. It must not
// return, as [[noreturn]] promises; there is no libpq function to go on to. The reason goes into
// the message as it comes, so the user can see why the load failed.
[[noreturn]] void missing(const QString &reason) {
    // A workstation without libpq gets the same number, 3043, as one whose server is down, so code
    // that tests for a lost server covers both cases. It is a plain DbError and not
    // CommitUnanswered: without the library no commit can have gone out, so no transaction is left
    // in doubt. The text first says that the database server cannot be reached, then on a second
    // line that libpq could not be loaded, with the reason in place of %1.
    throw zv::db::DbError(zv::db::err::ServerLost,
                          QStringLiteral("データベース サーバーに接続できません。\n"
                                         "サーバーとやり取りするライブラリ libpq を読み込めません: %1")
                              .arg(reason));
}

}  // namespace

ZV_ON_DEMAND_LIBRARY(ZV_LIBPQ_FUNCTIONS, ZORVEK_LIBPQ_SONAME, missing)
