// The real program started, offscreen, to its login window on an empty
// year, on a year of 1,000,000 sales lines and on a year of 1,000,000
// products; each start ends the moment the password window is shown.
//
// Reference: a bare Qt program doing the same start: QApplication, one
// window asking for a password, shown. The program and the reference
// alternate (A B A B ...), each a process of its own started the same
// way; wall and CPU time of both are reported.
// Target: the program within 1.5x the reference's wall time, whatever the
// year's size.

#include "GeneratedYear.h"
#include "OffscreenMain.h"

#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <map>

using namespace zv;

namespace {

constexpr double TargetRatio = 1.5;

enum class Size { Empty, MillionLines, MillionProducts };

// One year per size, made once for the run.
bench::GeneratedYear &year(Size size) {
    static std::map<Size, std::unique_ptr<bench::GeneratedYear>> years;
    auto &y = years[size];
    if (y) return *y;
    y = std::make_unique<bench::GeneratedYear>();
    const auto db = db::Database::open(y->master());
    db->attach(y->slip(), QStringLiteral("slip"));
    if (size == Size::MillionLines) y->addSalesSlips(*db, 100000, 10);
    if (size == Size::MillionProducts)
        db->execute(bench::fill(QStringLiteral("WITH RECURSIVE {products} INSERT INTO Hin (Code, Kana, Namae, Ryaku, "
                                               "Kata) SELECT printf('%013d', n), 'ｼｮｳﾋﾝ', '商品' || n, '商品', ' ' "
                                               "FROM product"),
                                {{QStringLiteral("products"), bench::counting(QStringLiteral("product"), 1000000)}}));
    db->useWriteAheadLog();
    return *y;
}

struct Cost {
    double wall = 0, cpu = 0;
};

double childrenCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Starts the program in the folder until it shows its login window; false
// when it ended otherwise.
bool startToLogin(const QString &program, const QStringList &arguments, const QString &folder, Cost *cost) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZORVEK_LOGIN_WATCH));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    const double cpu = childrenCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    process.start(program, arguments);
    const bool ended = process.waitForFinished(60000);
    cost->wall += double(wall.nsecsElapsed()) / 1e9;
    cost->cpu += childrenCpuSeconds() - cpu;
    if (!ended) process.kill(), process.waitForFinished();
    return ended && process.readAllStandardOutput().startsWith("login");
}

void BM_StartToLogin_Against_BareQtWindow(benchmark::State &state) {
    const bench::GeneratedYear &y = year(Size(state.range(0)));
    Cost program, reference;
    for (auto _ : state) {
        Cost a, b;
        if (!startToLogin(QStringLiteral(ZORVEK_PROGRAM), {}, y.folder(), &a) ||
            !startToLogin(QStringLiteral(BARE_LOGIN_WINDOW), {}, y.folder(), &b)) {
            state.SkipWithError("a start did not reach its login window");
            return;
        }
        state.SetIterationTime(a.wall + b.wall);
        program.wall += a.wall, program.cpu += a.cpu;
        reference.wall += b.wall, reference.cpu += b.cpu;
    }
    const double n = double(state.iterations());
    state.counters["program_wall_ms"] = 1000 * program.wall / n;
    state.counters["program_cpu_ms"] = 1000 * program.cpu / n;
    state.counters["bare_wall_ms"] = 1000 * reference.wall / n;
    state.counters["bare_cpu_ms"] = 1000 * reference.cpu / n;
    state.counters["wall_ratio"] = program.wall / reference.wall;
    state.counters["target_ratio"] = TargetRatio;
}
BENCHMARK(BM_StartToLogin_Against_BareQtWindow)
    ->ArgName("year")  // 0 empty, 1 a million lines, 2 a million products
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()
