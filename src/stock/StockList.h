#pragma once
// The month's stock of every stock-kept product size of the current
// office, from the product ledger's month rows: opening quantity,
// purchases, sales, stocktaking difference, closing quantity, standard
// purchase price and stock value, narrowed by one of eight filters.
// A product without a stock flag keeps stock like any other.

#include "platform/Currency.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace zv::stock {

class StockList {
public:
    // The filter kinds, in the order the screen lists them, and the lookup
    // tables each asks in turn (parents first).
    static const QStringList &FilterNames();
    static QStringList LookupsOf(int filter);

    // Prepares the list of month code `month` narrowed by `filter` with
    // the codes its lookups gave.
    void Build(int month, int filter, const QStringList &codes);
    bool built() const { return !sql_.isEmpty(); }
    void Clear();
    // The rows (HinCode, HinNamae, SizCode, SizNamae, SSuu, USuu, KSuu,
    // TSuu, STanka) in product and size order, read now.
    db::Recordset Read() const;

    static Currency Opening(const db::Recordset &row);
    static Currency Value(const db::Recordset &row);

private:
    QString sql_;
    QVariantList params_;
};

}  // namespace zv::stock
