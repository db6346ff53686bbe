#pragma once
// What the stock screens read: the product and size typed, whether the
// product's stock is kept, the office's book stock of a month, the
// office's stocked sizes on a shelf or of a maker, and those outside
// their proper stock. Codes as stored.

#include "platform/Currency.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv::stock::StockQueries {

struct CodeName {
    QString code, name;
};
std::optional<CodeName> product(db::Database &db, const QString &hinCode);
QVector<CodeName> sizesOf(db::Database &db, const QString &hinCode);

struct SizeOfProduct {
    QString hinCode, hinName, sizCode, sizName;
};
std::optional<SizeOfProduct> size(db::Database &db, const QString &hinCode, const QString &sizCode);
bool sizeExists(db::Database &db, const QString &hinCode, const QString &sizCode);

// A product whose stock is not kept (ZaiFlag 2) takes no count.
bool stockNotKept(db::Database &db, const QString &hinCode);

// The size's ledger stock (Zan) when it has a ledger row of the month
// code in the office; an invalid value when it has none.
QVariant bookStock(db::Database &db, int office, const QString &hinCode, const QString &sizCode, int getudo);

// The office's stocked sizes whose stock is kept, narrowed to the shelves
// and maker given, by product and size code.
struct ShelfFilter {
    std::optional<long> shelf1, shelf2, maker;
};
struct ShelfRow {
    QString hinCode, hinName, sizCode, sizName;
    Currency zan;
};
QVector<ShelfRow> shelfRows(db::Database &db, int office, const ShelfFilter &filter);

// The office's stock-kept sizes whose stock is below their proper
// minimum or above its maximum, by product and size code.
struct ProperStockRow {
    QString hinName, sizName;
    Currency zan, zaikoMin, zaikoMax;
};
QVector<ProperStockRow> outsideProperStock(db::Database &db, int office);

}  // namespace zv::stock::StockQueries
