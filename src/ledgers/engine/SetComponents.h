#pragma once
// What a set product is and how its lines split. A set product is a
// product size with component rows in Mas, each naming a component
// (SetHinCode, SetSizCode) and its quantity per set (Irisu). A line that
// splits counts as its components' lines: each component the line's
// quantity times its quantity per set. Every check of whether a size is a
// set, and every split of a set's lines or counts, takes the rule from
// here.

#include "ledgers/engine/ProductSize.h"

#include <QString>
#include <QStringList>

namespace zv::db {
class Database;
}

namespace zv::ledgers::SetComponents {

// The readings of the slips and counts that split a set's lines, and the
// sides of the lines.
enum class Reading { ProductLedger, LiquorTaxReport, StockCount };
enum class Side { Sales, Purchases };

// Whether `reading` counts the set lines of `side` as their components'.
// A set sold is split by all: it leaves stock as its components. A set
// bought stays in the product ledger under the set, which keeps it in
// stock until it is sold; the liquor-tax report counts the liquor bought
// in a set as that liquor bought, as it counts the liquor sold; a stock
// count counts a set on the shelf as its components, whichever side.
bool SplitsLines(Reading reading, Side side);

// Whether `reading` counts the stock the product ledger keeps under a set
// (the sets bought and not yet sold) as its components' stock: so it does
// where it splits the sets bought, which the ledger keeps whole, so that
// the pieces it counts bought are the pieces it counts in stock. So a set
// is in stock under its own key or as its components, never both: a count
// that takes a counted set as its components counts the set's own stock
// as none.
bool SplitsStock(Reading reading);

// SQL that is 1 when the product size (HinCode, SizCode) of the row
// aliased `row` is a set product, else 0. With `components`, a FROM item
// of product sizes (HinCode, SizCode), only a set with a component among
// them is.
QString IsSetRow(const QString &row, const QString &components = {});

// Whether the product size is a set product.
bool IsSet(db::Database &db, const ProductSize &size);

// A SELECT of the set product sizes (HinCode, SizCode), each once, with a
// component among the product sizes of `components` (a FROM item of
// HinCode and SizCode).
QString SetsWithComponentIn(const QString &components);

// A SELECT of the component rows of the lines of `lines` (a FROM item
// whose rows it aliases l, holding HinCode, SizCode and the columns named
// in `carried`) that `where` (SQL on l) keeps: one row per set line and
// component, with the component's HinCode and SizCode, the line's
// `carried` columns under their own names, and Suu, the line's
// `quantity` (SQL on l) times the quantity per set, a Null as 0. A line
// of a product size that is no set has no row.
QString ComponentRows(const QString &lines, const QString &where, const QStringList &carried,
                      const QString &quantity = QStringLiteral("l.Suu"));

}  // namespace zv::ledgers::SetComponents
