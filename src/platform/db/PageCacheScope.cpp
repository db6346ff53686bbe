#include "platform/db/PageCacheScope.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::db {

namespace {

void setCacheSize(Database &db, const QString &schema, qlonglong size) {
    db.execute(QStringLiteral("PRAGMA %1.cache_size = %2").arg(quoteIdent(schema)).arg(size));
}

}  // namespace

PageCacheScope::PageCacheScope(Database &db, int kib) : db_(db) {
    if (!db.handle()) return;
    QStringList schemas;
    // The names are gathered first, so no cache is resized while this list is still being read.
    db.forEachRow(QStringLiteral("PRAGMA database_list"), {}, [&](const Recordset &r) {
        const QString name = r.text(QStringLiteral("name"));
        if (name != QStringLiteral("temp")) schemas << name;
    });
    for (const QString &schema : std::as_const(schemas)) resize(schema, kib);
}

PageCacheScope::PageCacheScope(Database &db, int kib, const QString &schema) : db_(db) {
    if (db.handle()) resize(schema, kib);
}

void PageCacheScope::resize(const QString &schema, int kib) {
    previous_.append({schema, db_.scalar(QStringLiteral("PRAGMA %1.cache_size").arg(quoteIdent(schema))).toLongLong()});
    // The minus sign makes the engine read the number as KiB: 2000 becomes -2000, while plain 2000
    // would mean pages.
    setCacheSize(db_, schema, -qlonglong(kib));
}

PageCacheScope::~PageCacheScope() {
    for (const Previous &p : std::as_const(previous_)) {
        // Caught for each file, so one failure does not keep the others from being restored.
        try {
            setCacheSize(db_, p.schema, p.cacheSize);
        } catch (...) {
            // A file detached meanwhile has no cache to give back.
        }
    }
}

}  // namespace zv::db
