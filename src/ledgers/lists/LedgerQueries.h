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

// One ledger of a closing-day run: a partner, and for a customer the
// delivery place (0: the customer's own account, which holds the places
// billed with it).
struct LedgerAccount {
    long code = 0;
    long nouCode = 0;
    bool operator==(const LedgerAccount &) const = default;
};

// The accounts of a closing day whose month row of the office has sales
// or receipts (purchases or payments), by code and place: each customer's
// own account, and each delivery place billed separately (SeiFlag 2) as
// an account of its own; a place billed with its customer is in the
// customer's.
QVector<LedgerAccount> PartnersWithMovement(db::Database &db, bool customers, int closingDay, int month, int office);

}  // namespace zv::lists::LedgerQueries
