#pragma once
// The rows of the extended product list: every size of every product
// (Hin joined with Siz), narrowed by a condition on Hin and a prefix of
// the reading, in one of four orders, read a page at a time.

#include "masters/products/ProductFilter.h"
#include "platform/Currency.h"

#include <QString>
#include <QVariantList>
#include <QVector>

namespace zv::db {
class Database;
}

namespace zv::products {

struct ExtendedListLine {
    QString Code;   // the product's code as shown (no leading zeros)
    QString Kana;
    QString Namae;  // Namae and PNamae, each trimmed, joined
    QString Kata;
    Currency Teika;  // of the line's size
};

class ExtendedListQuery {
public:
    enum class Order { Code, Kana, Ryaku, Namae };

    explicit ExtendedListQuery(db::Database &db) : db_(db) {}

    void setFilter(const ProductFilter &filter) { filter_ = filter; }
    // Products whose reading begins with `prefix`; empty for all.
    void setKanaPrefix(const QString &prefix) { kanaPrefix_ = prefix; }
    void setOrder(Order order) { order_ = order; }
    Order order() const { return order_; }

    // Counts the lines of the current narrowing.
    void run();
    int rowCount() const { return rowCount_; }
    // Up to `lines` lines from line `top` (from 0) on.
    QVector<ExtendedListLine> page(int top, int lines) const;

private:
    QString whereClause(QVariantList &params) const;

    db::Database &db_;
    ProductFilter filter_;
    QString kanaPrefix_;
    Order order_ = Order::Code;
    int rowCount_ = 0;
};

}  // namespace zv::products
