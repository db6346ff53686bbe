#pragma once
// The rebuild of one month's customer or supplier totals from the slips
// and the receipts or payments (the balance lists' "再集計"). It belongs
// to the ledger subsystem, which registers it from a static initialiser:
//
//     static const bool monthRebuildRegistered = zv::MonthRebuild::setRebuilder(
//         [](const zv::MonthRebuild::Request &r) { ... return true; });
//
// Until one is registered, asking for a rebuild says that the function is
// not available yet and rebuilds nothing.

#include <QString>
#include <functional>

namespace zv {
struct Session;
}

namespace zv::MonthRebuild {

struct Request {
    bool customers = true;  // TtoD; false: TsiD
    int month = 0;          // month code
    int closingDay = 0;     // partners of that closing day; 0 every partner
    // Progress texts for the caller's window ("売上伝票より集計中"...).
    std::function<void(const QString &)> progress;
    // The asking screen's session: the year and office rebuilt. Without
    // one nothing is rebuilt.
    const Session *session = nullptr;
};

using Rebuilder = std::function<bool(const Request &)>;

// Registers the rebuild; returns true so it can initialise a static.
bool setRebuilder(Rebuilder rebuilder);

// Rebuilds the month for the request's office; false when it did not (not
// available, or failed: the user has been told).
bool run(const Request &request);

}  // namespace zv::MonthRebuild
