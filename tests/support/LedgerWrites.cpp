// The library's hook before a row changes (its preupdate hook, in the
// system's library) is declared only where this is defined.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include "support/LedgerWrites.h"

#include "support/CodeLibraries.h"

#include <QByteArray>
#include <QHash>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unwind.h>

#include <cstring>
#include <mutex>
#include <strings.h>

namespace zv::test {

namespace {

const QString Engine = QStringLiteral("zv_ledgerengine");
const QString DatabaseLayer = QStringLiteral("zv_platformcore");

// The ledger tables: the heads and their month tables.
bool isLedgerTable(const char *table) {
    for (const char *name : {"ThiD", "TtoD", "TsiD", "Thi", "Tto", "Tsi"})
        if (strcasecmp(table, name) == 0) return true;
    return false;
}

// A ledger table's columns in their order, which of them are figures,
// and where its month code is.
struct LedgerTable {
    QStringList columns;
    QList<bool> figure;
    int month = -1;
};

// Read by the connection whose row is changing (the library allows a
// read from within its hook): a month table's figures are its columns
// but its key; a head's the stock or balance carried out of the year and
// the last count's day.
LedgerTable readLedgerTable(sqlite3 *db, const char *schema, const char *table) {
    LedgerTable t;
    const bool head = std::strlen(table) == 3;
    sqlite3_stmt *info = nullptr;
    const QByteArray pragma = QByteArray("PRAGMA \"") + schema + "\".table_info(\"" + table + "\")";
    if (sqlite3_prepare_v2(db, pragma.constData(), -1, &info, nullptr) != SQLITE_OK) return t;
    while (sqlite3_step(info) == SQLITE_ROW) {
        const QString column = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 1)));
        const bool key = sqlite3_column_int(info, 5) != 0;
        if (column.compare(QStringLiteral("Getudo"), Qt::CaseInsensitive) == 0) t.month = int(t.columns.size());
        t.columns << column;
        t.figure << (head ? QStringList{"Zan", "ETuki", "Ehi"}.contains(column, Qt::CaseInsensitive) : !key);
    }
    sqlite3_finalize(info);
    return t;
}

bool isNumberValue(int type) { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; }

// Whether a value holds a figure: a null and a zero hold none.
bool holdsLedgerFigure(sqlite3_value *v) {
    const int type = v ? sqlite3_value_type(v) : SQLITE_NULL;
    if (type == SQLITE_NULL) return false;
    if (isNumberValue(type)) return sqlite3_value_double(v) != 0;
    return sqlite3_value_bytes(v) > 0;
}

bool sameLedgerValue(sqlite3_value *before, sqlite3_value *after) {
    if (!holdsLedgerFigure(before) || !holdsLedgerFigure(after)) return holdsLedgerFigure(before) == holdsLedgerFigure(after);
    const int a = sqlite3_value_type(before), b = sqlite3_value_type(after);
    if (isNumberValue(a) && isNumberValue(b)) return sqlite3_value_double(before) == sqlite3_value_double(after);
    return a == b && sqlite3_value_bytes(before) == sqlite3_value_bytes(after) &&
           std::memcmp(sqlite3_value_blob(before), sqlite3_value_blob(after), size_t(sqlite3_value_bytes(before))) == 0;
}

// Who made a write, found by walking its stack from the hook outwards:
// past the guard's own frames, the database library and the database
// layer, to the first function of the project or of the test.
struct Writer {
    bool leavingGuard = true;  // still in the guard's own frames (the test's code)
    bool decided = false;
    CodeOwner owner;
};

_Unwind_Reason_Code nextFrame(_Unwind_Context *context, void *walk) {
    auto &w = *static_cast<Writer *>(walk);
    // A return address may already lie in the next function: the call is one before it.
    const auto *call = reinterpret_cast<const char *>(_Unwind_GetIP(context)) - 1;
    const CodeOwner owner = codeOwner(call);
    if (w.leavingGuard) {
        if (owner.kind == CodeOwner::TestCode) return _URC_NO_REASON;
        w.leavingGuard = false;
    }
    if (owner.kind == CodeOwner::Elsewhere || (owner.kind == CodeOwner::Library && owner.library == DatabaseLayer))
        return _URC_NO_REASON;
    w.owner = owner;
    w.decided = true;
    return _URC_END_OF_STACK;
}

// Whether the write at work is the engine's or a test's own.
Writer writerOfThisWrite() {
    Writer w;
    _Unwind_Backtrace(nextFrame, &w);
    return w;
}

// The functions on the stack beyond the guard's own frames, innermost
// first, each with its library.
QStringList stackText() {
    void *frames[96];
    const int depth = backtrace(frames, 96);
    QStringList stack;
    bool leavingGuard = true;
    for (int i = 0; i < depth; ++i) {
        const void *call = static_cast<const char *>(frames[i]) - 1;
        if (leavingGuard && codeOwner(call).kind == CodeOwner::TestCode) continue;
        leavingGuard = false;
        stack << codeName(call);
    }
    return stack;
}

class Watcher {
public:
    void rowChanging(sqlite3 *db, int operation, const char *schema, const char *table) {
        if (operation == SQLITE_DELETE || !isLedgerTable(table)) return;
        const std::lock_guard lock(mutex_);
        const LedgerTable &shape = shapeOf(db, schema, table);
        const int count = sqlite3_preupdate_count(db);
        if (count != shape.columns.size()) return;
        QStringList changed, figures;
        std::optional<int> month;
        for (int i = 0; i < count; ++i) {
            sqlite3_value *before = nullptr, *after = nullptr;
            if (operation == SQLITE_UPDATE) sqlite3_preupdate_old(db, i, &before);
            sqlite3_preupdate_new(db, i, &after);
            if (i == shape.month) month = after ? sqlite3_value_int(after) : 0;
            else if (!sameLedgerValue(before, after)) {
                changed << shape.columns[i];
                if (shape.figure[i]) figures << shape.columns[i];
            }
        }
        if (!figures.isEmpty()) check(table, month, figures);
        if (recorder && !recorder->occasion().isEmpty() && !changed.isEmpty())
            recorder->add({recorder->occasion(), QString::fromUtf8(table), month, changed, namedStack()});
    }

    LedgerWrites *recorder = nullptr;

private:
    const LedgerTable &shapeOf(sqlite3 *db, const char *schema, const char *table) {
        const QByteArray key = QByteArray::number(quintptr(db)) + ' ' + schema + '.' + QByteArray(table).toLower();
        auto known = tables_.find(key);
        if (known == tables_.end() || known->columns.size() != sqlite3_preupdate_count(db))
            known = tables_.insert(key, readLedgerTable(db, schema, table));
        return *known;
    }

    static void check(const char *table, const std::optional<int> &month, const QStringList &figures) {
        const Writer w = writerOfThisWrite();
        if (w.decided && (w.owner.kind == CodeOwner::TestCode || w.owner.library == Engine)) return;
        const QString by = w.decided ? QStringLiteral("a function of %1").arg(w.owner.library)
                                     : QStringLiteral("no function of the project");
        ADD_FAILURE() << QStringLiteral("the ledger figure %1 of %2 %3 was written outside the ledger engine (%4), by %5; "
                                        "the stack, innermost first:\n  %6")
                             .arg(figures.join(QStringLiteral(", ")), QString::fromUtf8(table),
                                  month ? QStringLiteral("month %1").arg(*month) : QStringLiteral("(the head)"), Engine, by,
                                  stackText().join(QStringLiteral("\n  ")))
                             .toStdString();
    }

    // The exported functions on the stack, innermost first, as the
    // posting map names them.
    QStringList namedStack() {
        void *frames[128];
        const int depth = backtrace(frames, 128);
        QStringList stack;
        for (int i = 1; i < depth; ++i) {
            const void *call = static_cast<const char *>(frames[i]) - 1;
            auto known = names_.constFind(call);
            if (known == names_.constEnd()) known = names_.insert(call, exportedFunctionAt(call));
            if (!known->isEmpty()) stack << *known;
        }
        return stack;
    }

    std::recursive_mutex mutex_;
    QHash<QByteArray, LedgerTable> tables_;
    QHash<const void *, QString> names_;
};

Watcher &watcher() {
    static Watcher w;
    return w;
}

void onRowChanging(void *, sqlite3 *db, int operation, const char *schema, const char *table, sqlite3_int64, sqlite3_int64) {
    watcher().rowChanging(db, operation, schema, table);
}

int watchOpenedConnection(sqlite3 *db, char **, const sqlite3_api_routines *) {
    sqlite3_preupdate_hook(db, onRowChanging, nullptr);
    return SQLITE_OK;
}

}  // namespace

QString guardLedgerFigures() {
    if (!sqlite3_compileoption_used("ENABLE_PREUPDATE_HOOK")) return QStringLiteral("the SQLite library has no hook before a row changes");
    const QString unknown = unknownCodeOwners(Engine);
    if (!unknown.isEmpty()) return unknown;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watchOpenedConnection));
    return {};
}

LedgerWrites::LedgerWrites() { watcher().recorder = this; }

LedgerWrites::~LedgerWrites() { watcher().recorder = nullptr; }

}  // namespace zv::test
