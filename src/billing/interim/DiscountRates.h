#pragma once
// The monthly discount rates of the customers (BBK): read for a month,
// narrowed to a customer class or not, and written back as a whole list,
// in one transaction. A rate is a percentage from 0 to 100; a customer
// stands once in a month's list.

#include "foundation/ListModel.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>

namespace zv::interim {

struct Rate {
    long torCode = 0;
    Currency rate;
    bool operator==(const Rate &) const = default;
};

// A line of the screen's list: the rate, the customer's name and the
// rate as shown ("  5.00" as read, as typed once the operator put it).
struct RateLine {
    Rate rate;
    QString namae;
    QString shown;
};

// The month's rates in customer order with the customers' names;
// `tbnCode` 0: every class.
QList<RateLine> LoadRates(db::Database &db, int getudo, long tbnCode);
// A customer added to the list: rate 0.
RateLine NewRateLine(long torCode, const QString &namae);

// The list's columns: code, customer, rate. The rate takes the number
// typed for it, from 0 to 100, and refuses any other text.
enum RateListColumn { RateCodeColumn, RateNameColumn, RateColumn };
QVector<ListColumn<RateLine>> RateListColumns();

// The message that refuses the list, or "" when it can be written: a
// rate outside 0 to 100, or a customer twice.
QString RefusalOf(const QList<Rate> &rates);

// Writes every rate of the list for the month (adding the rows missing);
// rows of customers not in the list stay. Throws a refusal as an error;
// nothing is written then.
void SaveRates(db::Database &db, int getudo, const QList<Rate> &rates);

}  // namespace zv::interim
