// Memory freed in bulk in the middle of the heap, where the allocator
// keeps it for later requests, leaves the process once handed back.

#include "platform/FreedMemory.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <gtest/gtest.h>

namespace zv::FreedMemory {
namespace {

// What the process holds resident, in bytes (Linux).
qint64 residentBytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : -1;
}

TEST(FreedMemory, HeapFreedBelowALiveBlockLeavesTheProcess) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the allocator here keeps no freed heap to give back";
#endif
    if (residentBytes() < 0) GTEST_SKIP() << "no resident size to read";
    // 64 MiB in blocks small enough to come from the heap itself, every
    // page written, then one block above them that stays: the heap's top
    // cannot shrink, so what is freed below it stays with the allocator.
    constexpr std::size_t Block = 4096, Blocks = 16384;
    std::vector<char *> blocks;
    blocks.reserve(Blocks);
    for (std::size_t i = 0; i < Blocks; ++i) {
        blocks.push_back(static_cast<char *>(std::malloc(Block)));
        std::memset(blocks.back(), 1, Block);
    }
    char *above = static_cast<char *>(std::malloc(Block));
    std::memset(above, 1, Block);
    for (char *b : blocks) std::free(b);
    const qint64 kept = residentBytes();
    GiveBack();
    const qint64 left = residentBytes();
    std::free(above);
    EXPECT_GT(kept - left, qint64(Block * Blocks) / 2) << "kept " << kept << " left " << left;
}

}  // namespace
}  // namespace zv::FreedMemory
