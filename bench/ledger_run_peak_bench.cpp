// The peak resident memory of the whole year's ledger run, from the first
// opening, on the shop's year (ShopYear.h: 1,000,000 sales lines, every
// one waiting):
//   program   the real zorvek started in the year's folder; an operator
//             (ledger_run_operator/) logs in and takes one of the two roads
//             to the run: from the menu's "日次確定", or leaving the menu
//             (Escape, "終了しますか？"); the program runs the year's
//             ledgers and ends
//   library   the same run called from the ledger engine in a process of
//             its own that opens the year and runs it, nothing else
// Each is a fresh process on a fresh copy of the year, its peak read from
// wait4's ru_maxrss when it ends; the three alternate. Reported in MiB
// with the program's resident memory at the menu before the run and each
// side's wall time. Target: the program's peak on either road 120 MB at
// most.

#include "BenchCheck.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "GeneratedYear.h"
#include "ShopYear.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

using namespace zv;

namespace {

constexpr double TargetPeakMb = 120;
constexpr int Year = 2024;
// Set in the environment of the process that runs the library alone: the
// folder of the year it opens.
constexpr const char *AloneVariable = "ZORVEK_LEDGER_RUN_ALONE";

// The library's side: the year in `folder` opened as the program opens it
// (the master file with the slip file attached, both keeping a write-ahead
// log) and its whole run into the ledgers.
int runLibraryAlone(const QString &folder) {
    Session s;
    const QString year = QDir(folder).filePath(QString::number(Year));
    s.MasterDB = db::Database::open(year + QStringLiteral("/MASTER.MDB"));
    s.MasterDB->attach(year + QStringLiteral("/SLIP.MDB"), QStringLiteral("slip"));
    s.MasterDB->useWriteAheadLog();
    bench::useShopFiscalYear(s, Year);
    bench::postShopYear(s);
    return 0;
}

// The waiting year in the program's folder, and a copy of its files each
// run starts from.
class WaitingYear {
public:
    static WaitingYear &get() {
        static WaitingYear year;
        return year;
    }
    QString folder() const { return files_.folder(); }
    void restore() const {
        restoreFile(keptMaster(), files_.master());
        restoreFile(keptSlip(), files_.slip());
    }

private:
    WaitingYear() : files_(Year) {
        {
            Session s = files_.open();
            bench::fillShopYear(*s.MasterDB, Year);
        }
        QFile::copy(files_.master(), keptMaster());
        QFile::copy(files_.slip(), keptSlip());
    }
    static void restoreFile(const QString &kept, const QString &file) {
        for (const char *companion : {"", "-wal", "-shm"}) QFile::remove(file + QLatin1String(companion));
        QFile::copy(kept, file);
    }
    QString keptMaster() const { return kept_.filePath(QStringLiteral("MASTER.MDB")); }
    QString keptSlip() const { return kept_.filePath(QStringLiteral("SLIP.MDB")); }

    bench::GeneratedYear files_;
    QTemporaryDir kept_;
};

struct Ended {
    bool well = false;    // exit code 0 within the limit
    double peakMb = 0;    // ru_maxrss
    double wallS = 0;
};

// Runs `program` with `arguments` in `folder`, the environment extended by
// `extra` ("NAME=value"), standard output and error into `log`; waits up
// to ten minutes.
Ended runProcess(const QString &program, const QString &folder, const QStringList &extra, const QString &log) {
    std::vector<QByteArray> env;
    for (char **e = environ; *e; ++e) env.emplace_back(*e);
    for (const QString &e : extra) env.push_back(e.toUtf8());
    std::vector<char *> envp;
    for (QByteArray &e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray path = program.toUtf8();
    char *argv[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(folder).constData());
    posix_spawn_file_actions_addopen(&actions, 1, QFile::encodeName(log).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Ended ended;
    if (spawned != 0) return ended;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes(10)) {
            ::kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            return ended;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ended.wallS = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ended.well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ended.peakMb = double(usage.ru_maxrss) / 1024;
    return ended;
}

QString readAll(const QString &file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// The operator's roads to the run (ledger_run_operator/).
enum class Road { Menu, Leave };

// The real program's run by `road`; `atMenuMb` what it held at the menu.
// Why not, in `failure`, when it did not end well.
Ended runProgram(const WaitingYear &year, Road road, double *atMenuMb, QString *failure) {
    const QString folder = year.folder();
    QDir(folder).mkpath(QStringLiteral("run"));
    QFile::setPermissions(folder + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString report = folder + QStringLiteral("/operator.txt"), log = folder + QStringLiteral("/program.log");
    QFile::remove(report);
    QFile::remove(log);
    const Ended ended = runProcess(QStringLiteral(ZORVEK_PROGRAM), folder,
                                   {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("LANG=C.UTF-8"),
                                    QStringLiteral("HOME=") + folder, QStringLiteral("XDG_CONFIG_HOME=") + folder + "/config",
                                    QStringLiteral("XDG_RUNTIME_DIR=") + folder + "/run",
                                    QStringLiteral("LD_PRELOAD=") + ZORVEK_LEDGER_RUN_OPERATOR,
                                    QStringLiteral("ZORVEK_OPERATOR_REPORT=") + report,
                                    QStringLiteral("ZORVEK_OPERATOR_ROAD=") +
                                        (road == Road::Leave ? QStringLiteral("leave") : QStringLiteral("menu"))},
                                   log);
    const QStringList told = readAll(report).split(QLatin1Char('\n'));
    for (const QString &line : told)
        if (line.startsWith(QLatin1String("menu "))) *atMenuMb = line.mid(5).toDouble() / 1024;
    if (!ended.well || !told.contains(QStringLiteral("asked")))
        *failure = QStringLiteral("the program's run did not end well: ") + told.join(QLatin1String("; ")) +
                   QLatin1String(" | ") + readAll(log).right(400);
    return ended;
}

Ended runLibrary(const WaitingYear &year, QString *failure) {
    const QString log = year.folder() + QStringLiteral("/library.log");
    QFile::remove(log);
    const Ended ended = runProcess(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), year.folder(),
                                   {QString::fromLatin1(AloneVariable) + QLatin1Char('=') + year.folder()}, log);
    if (!ended.well) *failure = QStringLiteral("the library's run did not end well: ") + readAll(log).right(400);
    return ended;
}

// The program by both roads and the library in turn, each iteration one
// of each.
void BM_WholeYearRunPeak_ProgramBesideLibrary(benchmark::State &state) {
    WaitingYear &year = WaitingYear::get();
    double programPeak = 0, leavingPeak = 0, libraryPeak = 0, atMenu = 0, programWall = 0, libraryWall = 0;
    for (auto _ : state) {
        QString failure;
        year.restore();
        ::sync();
        const Ended program = runProgram(year, Road::Menu, &atMenu, &failure);
        if (failure.isEmpty()) {
            year.restore();
            ::sync();
            const Ended leaving = runProgram(year, Road::Leave, &atMenu, &failure);
            leavingPeak = std::max(leavingPeak, leaving.peakMb);
            programWall = std::max(programWall, leaving.wallS);
        }
        if (failure.isEmpty()) {
            year.restore();
            ::sync();
            const Ended library = runLibrary(year, &failure);
            libraryPeak = std::max(libraryPeak, library.peakMb);
            libraryWall = std::max(libraryWall, library.wallS);
        }
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            return;
        }
        programPeak = std::max(programPeak, program.peakMb);
        programWall = std::max(programWall, program.wallS);
    }
    state.counters["program_peak_MB"] = programPeak;
    state.counters["program_leaving_peak_MB"] = leavingPeak;
    state.counters["library_peak_MB"] = libraryPeak;
    state.counters["program_at_menu_MB"] = atMenu;
    state.counters["program_wall_s"] = programWall;
    state.counters["library_wall_s"] = libraryWall;
    state.counters["target_peak_MB"] = TargetPeakMb;
    state.SetLabel(std::max(programPeak, leavingPeak) <= TargetPeakMb ? "the program's peak within its target"
                                                                       : "MISSED: the program's peak above its target");
}

}  // namespace

BENCHMARK(BM_WholeYearRunPeak_ProgramBesideLibrary)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

int main(int argc, char **argv) {
    if (const char *folder = std::getenv(AloneVariable)) return runLibraryAlone(QString::fromLocal8Bit(folder));
    return bench::runBenchmarks(argc, argv, bench::Application::None);
}
