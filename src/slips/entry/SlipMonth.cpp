#include "slips/entry/SlipMonth.h"

#include "foundation/Dates.h"
#include "foundation/Global.h"

namespace zv::slips {

SlipMonth SlipMonth::of(int closingDay, const QDate &date) {
    if (!date.isValid()) return {QStringLiteral("RangeOver")};
    return {Utility::GetudoOfDate(programSession(), closingDay, date)};
}

}  // namespace zv::slips
