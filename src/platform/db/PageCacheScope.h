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
    // Gives each file back the cache it had.
    ~PageCacheScope();

    PageCacheScope(const PageCacheScope &) = delete;
    PageCacheScope &operator=(const PageCacheScope &) = delete;

private:
    struct Previous {
        QString schema;
        qlonglong cacheSize;  // as the engine states it: pages, or KiB when negative
    };
    Database &db_;
    QVector<Previous> previous_;
};

}  // namespace zv::db
