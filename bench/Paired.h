#pragma once
// The program's call and its reference timed alternately in one benchmark
// (program, reference, program, reference, ...), so that a change of the
// machine's load falls on both alike. Every pair gives its own ratio; a
// benchmark reports each side's median wall and CPU time per call in
// milliseconds, the median ratio with the least and greatest of the
// pairs, and the target ratio.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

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
Elapsed timeOf(Fn &&fn) {
    const double cpu = processCpuSeconds();
    const auto wall = std::chrono::steady_clock::now();
    fn();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(),
            processCpuSeconds() - cpu};
}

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
                const std::string &programSide = "program", const std::string &referenceSide = "reference") const {
        state.counters[prefix + "pairs"] = double(size());
        state.counters[programSide + "_wall_ms"] = 1e3 * median(&Elapsed::wall, program_);
        state.counters[programSide + "_cpu_ms"] = 1e3 * median(&Elapsed::cpu, program_);
        state.counters[referenceSide + "_wall_ms"] = 1e3 * median(&Elapsed::wall, reference_);
        state.counters[referenceSide + "_cpu_ms"] = 1e3 * median(&Elapsed::cpu, reference_);
        reportRatios(state, prefix + "wall_ratio", &Elapsed::wall);
        reportRatios(state, prefix + "cpu_ratio", &Elapsed::cpu);
        if (target > 0) state.counters["target_ratio"] = target;
    }

private:
    static double medianOf(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    static double median(double Elapsed::*figure, const std::vector<Elapsed> &times) {
        std::vector<double> v;
        for (const Elapsed &e : times) v.push_back(e.*figure);
        return medianOf(std::move(v));
    }
    void reportRatios(benchmark::State &state, const std::string &name, double Elapsed::*figure) const {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < size(); ++i)
            if (reference_[i].*figure > 0) ratios.push_back(program_[i].*figure / (reference_[i].*figure));
        if (ratios.empty()) return;
        state.counters[name] = medianOf(ratios);
        state.counters[name + "_min"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters[name + "_max"] = *std::max_element(ratios.begin(), ratios.end());
    }

    std::vector<Elapsed> program_, reference_;
};

// Each `prepare...` runs untimed before its call (a fresh copy of a year,
// say), so each call starts from its own same data every time. Pairs run
// as the benchmark's iterations, and after them until there are
// MinPairs.
template <typename PrepareProgram, typename Program, typename PrepareReference, typename Reference>
void runPaired(benchmark::State &state, double target, PrepareProgram &&prepareProgram, Program &&program,
               PrepareReference &&prepareReference, Reference &&reference) {
    PairTimes pairs;
    auto runPair = [&] {
        prepareProgram();
        const Elapsed p = timeOf(program);
        prepareReference();
        pairs.add(p, timeOf(reference));
    };
    for (auto _ : state) runPair();
    while (pairs.size() < MinPairs) runPair();
    pairs.report(state, target);
}

template <typename Program, typename Reference>
void runPaired(benchmark::State &state, double target, Program &&program, Reference &&reference) {
    runPaired(state, target, [] {}, program, [] {}, reference);
}

// The program with two references doing the same work, in turn
// (program, reference, second reference, program, ...): the reference's
// ratio is held to the target; the second's, under `secondPrefix` (its
// side named `secondSide`), is reported beside it (the same rows read
// through another interface, say). `prepareReference` runs before each
// reference alike.
template <typename PrepareProgram, typename Program, typename PrepareReference, typename Reference,
          typename Second>
void runPairedWithSecondReference(benchmark::State &state, double target, PrepareProgram &&prepareProgram,
                                  Program &&program, PrepareReference &&prepareReference, Reference &&reference,
                                  const std::string &secondPrefix, const std::string &secondSide, Second &&second) {
    PairTimes pairs, secondPairs;
    auto runRound = [&] {
        prepareProgram();
        const Elapsed p = timeOf(program);
        prepareReference();
        pairs.add(p, timeOf(reference));
        prepareReference();
        secondPairs.add(p, timeOf(second));
    };
    for (auto _ : state) runRound();
    while (pairs.size() < MinPairs) runRound();
    pairs.report(state, target);
    secondPairs.report(state, 0, secondPrefix, "program", secondSide);
}

template <typename Program, typename Reference, typename Second>
void runPairedWithSecondReference(benchmark::State &state, double target, Program &&program, Reference &&reference,
                                  const std::string &secondPrefix, const std::string &secondSide, Second &&second) {
    runPairedWithSecondReference(state, target, [] {}, program, [] {}, reference, secondPrefix, secondSide, second);
}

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
inline void runSteadyRounds(benchmark::State &state, double target, const Side &program, const Side &reference,
                            double spread, std::size_t maxRounds, const Side *second = nullptr,
                            const std::string &secondPrefix = {}, const std::string &secondSide = {}) {
    std::vector<const Side *> sides{&program, &reference};
    if (second) sides.push_back(second);
    for (const Side *side : sides) {
        side->prepare();
        side->call();
    }
    PairTimes pairs, secondPairs;
    std::vector<double> ratios;
    auto runRound = [&] {
        std::vector<Elapsed> took(sides.size());
        const std::size_t turn = pairs.size() % sides.size();
        for (std::size_t i = 0; i < sides.size(); ++i) {
            const std::size_t side = (turn + i) % sides.size();
            sides[side]->prepare();
            took[side] = timeOf(sides[side]->call);
        }
        pairs.add(took[0], took[1]);
        if (second) secondPairs.add(took[0], took[2]);
        ratios.push_back(took[1].wall > 0 ? took[0].wall / took[1].wall : 0);
    };
    const auto lastSpread = [&ratios] {
        if (ratios.size() < MinPairs) return 0.0;
        const auto [least, greatest] = std::minmax_element(ratios.end() - MinPairs, ratios.end());
        return *least > 0 ? *greatest / *least : 0.0;
    };
    const auto steady = [&] { return ratios.size() >= MinPairs && lastSpread() > 0 && lastSpread() <= spread; };
    for (auto _ : state) runRound();
    while (!steady() && pairs.size() < maxRounds) runRound();
    pairs.report(state, target);
    if (second) secondPairs.report(state, 0, secondPrefix, "program", secondSide);
    state.counters["rounds"] = double(pairs.size());
    state.counters["steady"] = steady() ? 1 : 0;
    state.counters["last_spread"] = lastSpread();
}

// Calls of well under a millisecond are timed in batches: each side's
// sample is `batch` calls in a row, reported per call, so that the clock
// and a moment's load on a shared machine weigh little on a pair; the
// side that samples first turns pair by pair. Each
// `prepare...` runs untimed before its side's sample (the batch's calls
// run once ahead, say, so that their pages are in the cache).
template <typename PrepareProgram, typename Program, typename PrepareReference, typename Reference>
void runPairedInBatches(benchmark::State &state, double target, int batch, PrepareProgram &&prepareProgram,
                        Program &&program, PrepareReference &&prepareReference, Reference &&reference) {
    PairTimes pairs;
    const auto perCall = [batch](auto &fn) {
        Elapsed e = timeOf([&] {
            for (int i = 0; i < batch; ++i) fn();
        });
        e.wall /= batch;
        e.cpu /= batch;
        return e;
    };
    // The order turns pair by pair: what one side's sample leaves (the
    // pages it brought into the connection's cache, say) serves the other
    // as often as it is served.
    auto runPair = [&] {
        Elapsed p, r;
        const auto programSample = [&] {
            prepareProgram();
            p = perCall(program);
        };
        const auto referenceSample = [&] {
            prepareReference();
            r = perCall(reference);
        };
        if (pairs.size() % 2 == 0) programSample(), referenceSample();
        else referenceSample(), programSample();
        pairs.add(p, r);
    };
    for (auto _ : state) runPair();
    while (pairs.size() < MinPairs) runPair();
    pairs.report(state, target);
    state.counters["calls_per_sample"] = batch;
}

template <typename Program, typename Reference>
void runPairedInBatches(benchmark::State &state, double target, int batch, Program &&program, Reference &&reference) {
    runPairedInBatches(state, target, batch, [] {}, program, [] {}, reference);
}

}  // namespace zv::bench
