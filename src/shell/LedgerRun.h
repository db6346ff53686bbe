#pragma once
// The ledger run as the shell calls it. The posting itself belongs to the
// ledger subsystem, which registers its runner from a static initialiser:
//
//     static const bool ledgerRunRegistered = zv::LedgerRun::setRunner([](int thiFlag) {
//         /* load, scale and show AfterWork_frm, let it paint,
//            ActionAfterWork(thiFlag), unload it */
//     });
//
// Until a runner is registered, a run posts nothing.

#include <functional>

namespace zv::LedgerRun {

using Runner = std::function<void(int thiFlag)>;

// Registers the runner; returns true so it can initialise a static.
bool setRunner(Runner runner);
bool hasRunner();
// The runner registered (tests put it back after one of their own).
Runner currentRunner();

// Runs the ledger over the lines saved or changed since the last run
// (ThiFlag -1), with the hourglass showing. An error of the run is shown
// to the operator ("エラー：" with its number and text) and the caller
// goes on; returns false then.
bool run();

}  // namespace zv::LedgerRun
