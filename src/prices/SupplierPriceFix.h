#pragma once
// Supplier prices brought in line with the standard purchase prices:
// every Ska row whose price differs from its size's standard purchase
// price above 0, narrowed by product, size and supplier, and the rewrite
// of chosen rows to that price (the standard price itself, with all its
// decimals, so a rewritten row is not listed again).

#include "platform/Currency.h"

#include <QString>
#include <QVector>

namespace zv::db {
class Database;
}

namespace zv::prices {

struct SupplierPriceFilter {
    QString hinCode;  // as typed; empty: any
    QString sizCode;
    long sirCode = 0;  // 0: any
};

struct DifferingPrice {
    long sirCode = 0;
    QString sirNamae;
    QString hinCode, hinNamae;  // stored form
    QString sizCode, sizNamae;
    Currency tanka;   // the supplier's price
    Currency stanka;  // the standard purchase price
};

QVector<DifferingPrice> differingSupplierPrices(db::Database &db, const SupplierPriceFilter &filter);

// Sets the supplier's price of the rows to their size's standard purchase
// price as it stands now (nothing else of the rows changes), in one
// transaction; returns the rows written.
int rewriteSupplierPrices(db::Database &db, const QVector<DifferingPrice> &rows);

}  // namespace zv::prices
