#pragma once
// The rows of the shelf stocktaking list ("棚卸し") as its grid shows
// them: each stocked size of the shelves with its stock on hand, until a
// count is confirmed for it on the single-item entry; then the count as
// it was typed there. The count column takes that entry.

#include "foundation/ListModel.h"
#include "stock/StockQueries.h"

#include <QString>
#include <QVector>
#include <optional>

namespace zv::stock {

struct ShelfCountLine {
    StockQueries::ShelfRow size;
    std::optional<QString> count;  // as typed on the entry screen
};

// Product code, product name, size code, size name (the codes without
// leading zeros) and the stock on hand ("###,###", blank for 0; with
// decimal quantities with its tenth) or the count.
enum ShelfCountColumn { ProductCodeColumn, ProductNameColumn, SizeCodeColumn, SizeNameColumn, CountColumn };
QVector<ListColumn<ShelfCountLine>> shelfCountColumns(bool decimalQuantities);

// The list's lines of the office's stocked sizes the filter leaves, none counted yet.
QVector<ShelfCountLine> shelfCountLines(db::Database &db, int office, const StockQueries::ShelfFilter &filter);

}  // namespace zv::stock
