#pragma once
// Deleting the size on screen, never another row. A size still named on
// an estimate, customer order, purchase order, purchase or sales line
// stays, and so does a size another set names among its components
// (a set's own component rows never hold it back) and a size whose stock
// ledger holds stock, brought in from the year before, on the books or
// counted, which the stock lists would otherwise lose; deleting the last size takes the product with it, and then no
// slip line may name the product at all. The rows that hang on what is
// deleted go in the same transaction: the size's office rows, remembered
// prices, pictures and set components; with the product also its
// alternate numbers and customers' codes.

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::products {

// "この商品は伝票に存在するので、削除はできません。"
extern const QString InUseMessage;
// "この商品はセット商品の構成品になっているので、削除はできません。"
extern const QString InSetMessage;
// "この商品には在庫があるので、削除はできません。"
extern const QString StockMessage;

// Whether a line of Mtd, Dcd, Dhd, Dsd or Dud names this size.
bool sizeUsedOnSlips(db::Database &db, const QString &hinCode, const QString &sizCode);
// Whether a line names the product with any size.
bool productUsedOnSlips(db::Database &db, const QString &hinCode);

enum class DeleteCheck {
    DeletesSize,     // the product keeps its other sizes
    DeletesProduct,  // the size is the product's last (or it has none)
    InUse,
    InSet,  // another set names it among its components
    HasStock,  // its stock ledger holds stock (brought in, on the books or counted)
    ProductNotStored,
    SizeNotStored,
};

// What deleting the size `sizCode` of `hinCode` (stored codes) would do.
DeleteCheck checkDelete(db::Database &db, const QString &hinCode, const QString &sizCode);
// The message of a check that refuses; empty for the two that delete.
QString refusalMessage(DeleteCheck check);

// Checks again and deletes in one transaction; the check's outcome.
DeleteCheck deleteShownSize(db::Database &db, const QString &hinCode, const QString &sizCode);

}  // namespace zv::products
