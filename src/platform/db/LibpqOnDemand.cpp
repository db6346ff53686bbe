// The functions of libpq the server engine calls, each passing the call
// on to libpq itself, which is loaded the first time one of them is
// called: a workstation that works on files never loads libpq and the
// dozens of libraries it brings along (TLS, Kerberos, LDAP). The program
// is linked against these functions instead of against libpq; a libpq
// function the engine starts to use gets its line in the list below (the
// link fails until it has one). The declarations of libpq's own header
// check every line's types.

#include "platform/OnDemandLibrary.h"
#include "platform/db/DbError.h"

#include <libpq-fe.h>

#define ZV_LIBPQ_FUNCTIONS(X)                                                                                      \
    X(void, PQclear, (PGresult * res), (res))                                                                      \
    X(char *, PQcmdTuples, (PGresult * res), (res))                                                                \
    X(PGconn *, PQconnectdbParams, (const char *const *keywords, const char *const *values, int expand),           \
      (keywords, values, expand))                                                                                  \
    X(int, PQconsumeInput, (PGconn * conn), (conn))                                                                \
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
    X(int, PQisBusy, (PGconn * conn), (conn))                                                                      \
    X(PGresult *, PQmakeEmptyPGresult, (PGconn * conn, ExecStatusType status), (conn, status))                     \
    X(int, PQnfields, (const PGresult *res), (res))                                                                \
    X(int, PQntuples, (const PGresult *res), (res))                                                                \
    X(int, PQpipelineSync, (PGconn * conn), (conn))                                                                \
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
    X(ConnStatusType, PQstatus, (const PGconn *conn), (conn))                                                      \
    X(PGTransactionStatusType, PQtransactionStatus, (const PGconn *conn), (conn))                                  \
    X(unsigned char *, PQunescapeBytea, (const unsigned char *text, size_t *length), (text, length))

namespace {

// libpq's functions, every one found when the library is loaded, so that
// a libpq lacking one is told at the connection, not in the middle of work.
struct Libpq {
#define ZV_MEMBER(ret, name, params, args) decltype(&::name) name = nullptr;
    ZV_LIBPQ_FUNCTIONS(ZV_MEMBER)
#undef ZV_MEMBER
};

Libpq loadLibpq() {
    static zv::OnDemandLibrary library(QStringList{QStringLiteral("libpq.so.5")});
    Libpq functions;
#define ZV_RESOLVE(ret, name, params, args)                                                                       \
    functions.name = reinterpret_cast<decltype(functions.name)>(library.function(#name));                        \
    if (!functions.name)                                                                                           \
        throw zv::db::DbError(zv::db::err::ServerLost,                                                            \
                              QStringLiteral("データベース サーバーに接続できません。\n"                           \
                                             "サーバーとやり取りするライブラリ libpq を読み込めません: %1")         \
                                  .arg(library.error()));
    ZV_LIBPQ_FUNCTIONS(ZV_RESOLVE)
#undef ZV_RESOLVE
    return functions;
}

// Loaded by the first call; a load that failed is tried again by the next.
const Libpq &libpq() {
    static const Libpq functions = loadLibpq();
    return functions;
}

}  // namespace

extern "C" {
#define ZV_FORWARD(ret, name, params, args) \
    ret name params { return libpq().name args; }
ZV_LIBPQ_FUNCTIONS(ZV_FORWARD)
#undef ZV_FORWARD
}
