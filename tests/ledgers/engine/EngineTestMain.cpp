// The ledger engine's test program runs without a window system: a Qt
// Core application, and the tests; every write of a ledger figure must be
// the engine's (support/LedgerWrites.h: guardLedgerFigures).
#include "support/LedgerWrites.h"

#include <QCoreApplication>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (const QString unguarded = GTEST_FLAG_GET(list_tests) ? QString() : zv::test::guardLedgerFigures();
        !unguarded.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(unguarded));
        return 1;
    }
    return RUN_ALL_TESTS();
}
