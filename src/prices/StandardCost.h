#pragma once
// The standard purchase price of product sizes (Siz.STanka), the cost
// every sale is booked with. Two ways to set it:
//   by product: the average purchase price of one month of the product
//     ledger (ThiD, current office) for the products chosen, and for a
//     set the sum of its components' prices times the pieces per set;
//   by department group: the average over the purchase lines (Dsd) of a
//     date range, one group or all; or every set from its components.
// A price of 0 or below is never written: a month whose quantities sum
// to 0, a negative average or a set without priced components keeps the
// price the size has. Each run writes in one transaction, in steps that
// report their progress, and nothing else than Siz.STanka.

#include "foundation/ListModel.h"
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QPair>
#include <QVariant>
#include <QVector>
#include <functional>

namespace zv {
struct Session;
}

namespace zv::db {
class Database;
}

namespace zv::prices {

// "先々月", "先月", "当月".
enum class MonthChoice { BeforeLast = 0, Last = 1, Current = 2 };

// The ledger month of the choice under the company's closing day: the
// month code today's date is posted under (the next month after the
// closing day; 13 after the closing day of the year's last month), less
// the choice's months, within 1 to 12 (25 December, closing day 20, a
// year from April: "当月" is month 1; 25 March: 13, "先月" 3). A today
// outside the session's year counts by its calendar month alike.
int ledgerMonth(const Session &session, const QDate &today, MonthChoice choice);

// Products done and products in all, after each step of a run.
using Progress = std::function<void(int done, int total)>;

// What the products of a selection share with a code chosen: the product
// code itself, or one of the product's classes or its maker.
enum class ProductKey { Product, Group, Department, MajorClass, MiddleClass, MinorClass, Maker };

// The products a run covers: those whose every key named equals its code
// (a product code in its stored form, a class or maker by its number);
// a selection that names no key takes every product.
struct ProductSelection {
    QVector<QPair<ProductKey, QVariant>> codes;

    // This selection narrowed to the products whose key equals the code.
    ProductSelection with(ProductKey key, const QVariant &code) const;
};
// Code and name of the selected products, in code order.
using SelectedProduct = QPair<QString, QString>;
QVector<SelectedProduct> selectedProducts(db::Database &db, const ProductSelection &selection);
// The run's list of them: its number in the list, code, name.
QVector<ListColumn<SelectedProduct>> selectedProductColumns();

// Prices the sizes of the selected products for the ledger month of an
// office; the progress counts products. Returns the sizes written.
int priceProductsFromLedger(db::Database &db, const ProductSelection &selection, int month, int eigCode,
                            const Progress &progress = {});

// Prices every size bought at the office between the dates (both
// included) from its purchase lines; group 0 takes every group. The
// progress counts the group's products. Returns the sizes written; -1
// when the range holds no purchases of the group.
int pricePurchasesOfGroup(db::Database &db, const QDate &from, const QDate &to, int eigCode, long group,
                          const Progress &progress = {});

// Prices every set of the master from its components' present prices;
// the progress counts sets. Returns the sets written; -1 when the master
// holds no set.
int priceAllSets(db::Database &db, const Progress &progress = {});

}  // namespace zv::prices
