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

// Tells each benchmark's end as the console does, and keeps those that
// stopped with an error.
class CheckReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.error_occurred) failed.push_back(run.benchmark_name() + ": " + run.error_message);
            else ++passed;
            std::printf("%s %s\n", run.error_occurred ? "DIFFERS" : "same   ", run.benchmark_name().c_str());
        }
        std::fflush(stdout);
    }
    int passed = 0;
    std::vector<std::string> failed;
};

}  // namespace

bool checking() { return checkOnly; }

int sized(int count, int least) { return checkOnly ? std::max(least, count / 200) : count; }

bool checkedOnly(benchmark::State &state) {
    if (!checkOnly) return false;
    if (state.iterations() == 0)  // not begun: a benchmark may check more than one result
        for (auto _ : state) {
        }
    return true;
}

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
    if (checkOnly) *check = once;  // each benchmark's iterations once, nothing timed
    int count = int(args.size());
    args.push_back(nullptr);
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
    std::printf("%d passed, %d failed\n", reporter.passed, int(reporter.failed.size()));
    return reporter.failed.empty() ? 0 : 1;
}

}  // namespace zv::bench
