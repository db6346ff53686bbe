#include "platform/db/Database.h"

#include "platform/db/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <sqlite3.h>

namespace zv::db {

QString quoteIdent(const QString &name) {
    QString n = name;
    n.replace('"', QStringLiteral("\"\""));
    return '"' + n + '"';
}

void throwSqlite(sqlite3 *db, int rc, const QString &context) {
    const int primary = rc & 0xff;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    switch (primary) {
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE)
            throw DbError(err::DuplicateKey,
                          QStringLiteral("同じキーの値がすでに登録されています。(%1)").arg(msg));
        throw DbError(err::ConstraintFailed, QStringLiteral("値が制約に反しています。(%1)").arg(msg));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw DbError(err::Locked,
                      QStringLiteral("ほかのユーザーが使用中のため、データを更新できません。(%1)").arg(msg));
    case SQLITE_CORRUPT:
        throw DbError(err::UnrecognizedFormat,
                      QStringLiteral("データベースが壊れています。メニューの「データ最適化」で修復してください。(%1)")
                          .arg(context));
    case SQLITE_NOTADB:
        throw DbError(err::NotADatabase,
                      QStringLiteral("'%1' はデータベースのファイルではありません。").arg(context));
    case SQLITE_CANTOPEN:
        throw DbError(err::FileNotFound, QStringLiteral("ファイル '%1' が見つかりません。").arg(context));
    case SQLITE_ERROR:
        if (msg.startsWith(QLatin1String("no such table")))
            throw DbError(err::InputTableMissing,
                          QStringLiteral("入力テーブルまたはクエリが見つかりません。(%1)").arg(msg));
        if (msg.startsWith(QLatin1String("no such column")))
            throw DbError(err::ItemNotFound, QStringLiteral("項目が見つかりません。(%1)").arg(msg));
        [[fallthrough]];
    default:
        throw DbError(err::General, QStringLiteral("%1 (%2)").arg(msg, context));
    }
}

// A prepared statement with its parameters bound.
class Statement {
public:
    Statement(Database &db, const QString &sql, const QVariantList &params) : db_(db) {
        stmt_ = db.takeStatement(sql.toUtf8());
        if (!stmt_) throwSqlite(db.db_, sqlite3_extended_errcode(db.db_), sql);
        const int expected = sqlite3_bind_parameter_count(stmt_);
        if (expected != params.size()) {
            db.giveBackStatement(stmt_);
            stmt_ = nullptr;
            throw DbError(err::General,
                          QStringLiteral("パラメータの数が合いません。(%1)").arg(sql));
        }
        for (int i = 0; i < params.size(); ++i) bind(i + 1, params[i]);
    }
    ~Statement() {
        if (stmt_) db_.giveBackStatement(stmt_);
    }

    // One step; true while a row is ready. Waits out locks a bounded
    // number of times on top of the connection's busy timeout.
    bool step() {
        for (int attempt = 0;; ++attempt) {
            const int rc = sqlite3_step(stmt_);
            if (rc == SQLITE_ROW) return true;
            if (rc == SQLITE_DONE) return false;
            if ((rc & 0xff) == SQLITE_BUSY && attempt < Database::LockRetries && !db_.inTransaction()) {
                sqlite3_reset(stmt_);
                QThread::msleep(50);
                continue;
            }
            throwSqlite(db_.db_, sqlite3_extended_errcode(db_.db_), QString::fromUtf8(sqlite3_sql(stmt_)));
        }
    }
    int columnCount() const { return sqlite3_column_count(stmt_); }
    QString columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }
    QVariant column(int i) const {
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt_, i)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, i));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt_, i)),
                                              sqlite3_column_bytes(stmt_, i)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt_, i)),
                                       sqlite3_column_bytes(stmt_, i)));
        default: return QVariant();
        }
    }

private:
    void bind(int idx, const QVariant &v) {
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt_, idx);
        } else if (v.userType() == qMetaTypeId<Currency>()) {
            bind(idx, v.value<Currency>().toVariant());
            return;
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool: rc = sqlite3_bind_int(stmt_, idx, v.toBool() ? -1 : 0); break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(stmt_, idx, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float: rc = sqlite3_bind_double(stmt_, idx, v.toDouble()); break;
            case QMetaType::QDate: {
                const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
                rc = sqlite3_bind_text(stmt_, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDateTime: {
                const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                rc = sqlite3_bind_text(stmt_, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(stmt_, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt_, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) throwSqlite(db_.db_, rc, QStringLiteral("bind"));
    }

    Database &db_;
    sqlite3_stmt *stmt_ = nullptr;
};

Database::Database(sqlite3 *db, QString path) : db_(db), path_(std::move(path)) {
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() {
    for (const CachedStatement &c : statements_) sqlite3_finalize(c.stmt);
    sqlite3_close_v2(db_);
}

namespace {
constexpr size_t StatementCacheSize = 48;
}

sqlite3_stmt *Database::takeStatement(const QByteArray &sql) {
    for (auto it = statements_.begin(); it != statements_.end(); ++it) {
        if (it->inUse || it->sql != sql) continue;
        CachedStatement found = *it;
        statements_.erase(it);
        found.inUse = true;
        statements_.push_back(found);
        return found.stmt;
    }
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (statements_.size() >= StatementCacheSize) {
        for (auto it = statements_.begin(); it != statements_.end(); ++it) {
            if (it->inUse) continue;
            sqlite3_finalize(it->stmt);
            statements_.erase(it);
            break;
        }
    }
    if (statements_.size() < StatementCacheSize) statements_.push_back({sql, stmt, true});
    return stmt;
}

void Database::giveBackStatement(sqlite3_stmt *stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (CachedStatement &c : statements_) {
        if (c.stmt != stmt) continue;
        c.inUse = false;
        return;
    }
    sqlite3_finalize(stmt);
}

std::shared_ptr<Database> Database::open(const QString &path, OpenMode mode) {
    if (mode != OpenMode::Create) {
        const QFileInfo file(path);
        if (!file.isFile())
            throw DbError(err::FileNotFound, QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
        // The engine would take an empty file for a database without tables.
        if (file.size() == 0)
            throw DbError(err::NotADatabase,
                          QStringLiteral("ファイル '%1' は空です (0 バイト)。データが入っていません。").arg(path));
    }
    // URI file names let a file be attached read-only (attachReadOnly).
    int flags = SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_URI;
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
    std::shared_ptr<Database> db(new Database(raw, path));
    // A catalogue that names pages the file no longer has (a truncated
    // file) is taken as far as it can be read.
    if (mode == OpenMode::Salvage) sqlite3_exec(raw, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    // Reading the schema touches the header and the catalogue pages: a
    // foreign file or a damaged catalogue shows up here, not mid-work.
    char *errmsg = nullptr;
    const int check = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &errmsg);
    sqlite3_free(errmsg);
    if (check != SQLITE_OK) throwSqlite(nullptr, sqlite3_extended_errcode(raw), path);
    sqlite3_exec(raw, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr);
    // The connection's scratch tables (Mei and the like) live in memory:
    // a run fills and empties them once per document.
    sqlite3_exec(raw, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    return db;
}

std::shared_ptr<Database> Database::openMemory() {
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) throwSqlite(raw, rc, QStringLiteral(":memory:"));
    return std::shared_ptr<Database>(new Database(raw, QStringLiteral(":memory:")));
}

void Database::setBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    sqlite3_busy_timeout(db_, milliseconds);
}

int Database::execute(const QString &sql, const QVariantList &params) {
    Statement st(*this, sql, params);
    while (st.step()) {}
    return sqlite3_changes(db_);
}

void Database::executeScript(const QString &sql) {
    char *errmsg = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &errmsg);
    if (rc != SQLITE_OK) {
        const QString msg = errmsg ? QString::fromUtf8(errmsg) : QString();
        sqlite3_free(errmsg);
        throw DbError(err::General, QStringLiteral("SQL の実行に失敗しました: %1").arg(msg));
    }
}

void Database::readRows(const QString &sql, const QVariantList &params, QStringList &fields,
                        QVector<QVariantList> &rows) {
    Statement st(*this, sql, params);
    const int n = st.columnCount();
    fields.clear();
    for (int i = 0; i < n; ++i) fields << st.columnName(i);
    rows.clear();
    while (st.step()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) row << st.column(i);
        rows << row;
    }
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
    QString sql = QStringLiteral("SELECT rowid AS __rowid, * FROM %1").arg(quoteIdent(table));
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
    Statement st(*this, sql, params);
    Recordset row;
    const int n = st.columnCount();
    for (int i = 0; i < n; ++i) {
        row.fields_ << st.columnName(i);
        const QString key = row.fields_.last().toLower();
        if (!row.index_.contains(key)) row.index_.insert(key, i);
    }
    row.rows_.resize(1);
    row.pos_ = 0;
    while (st.step()) {
        QVariantList &r = row.rows_[0];
        r.clear();
        for (int i = 0; i < n; ++i) r << st.column(i);
        fn(row);
    }
}

QVariant Database::scalar(const QString &sql, const QVariantList &params) {
    Statement st(*this, sql, params);
    if (!st.step()) return QVariant();
    return st.column(0);
}

qint64 Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

QStringList Database::tableNames(const QString &schema) const {
    QStringList names;
    auto *self = const_cast<Database *>(this);
    self->forEachRow(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type='table' "
                                    "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")
                         .arg(quoteIdent(schema)),
                     {}, [&](const Recordset &r) { names << r.text(QStringLiteral("name")); });
    return names;
}

bool Database::tableExists(const QString &name) const {
    const QString wanted = name.trimmed().toLower();
    auto *self = const_cast<Database *>(this);
    QStringList schemas;
    self->forEachRow(QStringLiteral("PRAGMA database_list"), {},
                     [&](const Recordset &r) { schemas << r.text(QStringLiteral("name")); });
    for (const QString &schema : schemas) {
        const QVariant hit = self->scalar(
            QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type IN ('table','view') "
                           "AND lower(trim(name))=?")
                .arg(quoteIdent(schema)),
            {wanted});
        if (hit.isValid()) return true;
    }
    return false;
}

QStringList Database::columnNames(const QString &table) const {
    QStringList cols;
    auto *self = const_cast<Database *>(this);
    Statement st(*self, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoteIdent(table)), {});
    for (int i = 0; i < st.columnCount(); ++i) cols << st.columnName(i);
    return cols;
}

void Database::attach(const QString &path, const QString &alias) {
    if (isAttached(alias)) detach(alias);
    if (!QFileInfo(path).isFile())
        throw DbError(err::FileNotFound, QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
    // Check the file on a connection of its own first, so a foreign or
    // damaged file is reported with the right number.
    Database::open(path, OpenMode::ReadOnly);
    execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdent(alias)), {path});
}

void Database::attachReadOnly(const QString &path, const QString &alias) {
    if (isAttached(alias)) detach(alias);
    if (!QFileInfo(path).isFile())
        throw DbError(err::FileNotFound, QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
    Database::open(path, OpenMode::ReadOnly);
    const QString uri = QStringLiteral("file:%1?mode=ro")
                            .arg(QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")));
    execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdent(alias)), {uri});
    if (sqlite3_db_readonly(db_, alias.toUtf8().constData()) != 1) {
        detach(alias);
        throw DbError(err::General, QStringLiteral("ファイル '%1' を読み取り専用で開けません。").arg(path));
    }
}

void Database::detach(const QString &alias) {
    execute(QStringLiteral("DETACH DATABASE %1").arg(quoteIdent(alias)));
}

bool Database::isAttached(const QString &alias) const { return !attachedPath(alias).isNull(); }

QString Database::attachedPath(const QString &alias) const {
    QString found;
    auto *self = const_cast<Database *>(this);
    self->forEachRow(QStringLiteral("PRAGMA database_list"), {}, [&](const Recordset &r) {
        if (r.text(QStringLiteral("name")).compare(alias, Qt::CaseInsensitive) == 0)
            found = r.text(QStringLiteral("file"));
    });
    if (found.isNull() && alias.compare(QLatin1String("main"), Qt::CaseInsensitive) != 0) return QString();
    return found.isNull() ? QString() : found;
}

bool Database::createLink(const QString &linkName, const QString &filePath, const QString &sourceTable) {
    if (tableExists(linkName)) return false;
    // One alias per file, derived from its path, so links to one file share it.
    const QString canonical = QFileInfo(filePath).absoluteFilePath();
    QString alias;
    auto *self = this;
    self->forEachRow(QStringLiteral("PRAGMA database_list"), {}, [&](const Recordset &r) {
        if (QFileInfo(r.text(QStringLiteral("file"))).absoluteFilePath() == canonical && alias.isEmpty() &&
            r.text(QStringLiteral("name")) != QLatin1String("main"))
            alias = r.text(QStringLiteral("name"));
    });
    if (alias.isEmpty()) {
        alias = QStringLiteral("link_%1").arg(qHash(canonical), 0, 16);
        attach(canonical, alias);
    }
    execute(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%3")
                .arg(quoteIdent(linkName), quoteIdent(alias), quoteIdent(sourceTable)));
    return true;
}

void Database::dropTable(const QString &name) {
    const QVariant view = scalar(
        QStringLiteral("SELECT name FROM temp.sqlite_master WHERE type='view' AND lower(name)=lower(?)"), {name});
    if (view.isValid()) {
        execute(QStringLiteral("DROP VIEW temp.%1").arg(quoteIdent(view.toString())));
        return;
    }
    const QVariant table = scalar(
        QStringLiteral("SELECT name FROM main.sqlite_master WHERE type='table' AND lower(name)=lower(?)"), {name});
    if (!table.isValid())
        throw DbError(err::InputTableMissing, QStringLiteral("テーブル '%1' が見つかりません。").arg(name));
    execute(QStringLiteral("DROP TABLE main.%1").arg(quoteIdent(table.toString())));
}

bool Database::inTransaction() const { return depth_ > 0 || !sqlite3_get_autocommit(db_); }

bool Database::useWriteAheadLog() {
    QStringList schemas;
    forEachRow(QStringLiteral("PRAGMA database_list"), {}, [&](const Recordset &r) {
        const QString name = r.text(QStringLiteral("name"));
        if (name != QLatin1String("temp")) schemas << name;
    });
    bool all = true;
    for (const QString &schema : schemas) {
        try {
            const QVariant mode = scalar(QStringLiteral("PRAGMA %1.journal_mode=WAL").arg(quoteIdent(schema)));
            all = all && mode.toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        } catch (const DbError &) {
            all = false;
        }
    }
    return all;
}

void Database::begin() {
    // A transaction opened by plain SQL is joined with a savepoint.
    const bool savepoint = depth_ > 0 || !sqlite3_get_autocommit(db_);
    if (depth_ >= 64) throw DbError(err::General, QStringLiteral("トランザクションが深すぎます。"));
    if (!savepoint) {
        // Wait for the write lock a bounded number of times.
        for (int attempt = 0;; ++attempt) {
            char *errmsg = nullptr;
            const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &errmsg);
            sqlite3_free(errmsg);
            if (rc == SQLITE_OK) break;
            if ((rc & 0xff) == SQLITE_BUSY && attempt < LockRetries) {
                QThread::msleep(100);
                continue;
            }
            throwSqlite(db_, sqlite3_extended_errcode(db_), QStringLiteral("BEGIN"));
        }
        savepointLevels_ &= ~(quint64(1) << depth_);
    } else {
        execute(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
        savepointLevels_ |= quint64(1) << depth_;
    }
    ++depth_;
}

void Database::commit() {
    if (depth_ <= 0) return;
    if (savepointLevels_ & (quint64(1) << (depth_ - 1))) {
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_ - 1));
    } else {
        execute(QStringLiteral("COMMIT"));
    }
    --depth_;
}

void Database::rollback() {
    if (depth_ <= 0) return;
    --depth_;
    if (savepointLevels_ & (quint64(1) << depth_)) {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(depth_));
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_));
    } else {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace zv::db
