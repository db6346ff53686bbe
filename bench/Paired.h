#pragma once
// The program's call and its reference timed alternately in one benchmark
// (program, reference, program, reference, ...), so that a change of the
// machine's load falls on both alike. Reports each one's wall and CPU
// time per call in milliseconds, their ratios and the target ratio.

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace zv::bench {

struct Elapsed {
    double wall = 0, cpu = 0;  // seconds
};

inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <typename Fn>
void addTimed(Elapsed &sum, Fn &&fn) {
    const double cpu = processCpuSeconds();
    const auto wall = std::chrono::steady_clock::now();
    fn();
    sum.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    sum.cpu += processCpuSeconds() - cpu;
}

// A target of 0 reports the pair without one. Each `prepare...` runs
// untimed before its call (a fresh copy of a year, say), so each call
// starts from its own same data every time.
template <typename PrepareProgram, typename Program, typename PrepareReference, typename Reference>
void runPaired(benchmark::State &state, double target, PrepareProgram &&prepareProgram, Program &&program,
               PrepareReference &&prepareReference, Reference &&reference) {
    Elapsed p, r;
    for (auto _ : state) {
        prepareProgram();
        addTimed(p, program);
        prepareReference();
        addTimed(r, reference);
    }
    const double n = double(state.iterations());
    state.counters["program_wall_ms"] = p.wall * 1e3 / n;
    state.counters["program_cpu_ms"] = p.cpu * 1e3 / n;
    state.counters["reference_wall_ms"] = r.wall * 1e3 / n;
    state.counters["reference_cpu_ms"] = r.cpu * 1e3 / n;
    state.counters["wall_ratio"] = r.wall > 0 ? p.wall / r.wall : 0;
    state.counters["cpu_ratio"] = r.cpu > 0 ? p.cpu / r.cpu : 0;
    if (target > 0) state.counters["target_ratio"] = target;
}

template <typename Program, typename Reference>
void runPaired(benchmark::State &state, double target, Program &&program, Reference &&reference) {
    runPaired(state, target, [] {}, program, [] {}, reference);
}

}  // namespace zv::bench
