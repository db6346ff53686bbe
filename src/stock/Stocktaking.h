#pragma once
// Stock counts of one office: stored one item size at a time
// (table Ths), thrown away, or posted into the product ledger.
//
// The posting takes exactly this office's counts (one per item size: a
// count typed again replaces the earlier one) to the ledger engine's stock count
// (ledgers/engine/StockCount.h: sets broken down into their components and
// the stock kept under a counted set counted as none, each count
// corrected by the office's stock moves after the count date up to the
// end of its month, the count kept with its month so that it stands
// whatever becomes of the lines dated up to it, the later months carried
// by the ledger's stock carry) and deletes the counts: all in one
// transaction, so it is done whole or not at all.

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <functional>

namespace zv {
struct Session;
namespace db {
class Database;
}
}  // namespace zv

namespace zv::stock::Stocktaking {

// The month code counts are entered under on `today`: its month, or the
// next one after the closing day (99 never closes early).
int EntryGetudo(const QDate &today, int closingDay);

// A count of an item size (codes as stored) for a month code: "MANU"
// replaces an earlier count of the size in the office, whatever month
// code it was stored under; "AUTO" adds to the count of the month code.
enum class Mode { Replace, Add };
void StoreCount(db::Database &db, int office, const QString &hinCode, const QString &sizCode, const Currency &count,
                int getudo, Mode mode);

// Deletes the office's counts.
void ClearCounts(db::Database &db, int office);

// Posts the office's counts as counted on `countDate` into the month
// code `month` of the session's year's product ledgers. `progress` gets
// "分解作業： n / n" and "転記作業： n / n". Throws the database's error
// after rolling everything back.
void Post(const Session &session, int office, const QDate &countDate, int month,
          const std::function<void(const QString &)> &progress);

}  // namespace zv::stock::Stocktaking
