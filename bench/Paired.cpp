/*
 * Times a program's call against one or two references and turns the samples into benchmark
 * counters. Each runner keeps the preparation outside timeOf(), gathers the samples in PairTimes,
 * goes on after the library's loop until it has enough of them, and then reports. The ratios come
 * from these samples alone, not from the library's own timing, which also covers the preparation
 * inside the loop.
 */
#include "Paired.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace zv::bench {

namespace {

// Works on its own copy, so sorting leaves the caller's order alone. An even count takes the mean
// of the two middle values: 1, 2, 4, 9 gives 3. No values give 0.
double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The member pointer picks wall or CPU time, so one function serves both figures.
double median(double Elapsed::*figure, const std::vector<Elapsed> &times) {
    std::vector<double> v;
    for (const Elapsed &e : times) v.push_back(e.*figure);
    return medianOf(std::move(v));
}

}  // namespace

// Counts the CPU time of all the process's threads, so a call that works on several at once can
// show more CPU than wall time.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The CPU clock is read first and last (a braced list is evaluated from left to right), so the
// wall interval lies inside the CPU one and does not include the CPU clock's reads.
Elapsed timeOf(const std::function<void()> &fn) {
    const double cpu = processCpuSeconds();
    const auto wall = std::chrono::steady_clock::now();
    fn();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(), processCpuSeconds() - cpu};
}

// The prefix goes on the pair count and the ratios but not on the sides' times or the target. Two
// reports into one state therefore need different reference names; the program's times may be
// written twice when both hold the same samples.
void PairTimes::report(benchmark::State &state, double target, const std::string &prefix, const std::string &programSide,
                       const std::string &referenceSide) const {
    state.counters[prefix + "pairs"] = double(size());
    state.counters[programSide + "_wall_ms"] = 1e3 * median(&Elapsed::wall, program_);
    state.counters[programSide + "_cpu_ms"] = 1e3 * median(&Elapsed::cpu, program_);
    state.counters[referenceSide + "_wall_ms"] = 1e3 * median(&Elapsed::wall, reference_);
    state.counters[referenceSide + "_cpu_ms"] = 1e3 * median(&Elapsed::cpu, reference_);
    reportRatios(state, prefix + "wall_ratio", &Elapsed::wall);
    reportRatios(state, prefix + "cpu_ratio", &Elapsed::cpu);
    if (target > 0) state.counters["target_ratio"] = target;
}

// Takes the median of the ratios, not the ratio of the medians: program times 2, 4, 9 against 1,
// 4, 3 give ratios 2, 1, 3 and so 2, where the medians would give 4/3.
void PairTimes::reportRatios(benchmark::State &state, const std::string &name, double Elapsed::*figure) const {
    std::vector<double> ratios;
    // A pair whose reference took no measurable time is left out, so a ratio can rest on fewer
    // pairs than the `pairs` counter says.
    for (std::size_t i = 0; i < size(); ++i)
        if (reference_[i].*figure > 0) ratios.push_back(program_[i].*figure / (reference_[i].*figure));
    // With no ratio left the counters stay unset; the least and greatest below need at least one
    // element.
    if (ratios.empty()) return;
    state.counters[name] = medianOf(ratios);
    state.counters[name + "_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters[name + "_max"] = *std::max_element(ratios.begin(), ratios.end());
}

void runPaired(benchmark::State &state, double target, const Call &prepareProgram, const Call &program,
               const Call &prepareReference, const Call &reference) {
    PairTimes pairs;
    auto runPair = [&] {
        prepareProgram();
        const Elapsed p = timeOf(program);
        prepareReference();
        pairs.add(p, timeOf(reference));
    };
    // Pairs run after this loop count in the counters but not in the library's iterations.
    for (auto _ : state) runPair();
    while (pairs.size() < MinPairs) runPair();
    pairs.report(state, target);
}

void runPaired(benchmark::State &state, double target, const Call &program, const Call &reference) {
    runPaired(state, target, [] {}, program, [] {}, reference);
}

// The program runs once a round and its one sample goes into both sets, so both ratios of a round
// share the same numerator.
void runPairedWithSecondReference(benchmark::State &state, double target, const Call &prepareProgram, const Call &program,
                                  const Call &prepareReference, const Call &reference, const std::string &secondPrefix,
                                  const std::string &secondSide, const Call &second) {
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
    // A target of 0 leaves the `target_ratio` set by the first report as it is.
    secondPairs.report(state, 0, secondPrefix, "program", secondSide);
}

void runPairedWithSecondReference(benchmark::State &state, double target, const Call &program, const Call &reference,
                                  const std::string &secondPrefix, const std::string &secondSide, const Call &second) {
    runPairedWithSecondReference(state, target, [] {}, program, [] {}, reference, secondPrefix, secondSide, second);
}

void runSteadyRounds(benchmark::State &state, double target, const Side &program, const Side &reference, double spread,
                     std::size_t maxRounds, const Side *second, const std::string &secondPrefix,
                     const std::string &secondSide) {
    // The places are fixed: 0 the program, 1 the reference, 2 the second reference. The samples
    // are stored by these places, whatever order a round runs in.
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
        // With three sides the rounds run 0 1 2, then 1 2 0, then 2 0 1, and then start over.
        const std::size_t turn = pairs.size() % sides.size();
        for (std::size_t i = 0; i < sides.size(); ++i) {
            const std::size_t side = (turn + i) % sides.size();
            sides[side]->prepare();
            took[side] = timeOf(sides[side]->call);
        }
        pairs.add(took[0], took[1]);
        if (second) secondPairs.add(took[0], took[2]);
        // A 0 stands for a round without a usable ratio; it keeps the run from counting as steady
        // until it has left the last MinPairs rounds.
        ratios.push_back(took[1].wall > 0 ? took[0].wall / took[1].wall : 0);
    };
    // Ratios of 1.00, 1.02, 0.98, 1.01 and 1.05 spread by 1.05 / 0.98, about 1.07: steady for a
    // `spread` of 1.1, not for 1.05. A result of 0 means that no spread can be given yet.
    const auto lastSpread = [&ratios] {
        if (ratios.size() < MinPairs) return 0.0;
        const auto [least, greatest] = std::minmax_element(ratios.end() - MinPairs, ratios.end());
        return *least > 0 ? *greatest / *least : 0.0;
    };
    const auto steady = [&] { return ratios.size() >= MinPairs && lastSpread() > 0 && lastSpread() <= spread; };
    // The library's iterations run in full, even when the ratio is steady earlier or `maxRounds`
    // is passed; both limits apply only to the rounds added after them.
    for (auto _ : state) runRound();
    while (!steady() && pairs.size() < maxRounds) runRound();
    pairs.report(state, target);
    if (second) secondPairs.report(state, 0, secondPrefix, "program", secondSide);
    state.counters["rounds"] = double(pairs.size());
    state.counters["steady"] = steady() ? 1 : 0;
    state.counters["last_spread"] = lastSpread();
}

void runPairedInBatches(benchmark::State &state, double target, int batch, const Call &prepareProgram, const Call &program,
                        const Call &prepareReference, const Call &reference) {
    PairTimes pairs;
    // The batch is prepared once, so each later call in it meets what the one before left. `batch`
    // must be at least 1, as the sums are divided by it: 200 calls in 10 ms give 0.05 ms per call.
    const auto perCall = [batch](const Call &fn) {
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
        // The comma runs the samples from left to right. Each fills its own variable, so the pair
        // is added the right way round in either order.
        if (pairs.size() % 2 == 0) programSample(), referenceSample();
        else referenceSample(), programSample();
        pairs.add(p, r);
    };
    for (auto _ : state) runPair();
    while (pairs.size() < MinPairs) runPair();
    pairs.report(state, target);
    state.counters["calls_per_sample"] = batch;
}

void runPairedInBatches(benchmark::State &state, double target, int batch, const Call &program, const Call &reference) {
    runPairedInBatches(state, target, batch, [] {}, program, [] {}, reference);
}

}  // namespace zv::bench
