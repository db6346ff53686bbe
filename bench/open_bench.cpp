// The start of the program up to the login window (the year's files
// opened, the slip tables linked, the company, offices and settings
// read) on the shop's posted year of 1,000,000 sales lines (ShopYear.h:
// 10,000 customers, 50,000 products, 100,000 sales slips of ten lines,
// 120,000 receipts, the ledgers the run leaves) in turn with the start on
// an empty year, the reference: the start must not grow with the year.
// Both start as the program starts, with the program's page cache; before
// timing, each must reach the login window. Target: the start on the
// shop's year within 1.2x of the start on the empty one.

#include "GeneratedYear.h"
#include "OffscreenMain.h"
#include "Paired.h"
#include "ShopYear.h"
#include "foundation/Dialogs.h"
#include "foundation/Session.h"
#include "shell/StartUp.h"
#include "support/FakeDialogs.h"
#include "support/TestServices.h"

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

// The shop's year as the ledger run leaves it, its files closed.
const bench::GeneratedYear &shopYear() {
    static const auto year = [] {
        auto y = std::make_unique<bench::GeneratedYear>();
        Session s = y->open();
        bench::useShopFiscalYear(s);
        bench::fillShopYear(*s.MasterDB);
        bench::postShopYear(s);
        return y;
    }();
    return *year;
}

// Runs the start-up in the year's folder; the login window is answered
// with a password that is not the year's, which ends the start there.
// True when the start got there.
bool startToLogin(const bench::GeneratedYear &year) {
    const QString previous = QDir::currentPath();
    QDir::setCurrent(year.folder());
    const test::TestServices settingsFolder({.settingsFolder = year.folder()});
    test::FakeDialogs dialogs;
    dialogs.answers = {QStringLiteral("not the password")};
    NoSetUp ui;
    Session session;
    StartUp start(ui, session, QDir(year.folder()).filePath(QStringLiteral("zorvek.lock")));
    const bool atLogin = start.Form_Load() == StartUp::Ending::WrongPassword;
    QDir::setCurrent(previous);
    return atLogin;
}

void BM_StartToLoginOnAMillionLines(benchmark::State &state) {
    const bench::GeneratedYear &shop = shopYear();
    const bench::GeneratedYear &empty = emptyYear();
    if (!startToLogin(shop) || !startToLogin(empty)) {
        state.SkipWithError("the start did not reach the login");
        return;
    }
    bool atLogin = true;
    bench::runPaired(
        state, 1.2, [&] { atLogin = startToLogin(shop) && atLogin; }, [&] { atLogin = startToLogin(empty) && atLogin; });
    if (!atLogin) state.SkipWithError("the start did not reach the login");
}
BENCHMARK(BM_StartToLoginOnAMillionLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()
