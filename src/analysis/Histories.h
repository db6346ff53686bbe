#pragma once
// What a product or a partner was bought or sold at: the slip lines of one
// product and size with the partner's short name, or the lines of one
// supplier or customer (optionally of one delivery place), of the office.
// They only read; lines as stored, of every line kind.

#include "foundation/ListModel.h"
#include "platform/Currency.h"

#include <QDate>
#include <QStringList>
#include <QVector>

namespace zv::db {
class Database;
}

namespace zv::analysis {

struct HistoryLine {
    long dno = 0;
    QDate day;
    QString hinCode, hinNamae, sizNamae;
    QString partnerName;  // the product history's supplier or customer
    QString hinFullName;  // the product master's full name, when asked for
    Currency unitPrice, quantity, amount;
};

// Purchase lines (Dsd) or sales lines (Dud) of one partner.
struct PartnerQuery {
    bool sales = true;
    long partner = 0;
    long place = 0;  // a customer's delivery place; 0: every line of the customer
    long eigCode = 0;
    bool productNames = false;  // with each line's product master name (hinFullName)
};

// How the lines of one partner come.
enum class PartnerOrder {
    ByPrice,   // purchases by expected selling price, sales dearest first; newest first within a price
    ByDate,    // newest first
};

// The product history: lines of the product and size (codes in stored
// form) with the partner's short name; lines whose partner has no master
// row are listed with an empty name. Purchases cheapest first, sales
// dearest first; within one unit price the newest first.
QVector<HistoryLine> productHistory(db::Database &db, bool sales, const QString &hinCode, const QString &sizCode,
                                    long eigCode);
// The lines of one partner. With a place, the line's slip header (same
// office and number) must carry the customer and the place. `tables`
// names the slip tables of another year ("schema.").
QVector<HistoryLine> partnerHistory(db::Database &db, const PartnerQuery &query, PartnerOrder order,
                                    const QString &tables = {});

// The columns of the lists. Dates without the year ("3/5") in the
// product and partner histories, "yy/MM/dd" across years; numbers wider
// than their mask show whole. Where slips take decimal quantities
// (`decimalQuantities`), a quantity shows its tenth.
QVector<ListColumn<HistoryLine>> productHistoryColumns(bool decimalQuantities = false);
// With the extended product list one name column holds the product's full
// name (lines read with productNames) instead of the two name columns.
QVector<ListColumn<HistoryLine>> partnerHistoryColumns(bool extended, bool decimalQuantities = false);
QVector<ListColumn<HistoryLine>> yearHistoryColumns(bool decimalQuantities = false);

}  // namespace zv::analysis
