#pragma once
// Every benchmark checks, before it times anything, that its reference's
// result equals the program's (SameTables.h). The test run runs those
// checks alone, on small data: each benchmark program started with
// --check makes its year small (sized()), runs the program's call and the
// reference once, compares them and stops before timing; the program ends
// with 1 when a result differs or a benchmark stopped, naming each, and
// with NotRunExit when nothing failed but a benchmark could not run here
// (no test server), which the test run counts as skipped, not as passed.

#include <benchmark/benchmark.h>
#include <functional>

namespace zv::bench {

// Whether the program runs its checks only (--check).
bool checking();

// A count of rows a benchmark's data holds: as given, or in a check a
// two-hundredth of it and at least `least`.
int sized(int count, int least = 1);

// Ends a benchmark whose result was found equal to its reference's: in a
// check it stops there (true), having run its iterations without timing
// anything; else it goes on to be timed (false).
bool checkedOnly(benchmark::State &state);

// A benchmark without a reference (its label says why): labelled, and in
// a check, having nothing to check, stopped there (true).
bool noReference(benchmark::State &state, const char *label);

// Ends a benchmark that cannot run on this machine (`why`: what it lacks,
// such as the test server): told as not run, neither a differing result
// nor an equal one.
void notRun(benchmark::State &state, const char *why);

// The exit code of a check in which nothing failed and a benchmark could
// not run.
constexpr int NotRunExit = 77;

// The application a benchmark program runs in: none, Qt Core's, or one
// with windows on the offscreen platform (screens, prints).
enum class Application { None, Core, Windows };

// The main of a benchmark program: `registered` registers benchmarks of
// its own after the library has read the arguments, `done` runs after the
// last benchmark.
int runBenchmarks(int argc, char **argv, Application application, const std::function<void()> &registered = {},
                  const std::function<void()> &done = {});

}  // namespace zv::bench

#define ZORVEK_BENCHMARK_MAIN() \
    int main(int argc, char **argv) { return zv::bench::runBenchmarks(argc, argv, zv::bench::Application::None); }
