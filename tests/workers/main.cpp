// zorvek-test-worker WORKER: another workstation, started by a
// two-workstation test to work in the test's year at the same time as it
// (support/Workers.h names the workers and what each does). Each worker is
// a fixture of the test framework, so that it opens the year as the tests
// do and says where it went wrong; this program runs the one named and
// ends with 0 only when it ran and all went well. Every write of a ledger
// figure must be the ledger engine's, as in the test programs.
#include "support/LedgerWrites.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorvek-test-worker WORKER\n");
        return 2;
    }
    if (const QString unguarded = zv::test::guardLedgerFigures(); !unguarded.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(unguarded));
        return 2;
    }
    const QString worker = QString::fromLocal8Bit(argv[1]);
    GTEST_FLAG_SET(filter, (worker + QStringLiteral(".*")).toStdString());
    const int failed = RUN_ALL_TESTS();
    const testing::UnitTest &run = *testing::UnitTest::GetInstance();
    if (run.test_to_run_count() == 0) {
        std::fprintf(stderr, "no worker %s\n", argv[1]);
        return 2;
    }
    return failed == 0 && run.successful_test_count() == run.test_to_run_count() ? 0 : 1;
}
