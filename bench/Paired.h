#pragma once
// The program's call and its reference timed alternately in one benchmark
// (program, reference, program, reference, ...), so that a change of the
// machine's load falls on both alike. Every pair gives its own ratio; a
// benchmark reports each side's median wall and CPU time per call in
// milliseconds, the median ratio with the least and greatest of the
// pairs, and the target ratio. Compiled once (Paired.cpp): the calls
// arrive as functions.

#include <benchmark/benchmark.h>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zv::bench {

struct Elapsed {
    double wall = 0, cpu = 0;  // seconds
};

double processCpuSeconds();

Elapsed timeOf(const std::function<void()> &fn);

// The fewest pairs a ratio is reported over.
inline constexpr std::size_t MinPairs = 5;

// The timed pairs of one benchmark.
class PairTimes {
public:
    void add(const Elapsed &program, const Elapsed &reference) {
        program_.push_back(program);
        reference_.push_back(reference);
    }
    std::size_t size() const { return program_.size(); }

    // Counters `<side>_wall_ms` and `<side>_cpu_ms` (medians) for both
    // sides, and `<prefix>wall_ratio` and `<prefix>cpu_ratio` (medians of
    // the pairs' ratios) with `_min` and `_max`; a target of 0 reports the
    // pairs without one.
    void report(benchmark::State &state, double target, const std::string &prefix = {},
                const std::string &programSide = "program", const std::string &referenceSide = "reference") const;

private:
    void reportRatios(benchmark::State &state, const std::string &name, double Elapsed::*figure) const;

    std::vector<Elapsed> program_, reference_;
};

using Call = std::function<void()>;

// Each `prepare...` runs untimed before its call (a fresh copy of a year,
// say), so each call starts from its own same data every time. Pairs run
// as the benchmark's iterations, and after them until there are
// MinPairs.
void runPaired(benchmark::State &state, double target, const Call &prepareProgram, const Call &program,
               const Call &prepareReference, const Call &reference);
void runPaired(benchmark::State &state, double target, const Call &program, const Call &reference);

// The program with two references doing the same work, in turn
// (program, reference, second reference, program, ...): the reference's
// ratio is held to the target; the second's, under `secondPrefix` (its
// side named `secondSide`), is reported beside it (the same rows read
// through another interface, say). `prepareReference` runs before each
// reference alike.
void runPairedWithSecondReference(benchmark::State &state, double target, const Call &prepareProgram, const Call &program,
                                  const Call &prepareReference, const Call &reference, const std::string &secondPrefix,
                                  const std::string &secondSide, const Call &second);
void runPairedWithSecondReference(benchmark::State &state, double target, const Call &program, const Call &reference,
                                  const std::string &secondPrefix, const std::string &secondSide, const Call &second);

// One side of a steady run: what runs untimed before each call (a fresh
// copy of a year, say) and the call.
struct Side {
    std::function<void()> prepare, call;
};

// Calls of seconds (a whole year's run) timed in steady rounds: each side
// runs once untimed first, so that the files, the code and the system's
// caches are warm for all alike; then each round runs every side once,
// the order turned round by round (with two sides: program first, then
// reference first; with three each side takes each place in turn), so
// that no side always follows the same other. Rounds run as the
// benchmark's iterations and go on until there are MinPairs and the
// program's ratio to the first reference in the last MinPairs rounds
// spreads by at most `spread` (greatest over least), or `maxRounds` are
// run. The first reference's ratio is held to the target; a second one's
// is reported under `secondPrefix` (its side named `secondSide`).
// Counters: `rounds`, `steady` (1 when the spread was reached) and
// `last_spread`.
void runSteadyRounds(benchmark::State &state, double target, const Side &program, const Side &reference, double spread,
                     std::size_t maxRounds, const Side *second = nullptr, const std::string &secondPrefix = {},
                     const std::string &secondSide = {});

// Calls of well under a millisecond are timed in batches: each side's
// sample is `batch` calls in a row, reported per call, so that the clock
// and a moment's load on a shared machine weigh little on a pair; the
// side that samples first turns pair by pair. Each
// `prepare...` runs untimed before its side's sample (the batch's calls
// run once ahead, say, so that their pages are in the cache).
void runPairedInBatches(benchmark::State &state, double target, int batch, const Call &prepareProgram, const Call &program,
                        const Call &prepareReference, const Call &reference);
void runPairedInBatches(benchmark::State &state, double target, int batch, const Call &program, const Call &reference);

}  // namespace zv::bench
