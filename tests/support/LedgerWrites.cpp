// The library's hook before a row changes (its preupdate hook, in the
// system's library) is declared only where this is defined.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include "support/LedgerWrites.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace zv::test {

namespace {

// The watcher at work; a connection hooked stays so when it is gone.
LedgerWrites *ledgerWatcher = nullptr;

void onLedgerRowChange(void *, sqlite3 *db, int operation, const char *, const char *table, sqlite3_int64, sqlite3_int64) {
    if (ledgerWatcher) ledgerWatcher->record(db, operation, table);
}

void hookLedgerConnection(sqlite3 *db) { sqlite3_preupdate_hook(db, onLedgerRowChange, nullptr); }

int hookOpenedLedgerConnection(sqlite3 *db, char **, const sqlite3_api_routines *) {
    if (ledgerWatcher) hookLedgerConnection(db);
    return SQLITE_OK;
}

using LedgerAutoExtension = void (*)();

LedgerAutoExtension ledgerOpenHook() { return reinterpret_cast<LedgerAutoExtension>(&hookOpenedLedgerConnection); }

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

// The demangled name of the exported function whose code holds `address`;
// empty for an address outside every exported function (a file's own).
QString functionAtAddress(const void *address) {
    Dl_info info{};
    void *entry = nullptr;
    if (dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 || !info.dli_sname || !entry) return {};
    const auto *symbol = static_cast<const ElfW(Sym) *>(entry);
    const auto start = reinterpret_cast<const char *>(info.dli_saddr);
    const auto at = static_cast<const char *>(address);
    if (at < start || at >= start + symbol->st_size) return {};
    int status = 0;
    char *demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : info.dli_sname);
    std::free(demangled);
    return name;
}

}  // namespace

LedgerWrites::LedgerWrites(std::map<QString, QStringList> columns) : columns_(std::move(columns)) {
    if (!sqlite3_compileoption_used("ENABLE_PREUPDATE_HOOK"))
        throw std::runtime_error("the SQLite library has no hook before a row changes");
    ledgerWatcher = this;
    sqlite3_auto_extension(ledgerOpenHook());
}

LedgerWrites::~LedgerWrites() {
    sqlite3_cancel_auto_extension(ledgerOpenHook());
    ledgerWatcher = nullptr;
}

void LedgerWrites::watch(db::Database &db) { hookLedgerConnection(db.handle()); }

QStringList LedgerWrites::namedStack() {
    void *frames[128];
    const int depth = backtrace(frames, 128);
    QStringList stack;
    // A return address is the instruction after the call, which may
    // already belong to the next function: the call itself is one before.
    for (int i = 1; i < depth; ++i) {
        const void *call = static_cast<const char *>(frames[i]) - 1;
        auto known = names_.constFind(call);
        if (known == names_.constEnd()) known = names_.insert(call, functionAtAddress(call));
        if (!known->isEmpty()) stack << *known;
    }
    return stack;
}

void LedgerWrites::record(void *connection, int operation, const char *table) {
    if (occasion_.isEmpty() || operation == SQLITE_DELETE) return;
    const auto watched = columns_.find(QString::fromUtf8(table));
    if (watched == columns_.end()) return;
    auto *db = static_cast<sqlite3 *>(connection);
    LedgerWrite write{occasion_, watched->first, std::nullopt, {}, {}};
    const QStringList &columns = watched->second;
    for (int i = 0; i < sqlite3_preupdate_count(db) && i < columns.size(); ++i) {
        sqlite3_value *before = nullptr, *after = nullptr;
        if (operation == SQLITE_UPDATE) sqlite3_preupdate_old(db, i, &before);
        sqlite3_preupdate_new(db, i, &after);
        if (columns[i].compare(QStringLiteral("Getudo"), Qt::CaseInsensitive) == 0)
            write.month = after ? sqlite3_value_int(after) : 0;
        else if (!sameLedgerValue(before, after))
            write.figures << columns[i];
    }
    if (write.figures.isEmpty()) return;
    write.stack = namedStack();
    writes_ << write;
}

}  // namespace zv::test
