#pragma once
// The process's resident memory as Linux counts it: its peak since the
// last reset (VmHWM) and what it holds now (VmRSS), in MB. A benchmark
// resets the peak before the call it measures and reads it after.

#include <QByteArray>
#include <QFile>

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

}  // namespace zv::bench
