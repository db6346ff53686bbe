#pragma once
// The process's resident memory as Linux counts it: its peak since the
// last reset (VmHWM) and what it holds now (VmRSS), in MB. A benchmark
// resets the peak before the call it measures and reads it after.
//
// A window's memory is measured on its first opening: a second opening
// finds the pages of the year in the connection's cache and the memory the
// first one freed still held by the allocator, and grows by little or
// nothing. Before each side's first call the connection's cache is emptied
// and the freed memory given back, so that each counts what it reads and
// holds.

#include "platform/db/Database.h"

#include <QByteArray>
#include <QFile>
#include <malloc.h>

namespace zv::bench {

// Starts the peak over from what the process holds now.
inline void resetPeakMemory() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

inline double statusMb(const char *field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(name)) return line.mid(name.size()).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

inline double peakMemoryMb() { return statusMb("VmHWM"); }
inline double residentMemoryMb() { return statusMb("VmRSS"); }

// How far above what the process held before `call` its resident memory
// rose while it ran, in MB.
template <typename Call>
double peakGrowthMb(Call &&call) {
    resetPeakMemory();
    const double before = residentMemoryMb();
    call();
    return peakMemoryMb() - before;
}

// What the process holds without use given back: the page cache of the
// connection `db` emptied, the allocator's free memory returned.
inline void releaseUnused(db::Database &db) {
    db.execute(QStringLiteral("PRAGMA shrink_memory"));
    ::malloc_trim(0);
}

// How far the resident memory rose during `call`, the first call of a
// piece of work on `db`, after releaseUnused(): what it reads and holds
// from a cold start, in MB.
template <typename Call>
double firstCallGrowthMb(db::Database &db, Call &&call) {
    releaseUnused(db);
    return peakGrowthMb(call);
}

}  // namespace zv::bench
