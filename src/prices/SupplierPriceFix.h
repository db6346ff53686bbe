#pragma once
// Supplier prices brought in line with the standard purchase prices:
// every Ska row whose price differs from its size's standard purchase
// price above 0, narrowed by product, size and supplier, and the rewrite
// of chosen rows to that price (the standard price itself, with all its
// decimals, so a rewritten row is not listed again).

#include "foundation/ListModel.h"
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

// A line of the correction's list: a differing price and its mark.
struct CorrectionLine {
    enum class Mark { Chosen, Left, Rewritten };  // "○", "", "済"
    DifferingPrice price;
    Mark mark = Mark::Chosen;
};
// The list's columns: the mark, supplier code and name, product code and
// name, size code and name (codes as typed), the supplier's price and the
// standard purchase price.
QVector<ListColumn<CorrectionLine>> correctionColumns();

// Sets the supplier's price of the rows to their size's standard purchase
// price as the list read it, to its last decimal (nothing else of the
// rows changes), in one transaction; returns the rows written.
int rewriteSupplierPrices(db::Database &db, const QVector<DifferingPrice> &rows);

}  // namespace zv::prices
