#pragma once
// The server engine: one PostgreSQL connection over libpq. Statements are
// written as for the file engine ("?" marks, identifiers in any letter
// case) and turned into the server's form once per text; the prepared
// statement is kept for the next use of the same text.
// Each exchange with the server is one round trip: the BEGIN of a
// transaction and the statements whose results are not needed at once
// (runLater) wait and go out, pipelined, with the next statement that
// returns something or with the COMMIT.
// Every wait for the server ends: the socket is non-blocking and each
// exchange has the statement time-out; a server silent that long is
// given up (3043) and its session ended later by endLostSession.

#include "platform/db/Database.h"
#include "platform/db/Engine.h"

#include <QDeadlineTimer>
#include <QHash>
#include <memory>

struct pg_conn;
struct pg_result;

namespace zv::db {

class PgEngine final : public Engine {
public:
    static std::unique_ptr<Engine> connect(const QString &connection, int timeoutSeconds, int statementTimeoutMs);
    ~PgEngine() override;

    int run(const QString &sql, const QVariantList &params, ColumnsPtr *columns, const RowSink &sink) override;
    void runLater(const QString &sql, const QVariantList &params, QVariant *firstValue = nullptr) override;
    void runScript(const QString &sql) override;
    qint64 loadRows(const QString &table, const QStringList &columns, const RowFeed &feed) override;
    bool inTransaction() const override;
    void beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;
    void setBusyTimeout(int milliseconds) override;
    void setStatementTimeout(int milliseconds) override;
    int statementTimeout() const override { return statementTimeoutMs_; }
    bool endLostSession() override;
    bool tableExists(const QString &name) override;
    QStringList tableNames(const QString &schema) override;
    QString phrase(SqlPhrase phrase) const override;
    void attach(const QString &path, const QString &alias) override;
    void attachReadOnly(const QString &path, const QString &alias) override;
    void detach(const QString &alias) override;
    QString attachedPath(const QString &alias) override;
    bool createLink(const QString &linkName, const QString &filePath, const QString &sourceTable) override;
    void dropTable(const QString &name) override;
    bool useWriteAheadLog() override;
    void useSchemas(const QStringList &schemas) override;

private:
    struct Prepared {
        QByteArray text;  // in the server's form
        QByteArray name;  // empty: run unprepared
        int parameters = 0;
        bool sent = false;  // its preparation has gone out to the server
    };
    struct Value {
        QByteArray data;
        bool null = false;
        bool binary = false;
    };
    // A statement with its values bound, ready to go out.
    struct Outgoing {
        QString sql;  // as the caller wrote it
        Prepared statement;
        std::vector<Value> values;
        QVariant *firstValue = nullptr;  // receives the first column of its first row
    };
    // The server session of a connection, to find it again after the
    // connection was lost.
    struct Session {
        qlonglong pid = 0;
        QString started;
    };
    PgEngine(pg_conn *conn, QString connection, int timeoutSeconds, int statementTimeoutMs);
    static Value toValue(const QVariant &v);
    Prepared prepared(const QString &sql);
    // Drops the statements prepared so far: they are prepared anew.
    void forgetStatements();
    Outgoing outgoing(const QString &sql, const QVariantList &params);
    // One round trip: the waiting BEGIN and statements, then `last` (when
    // given), whose rows go to `sink`. Returns the rows `last` changed;
    // throws DbError for the first statement that failed. When `last` is
    // the transaction's COMMIT (`commits`), a connection lost after it
    // went out throws CommitUnanswered.
    int exchange(const Outgoing *last, ColumnsPtr *columns, const RowSink &sink, bool commits = false);
    // One statement in one exchange.
    int runOnce(const QString &sql, const QVariantList &params, ColumnsPtr *columns, const RowSink &sink);
    // Sends whatever waits.
    void flush();
    // Hands a piece of a bulk load to libpq and sends it on, waiting for
    // the socket as long as `deadline` allows.
    void putCopyData(const QByteArray &piece, const QDeadlineTimer &deadline);
    // Takes in what the server sent on the connection unasked (the last
    // words of a session it ended), so that libpq sees a connection that
    // has ended.
    void takeInUnasked();
    // The connection, connected again when it was lost outside a transaction.
    void ensureConnected();
    // Settings a fresh connection needs (lock time-out, search path).
    void setUpSession();
    // Runs trusted SQL text (one or more statements) and returns the
    // last result, or the first that failed.
    pg_result *execRaw(const char *sql);
    // The next result of what was sent, waiting at most until `deadline`;
    // a server that stays silent until then is
    // given up: the connection is closed and 3043 thrown. A wait longer
    // than a lock wait is told to the LockWait listeners meanwhile.
    pg_result *nextResult(const QDeadlineTimer &deadline);
    // Sends what libpq holds, waiting for the socket as long as `deadline` allows.
    void flushOutput(const QDeadlineTimer &deadline);
    [[noreturn]] void hangUp();
    // Makes the socket non-blocking, so every wait goes through nextResult.
    void prepareSocket();
    [[noreturn]] void fail(pg_result *res, const QString &context);
    QVariant scalar(const QString &sql, const QVariantList &params);

    pg_conn *conn_;
    QString connection_;
    int timeoutSeconds_;
    int lockTimeoutMs_ = Database::BusyTimeoutMs;
    int statementTimeoutMs_;
    Session session_;      // the session connected now
    std::vector<Session> lostSessions_;  // lost, not yet seen ended
    bool transactionOpen_ = false;  // begun here and not yet ended
    bool beginWaiting_ = false;     // its BEGIN has not gone out yet
    bool gaveUp_ = false;           // the last exchange ended by the statement time-out
    std::vector<Outgoing> waiting_;  // statements not yet sent, in order
    QStringList schemas_;  // the search path, the year's master first
    QHash<QString, Prepared> statements_;
    int nextStatement_ = 0;
};

// The statement in the server's form: "?" marks numbered ($1, $2...),
// quoted identifiers in lower case as the server keeps unquoted ones.
// `parameters` receives the number of marks.
QByteArray serverSql(const QString &sql, int *parameters = nullptr);

}  // namespace zv::db
