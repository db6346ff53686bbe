// Test programs run with the application object the program's is made on
// (offscreen), so widget tests can create windows and send keys, each
// event worked as its window's as in the program (the program's own also
// tells an error no screen caught); the focus is shown as the program
// shows it.
// Every write of a ledger figure must be the ledger engine's
// (support/LedgerWrites.h: guardLedgerFigures).
// The offscreen screen is a notebook's (1366 x 768,
// support/notebook-screen.json): the smallest screen the program's windows
// are laid out for.
#include "foundation/FocusRing.h"
#include "foundation/WorkAtHand.h"
#include "support/BuildPaths.h"
#include "support/LedgerWrites.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" + (zv::test::sourceFolder() + QStringLiteral("/tests/support/notebook-screen.json")).toLocal8Bit());
    zv::WorkingApplication app(argc, argv);
    zv::FocusRing::install(app);
    ::testing::InitGoogleTest(&argc, argv);
    if (const QString unguarded = GTEST_FLAG_GET(list_tests) ? QString() : zv::test::guardLedgerFigures();
        !unguarded.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(unguarded));
        return 1;
    }
    return RUN_ALL_TESTS();
}
