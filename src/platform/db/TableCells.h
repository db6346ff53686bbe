#pragma once
// The rows a table's b-tree holds in sound cells, found by walking the
// tree from its root page over the file's own pages (FilePages), each
// page and each cell held to the bounds the file format sets: a cell
// pointer that points before the page's cell area or past the page's
// end, into another cell's middle or into freed space; a cell that runs
// past its page; a child page that is not there, was met before, or is no
// page of a table's tree. The engine, reading such a page, may make a
// row of what the broken pointer points at, one the table never held; a
// row read from the table is one the file holds only when a sound cell
// carries its key.

#include <QVector>

namespace zv::db {

class FilePages;

struct TableCells {
    QVector<qint64> keys;  // the keys (rowids) of the sound leaf cells, in order
    bool sound = true;     // every page and every cell of the tree is sound

    bool holds(qint64 key) const;
};

// The cells of the table whose tree starts at `rootPage`.
TableCells tableCells(const FilePages &pages, quint32 rootPage);

}  // namespace zv::db
