#pragma once
// A larger page cache for the files of one connection while a long piece
// of work runs. Work that touches rows all over a large year (a ledger
// run) reads a page, lets the small default cache drop it and reads it
// again before its commit; with room for what it touches each page is read
// once. A server keeps its own cache: there the scope does nothing.

#include <QString>
#include <QVector>

namespace zv::db {

class Database;

class PageCacheScope {
public:
    // Gives every file the connection has open a cache of `kib` KiB.
    PageCacheScope(Database &db, int kib);
    // Gives the file attached as `schema` ("main": the file the connection
    // opened) alone a cache of `kib` KiB.
    PageCacheScope(Database &db, int kib, const QString &schema);
    // Gives each file back the cache it had.
    ~PageCacheScope();

    PageCacheScope(const PageCacheScope &) = delete;
    PageCacheScope &operator=(const PageCacheScope &) = delete;

private:
    void resize(const QString &schema, int kib);

    struct Previous {
        QString schema;
        qlonglong cacheSize;  // as the engine states it: pages, or KiB when negative
    };
    Database &db_;
    QVector<Previous> previous_;
};

// While it lives, a sort of the connection's statements keeps about `kib`
// KiB of its rows in memory and writes the rest into temporary files,
// which it merges; a sort of a whole year's lines then adds that much to
// the process rather than as much as the largest file cache. The file
// engine sizes its sorts by the page cache of the file the connection
// opened, so that cache is held to `kib` meanwhile: pages the work changed
// stay until they are written, the others are read again when asked for.
// A server sorts by its own settings: there the scope does nothing.
class SortMemoryScope {
public:
    SortMemoryScope(Database &db, int kib) : cache_(db, kib, QStringLiteral("main")) {}

private:
    PageCacheScope cache_;
};

}  // namespace zv::db
