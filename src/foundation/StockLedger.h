#pragma once
// Brings the product ledger of item sizes in one office up to counted
// stocks (stocktaking).

#include <QString>
#include <QVector>

namespace zv {
struct StockMonthRec;
namespace db {
class Database;
}
}  // namespace zv

namespace zv::SysFunc {

// Adds the record's movements to the month row `month` (1 to 12) of the
// item size in the office; for an item that keeps stock, sets the month's
// closing stock to the record's TSuu with the difference to the book
// stock in KSuu (a new ledger's book stock is 0) and carries it
// to the year's end, where the head's Zan takes it; copies the shelves of
// the office. A new ledger head takes the item's names and classes from
// the masters and the staff given. All in one transaction. Throws
// std::invalid_argument for a month outside 1 to 12, before anything is
// written.
// The year the ledgers are of: the fiscal year and its last month.
struct StockYear {
    long nendo = 0;
    int fiscalEndMonth = 0;
};

void RebuildHinLedger(db::Database &db, const StockYear &year, const StockMonthRec &rec, int month, int office,
                      int tanCode, const QString &tanName);

// The same for many item sizes of the office at once, in one set of
// statements. Each item size comes at most once: a size given twice
// throws std::invalid_argument, before anything is written.
void RebuildHinLedgers(db::Database &db, const StockYear &year, const QVector<StockMonthRec> &recs, int month,
                       int office, int tanCode, const QString &tanName);

}  // namespace zv::SysFunc
