#pragma once
// The other workstations a two-workstation test starts: the program
// zorvek-test-worker (tests/workers) running one worker, named here, in the
// year the test names in the environment. Each worker does its part as an
// operator at another workstation would, and ends with 0 when all went well.

#include <QProcessEnvironment>
#include <QString>

namespace zv::test::workers {

// Saves this many new sales slips of two lines each through the slip
// store, in the year at ZORVEK_JOIN_YEAR (a file year or a server year).
inline const QString SalesSlipSaver = QStringLiteral("SalesSlipSaver");
inline constexpr int SlipsSaved = 200;

// Types this many sales slips into the sales slip screen of the menu, on
// the server year ZORVEK_WORKSTATION_YEAR.
inline const QString SalesSlipTypist = QStringLiteral("SalesSlipTypist");
inline constexpr int SlipsTyped = 25;

// Types this many receipts of ReceiptAmount from customer 100 into the
// receipt screen of the menu, on the server year ZORVEK_WORKSTATION_YEAR.
inline const QString ReceiptTypist = QStringLiteral("ReceiptTypist");
inline constexpr int ReceiptsTyped = 20;
inline constexpr int ReceiptAmount = 1000;

// Runs two of `worker` at once in `environment` and waits for both, up to
// `timeoutMs`; a test failure for each that did not end well, with what
// it wrote.
void runTwo(const QString &worker, const QProcessEnvironment &environment, int timeoutMs);

}  // namespace zv::test::workers
