/*
 * Chooses the whole-table scan phrase by the length of the range with both end days counted: 1
 * January to 14 February is 44 + 1 = 45 days and already long.
 */
#include "analysis/RangeScan.h"

#include "platform/db/Database.h"

namespace zv::analysis {

bool isLongRange(const QDate &from, const QDate &to) { return from.daysTo(to) + 1 >= ScanFromDays; }

QString rangeScan(const db::Database &db, const QDate &from, const QDate &to) {
    return isLongRange(from, to) ? db.phrase(db::SqlPhrase::WholeTableScan) : QString();
}

}  // namespace zv::analysis
