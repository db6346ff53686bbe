#pragma once
// The monthly discount rates of the customers (BBK): read for a month,
// narrowed to a customer class or not, and written back as a whole list,
// in one transaction. A rate is a percentage from 0 to 100; a customer
// stands once in a month's list.

#include "platform/Currency.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>

namespace zv::interim {

struct Rate {
    long torCode = 0;
    Currency rate;
};

// The month's rates in customer order; `tbnCode` 0: every class.
QList<Rate> LoadRates(db::Database &db, int getudo, long tbnCode);

// "  5.00": the rate as the list shows it.
QString RateText(const Currency &rate);

// The message that refuses the list, or "" when it can be written: a
// rate outside 0 to 100, or a customer twice.
QString RefusalOf(const QList<Rate> &rates);

// Writes every rate of the list for the month (adding the rows missing);
// rows of customers not in the list stay. Throws a refusal as an error;
// nothing is written then.
void SaveRates(db::Database &db, int getudo, const QList<Rate> &rates);

}  // namespace zv::interim
