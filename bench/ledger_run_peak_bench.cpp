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
// side's wall time. Target: the program's peak on either road 100 MB at
// most. Each side gets the caller's environment with its own HOME and XDG
// folders in place of the caller's. The check (--check), on a small year,
// runs the program once from a caller's session with the program open and
// the library once, and compares the years they leave, table by table.

#include "BenchCheck.h"
#include "foundation/RateUnit.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "GeneratedYear.h"
#include "SameTables.h"
#include "ShopYear.h"
#include "shell/WorkstationLock.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <vector>

extern char **environ;

using namespace zv;

namespace {

constexpr double TargetPeakMb = 100;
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
    RateUnit::ConvertLearnedRatesToPercent(*s.MasterDB);  // as the program's opening does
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
    // The year as a run left it, written into `folder`.
    bench::YearFiles keep(const QString &folder) const {
        db::DatabasePtr year = bench::openYear({files_.master(), files_.slip()});
        return bench::keepYear(*year, folder);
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
    QString how;          // how it ended: its exit code, the signal that ended it, or why it never ran
    double peakMb = 0;    // ru_maxrss
    double wallS = 0;
};

// The caller's environment with `assignments` ("NAME=value") in place of
// the caller's own values of those names: a child finds one value of each
// (getenv takes the first it meets), so a caller's HOME or XDG folders
// never reach it beside the run's own.
std::vector<QByteArray> environmentWith(const QStringList &assignments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &a : assignments) {
        const qsizetype equals = a.indexOf(QLatin1Char('='));
        env.insert(a.left(equals), a.mid(equals + 1));
    }
    std::vector<QByteArray> result;
    for (const QString &e : env.toStringList()) result.push_back(e.toLocal8Bit());
    return result;
}

QString howItEnded(int status) {
    if (WIFEXITED(status)) return QStringLiteral("exit code %1").arg(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return QStringLiteral("ended by signal %1 (%2)").arg(WTERMSIG(status)).arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status))));
    return QStringLiteral("status %1").arg(status);
}

// Runs `program` with `arguments` in `folder`, the caller's environment
// with `assignments` in place, standard output and error into `log`;
// waits up to ten minutes.
Ended runProcess(const QString &program, const QString &folder, const QStringList &assignments, const QString &log) {
    std::vector<QByteArray> env = environmentWith(assignments);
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
    if (spawned != 0) {
        ended.how = QStringLiteral("not started: ") + QString::fromLocal8Bit(strerror(spawned));
        return ended;
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::minutes(10)) {
            ::kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            ended.how = QStringLiteral("stopped after ten minutes");
            return ended;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ended.wallS = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ended.well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ended.how = howItEnded(status);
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
    const QString operatorSaw = readAll(report);
    const QStringList told = operatorSaw.split(QLatin1Char('\n'));
    for (const QString &line : told)
        if (line.startsWith(QLatin1String("menu "))) *atMenuMb = line.mid(5).toDouble() / 1024;
    const bool asked = told.contains(QStringLiteral("asked"));
    if (!ended.well || !asked) {
        const QString wrote = readAll(log).right(400);
        *failure = QStringLiteral("the program's run did not end well: %1%2; the operator saw: %3; the program wrote: %4")
                       .arg(ended.how, asked ? QString() : QStringLiteral(", before the operator was asked to run"),
                            operatorSaw.isEmpty() ? QStringLiteral("nothing") : told.join(QLatin1String("; ")),
                            wrote.isEmpty() ? QStringLiteral("nothing") : wrote);
    }
    return ended;
}

Ended runLibrary(const WaitingYear &year, QString *failure) {
    const QString log = year.folder() + QStringLiteral("/library.log");
    QFile::remove(log);
    const Ended ended = runProcess(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), year.folder(),
                                   {QString::fromLatin1(AloneVariable) + QLatin1Char('=') + year.folder()}, log);
    if (!ended.well) {
        const QString wrote = readAll(log).right(400);
        *failure = QStringLiteral("the library's run did not end well: %1; it wrote: %2")
                       .arg(ended.how, wrote.isEmpty() ? QStringLiteral("nothing") : wrote);
    }
    return ended;
}

// A desktop session of the caller's with the program open in it: the
// caller's HOME and XDG folders, the program's single-instance lock held
// in its runtime folder, for as long as this lives. A run started from
// such a session must find none of it.
class CallerSessionWithProgramOpen {
public:
    CallerSessionWithProgramOpen() : lock_(QDir(dir_.path()).filePath(QStringLiteral("run/zorvek.lock"))) {
        const QDir dir(dir_.path());
        dir.mkpath(QStringLiteral("run"));
        dir.mkpath(QStringLiteral("config"));
        QFile::setPermissions(dir.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        set("HOME", dir.path());
        set("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")));
        set("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("run")));
        lock_.tryLock();
    }
    ~CallerSessionWithProgramOpen() {
        for (const auto &[name, value, wasSet] : saved_)
            if (wasSet) qputenv(name.constData(), value);
            else qunsetenv(name.constData());
    }
    CallerSessionWithProgramOpen(const CallerSessionWithProgramOpen &) = delete;
    CallerSessionWithProgramOpen &operator=(const CallerSessionWithProgramOpen &) = delete;

private:
    void set(const char *name, const QString &value) {
        saved_.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
        qputenv(name, QFile::encodeName(value));
    }
    QTemporaryDir dir_;
    WorkstationLock lock_;
    std::vector<std::tuple<QByteArray, QByteArray, bool>> saved_;
};

// The check, on a small year: the program by the menu's road, started
// from a caller's session with the program open, and the library, each
// once on its own copy of the year, end well and leave the same rows in
// every table.
void checkProgramBesideLibrary(benchmark::State &state) {
    const WaitingYear &year = WaitingYear::get();
    QTemporaryDir kept;
    QString failure;
    year.restore();
    {
        const CallerSessionWithProgramOpen caller;
        double atMenu = 0;
        runProgram(year, Road::Menu, &atMenu, &failure);
    }
    if (failure.isEmpty()) {
        const bench::YearFiles program = year.keep(kept.filePath(QStringLiteral("program")));
        year.restore();
        runLibrary(year, &failure);
        if (failure.isEmpty()) {
            const QStringList differing =
                bench::differingYears(program, year.keep(kept.filePath(QStringLiteral("library"))));
            if (!differing.isEmpty())
                failure = QStringLiteral("the program's run and the library's leave other rows in ") +
                          differing.join(QLatin1String(", "));
        }
    }
    if (!failure.isEmpty()) {
        state.SkipWithError(qPrintable(failure));
        return;
    }
    bench::checkedOnly(state);
}

// The program by both roads and the library in turn, each iteration one
// of each.
void BM_WholeYearRunPeak_ProgramBesideLibrary(benchmark::State &state) {
    if (bench::checking()) {
        checkProgramBesideLibrary(state);
        return;
    }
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
