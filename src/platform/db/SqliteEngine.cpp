/*
 * Runs SQL on one SQLite connection and turns its failures into DbError. Most work goes through
 * run: a Statement borrows a prepared statement from the cache, binds the parameters, steps
 * through the rows and gives the statement back when destroyed. runScript, beginTransaction and
 * rollbackTransaction call sqlite3_exec directly. Lock conflicts are retried a bounded number of
 * times, and only outside a transaction. Other files join the connection under an alias, and
 * temporary views make their tables reachable by a plain name.
 */
#include "platform/db/SqliteEngine.h"

#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/LockWait.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QUrl>
#include <QThread>
#include <sqlite3.h>

namespace zv::db {

// Every path throws. The low byte is the general code and the higher bits the detail:
// SQLITE_CONSTRAINT_UNIQUE is 2067, whose low byte is 19, SQLITE_CONSTRAINT. The connection's
// message is read at once, before another call can replace it.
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
        throw DbError(err::Locked, QStringLiteral("ほかのユーザーが使用中のため、データを更新できません。"));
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
        // SQLite has one code for all of these, so the message text has to tell a missing table or
        // column from other SQL errors.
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
    Statement(SqliteEngine &db, const QString &sql, const QVariantList &params) : db_(db) {
        stmt_ = db.takeStatement(sql.toUtf8());
        if (!stmt_) throwSqlite(db.db_, sqlite3_extended_errcode(db.db_), sql);
        const int expected = sqlite3_bind_parameter_count(stmt_);
        if (expected != params.size()) {
            // A constructor that throws gets no destructor call, so the statement goes back by
            // hand before this error is raised.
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
            // Inside a transaction the conflict goes straight to the caller. Outside one, the
            // statement is reset, which it needs before a new start, and stepped again up to
            // LockRetries times, 50 ms apart.
            if ((rc & 0xff) == SQLITE_BUSY && attempt < Database::LockRetries && !db_.inTransaction()) {
                sqlite3_reset(stmt_);
                QThread::msleep(50);
                continue;
            }
            throwSqlite(db_.db_, sqlite3_extended_errcode(db_.db_), QString::fromUtf8(sqlite3_sql(stmt_)));
        }
    }
    sqlite3_stmt *handle() const { return stmt_; }
    int columnCount() const { return sqlite3_column_count(stmt_); }
    // SQLite types each value, not each column, so one column can yield different kinds of variant
    // from row to row. NULL becomes an invalid QVariant.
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
            // Currency is unwrapped to its plain variant and bound by a second call, which checks
            // its own result.
            bind(idx, v.value<Currency>().toVariant());
            return;
        } else {
            switch (v.typeId()) {
            // True is stored as -1, so SQL that compares the column with 1 does not find it.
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
                // Dates are kept as text such as 2026-04-01, whose text order is also date order.
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because t is gone
                // before the statement is stepped.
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

    SqliteEngine &db_;
    sqlite3_stmt *stmt_ = nullptr;
};

// Takes over the connection, which the destructor closes. Extended codes make return values carry
// the detail throwSqlite looks at; tests for a general code therefore mask rc with 0xff.
SqliteEngine::SqliteEngine(sqlite3 *db) : db_(db) {
    sqlite3_busy_timeout(db_, Database::BusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
}

// Cached statements are finalized before the close, since sqlite3_close_v2 would otherwise keep
// the connection alive until the last of them is gone.
SqliteEngine::~SqliteEngine() {
    for (const CachedStatement &c : statements_) sqlite3_finalize(c.stmt);
    sqlite3_close_v2(db_);
}

namespace {
constexpr size_t StatementCacheSize = 48;
}

// The list is ordered by last use, oldest first: a hit moves to the back, and a full cache drops
// its first free entry. Only the first statement in the text is compiled. When compiling fails the
// result is null and the error stays on the connection for the caller to read.
sqlite3_stmt *SqliteEngine::takeStatement(const QByteArray &sql) {
    for (auto it = statements_.begin(); it != statements_.end(); ++it) {
        // An entry in use is passed over, so the same SQL run from within a row callback gets a
        // statement of its own.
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
    // With all 48 entries in use nothing could be dropped, and the new statement stays outside the
    // cache; giveBackStatement then finalizes it.
    if (statements_.size() < StatementCacheSize) statements_.push_back({sql, stmt, true, nullptr});
    return stmt;
}

namespace {

// The statement's result has the columns (a statement is prepared again
// after the schema changes, and its columns may change with it).
bool sameColumns(sqlite3_stmt *stmt, const Columns &columns) {
    const int n = sqlite3_column_count(stmt);
    if (n != columns.size()) return false;
    for (int i = 0; i < n; ++i)
        if (!QAnyStringView::equal(columns.names()[i], QUtf8StringView(sqlite3_column_name(stmt, i)))) return false;
    return true;
}

ColumnsPtr columnsOfResult(sqlite3_stmt *stmt) {
    QStringList names;
    const int n = sqlite3_column_count(stmt);
    names.reserve(n);
    for (int i = 0; i < n; ++i) names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    return std::make_shared<const Columns>(std::move(names));
}

}  // namespace

// Runs of one cached statement share a Columns object while the names still match. When they
// change a new one is built, and results holding the old one keep it through their shared pointer.
ColumnsPtr SqliteEngine::columnsOf(sqlite3_stmt *stmt) {
    for (CachedStatement &c : statements_) {
        if (c.stmt != stmt) continue;
        if (!c.columns || !sameColumns(stmt, *c.columns)) c.columns = columnsOfResult(stmt);
        return c.columns;
    }
    return columnsOfResult(stmt);
}

// The reset ends the read that a half-finished SELECT would hold open and makes the statement
// ready for reuse. Clearing the bindings frees the copied values.
void SqliteEngine::giveBackStatement(sqlite3_stmt *stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (CachedStatement &c : statements_) {
        if (c.stmt != stmt) continue;
        c.inUse = false;
        return;
    }
    sqlite3_finalize(stmt);
}

// The columns are handed over before the first row reaches the sink, and also when no row comes.
// The sink ends the run by returning false; without a sink the rows are just stepped over. The
// returned number is SQLite's latest change count, so it has a meaning only after an INSERT,
// UPDATE or DELETE.
int SqliteEngine::run(const QString &sql, const QVariantList &params, ColumnsPtr *columns, const RowSink &sink) {
    Statement st(*this, sql, params);
    // The first step prepares the statement again when the schema changed
    // since: only then do its columns stand.
    bool ready = st.step();
    if (columns) *columns = columnsOf(st.handle());
    const int n = st.columnCount();
    QVariantList row;
    for (; ready; ready = st.step()) {
        if (!sink) continue;
        row.clear();
        row.reserve(n);
        for (int i = 0; i < n; ++i) row << st.column(i);
        if (!sink(row)) break;
    }
    return sqlite3_changes(db_);
}

// Takes several statements at once, without parameters or the cache. A failure stops the script,
// and outside a transaction the statements before it stay in effect.
void SqliteEngine::runScript(const QString &sql) {
    char *errmsg = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &errmsg);
    if (rc != SQLITE_OK) {
        const QString msg = errmsg ? QString::fromUtf8(errmsg) : QString();
        sqlite3_free(errmsg);
        throw DbError(err::General, QStringLiteral("SQL の実行に失敗しました: %1").arg(msg));
    }
}

bool SqliteEngine::inTransaction() const { return !sqlite3_get_autocommit(db_); }

void SqliteEngine::beginTransaction() {
    // Wait for the write lock a bounded number of times.
    for (int attempt = 0;; ++attempt) {
        char *errmsg = nullptr;
        // IMMEDIATE takes the write lock now, so a conflict with another writer shows up here,
        // where it can be waited out, and not at the first write.
        const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &errmsg);
        sqlite3_free(errmsg);
        if (rc == SQLITE_OK) return;
        if ((rc & 0xff) == SQLITE_BUSY && attempt < Database::LockRetries) {
            // The number of the coming try, counted from 1: after the first failure attempt is 0
            // and 2 is passed.
            LockWait::waiting(attempt + 2);
            QThread::msleep(100);
            continue;
        }
        throwSqlite(db_, sqlite3_extended_errcode(db_), QStringLiteral("BEGIN"));
    }
}

// A failed COMMIT can leave the transaction open. It is rolled back so that the connection can
// begin another, and the original error goes on to the caller.
void SqliteEngine::commitTransaction() {
    try {
        run(QStringLiteral("COMMIT"), {}, nullptr, {});
    } catch (...) {
        rollbackTransaction();
        throw;
    }
}

// The result is ignored: SQLite may already have rolled back by itself, and then this statement
// fails harmlessly.
void SqliteEngine::rollbackTransaction() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

void SqliteEngine::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

// Stops after the first row. No row and a NULL value both give an invalid variant, so callers
// can't tell them apart.
QVariant SqliteEngine::scalar(const QString &sql, const QVariantList &params) {
    QVariant first;
    run(sql, params, nullptr, [&](const QVariantList &row) {
        first = row.value(0);
        return false;
    });
    return first;
}

QStringList SqliteEngine::schemaNames() {
    QStringList names;
    run(QStringLiteral("PRAGMA database_list"), {}, nullptr, [&](const QVariantList &row) {
        names << row.value(1).toString();
        return true;
    });
    return names;
}

QStringList SqliteEngine::tableNames(const QString &schema) {
    QStringList names;
    // The underscore is escaped because LIKE takes a bare one as any character: a table named
    // sqlites1 would then be left out as well.
    run(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type='table' "
                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")
            .arg(quoteIdent(schema)),
        {}, nullptr, [&](const QVariantList &row) {
            names << row.value(0).toString();
            return true;
        });
    return names;
}

// Looks through main, temp and the attached files, views included, so a name made by createLink
// counts as a table.
bool SqliteEngine::tableExists(const QString &name) {
    const QString wanted = name.trimmed().toLower();
    for (const QString &schema : schemaNames()) {
        const QVariant hit = scalar(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type IN ('table','view') "
                                                   "AND lower(trim(name))=?")
                                        .arg(quoteIdent(schema)),
                                    {wanted});
        if (hit.isValid()) return true;
    }
    return false;
}

QString SqliteEngine::phrase(SqlPhrase phrase) const {
    switch (phrase) {
    case SqlPhrase::RowLocator: return QStringLiteral("rowid");
    // The outermost transaction holds the file's write lock already.
    case SqlPhrase::LockRows: return QString();
    case SqlPhrase::ScratchSchema: return QStringLiteral("temp");
    case SqlPhrase::ScratchTables: return QStringLiteral("SELECT name FROM temp.sqlite_master WHERE type = 'table'");
    case SqlPhrase::HoldTables: return QString();
    case SqlPhrase::BinaryCollation: return QStringLiteral(" COLLATE BINARY");
    // Without range statistics the planner takes any range on an index for
    // a small share of the table.
    case SqlPhrase::WholeTableScan: return QStringLiteral(" NOT INDEXED");
    }
    return {};
}

void SqliteEngine::attach(const QString &path, const QString &alias) {
    // ATTACH fails on an alias already in use, so the old file is let go first. The check below
    // matters because ATTACH can create a missing file.
    if (!attachedPath(alias).isNull()) detach(alias);
    if (!QFileInfo(path).isFile())
        throw DbError(err::FileNotFound, QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
    // Check the file on a connection of its own first, so a foreign or
    // damaged file is reported with the right number.
    Database::open(path, OpenMode::ReadOnly);
    run(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdent(alias)), {path}, nullptr, {});
}

void SqliteEngine::attachReadOnly(const QString &path, const QString &alias) {
    if (!attachedPath(alias).isNull()) detach(alias);
    if (!QFileInfo(path).isFile())
        throw DbError(err::FileNotFound, QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
    Database::open(path, OpenMode::ReadOnly);
    // In a URI a ? or # would end the path and a % starts an escape, so they are encoded: a#1
    // becomes a%231. Slashes stay as they are.
    const QString uri = QStringLiteral("file:%1?mode=ro")
                            .arg(QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")));
    run(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdent(alias)), {uri}, nullptr, {});
    // SQLite answers 1 for read-only, 0 for writable and -1 for an unknown name; anything but 1 is
    // undone and refused.
    if (sqlite3_db_readonly(db_, alias.toUtf8().constData()) != 1) {
        detach(alias);
        throw DbError(err::General, QStringLiteral("ファイル '%1' を読み取り専用で開けません。").arg(path));
    }
}

void SqliteEngine::detach(const QString &alias) {
    run(QStringLiteral("DETACH DATABASE %1").arg(quoteIdent(alias)), {}, nullptr, {});
}

// A null string means that the alias is not attached, which is what attach and attachReadOnly test
// for before they detach.
QString SqliteEngine::attachedPath(const QString &alias) {
    // The connection's own list, without a statement: asked at every save.
    const char *path = sqlite3_db_filename(db_, alias.toUtf8().constData());
    if (!path) return {};
    return *path ? QString::fromUtf8(path) : QStringLiteral("");  // "" for a database in memory
}

bool SqliteEngine::createLink(const QString &linkName, const QString &filePath, const QString &sourceTable) {
    if (tableExists(linkName)) return false;
    // One alias per file, derived from its path, so links to one file share it.
    const QString canonical = QFileInfo(filePath).absoluteFilePath();
    QString alias;
    run(QStringLiteral("PRAGMA database_list"), {}, nullptr, [&](const QVariantList &row) {
        const QString name = row.value(1).toString();
        if (QFileInfo(row.value(2).toString()).absoluteFilePath() == canonical && alias.isEmpty() &&
            name != QLatin1String("main"))
            alias = name;
        return true;
    });
    if (alias.isEmpty()) {
        alias = QStringLiteral("link_%1").arg(qHash(canonical), 0, 16);
        attach(canonical, alias);
    }
    // A temporary view may read from another attached file and lasts only as long as the
    // connection, so the link is written to neither file.
    run(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%3")
            .arg(quoteIdent(linkName), quoteIdent(alias), quoteIdent(sourceTable)),
        {}, nullptr, {});
    return true;
}

// A link of that name is taken first: only the view is dropped, and the table in the linked file
// stays. Otherwise the table must be in main; attached files are not searched.
void SqliteEngine::dropTable(const QString &name) {
    const QVariant view = scalar(
        QStringLiteral("SELECT name FROM temp.sqlite_master WHERE type='view' AND lower(name)=lower(?)"), {name});
    if (view.isValid()) {
        run(QStringLiteral("DROP VIEW temp.%1").arg(quoteIdent(view.toString())), {}, nullptr, {});
        return;
    }
    const QVariant table = scalar(
        QStringLiteral("SELECT name FROM main.sqlite_master WHERE type='table' AND lower(name)=lower(?)"), {name});
    if (!table.isValid())
        throw DbError(err::InputTableMissing, QStringLiteral("テーブル '%1' が見つかりません。").arg(name));
    run(QStringLiteral("DROP TABLE main.%1").arg(quoteIdent(table.toString())), {}, nullptr, {});
}

bool SqliteEngine::useWriteAheadLog() {
    bool all = true;
    for (const QString &schema : schemaNames()) {
        if (schema == QLatin1String("temp")) continue;
        try {
            const QVariant mode = scalar(QStringLiteral("PRAGMA %1.journal_mode=WAL").arg(quoteIdent(schema)));
            all = all && mode.toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        } catch (const DbError &) {
            all = false;
        }
    }
    return all;
}

void SqliteEngine::useSchemas(const QStringList &) {
    throw DbError(err::General, QStringLiteral("ファイルのデータベースにスキーマはありません。"));
}

}  // namespace zv::db
