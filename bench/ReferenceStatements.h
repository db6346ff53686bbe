#pragma once
// How a reference runs its statements and reads its rows on the year's
// connection: through the program's database layer (a QVariant per
// value, as the program reads), or through SQLite's own interface on the
// same connection (each value read as the engine holds it), so that a
// benchmark can show what the layer itself costs.

#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <functional>
#include <stdexcept>

namespace zv::bench {

// Runs one statement with its parameters.
using RunStatement = std::function<void(const QString &sql, const QVariantList &params)>;

namespace sqlite {

// A statement prepared on the connection, finalized with it.
class Prepared {
public:
    Prepared(sqlite3 *handle, const QString &sql, const QVariantList &params) : handle_(handle) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK) fail();
        for (int i = 0; i < params.size(); ++i) bind(i + 1, params[i]);
    }
    ~Prepared() { sqlite3_finalize(stmt_); }
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;

    // One step; true while a row is ready.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }
    sqlite3_stmt *get() const { return stmt_; }

private:
    void bind(int place, const QVariant &v) {
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt_, place);
        } else if (v.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(stmt_, place, v.toDouble());
        } else if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, place, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_int64(stmt_, place, v.toLongLong());
        }
        if (rc != SQLITE_OK) fail();
    }
    [[noreturn]] void fail() const { throw std::runtime_error(sqlite3_errmsg(handle_)); }

    sqlite3 *handle_;
    sqlite3_stmt *stmt_ = nullptr;
};

}  // namespace sqlite

inline RunStatement throughLayer(db::Database &db) {
    return [&db](const QString &sql, const QVariantList &params) { db.execute(sql, params); };
}

inline RunStatement throughSqlite(db::Database &db) {
    return [handle = db.handle()](const QString &sql, const QVariantList &params) {
        sqlite::Prepared statement(handle, sql, params);
        while (statement.step()) {
        }
    };
}

// Every row of a query stepped through SQLite's own interface, every
// value read by the type the engine holds it in (a text as the engine's
// UTF-8 bytes); the rows read.
inline qint64 rowsThroughSqlite(db::Database &db, const QString &sql, const QVariantList &params) {
    sqlite::Prepared statement(db.handle(), sql, params);
    sqlite3_stmt *s = statement.get();
    const int columns = sqlite3_column_count(s);
    qint64 rows = 0;
    while (statement.step()) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(s, i)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(s, i)); break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(s, i));
                benchmark::DoNotOptimize(sqlite3_column_bytes(s, i));
                break;
            default: break;
            }
        }
        ++rows;
    }
    return rows;
}

}  // namespace zv::bench
