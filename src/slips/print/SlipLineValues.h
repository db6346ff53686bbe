#pragma once
// The values of the line columns a delivery note works out from the line
// being printed (the row the job's data stands on), as its description's
// columns name them.

#include "print/PrintJob.h"
#include "slips/print/SlipLayoutDesign.h"

#include <QVariant>

namespace zv {

class Slip_prn;

namespace slipprint {

// The value of the column for the line being printed; a stored field's
// value for LineValue::Field.
QVariant LineValueOf(PrintJobState &job, const Slip_prn &form, const ColumnDesign &column);

// The job's sum slot that keeps the list-price amounts of the page's
// lines, which no column uses and the engine leaves alone.
constexpr int ListPriceAmountSum = SumSlots - 1;

}  // namespace slipprint
}  // namespace zv
