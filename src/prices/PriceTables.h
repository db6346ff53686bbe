#pragma once
// The two read-only price tables:
//   the customer price table: every remembered price of one customer
//     whose product and size still exist, with list price and rate;
//   the rank price table: every size of one maker with the price of one
//     rank beside the customer's remembered price and how they compare,
//     built in this connection's own work table temp.TempHin, so no other
//     workstation or report mixes its rows in.

#include "foundation/ListModel.h"
#include "platform/Currency.h"

#include <QString>
#include <QVector>

namespace zv::db {
class Database;
}

namespace zv::prices {

struct CustomerPriceRow {
    QString hinCode, hNamae, sizCode, sNamae;
    Currency teika, kake, tanka;
};
QVector<CustomerPriceRow> customerPriceRows(db::Database &db, long torCode);
// The table's eleven columns: shelf (hidden), product code, name, size
// code, size, three hidden columns, then the figures list price, rate and
// price.
QVector<ListColumn<CustomerPriceRow>> customerPriceColumns();

// The two option frames of the rank table: code order and reading order,
// each 0 "昇順", 1 "降順", 2 "無し".
QString rankTableOrder(int codeOrder, int kanaOrder);

// Fills temp.TempHin with the maker's sizes and the customer's prices.
void buildRankTable(db::Database &db, long torCode, long makCode);
// Empties it (a display without customer, maker or rank).
void clearRankTable(db::Database &db);

struct RankPriceRow {
    QString hinCode, hNamae, sizCode, sNamae;
    Currency teika, rankPrice, tanka;
};
// The rows of temp.TempHin in the chosen order, with the price of rank
// 1 to 5 (A to E).
QVector<RankPriceRow> rankTableRows(db::Database &db, int rank, int codeOrder, int kanaOrder);
// ">", "=" or "<": the rank price against the customer's price.
QString comparisonSign(const Currency &rankPrice, const Currency &tanka);
// The table's eight columns: product code, name, size code, size, then
// the figures list price and rank price, the comparison and the price.
QVector<ListColumn<RankPriceRow>> rankPriceColumns();

// Writes a table's rows as a new book through the spreadsheet bridge:
// every heading in row 1 (column c in sheet column c + 1), the rows from
// row 3, the cells of the data columns: a figure as its number in its
// column's format, any other cell as its text. False when the book was not
// made or saved (the user has been told).
bool exportPriceTable(const ListModel &table, const QVector<int> &dataColumns, const QString &bookName);

// An export book's name: the title and the customer as the box shows it,
// with characters a file name cannot hold replaced.
QString exportBookName(const QString &title, const QString &customerShown);

}  // namespace zv::prices
