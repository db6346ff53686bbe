#pragma once
// Our stand-in for the desktop database engine's data-access objects.
// One Database is one connection, on one of two engines:
// - files (SQLite): the year's master file is `main`, other files are
//   attached under an alias, and "links" are connection-local views, so
//   nothing about them is written into a file;
// - a database server (PostgreSQL, server mode): a year is a pair of
//   schemas (its master and its slips) and the connection's search path
//   stands in for the attached files.
// Callers write the same SQL for both; where the engines differ, phrase()
// gives the engine's text.

#include "platform/db/Columns.h"
#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace zv::db {

class Recordset;
class Engine;

// Hands rows to a bulk load (Database::loadRows): called with the
// function that takes each row.
using RowPut = std::function<void(const QVariantList &row)>;
using RowFeed = std::function<void(const RowPut &put)>;

enum class EngineKind { File, Server };

// Pieces of SQL whose text differs between the engines.
enum class SqlPhrase {
    RowLocator,  // the column that finds a stored row again ("rowid")
    LockRows,    // appended to a SELECT: hold its rows until the transaction ends
    ScratchSchema,  // the schema of the connection's own TEMP tables
    ScratchTables,  // a query of the names (column "name") of those tables
    // A statement holding the tables listed in %1 against other writers
    // until the transaction ends; empty where the outermost transaction
    // holds the write lock already.
    HoldTables,
    BinaryCollation,  // appended to a text: compare it by its characters' codes
    // After a table in FROM: read the whole table in one pass, for a query
    // whose range covers most of it; empty where the planner's own
    // statistics know the range's width.
    WholeTableScan,
};

enum class OpenMode {
    ReadWrite,      // the file must exist
    Create,         // make a new file: refused when the name is taken (by a link too)
    ReadOnly,
    Salvage,        // read-only, the table catalogue read as far as it goes
};

class Database {
public:
    // Opens a database file; throws DbError 3024 when it is missing,
    // 3049 when it is no database or empty (0 bytes), 3343 when it is
    // damaged.
    static std::shared_ptr<Database> open(const QString &path, OpenMode mode = OpenMode::ReadWrite);
    // Connects to a database server with a libpq connection string (no
    // password in it: the server's password file or the environment give
    // it), giving up after `timeoutSeconds`. Throws DbError 3043 with the
    // server's own message when it cannot.
    static std::shared_ptr<Database> connect(const QString &connection, int timeoutSeconds = ConnectTimeoutSeconds);
    static constexpr int ConnectTimeoutSeconds = 5;
    // How long a server may stay silent on a statement before the
    // connection is given up with 3043 (setStatementTimeout).
    static constexpr int StatementTimeoutSeconds = 30;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The file, or the connection string on a server.
    const QString &path() const { return path_; }
    // A number no other connection of this process has had or will have:
    // what is kept per connection is kept under it, never under the
    // connection's address, which a later connection may be given.
    quint64 serial() const { return serial_; }
    EngineKind engineKind() const { return kind_; }
    // The file engine's handle; null on a server.
    sqlite3 *handle() const { return handle_; }
    // The engine's text of a phrase.
    QString phrase(SqlPhrase phrase) const;

    // Runs a statement with bound parameters; returns the rows changed.
    int execute(const QString &sql, const QVariantList &params = {});
    // A write whose result is not needed: inside a transaction the server
    // engine sends it with the next statement that returns something, or
    // with the commit, saving a round trip each; its failure is reported
    // there and fails the transaction. Outside one, and on files, it runs
    // at once.
    void executeLater(const QString &sql, const QVariantList &params = {});
    // The same for a statement whose first value is wanted by the end of
    // the transaction: `firstValue` receives the first column of its first
    // row when its answer comes, at the latest with the commit (at once on
    // files and outside a transaction). It must live until then.
    void executeLater(const QString &sql, const QVariantList &params, QVariant &firstValue);
    // Rows of one table written as executeLater writes them: `insert` is
    // the statement up to its VALUES, `row` one row's values, each '?' of
    // it taking the next of `values`, row after row. The server takes all
    // rows in one statement, saving round trips; a file takes one
    // statement per row, since a statement writing several rows inside a
    // transaction keeps an undo journal of its own in a temporary file.
    // Values that end in a part of a row are refused
    // (std::invalid_argument) before anything is written.
    void insertRowsLater(const QString &insert, const QString &row, const QVariantList &values);
    // Loads many rows into one table (its name as SQL: quoted, qualified)
    // in the columns named: `feed` is called once and hands each row's
    // values, in the columns' order, to the put function it is given. The
    // server takes them streamed in with its bulk load (COPY), the client
    // reading on while the server writes; a file takes one statement per
    // row. The load is one transaction (inside one: a savepoint), all or
    // nothing: a failure, of the feed too, throws and leaves none of its
    // rows. Returns the rows given.
    qint64 loadRows(const QString &table, const QStringList &columns, const RowFeed &feed);
    // Runs several statements of trusted SQL text (schema files).
    void executeScript(const QString &sql);
    // A read-only recordset over any query; every row is read at once.
    Recordset openRecordset(const QString &sql, const QVariantList &params = {});
    // An updatable recordset over one table (AddNew/Edit/Update/Delete).
    Recordset openTable(const QString &table, const QString &where = {},
                        const QVariantList &params = {}, const QString &orderBy = {});
    // Streams rows without holding them: for long reports and posting runs.
    void forEachRow(const QString &sql, const QVariantList &params,
                    const std::function<void(const Recordset &row)> &fn);
    // The first column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // Tables and views reachable under that name (any letter case, any
    // attached file), like a table definition of the engine.
    bool tableExists(const QString &name) const;
    // Names of the tables (not views) of one schema ("main", an alias).
    QStringList tableNames(const QString &schema = QStringLiteral("main")) const;
    QStringList columnNames(const QString &table) const;

    // On a server: the schemas unqualified names reach, first the one new
    // tables go to (the year's master, then its slips). Throws 3000 on files.
    void useSchemas(const QStringList &schemas);

    // Attaching files under an alias. Attaching an alias again replaces it.
    void attach(const QString &path, const QString &alias);
    // Attaches a file that this connection only reads: a transaction of
    // the connection never takes its write lock, so another connection
    // may hold it meanwhile.
    void attachReadOnly(const QString &path, const QString &alias);
    void detach(const QString &alias);
    bool isAttached(const QString &alias) const;
    QString attachedPath(const QString &alias) const;

    // A link: a connection-local view `linkName` over `sourceTable` of the
    // file at `filePath` (attached on demand). Returns false when a table or
    // view of that name exists already.
    bool createLink(const QString &linkName, const QString &filePath, const QString &sourceTable);
    // Drops a link (view) or a local table of that name; throws 3078 when
    // there is none.
    void dropTable(const QString &name);

    // Transactions nest: the outermost takes the write lock at once
    // (BEGIN IMMEDIATE), inner ones are savepoints. A transaction the
    // caller opened by plain SQL is joined the same way: what runs inside
    // it is committed with it, never on its own. A commit that fails
    // leaves no transaction open and nothing of it stored, except one that
    // throws CommitUnanswered (on a server: it went out, its answer was
    // lost), whose outcome is known only by looking after reconnecting.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Puts the file (and the files attached to it) into write-ahead-log
    // mode, kept in the file: readers then never hold up a writer.
    // Returns false when another connection keeps the mode from changing.
    bool useWriteAheadLog();

    // How long a statement waits for another process's lock (BusyTimeoutMs
    // unless set otherwise), and how many times a locked write is tried
    // again after that.
    void setBusyTimeout(int milliseconds);
    static constexpr int BusyTimeoutMs = 5000;
    static constexpr int LockRetries = 3;
    // On a server: how long a statement may go unanswered before the
    // connection is given up (3043); no effect on files.
    void setStatementTimeout(int milliseconds);
    // That time-out in milliseconds; 0 on files.
    int statementTimeout() const;

    // After a connection to the server was lost: reconnects, ends the lost
    // server session and waits until it is gone (a quarter of the
    // statement time-out, 3 s at most), so that a transaction whose commit went out
    // without an answer has ended one way or the other and can be looked
    // up. False when the session did not end in time; throws 3043 when the
    // server cannot be reached. True at once on files.
    bool endLostSession();

private:
    Database(std::unique_ptr<Engine> engine, EngineKind kind, sqlite3 *handle, QString path);
    void readRows(const QString &sql, const QVariantList &params, ColumnsPtr &columns, QVector<QVariantList> &rows);
    friend class Recordset;
    std::unique_ptr<Engine> engine_;
    EngineKind kind_;
    sqlite3 *handle_;
    QString path_;
    quint64 serial_;
    int depth_ = 0;
    quint64 savepointLevels_ = 0;  // bit n: level n is a savepoint
};

using DatabasePtr = std::shared_ptr<Database>;

// Rolls back unless committed: every multi-row write that must not be
// half done runs inside one of these.
class Transaction {
public:
    explicit Transaction(Database &db) : db_(db) { db_.begin(); }
    ~Transaction() {
        if (!done_) {
            try { db_.rollback(); } catch (...) {}
        }
    }
    void commit() { db_.commit(); done_ = true; }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Database &db_;
    bool done_ = false;
};

// Quotes an identifier for SQL text ("Dud" -> "\"Dud\"").
QString quoteIdent(const QString &name);

}  // namespace zv::db
