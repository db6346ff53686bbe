#pragma once
// The accounts of a customer's running interim period and the slips each
// one bills, by the one account rule:
//
//   no delivery places       one account (place 0) with every slip of the
//                            customer
//   one invoice a customer   place 0 with the slips of the customer and of
//                            the places billed through it; each place
//                            billed on its own (SeiFlag 2) its own account
//   otherwise                one account per place with that place's slips,
//                            then the summary (place 0): the customer's own
//                            slips and receipts, and the places billed
//                            through it added up
//
// A slip naming a place the customer does not have belongs to place 0,
// so no slip of the period is left unbilled.

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace zv::interim {

struct Place {
    long code = 0;
    int seiFlag = 0;
    bool joint() const { return seiFlag != 2; }
};

struct Account {
    long nouCode = 0;
    bool summary = false;
    // The slips (and receipts) billed: those of the places `codes`, or,
    // with `others`, those of every place not in `codes`.
    QList<long> codes;
    bool others = false;
    bool holds(long slipNouCode) const { return others != codes.contains(slipNouCode); }
    // The same as an SQL condition on `column` with its parameters.
    QString condition(const QString &column, QVariantList &params) const;
};

// The customer's accounts in the order their invoices print.
QList<Account> AccountsOf(const QList<Place> &places, bool perCustomer);

// The delivery places of the customers (Nou, in code order), by customer.
QList<Place> PlacesOf(db::Database &db, long torCode);

}  // namespace zv::interim
