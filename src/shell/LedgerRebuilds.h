#pragma once
// The rebuilds of the ledgers that the shell and the lists ask for, which
// belong to the ledger screens' library (it shows their progress in its
// windows): the balance lists' "再集計" of one month of customer or
// supplier totals, and the annual update's rebuild of the new year's
// first month. That library registers them from static initialisers:
//
//     static const bool registered = zv::LedgerRebuilds::set(
//         zv::LedgerRebuilds::MonthRebuilder([](const zv::LedgerRebuilds::Month &r) { ... return true; }));
//
// A test hands in a month's rebuild of its own with the services of its
// work (Services::monthRebuild). Until one is registered, a month's
// rebuild says that the function is not available yet and rebuilds
// nothing, and the annual update's fails.

#include <QString>
#include <functional>

namespace zv {
struct Session;
namespace db {
class Database;
}
}  // namespace zv

namespace zv::LedgerRebuilds {

// One month's customer or supplier totals rebuilt from the slips and the
// receipts or payments.
struct Month {
    bool customers = true;  // TtoD; false: TsiD
    int month = 0;          // month code
    int closingDay = 0;     // partners of that closing day; 0 every partner
    // Progress texts for the caller's window ("売上伝票より集計中"...).
    std::function<void(const QString &)> progress;
    // The asking screen's session: the year and office rebuilt. Without
    // one nothing is rebuilt.
    const Session *session = nullptr;
};

// The new year's first month: the product, customer and supplier totals of
// that month recomputed from the new year's slips, for every office. A
// failure is thrown (db::DbError) to the caller, whose transaction then
// undoes the whole update.
struct FirstMonth {
    db::Database &db;        // the new year's files, inside the caller's transaction
    long nendo;              // the new year
    QString periodStart;     // its first day, "yyyymmdd"
    QString periodEnd;       // its last day
    const Session &closing;  // the session of the year closed (its office, months and settings)
};

// True when the month was rebuilt; false when not (failed: the user has
// been told).
using MonthRebuilder = std::function<bool(const Month &)>;
using FirstMonthRebuilder = std::function<void(const FirstMonth &)>;

// Registers a rebuild; returns true so it can initialise a static.
bool set(MonthRebuilder rebuilder);
bool set(FirstMonthRebuilder rebuilder);

// Rebuilds the month for the request's office, with the rebuild of the
// services at work, else the registered one; false when it did not (not
// available, or failed: the user has been told).
bool run(const Month &request);
// Runs the first month's rebuild; throws db::DbError when none is registered.
void run(const FirstMonth &request);

}  // namespace zv::LedgerRebuilds
