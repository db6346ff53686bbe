#include "platform/db/TableCells.h"

#include "platform/db/FilePages.h"

#include <QSet>
#include <QtEndian>
#include <algorithm>

namespace zv::db {

bool TableCells::holds(qint64 key) const { return std::binary_search(keys.cbegin(), keys.cend(), key); }

namespace {

constexpr quint8 InteriorPage = 0x05;  // of a table's tree
constexpr quint8 LeafPage = 0x0d;
constexpr int FirstPageHeader = 100;  // the file's header before page 1's own
constexpr int MaxDepth = 64;          // far beyond any tree the format can hold
constexpr qint64 MaxPayload = 0x7fffffff;

int word16(const QByteArray &page, int at) { return qFromBigEndian<quint16>(page.constData() + at); }
quint32 word32(const QByteArray &page, int at) { return qFromBigEndian<quint32>(page.constData() + at); }

struct Varint {
    qint64 value = 0;
    int length = 0;  // 0: it runs past the end given
};

// The format's variable-length integer at `at`: seven bits a byte, the
// ninth byte whole.
Varint varintAt(const QByteArray &page, int at, int end) {
    quint64 value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at + i >= end) return {};
        const quint8 byte = quint8(page[at + i]);
        if (i == 8) return {qint64((value << 8) | byte), 9};
        value = (value << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0) return {qint64(value), i + 1};
    }
    return {};
}

// A stretch of a page: a cell (its index) or a freed block (-1).
struct Extent {
    int start = 0, end = 0;
    int cell = -1;
};

class Walk {
public:
    Walk(const FilePages &pages, TableCells &cells) : pages_(pages), cells_(cells), usable_(pages.usableSize()) {}

    void visit(quint32 number, int depth) {
        if (number == 0 || number > pages_.pageCount() || depth > MaxDepth || seen_.contains(number)) {
            cells_.sound = false;
            return;
        }
        seen_.insert(number);
        const QByteArray page = pages_.page(number);
        const int head = number == 1 ? FirstPageHeader : 0;
        const quint8 type = page.isEmpty() ? 0 : quint8(page[head]);
        if (type != InteriorPage && type != LeafPage) {
            cells_.sound = false;
            return;
        }
        const bool leaf = type == LeafPage;
        const int pointers = head + (leaf ? 8 : 12);
        const int count = word16(page, head + 3);
        const int pointersEnd = pointers + 2 * count;
        if (pointersEnd > usable_) {
            cells_.sound = false;
            return;
        }
        const int contentStart = word16(page, head + 5) == 0 ? 65536 : word16(page, head + 5);
        QVector<Extent> extents;
        QVector<qint64> keys(count);
        for (int i = 0; i < count; ++i) {
            const int at = word16(page, pointers + 2 * i);
            if (at < qMax(pointersEnd, contentStart) || at > usable_ - 4) continue;
            const int size = leaf ? leafCellSize(page, at, &keys[i]) : interiorCellSize(page, at);
            if (size > 0) extents.push_back({at, at + size, i});
        }
        freeBlocks(page, head, pointersEnd, extents);
        QVector<bool> sound(count, false);
        for (const Extent &e : extents)
            if (e.cell >= 0) sound[e.cell] = true;
        if (!dropOverlaps(extents, sound)) cells_.sound = false;
        for (int i = 0; i < count; ++i) {
            if (!sound[i]) {
                cells_.sound = false;
                continue;
            }
            if (leaf)
                cells_.keys.push_back(keys[i]);
            else
                visit(word32(page, word16(page, pointers + 2 * i)), depth + 1);
        }
        if (!leaf) visit(word32(page, head + 8), depth + 1);
    }

private:
    // The size of the leaf cell at `at` (its payload's size, its key, the
    // part of the payload on the page, the first overflow page's number);
    // 0 when it runs past the page.
    int leafCellSize(const QByteArray &page, int at, qint64 *key) const {
        const Varint payload = varintAt(page, at, usable_);
        if (payload.length == 0 || payload.value < 0 || payload.value > MaxPayload) return 0;
        const Varint rowid = varintAt(page, at + payload.length, usable_);
        if (rowid.length == 0) return 0;
        *key = rowid.value;
        const qint64 maxLocal = usable_ - 35;
        const qint64 minLocal = qint64(usable_ - 12) * 32 / 255 - 23;
        qint64 local = payload.value, overflow = 0;
        if (payload.value > maxLocal) {
            const qint64 surplus = minLocal + (payload.value - minLocal) % (usable_ - 4);
            local = surplus <= maxLocal ? surplus : minLocal;
            overflow = 4;
        }
        const qint64 size = qMax<qint64>(4, payload.length + rowid.length + local + overflow);
        return at + size <= usable_ ? int(size) : 0;
    }
    // The size of the interior cell at `at` (its child's number, its key).
    int interiorCellSize(const QByteArray &page, int at) const {
        const Varint key = varintAt(page, at + 4, usable_);
        return key.length == 0 ? 0 : 4 + key.length;
    }
    // The page's freed blocks, chained in rising order from the header on.
    void freeBlocks(const QByteArray &page, int head, int pointersEnd, QVector<Extent> &extents) {
        int previous = 0;
        for (int at = word16(page, head + 1); at != 0; at = word16(page, at)) {
            if (at <= previous || at < pointersEnd || at > usable_ - 4) {
                cells_.sound = false;
                return;
            }
            extents.push_back({at, at + word16(page, at + 2), -1});
            previous = at;
        }
    }
    // A cell that shares bytes with another cell or a freed block is no
    // sound cell, nor the other: one of them is no real cell, which one
    // cannot be told. Two pointers at the same cell lead to one real row
    // twice: it stays, though the page is not sound. False when any
    // bytes are shared.
    static bool dropOverlaps(QVector<Extent> &extents, QVector<bool> &sound) {
        bool apart = true;
        std::sort(extents.begin(), extents.end(), [](const Extent &a, const Extent &b) { return a.start < b.start; });
        QVector<Extent> open;
        for (const Extent &e : extents) {
            open.erase(std::remove_if(open.begin(), open.end(), [&](const Extent &o) { return o.end <= e.start; }),
                       open.end());
            for (const Extent &o : open) {
                apart = false;
                if (o.cell >= 0 && e.cell >= 0 && o.start == e.start && o.end == e.end) continue;
                if (o.cell >= 0) sound[o.cell] = false;
                if (e.cell >= 0) sound[e.cell] = false;
            }
            open.push_back(e);
        }
        return apart;
    }

    const FilePages &pages_;
    TableCells &cells_;
    const int usable_;
    QSet<quint32> seen_;
};

}  // namespace

TableCells tableCells(const FilePages &pages, quint32 rootPage) {
    TableCells cells;
    Walk(pages, cells).visit(rootPage, 0);
    std::sort(cells.keys.begin(), cells.keys.end());
    return cells;
}

}  // namespace zv::db
