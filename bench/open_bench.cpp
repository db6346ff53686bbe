// The start of the program up to the login window (the year's files
// opened, the slip tables linked, the company, offices and settings
// read), on an empty year and on a year of 1,000,000 sales lines: the
// start must not grow with the year. The empty year is the reference.

#include "GeneratedYear.h"
#include "OffscreenMain.h"
#include "foundation/Dialogs.h"
#include "foundation/dbAccess.h"
#include "shell/StartUp.h"
#include "support/FakeDialogs.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace zv;

namespace {

// The first-run set-up never comes up in a year-folder layout.
class NoSetUp : public StartUpUi {
public:
    int RunInstall(Session &) override { return 0; }
};

const bench::GeneratedYear &emptyYear() {
    static const auto year = std::make_unique<bench::GeneratedYear>();
    return *year;
}

const bench::GeneratedYear &yearOfAMillionLines() {
    static const auto year = [] {
        auto y = std::make_unique<bench::GeneratedYear>();
        auto db = db::Database::open(y->master());
        db->attach(y->slip(), QStringLiteral("slip"));
        y->addSalesSlips(*db, 100000, 10);
        return y;
    }();
    return *year;
}

// Runs the start-up in the year's folder; the login window is answered
// with a password that is not the year's, which ends the start there.
void startToLogin(benchmark::State &state, const bench::GeneratedYear &year) {
    const QString previous = QDir::currentPath();
    QDir::setCurrent(year.folder());
    dbAccess::SetSettingsFolder(year.folder());
    test::FakeDialogs dialogs;
    NoSetUp ui;
    for (auto _ : state) {
        dialogs.answers = {QStringLiteral("not the password")};
        Session session;
        StartUp start(ui, session, QDir(year.folder()).filePath(QStringLiteral("zorvek.lock")));
        if (start.Form_Load() != StartUp::Ending::WrongPassword) state.SkipWithError("the start did not reach the login");
    }
    dbAccess::SetSettingsFolder({});
    QDir::setCurrent(previous);
}

void BM_StartToLoginOnAMillionLines(benchmark::State &state) { startToLogin(state, yearOfAMillionLines()); }
BENCHMARK(BM_StartToLoginOnAMillionLines)->Unit(benchmark::kMillisecond);

void BM_Reference_StartToLoginOnAnEmptyYear(benchmark::State &state) { startToLogin(state, emptyYear()); }
BENCHMARK(BM_Reference_StartToLoginOnAnEmptyYear)->Unit(benchmark::kMillisecond);

}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()
