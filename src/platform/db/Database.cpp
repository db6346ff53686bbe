#include "platform/db/Database.h"

#include "platform/ConnectionSecrets.h"
#include "platform/SafeFiles.h"
#include "platform/db/PgEngine.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteEngine.h"

#include <QFileInfo>
#include <atomic>
#include <sqlite3.h>
#include <stdexcept>

namespace zv::db {

QString quoteIdent(const QString &name) {
    QString n = name;
    n.replace('"', QStringLiteral("\"\""));
    return '"' + n + '"';
}

namespace {
quint64 nextSerial() {
    static std::atomic<quint64> last{0};
    return ++last;
}
}  // namespace

Database::Database(std::unique_ptr<Engine> engine, EngineKind kind, sqlite3 *handle, QString path)
    : engine_(std::move(engine)), kind_(kind), handle_(handle), path_(std::move(path)), serial_(nextSerial()) {}

Database::~Database() = default;

std::shared_ptr<Database> Database::open(const QString &path, OpenMode mode) {
    if (mode == OpenMode::Create) {
        // Made here, exclusively: the engine would follow a link standing
        // at the name and make the file wherever it points.
        QString refused;
        if (!SafeFiles::createNew(path, &refused)) throw DbError(err::General, refused);
    } else {
        const QFileInfo file(path);
        if (!file.isFile())
            throw DbError(err::FileNotFound, QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
        // The engine would take an empty file for a database without tables.
        if (file.size() == 0)
            throw DbError(err::NotADatabase,
                          QStringLiteral("ファイル '%1' は空です (0 バイト)。データが入っていません。").arg(path));
    }
    // URI file names let a file be attached read-only (attachReadOnly).
    // A connection is used by one thread at a time (the one that opened it),
    // so the engine need not lock around each call.
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    switch (mode) {
    case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case OpenMode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case OpenMode::ReadOnly:
    case OpenMode::Salvage: flags |= SQLITE_OPEN_READONLY; break;
    }
    sqlite3 *raw = nullptr;
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &raw, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int ext = raw ? sqlite3_extended_errcode(raw) : rc;
        sqlite3_close_v2(raw);
        throwSqlite(nullptr, ext, path);
    }
    std::shared_ptr<Database> db(new Database(std::make_unique<SqliteEngine>(raw), EngineKind::File, raw, path));
    // A catalogue that names pages the file no longer has (a truncated
    // file) is taken as far as it can be read.
    if (mode == OpenMode::Salvage) sqlite3_exec(raw, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    // Reading the schema touches the header and the catalogue pages: a
    // foreign file or a damaged catalogue shows up here, not mid-work.
    char *errmsg = nullptr;
    const int check = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &errmsg);
    sqlite3_free(errmsg);
    if (check != SQLITE_OK) {
        const int error = sqlite3_extended_errcode(raw);
        // Closing writes nothing into a file that cannot be read.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        throwSqlite(nullptr, error, path);
    }
    sqlite3_exec(raw, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr);
    // The connection's scratch tables (Mei and the like) and the engine's
    // sorts stay in a bounded cache: a run that fills and empties them once
    // per document never leaves it, a whole year's scratch (the ledger
    // run's) spills past it into a temporary file instead of holding
    // hundreds of MB. 8 MB: the year's run of 1,000,000 lines peaked 25 MB
    // lower than with 32 MB, and took no longer (the file's pages stay in
    // the system's cache).
    sqlite3_exec(raw, "PRAGMA temp_store=FILE", nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "PRAGMA temp.cache_size=-8192", nullptr, nullptr, nullptr);
    // The temporary file is the connection's own and gone when it closes:
    // pages its scratch tables free are not overwritten with zeros first.
    sqlite3_exec(raw, "PRAGMA temp.secure_delete=OFF", nullptr, nullptr, nullptr);
    return db;
}

std::shared_ptr<Database> Database::connect(const QString &connection, int timeoutSeconds) {
    // A password kept in a setting or a path file, or typed on a command
    // line, is refused wherever a connection string comes from, and so is
    // a string that could hide one.
    if (const QString refusal = ConnectionSecrets::Refusal(connection); !refusal.isEmpty())
        throw DbError(err::General, refusal, QStringLiteral("Zorvek"));
    return std::shared_ptr<Database>(
        new Database(PgEngine::connect(connection, timeoutSeconds, StatementTimeoutSeconds * 1000), EngineKind::Server,
                     nullptr, connection));
}

QString Database::phrase(SqlPhrase phrase) const { return engine_->phrase(phrase); }

void Database::useSchemas(const QStringList &schemas) { engine_->useSchemas(schemas); }

void Database::setBusyTimeout(int milliseconds) { engine_->setBusyTimeout(milliseconds); }

void Database::setStatementTimeout(int milliseconds) { engine_->setStatementTimeout(milliseconds); }

int Database::statementTimeout() const { return engine_->statementTimeout(); }

bool Database::endLostSession() { return engine_->endLostSession(); }

int Database::execute(const QString &sql, const QVariantList &params) {
    return engine_->run(sql, params, nullptr, {});
}

void Database::executeLater(const QString &sql, const QVariantList &params) { engine_->runLater(sql, params); }

void Database::executeLater(const QString &sql, const QVariantList &params, QVariant &firstValue) {
    engine_->runLater(sql, params, &firstValue);
}

void Database::insertRowsLater(const QString &insert, const QString &row, const QVariantList &values) {
    const int perRow = int(row.count(QLatin1Char('?')));
    if (perRow == 0 || values.isEmpty()) return;
    if (values.size() % perRow != 0)
        throw std::invalid_argument("values of a part of a row to insert into: " + insert.toStdString());
    const int rows = int(values.size()) / perRow;
    if (kind_ == EngineKind::Server) {
        executeLater(insert + QStringList(rows, row).join(QLatin1Char(',')), values);
        return;
    }
    const QString one = insert + row;
    for (int r = 0; r < rows; ++r) executeLater(one, values.mid(r * perRow, perRow));
}

qint64 Database::loadRows(const QString &table, const QStringList &columns, const RowFeed &feed) {
    Transaction tx(*this);
    const qint64 rows = engine_->loadRows(table, columns, feed);
    tx.commit();
    return rows;
}

void Database::executeScript(const QString &sql) { engine_->runScript(sql); }

void Database::readRows(const QString &sql, const QVariantList &params, ColumnsPtr &columns,
                        QVector<QVariantList> &rows) {
    rows.clear();
    engine_->run(sql, params, &columns, [&](const QVariantList &row) {
        rows << row;
        return true;
    });
}

Recordset Database::openRecordset(const QString &sql, const QVariantList &params) {
    Recordset rs;
    rs.db_ = this;
    rs.sql_ = sql;
    rs.params_ = params;
    rs.requery();
    return rs;
}

Recordset Database::openTable(const QString &table, const QString &where, const QVariantList &params,
                              const QString &orderBy) {
    QString sql = QStringLiteral("SELECT %1 AS __rowid, * FROM %2").arg(phrase(SqlPhrase::RowLocator), quoteIdent(table));
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    Recordset rs;
    rs.db_ = this;
    rs.sql_ = sql;
    rs.params_ = params;
    rs.table_ = table;
    rs.requery();
    return rs;
}

void Database::forEachRow(const QString &sql, const QVariantList &params,
                          const std::function<void(const Recordset &row)> &fn) {
    Recordset row;
    row.rows_.resize(1);
    row.pos_ = 0;
    engine_->run(sql, params, &row.columns_, [&](const QVariantList &values) {
        row.rows_[0] = values;
        fn(row);
        return true;
    });
}

QVariant Database::scalar(const QString &sql, const QVariantList &params) {
    QVariant first;
    engine_->run(sql, params, nullptr, [&](const QVariantList &row) {
        first = row.value(0);
        return false;
    });
    return first;
}

QStringList Database::tableNames(const QString &schema) const { return engine_->tableNames(schema); }

bool Database::tableExists(const QString &name) const { return engine_->tableExists(name); }

QStringList Database::columnNames(const QString &table) const {
    ColumnsPtr columns;
    engine_->run(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoteIdent(table)), {}, &columns, {});
    return columns ? columns->names() : QStringList();
}

void Database::attach(const QString &path, const QString &alias) { engine_->attach(path, alias); }

void Database::attachReadOnly(const QString &path, const QString &alias) { engine_->attachReadOnly(path, alias); }

void Database::detach(const QString &alias) { engine_->detach(alias); }

bool Database::isAttached(const QString &alias) const { return !attachedPath(alias).isNull(); }

QString Database::attachedPath(const QString &alias) const { return engine_->attachedPath(alias); }

bool Database::createLink(const QString &linkName, const QString &filePath, const QString &sourceTable) {
    return engine_->createLink(linkName, filePath, sourceTable);
}

void Database::dropTable(const QString &name) { engine_->dropTable(name); }

bool Database::inTransaction() const { return depth_ > 0 || engine_->inTransaction(); }

bool Database::useWriteAheadLog() { return engine_->useWriteAheadLog(); }

void Database::begin() {
    // A transaction opened by plain SQL is joined with a savepoint.
    const bool savepoint = depth_ > 0 || engine_->inTransaction();
    if (depth_ >= 64) throw DbError(err::General, QStringLiteral("トランザクションが深すぎます。"));
    if (!savepoint) {
        engine_->beginTransaction();
        savepointLevels_ &= ~(quint64(1) << depth_);
    } else {
        engine_->runLater(QStringLiteral("SAVEPOINT sp%1").arg(depth_), {});
        savepointLevels_ |= quint64(1) << depth_;
    }
    ++depth_;
}

void Database::commit() {
    if (depth_ <= 0) return;
    if (savepointLevels_ & (quint64(1) << (depth_ - 1))) {
        engine_->runLater(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_ - 1), {});
        --depth_;
        return;
    }
    // A failed commit leaves no transaction open (and, but for
    // CommitUnanswered, nothing stored).
    depth_ = 0;
    engine_->commitTransaction();
}

void Database::rollback() {
    if (depth_ <= 0) return;
    --depth_;
    if (savepointLevels_ & (quint64(1) << depth_)) {
        try {
            execute(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(depth_));
            execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_));
        } catch (const DbError &) {
            // A failure the engine ended the whole transaction for (a full
            // disk, say) left no savepoint: nothing is left to undo.
            if (engine_->inTransaction()) throw;
            depth_ = 0;
        }
    } else {
        engine_->rollbackTransaction();
    }
}

}  // namespace zv::db
