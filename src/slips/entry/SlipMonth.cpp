/*
 * Turns a slip's date into its accounting month, answering out-of-year for an invalid date before
 * any month lookup.
 */
#include "slips/entry/SlipMonth.h"

#include "foundation/Dates.h"

namespace zv::slips {

SlipMonth SlipMonth::of(const Session &session, int closingDay, const QDate &date) {
    if (!date.isValid()) return {QStringLiteral("RangeOver")};
    return {Utility::GetudoOfDate(session, closingDay, date)};
}

}  // namespace zv::slips
