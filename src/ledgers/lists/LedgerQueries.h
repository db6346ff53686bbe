#pragma once
// What the ledger range dialog reads besides the ledger itself: the
// partner classes of its lists and the partners a closing-day run prints.

#include <QString>
#include <QVector>

namespace zv::db {
class Database;
}

namespace zv::lists::LedgerQueries {

struct Choice {
    long code = 0;
    QString name;
};

// The customer classes (Tbn) or supplier classes (Sbn), by code.
QVector<Choice> PartnerClasses(db::Database &db, bool customers);

// The customers (or suppliers) of a closing day whose month row of the
// office has sales or receipts (purchases or payments), by code.
QVector<long> PartnersWithMovement(db::Database &db, bool customers, int closingDay, int month, int office);

}  // namespace zv::lists::LedgerQueries
