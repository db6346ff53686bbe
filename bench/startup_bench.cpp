// The real program started, offscreen, to its login window on an empty
// year, on a year of 1,000,000 sales lines and on a year of 1,000,000
// products; each start ends the moment the password window is shown.
//
// Reference: a bare Qt program doing the same start: QApplication, one
// window asking for a password, shown. The program and the reference
// alternate (A B A B ...), each a process of its own started the same
// way; wall and CPU time of both are reported. A start takes some 50 ms,
// so one start slowed by the machine moves a mean of a few starts: the
// figures are the medians of 21 pairs.
// Target: the program's median wall time within 1.5x the reference's,
// whatever the year's size.

#include "GeneratedYear.h"
#include "OffscreenMain.h"
#include "Paired.h"

#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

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
    if (size == Size::MillionLines) y->addSalesSlips(*db, bench::sized(100000, 200), 10);
    if (size == Size::MillionProducts)
        db->execute(bench::fill(QStringLiteral("WITH RECURSIVE {products} INSERT INTO Hin (Code, Kana, Namae, Ryaku, "
                                               "Kata) SELECT printf('%013d', n), 'ｼｮｳﾋﾝ', '商品' || n, '商品', ' ' "
                                               "FROM product"),
                                {{QStringLiteral("products"), bench::counting(QStringLiteral("product"), 1000000)}}));
    db->useWriteAheadLog();
    return *y;
}


double childrenCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Starts the program in the folder until it shows its login window; false
// when it ended otherwise.
bool startToLogin(const QString &program, const QStringList &arguments, const QString &folder,
                  bench::Elapsed *cost) {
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
    cost->wall = double(wall.nsecsElapsed()) / 1e9;
    cost->cpu = childrenCpuSeconds() - cpu;
    if (!ended) process.kill(), process.waitForFinished();
    return ended && process.readAllStandardOutput().startsWith("login");
}

void BM_StartToLogin_Against_BareQtWindow(benchmark::State &state) {
    const bench::GeneratedYear &y = year(Size(state.range(0)));
    // The year just written reaches the disk, and each program is started
    // once untimed, so that neither the flush nor the first loading of
    // the libraries from disk falls on a timed start.
    ::sync();
    bench::Elapsed warm;
    startToLogin(QStringLiteral(ZORVEK_PROGRAM), {}, y.folder(), &warm);
    startToLogin(QStringLiteral(BARE_LOGIN_WINDOW), {}, y.folder(), &warm);
    bench::PairTimes pairs;
    for (auto _ : state) {
        bench::Elapsed a, b;
        if (!startToLogin(QStringLiteral(ZORVEK_PROGRAM), {}, y.folder(), &a) ||
            !startToLogin(QStringLiteral(BARE_LOGIN_WINDOW), {}, y.folder(), &b)) {
            state.SkipWithError("a start did not reach its login window");
            return;
        }
        state.SetIterationTime(a.wall + b.wall);
        pairs.add(a, b);
    }
    pairs.report(state, TargetRatio, {}, "program", "bare");
}
BENCHMARK(BM_StartToLogin_Against_BareQtWindow)
    ->ArgName("year")  // 0 empty, 1 a million lines, 2 a million products
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(21);

}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()
