#pragma once
// The stock list on paper ("在庫一覧表"): one row per product size of the
// built list with its quantities, purchase price and stock value (summed
// per page and in all), 45 rows a page on B4, else 50. A day list has a
// stocktaking difference column only on a day a count stands on.

#include "print/PrintJob.h"
#include "stock/StockList.h"

#include <functional>

namespace zv::stock::StockListPrint {

// The paper the list is drawn for: B4 turned.
LayoutPaper Paper();

// Sets a print job of the list up (with the list's session's print
// options) and hands it to `output` (the print engine's PrintDocument, or
// RunJob to build the pages only); the printer is chosen by the caller.
// False when the list has no rows. Throws the print engine's and the
// database's errors.
bool Print(const StockList &list, const std::function<void(PrintJobState &)> &output);

}  // namespace zv::stock::StockListPrint
