#pragma once
// Saving a product with the size on screen and the size's data of the
// current office, in one transaction. When a stored size's rank prices or
// standard purchase price change, the unit prices remembered for it
// (customers' Tka, suppliers' Ska) were learned against the old prices and
// are removed.

#include "masters/products/ProductRecords.h"

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::products {

struct SaveOutcome {
    bool productWasNew = false;
    bool sizeWasNew = false;
    bool customerPricesRemoved = false;  // Tka rows of the size
    bool supplierPricesRemoved = false;  // Ska rows of the size
};

// What forbids the save, as the message to show; empty when it may go on.
// A bar-code size code (13 characters shown) names one item only, so it
// may not stand under two products.
QString saveProblem(db::Database &db, const HinRecord &hin, const SizRecord &siz);

// Writes Hin, Siz and SizX (office `eigCode`; it gets the size's limits
// and shelves) in one transaction; the codes in the records are stored
// codes and the size's HinCode is the product's. Throws DbError and
// writes nothing on failure.
SaveOutcome saveProduct(db::Database &db, const HinRecord &hin, const SizRecord &siz, int eigCode);

// The two removal steps, for a stored size compared with what is saved.
bool ClearTkaOnRankPriceChange(db::Database &db, const SizRecord &stored, const SizRecord &saved);
bool ClearSkaOnSTankaChange(db::Database &db, const SizRecord &stored, const SizRecord &saved);

}  // namespace zv::products
