#pragma once
// What a Database asks of the engine under it: running statements,
// transactions and the catalogue. The file engine (SQLite) and the server
// engine (PostgreSQL) implement it; nothing outside this folder sees it.

#include "platform/db/Columns.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace zv::db {

// Called with each result row; returning false stops reading.
using RowSink = std::function<bool(const QVariantList &row)>;

class Engine {
public:
    virtual ~Engine() = default;

    // Runs one statement with bound parameters. `columns` (when given)
    // receives the result's columns, `sink` each row. Returns the rows
    // changed.
    virtual int run(const QString &sql, const QVariantList &params, ColumnsPtr *columns, const RowSink &sink) = 0;
    // Runs a statement whose result is not needed at once. An engine may
    // hold it back inside a transaction and send it with the next
    // statement that returns something, or with the commit; its failure
    // then surfaces there, and `firstValue` (when given) receives the
    // first column of its first row then. The file engine runs it at once.
    virtual void runLater(const QString &sql, const QVariantList &params, QVariant *firstValue = nullptr) {
        if (!firstValue) {
            run(sql, params, nullptr, {});
            return;
        }
        run(sql, params, nullptr, [firstValue](const QVariantList &row) {
            *firstValue = row.value(0);
            return false;
        });
    }
    virtual void runScript(const QString &sql) = 0;
    // Loads rows into one table (its SQL name) through the engine's bulk
    // load; the file engine inserts them one by one with one statement.
    // Returns the rows given.
    virtual qint64 loadRows(const QString &table, const QStringList &columns, const RowFeed &feed) {
        QStringList quoted;
        for (const QString &c : columns) quoted << quoteIdent(c);
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, quoted.join(QLatin1Char(',')),
                                        QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        qint64 rows = 0;
        feed([&](const QVariantList &row) {
            run(insert, row, nullptr, {});
            ++rows;
        });
        return rows;
    }
    // A transaction is open on the connection (by us or by plain SQL).
    virtual bool inTransaction() const = 0;
    // Opens the outermost transaction, waiting out other writers a
    // bounded number of times (files). The server engine sends its BEGIN
    // with the transaction's first statement.
    virtual void beginTransaction() = 0;
    // Commits it; on failure it is rolled back and DbError thrown:
    // CommitUnanswered when the commit went out and its answer was lost.
    virtual void commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;
    virtual void setBusyTimeout(int milliseconds) = 0;
    // How long the server may stay silent before the connection is given
    // up (the server engine only).
    virtual void setStatementTimeout(int) {}
    virtual int statementTimeout() const { return 0; }
    // After a lost connection: true once no transaction of the lost
    // session can still end (the server engine only; files lose nothing).
    virtual bool endLostSession() { return true; }

    virtual bool tableExists(const QString &name) = 0;
    virtual QStringList tableNames(const QString &schema) = 0;
    virtual QString phrase(SqlPhrase phrase) const = 0;

    // Attached files and links (the file engine only).
    virtual void attach(const QString &path, const QString &alias) = 0;
    virtual void attachReadOnly(const QString &path, const QString &alias) = 0;
    virtual void detach(const QString &alias) = 0;
    virtual QString attachedPath(const QString &alias) = 0;
    virtual bool createLink(const QString &linkName, const QString &filePath, const QString &sourceTable) = 0;
    virtual void dropTable(const QString &name) = 0;
    virtual bool useWriteAheadLog() = 0;
    // The schemas unqualified names reach (the server engine only).
    virtual void useSchemas(const QStringList &schemas) = 0;
};

}  // namespace zv::db
