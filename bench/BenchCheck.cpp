/*
 * Runs a benchmark program either timed or as a check, a choice read once from the command line
 * and held in one flag for the whole program. runBenchmarks() sets the flag before it calls
 * `registered`, so a count asked of sized() earlier, as in a static initialiser, comes out
 * full-sized. In a check, outcomes travel through the library's error state to the reporter, whose
 * three tallies decide the exit code.
 */
#include "BenchCheck.h"

#include <QApplication>
#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zv::bench {

namespace {

bool checkOnly = false;
// The library has one error state for both cases, so this prefix alone tells a benchmark that
// could not run from one that failed.
constexpr const char *NotRunPrefix = "not run: ";

// Tells each benchmark's end as the console does, and keeps those that
// stopped with an error.
class CheckReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            const char *told = "same   ";
            if (run.error_occurred && run.error_message.rfind(NotRunPrefix, 0) == 0) {
                notRun.push_back(run.benchmark_name() + ": " + run.error_message);
                told = "not run";
            } else if (run.error_occurred) {
                failed.push_back(run.benchmark_name() + ": " + run.error_message);
                told = "DIFFERS";
            } else {
                ++passed;
            }
            std::printf("%s %s\n", told, run.benchmark_name().c_str());
        }
        std::fflush(stdout);
    }
    int passed = 0;
    std::vector<std::string> failed;
    std::vector<std::string> notRun;
};

}  // namespace

bool checking() { return checkOnly; }

// In a check 100,000 becomes 500, while 100 with a `least` of 4 divides to 0 and gives 4.
int sized(int count, int least) { return checkOnly ? std::max(least, count / 200) : count; }

bool checkedOnly(benchmark::State &state) {
    if (!checkOnly) return false;
    // The library expects the loop to be run to its end, once, before a benchmark returns without
    // an error.
    if (state.iterations() == 0)  // not begun: a benchmark may check more than one result
        for (auto _ : state) {
        }
    return true;
}

void notRun(benchmark::State &state, const char *why) { state.SkipWithError((NotRunPrefix + std::string(why)).c_str()); }

bool noReference(benchmark::State &state, const char *label) {
    state.SetLabel(label);
    return checkedOnly(state);
}

int runBenchmarks(int argc, char **argv, Application application, const std::function<void()> &registered,
                  const std::function<void()> &done) {
    std::vector<char *> args(argv, argv + argc);
    const auto check = std::find_if(args.begin(), args.end(), [](const char *a) { return std::strcmp(a, "--check") == 0; });
    checkOnly = check != args.end();
    static char once[] = "--benchmark_min_time=0";
    // Replaced in place, so the library never meets --check, which it would reject as
    // unrecognized.
    if (checkOnly) *check = once;  // each benchmark's iterations once, nothing timed
    int count = int(args.size());
    args.push_back(nullptr);
    // Declared after `args` and `count`, since Qt keeps referring to both until the application is
    // destroyed.
    std::unique_ptr<QCoreApplication> app;
    if (application == Application::Windows) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(count, args.data());
    } else if (application == Application::Core) {
        app = std::make_unique<QCoreApplication>(count, args.data());
    }
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    if (registered) registered();
    if (!checkOnly) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if (done) done();
        return 0;
    }
    CheckReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (done) done();
    for (const std::string &f : reporter.failed) std::fprintf(stderr, "%s\n", f.c_str());
    for (const std::string &n : reporter.notRun) std::fprintf(stderr, "%s\n", n.c_str());
    std::printf("%d passed, %d failed, %d not run\n", reporter.passed, int(reporter.failed.size()), int(reporter.notRun.size()));
    // A failure outranks a benchmark not run: one of each ends with 1.
    if (!reporter.failed.empty()) return 1;
    return reporter.notRun.empty() ? 0 : NotRunExit;
}

}  // namespace zv::bench
