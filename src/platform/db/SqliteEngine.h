#pragma once
// The file engine: one SQLite connection.

#include "platform/db/Engine.h"

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zv::db {

class SqliteEngine final : public Engine {
public:
    explicit SqliteEngine(sqlite3 *db);
    ~SqliteEngine() override;
    sqlite3 *handle() const { return db_; }

    int run(const QString &sql, const QVariantList &params, ColumnsPtr *columns, const RowSink &sink) override;
    void runScript(const QString &sql) override;
    bool inTransaction() const override;
    void beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;
    void setBusyTimeout(int milliseconds) override;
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
    friend class Statement;
    // Prepared statements kept for the next use of the same text (a run
    // that executes one statement per invoice parses it once). A
    // statement is taken while it runs and given back reset.
    struct CachedStatement {
        QByteArray sql;
        sqlite3_stmt *stmt;
        bool inUse;
        ColumnsPtr columns;  // made at the first read of its result
    };
    sqlite3_stmt *takeStatement(const QByteArray &sql);
    void giveBackStatement(sqlite3_stmt *stmt);
    // The columns of the statement's result, kept with the statement while
    // their names stay the same.
    ColumnsPtr columnsOf(sqlite3_stmt *stmt);
    QStringList schemaNames();
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    std::vector<CachedStatement> statements_;  // the last used last
    sqlite3 *db_;
};

// Maps an SQLite result code to our DbError.
[[noreturn]] void throwSqlite(sqlite3 *db, int rc, const QString &context);

}  // namespace zv::db
