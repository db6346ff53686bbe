#pragma once
// The two read-only price tables:
//   the customer price table: every remembered price of one customer
//     whose product and size still exist, with list price and rate;
//   the rank price table: every size of one maker with the price of one
//     rank beside the customer's remembered price and how they compare,
//     built in this connection's own work table temp.TempHin, so no other
//     workstation or report mixes its rows in.

#include "platform/Currency.h"

#include <QString>
#include <QStringList>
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
// The grid's eleven cells of a row: shelf, product code, name, size
// code, size, three hidden cells, list price, rate, price.
QStringList customerPriceCells(const CustomerPriceRow &row);
QStringList customerPriceHeadings();

// A figure of a table row as a book keeps it: the grid column, the number
// and the format the grid shows it in.
struct PriceFigure {
    int column;
    Currency value;
    QString format;
};
// The figures of the row's cells: list price, rate and price.
QVector<PriceFigure> customerPriceFigures(const CustomerPriceRow &row);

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
// The grid's eight cells of a row.
QStringList rankPriceCells(const RankPriceRow &row);
// The figures of the row's cells: list price, rank price and price.
QVector<PriceFigure> rankPriceFigures(const RankPriceRow &row);
QStringList rankPriceHeadings();

// Writes a table as a new book through the spreadsheet bridge: every
// heading in row 1 (column c in sheet column c + 1), the rows from row 3,
// the cells of the data columns: a figure of the row as its number in its
// format, any other cell as its text. False when the book was not made or
// saved (the user has been told).
bool exportPriceTable(const QStringList &headings, const QVector<QStringList> &rows,
                      const QVector<QVector<PriceFigure>> &figures, const QVector<int> &dataColumns,
                      const QString &bookName);

// An export book's name: the title and the customer as the box shows it,
// with characters a file name cannot hold replaced.
QString exportBookName(const QString &title, const QString &customerShown);

}  // namespace zv::prices
