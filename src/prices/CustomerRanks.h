#pragma once
// Customers' price ranks per maker (Rk1): rank B to E (2 to 5) for the
// products of one maker, maker -1 standing for all makers; a customer
// without a row is rank A. One rank per customer and maker.

#include "foundation/ListModel.h"

#include <QString>
#include <QVector>

namespace zv::db {
class Database;
}

namespace zv::prices {

struct RankedCustomer {
    long torCode = 0;
    QString ryaku;  // "" when the customer no longer exists
};

// The customers holding the rank for the maker, by code.
QVector<RankedCustomer> customersOfRank(db::Database &db, int rank, long makCode);
// The screen's list of them: code, short name.
QVector<ListColumn<RankedCustomer>> rankedCustomerColumns();

enum class RankSave { Saved, OtherRank, NothingChosen };
// Gives the customer the rank for the maker. Refused when the customer
// holds another rank for that maker, and when no rank, maker or
// customer is chosen; a customer already holding this rank stays one row.
RankSave saveRank(db::Database &db, int rank, long makCode, long torCode);
// Takes the customer off the rank's list; false when it was not on it.
bool removeRank(db::Database &db, int rank, long makCode, long torCode);

// "Aランク" to "Eランク" for the ranks 1 to 5 (anything else: A).
QString rankLabel(int rank);

}  // namespace zv::prices
