// The library's hook before a row changes (its preupdate hook, in the
// system's library) is declared only where this is defined.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include "support/LedgerWrites.h"

#include "support/CodeLibraries.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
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

// The ledger tables: the heads and their month tables, and the table that
// feeds their figures, the counted months (ThiTana: a month's day counted
// and its count, on which the run, the rebuild and the stock lists close
// the month).
bool isLedgerTable(const char *table) {
    for (const char *name : {"ThiD", "TtoD", "TsiD", "Thi", "Tto", "Tsi", "ThiTana"})
        if (strcasecmp(table, name) == 0) return true;
    return false;
}

// Whether a column of a ledger table holds a figure: every column of a
// month table or of the counted months but its key (the head's key and
// the month code); of a head the stock or balance carried out of the year
// and the last count's day.
bool isLedgerFigure(const char *table, const QString &column) {
    if (std::strlen(table) == 3) return QStringList{"Zan", "ETuki", "Ehi"}.contains(column, Qt::CaseInsensitive);
    return !QStringList{"HinCode", "SizCode", "TorCode", "NouCode", "SirCode", "EigCode", "Getudo"}.contains(column, Qt::CaseInsensitive);
}

// A ledger table's columns in their order, which of them are figures,
// and where its month code is.
struct LedgerTable {
    QStringList columns;
    QList<bool> figure;
    int month = -1;
};

// Read by the connection whose row is changing (the library allows a
// read from within its hook).
LedgerTable readLedgerTable(sqlite3 *db, const char *schema, const char *table) {
    LedgerTable t;
    sqlite3_stmt *info = nullptr;
    const QByteArray pragma = QByteArray("PRAGMA \"") + schema + "\".table_info(\"" + table + "\")";
    if (sqlite3_prepare_v2(db, pragma.constData(), -1, &info, nullptr) != SQLITE_OK) return t;
    while (sqlite3_step(info) == SQLITE_ROW) {
        const QString column = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 1)));
        if (column.compare(QStringLiteral("Getudo"), Qt::CaseInsensitive) == 0) t.month = int(t.columns.size());
        t.columns << column;
        t.figure << isLedgerFigure(table, column);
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
    const void *at = nullptr;  // the call in the function found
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
    w.at = call;
    w.decided = true;
    return _URC_END_OF_STACK;
}

// Whether the write at work is the engine's or a test's own.
Writer writerOfThisWrite() {
    Writer w;
    _Unwind_Backtrace(nextFrame, &w);
    return w;
}

// The functions on the stack from the database layer's outwards,
// innermost first, each with its library (the guard's own frames and the
// database library's left out).
QStringList stackText() {
    void *frames[96];
    const int depth = backtrace(frames, 96);
    QStringList stack;
    bool inGuard = true, inLibrary = true;
    for (int i = 0; i < depth; ++i) {
        const void *call = static_cast<const char *>(frames[i]) - 1;
        const CodeOwner::Kind kind = codeOwner(call).kind;
        if (inGuard && kind == CodeOwner::TestCode) continue;
        inGuard = false;
        if (inLibrary && kind == CodeOwner::Elsewhere) continue;
        inLibrary = false;
        stack << codeName(call);
    }
    return stack;
}

// How many WritingOutsideEngine live on this thread.
thread_local int writingOutsideEngine = 0;

// Fails the test at work unless the write at work is the engine's or a
// test's own; `what` says what was written to `table`, `figures` which
// figures. A writer is named once for each table and figures in each
// test, not for every row it writes.
void failUnlessEngine(const char *table, const QString &figures, const QString &what) {
    const Writer w = writerOfThisWrite();
    const bool testsOwn = w.owner.kind == CodeOwner::TestCode && !writingOutsideEngine;
    if (w.decided && (testsOwn || w.owner.library == Engine)) return;
    static std::mutex reportedLock;
    static QSet<QByteArray> reported;
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    const QByteArray key = QByteArray(test ? test->test_suite_name() : "") + '.' + (test ? test->name() : "") + ' ' +
                           QByteArray::number(quintptr(w.at)) + ' ' + QByteArray(table).toLower() + ' ' + figures.toUtf8();
    {
        const std::lock_guard lock(reportedLock);
        if (reported.contains(key)) return;
        reported.insert(key);
    }
    const QString by = !w.decided                           ? QStringLiteral("no function of the project")
                       : w.owner.kind == CodeOwner::TestCode ? QStringLiteral("the test, writing as outside the engine")
                                                              : QStringLiteral("a function of %1").arg(w.owner.library);
    ADD_FAILURE() << QStringLiteral("%1 outside the ledger engine (%2), by %3; the stack, innermost first:\n  %4")
                         .arg(what, Engine, by, stackText().join(QStringLiteral("\n  ")))
                         .toStdString();
}

QString monthText(const std::optional<int> &month) {
    return month ? QStringLiteral("month %1").arg(*month) : QStringLiteral("(the head)");
}

class Watcher {
public:
    void rowChanging(sqlite3 *db, int operation, const char *schema, const char *table) {
        if (!isLedgerTable(table)) return;
        const std::lock_guard lock(mutex_);
        const LedgerTable &shape = shapeOf(db, schema, table);
        const int count = sqlite3_preupdate_count(db);
        if (count != shape.columns.size()) return;
        if (operation == SQLITE_DELETE) {
            rowDeleting(db, table, shape);
            return;
        }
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
    // A row deleted (or replaced, which deletes it first) takes its
    // figures with it: a row holding one is the engine's to delete.
    static void rowDeleting(sqlite3 *db, const char *table, const LedgerTable &shape) {
        QStringList figures;
        std::optional<int> month;
        for (int i = 0; i < shape.columns.size(); ++i) {
            sqlite3_value *before = nullptr;
            sqlite3_preupdate_old(db, i, &before);
            if (i == shape.month) month = before ? sqlite3_value_int(before) : 0;
            else if (shape.figure[i] && holdsLedgerFigure(before)) figures << shape.columns[i];
        }
        if (figures.isEmpty()) return;
        failUnlessEngine(table, QStringLiteral("deleted ") + figures.join(u' '),
                         QStringLiteral("a row of %1 %2 holding the ledger figure %3 was deleted")
                             .arg(QString::fromUtf8(table), monthText(month), figures.join(QStringLiteral(", "))));
    }

    const LedgerTable &shapeOf(sqlite3 *db, const char *schema, const char *table) {
        const QByteArray key = QByteArray::number(quintptr(db)) + ' ' + schema + '.' + QByteArray(table).toLower();
        auto known = tables_.find(key);
        if (known == tables_.end() || known->columns.size() != sqlite3_preupdate_count(db))
            known = tables_.insert(key, readLedgerTable(db, schema, table));
        return *known;
    }

    static void check(const char *table, const std::optional<int> &month, const QStringList &figures) {
        failUnlessEngine(table, figures.join(u' '), QStringLiteral("the ledger figure %1 of %2 %3 was written")
                             .arg(figures.join(QStringLiteral(", ")), QString::fromUtf8(table), monthText(month)));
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

// The ledger figures a statement sets (an UPDATE assigning them, in its
// own text or a trigger's), found when it is made: the library's
// authorizer hears of each column an UPDATE assigns.
struct FiguresSet {
    QStringList tables, figures;  // each figure with its table
};

thread_local FiguresSet *figuresBeingFound = nullptr;

// The triggers made on a ledger table, by connection and name (as the
// library makes a statement that fires one, it names the trigger, not
// the table the trigger is on).
class LedgerTriggers {
public:
    void made(const void *db, const char *trigger, const char *table) {
        const std::lock_guard lock(mutex_);
        on_.insert(key(db, trigger), QString::fromUtf8(table));
    }
    void dropped(const void *db, const char *trigger) {
        const std::lock_guard lock(mutex_);
        on_.remove(key(db, trigger));
    }
    // The ledger table the trigger is on; empty for another trigger.
    QString tableOf(const void *db, const char *trigger) {
        const std::lock_guard lock(mutex_);
        return on_.value(key(db, trigger));
    }

private:
    static QByteArray key(const void *db, const char *trigger) {
        return QByteArray::number(quintptr(db)) + ' ' + QByteArray(trigger).toLower();
    }
    std::mutex mutex_;
    QHash<QByteArray, QString> on_;
};

LedgerTriggers &ledgerTriggers() {
    static LedgerTriggers t;
    return t;
}

bool isWrite(int action) { return action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE; }

// A trigger that writes a ledger table, or any table from a ledger
// table's trigger, would change figures inside whatever write fires it,
// the engine's too, where no check sees the trigger's own code: the
// statement that would fire it is refused, and the test at work fails
// (once for each trigger and table written). A trigger that only refuses
// a write (RAISE) changes nothing and goes.
void refuseTrigger(const char *trigger, const QString &onTable, const char *written) {
    static std::mutex reportedLock;
    static QSet<QByteArray> reported;
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    const QByteArray key = QByteArray(test ? test->test_suite_name() : "") + '.' + (test ? test->name() : "") + ' ' +
                           QByteArray(trigger).toLower() + ' ' + QByteArray(written).toLower();
    {
        const std::lock_guard lock(reportedLock);
        if (reported.contains(key)) return;
        reported.insert(key);
    }
    const QString trigger8 = QString::fromUtf8(trigger);
    const QString on = onTable.isEmpty() ? QString() : QStringLiteral(" on the ledger table %1").arg(onTable);
    ADD_FAILURE() << QStringLiteral("the trigger %1%2 writes %3: a trigger that writes a ledger table, or that a ledger "
                                    "table fires and that writes, is refused, for it would change figures inside the "
                                    "writes of the ledger engine")
                         .arg(trigger8, on, QString::fromUtf8(written))
                         .toStdString();
}

int onStatementMade(void *db, int action, const char *table, const char *column, const char *, const char *trigger) {
    // Made on, and dropped from, the table named second.
    if (action == SQLITE_CREATE_TRIGGER || action == SQLITE_CREATE_TEMP_TRIGGER) {
        if (table && column && isLedgerTable(column)) ledgerTriggers().made(db, table, column);
        return SQLITE_OK;
    }
    if (action == SQLITE_DROP_TRIGGER || action == SQLITE_DROP_TEMP_TRIGGER) {
        if (table) ledgerTriggers().dropped(db, table);
        return SQLITE_OK;
    }
    if (trigger && table && isWrite(action)) {
        const QString on = ledgerTriggers().tableOf(db, trigger);
        if (isLedgerTable(table) || !on.isEmpty()) {
            refuseTrigger(trigger, on, table);
            return SQLITE_DENY;
        }
    }
    if (!figuresBeingFound || action != SQLITE_UPDATE || !table || !column || !isLedgerTable(table)) return SQLITE_OK;
    const QString figure = QString::fromUtf8(column);
    if (isLedgerFigure(table, figure)) {
        figuresBeingFound->tables << QString::fromUtf8(table);
        figuresBeingFound->figures << figure;
    }
    return SQLITE_OK;
}

// Which ledger figures the statement `sql` sets on `db`, made anew aside
// (the program keeps its statements made and runs them again and again, so
// the statement at work may have been made by anyone); remembered for each
// connection and text.
class StatementFigures {
public:
    FiguresSet of(sqlite3 *db, const char *sql) {
        const QByteArray key = QByteArray::number(quintptr(db)) + ' ' + sql;
        {
            const std::lock_guard lock(mutex_);
            const auto known = known_.constFind(key);
            if (known != known_.constEnd()) return *known;
        }
        FiguresSet found;
        figuresBeingFound = &found;
        sqlite3_stmt *made = nullptr;
        const char *rest = sql;
        bool madeEach = true;
        // A text may hold several statements; each is made in turn.
        while (rest && *rest) {
            madeEach = sqlite3_prepare_v2(db, rest, -1, &made, &rest) == SQLITE_OK;
            sqlite3_finalize(made);
            made = nullptr;
            if (!madeEach) break;
        }
        figuresBeingFound = nullptr;
        // What could not be made here is not remembered: another connection
        // may come to the same address with the tables it lacked.
        if (!madeEach) return found;
        const std::lock_guard lock(mutex_);
        if (known_.size() > 20000) known_.clear();
        known_.insert(key, found);
        return found;
    }

private:
    std::mutex mutex_;
    QHash<QByteArray, FiguresSet> known_;
};

StatementFigures &statementFigures() {
    static StatementFigures s;
    return s;
}

// Each run of a statement that sets a ledger figure is the engine's,
// whether or not the rows it reaches change: a figure worked out elsewhere
// fails though it equals the engine's, and so does a statement copied from
// the engine's, though the connection hands out the one the engine made.
int onStatementRun(unsigned event, void *, void *statement, void *text) {
    const char *sql = static_cast<const char *>(text);
    // A trigger's run is its statement's, already checked.
    if (event != SQLITE_TRACE_STMT || !sql || std::strncmp(sql, "--", 2) == 0) return 0;
    auto *stmt = static_cast<sqlite3_stmt *>(statement);
    if (sqlite3_stmt_readonly(stmt)) return 0;
    const FiguresSet set = statementFigures().of(sqlite3_db_handle(stmt), sql);
    for (int i = 0; i < set.figures.size(); ++i)
        failUnlessEngine(set.tables[i].toUtf8().constData(), set.figures[i],
                         QStringLiteral("a statement that sets the ledger figure %1 of %2 was run")
                             .arg(set.figures[i], set.tables[i]));
    return 0;
}

int watchOpenedConnection(sqlite3 *db, char **, const sqlite3_api_routines *) {
    sqlite3_preupdate_hook(db, onRowChanging, nullptr);
    sqlite3_set_authorizer(db, onStatementMade, db);
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatementRun, nullptr);
    return SQLITE_OK;
}

}  // namespace

QString guardLedgerFigures() {
    if (!sqlite3_compileoption_used("ENABLE_PREUPDATE_HOOK"))
        return QStringLiteral("the SQLite library has no hook before a row changes");
    const QString unknown = unknownCodeOwners(Engine);
    if (!unknown.isEmpty()) return unknown;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watchOpenedConnection));
    return {};
}

WritingOutsideEngine::WritingOutsideEngine() { ++writingOutsideEngine; }

WritingOutsideEngine::~WritingOutsideEngine() { --writingOutsideEngine; }

LedgerWrites::LedgerWrites() { watcher().recorder = this; }

LedgerWrites::~LedgerWrites() { watcher().recorder = nullptr; }

}  // namespace zv::test
