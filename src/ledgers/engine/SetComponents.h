#pragma once
// How a set product moves stock. A set product is a product size with
// component rows in Mas, each naming a component (SetHinCode, SetSizCode)
// and its quantity per set (Irisu). A sales line of a set moves no stock
// of the set itself: each component sells the line's quantity times its
// quantity per set. A purchase of a set is stocked under the set's own
// code. The product ledger's posting and every reading of stock moves from
// the slips take the rule from here.

#include <QString>
#include <QStringList>

namespace zv::ledgers::SetComponents {

// SQL that is 1 when the product size of the sales line aliased `line` is
// a set product, else 0.
QString IsSetLine(const QString &line);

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
