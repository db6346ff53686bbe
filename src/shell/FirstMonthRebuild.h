#pragma once
// The rebuild of the new year's first month that ends the annual update:
// the product, customer and supplier totals of that month recomputed from
// the new year's slips, for every office. It belongs to the ledger
// subsystem, which registers it from a static initialiser:
//
//     static const bool firstMonthRebuildRegistered = zv::FirstMonthRebuild::setRebuilder(
//         [](const zv::FirstMonthRebuild::Request &r) { ... });
//
// A failure is thrown (db::DbError) to the caller, whose transaction then
// undoes the whole update.

#include <QString>
#include <functional>

namespace zv {
struct Session;
namespace db {
class Database;
}
}  // namespace zv

namespace zv::FirstMonthRebuild {

struct Request {
    db::Database &db;    // the new year's files, inside the caller's transaction
    long nendo;          // the new year
    QString periodStart; // its first day, "yyyymmdd"
    QString periodEnd;   // its last day
    const Session &closing;  // the session of the year closed (its office, months and settings)
};

using Rebuilder = std::function<void(const Request &)>;

// Registers the rebuild; returns true so it can initialise a static.
bool setRebuilder(Rebuilder rebuilder);

// Runs the registered rebuild; throws db::DbError when none is.
void run(const Request &request);

}  // namespace zv::FirstMonthRebuild
