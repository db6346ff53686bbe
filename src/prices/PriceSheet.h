#pragma once
// The partner price list: the prices a partner has fixed by hand (IFlag
// 1), written onto the template "得意先別単価" page by page, 67 rows a
// page in B6:G72, with the partner in C2 and the page number in F2. The
// same template serves customers and suppliers.

#include "prices/PartnerPrices.h"

#include <functional>

namespace zv::db {
class Recordset;
}

class QWidget;

namespace zv {
struct Session;
}

namespace zv::Excel {
class TemplateBook;
}

namespace zv::prices {

inline constexpr const char *PriceSheetTemplate = "得意先別単価";
inline constexpr int PriceSheetRows = 67;
inline constexpr int PriceSheetFirstRow = 6;

// Where the cells of a page go, and what takes a filled page: an open
// template book of the spreadsheet bridge unless a test puts its own.
struct SheetWriter {
    std::function<bool(const QString &address, const QString &text)> setRange;
    std::function<bool()> takePage;
    static SheetWriter into(Excel::TemplateBook &book);
};

// The partner's fixed prices whose product and size still exist, by
// product and size code.
db::Recordset priceSheetRows(db::Database &db, const PriceKind &kind, long partner);
// Writes the pages of those rows and returns how many were taken; the
// partner's name in the heading is read from `db`. The template is opened
// and closed by the caller.
int writePriceSheet(db::Database &db, db::Recordset rows, const PriceKind &kind, long partner, const SheetWriter &out);

// The whole output from the price screen: the paper hint, the printer
// choice, then the pages through the template. Nothing happens after a
// cancelled choice or for a partner without fixed prices.
void PrintPriceSheet(QWidget *parent, const Session &session, const PriceKind &kind, long partner);

}  // namespace zv::prices
