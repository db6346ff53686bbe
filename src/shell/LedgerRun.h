#pragma once
// The ledger run as the shell calls it. The posting itself belongs to the
// ledger subsystem, which registers its runner from a static initialiser:
//
//     static const bool ledgerRunRegistered = zv::LedgerRun::setRunner(
//         [](const zv::Session &session, int thiFlag) {
//             /* load, scale and show AfterWork_frm for the session, let it
//                paint, ActionAfterWork(thiFlag), unload it */
//         });
//
// A test hands in a run of its own with the services of its work
// (Services::ledgerRun); until a runner is registered, a run posts nothing.

#include <functional>

namespace zv {
struct Session;
}

namespace zv::LedgerRun {

// Posts into the year of the session it is given.
using Runner = std::function<void(const Session &session, int thiFlag)>;

// Registers the ledger subsystem's runner; returns true so it can
// initialise a static.
bool setRunner(Runner runner);

// Runs the ledger over the lines saved or changed since the last run
// (ThiFlag -1), with the hourglass showing. An error of the run is shown
// to the operator ("エラー：" with its number and text) and the caller
// goes on; returns false then. The run posts into the session's year,
// with the run of the services at work, else the registered one.
bool run(const Session &session);

}  // namespace zv::LedgerRun
