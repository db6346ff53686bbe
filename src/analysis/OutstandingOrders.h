#pragma once
// The order lines of one customer (Dcd) or supplier (Dhd) not yet fully
// delivered or received, of every office, by date, slip and line: the
// outstanding quantity is the ordered one less the transferred one.

#include "foundation/ListModel.h"
#include "platform/Currency.h"

#include <QDate>
#include <QStringList>
#include <QVector>
#include <functional>

namespace zv::db {
class Database;
}

namespace zv::analysis {

struct OutstandingLine {
    QDate day;
    long dno = 0;
    QString hinNamae, sizNamae;
    Currency outstanding;  // ordered − transferred
    long tniCode = 0;
    Currency unitPrice;
};

// Customer orders (true) or purchase orders (false) of the partner.
QVector<OutstandingLine> outstandingLines(db::Database &db, bool customers, long partner);
// The nine columns: running number (from 1), "3/5", slip number, names,
// quantity as a whole number, the unit's name (`unitName` of its code),
// unit price, and the whole quantity times the unit price. Where slips
// take decimal quantities (`decimalQuantities`), the quantity keeps its
// tenth and the amount is worked from it, as on the slip. Numbers wider
// than their mask show whole.
QVector<ListColumn<OutstandingLine>> outstandingColumns(std::function<QString(long tniCode)> unitName,
                                                        bool decimalQuantities = false);

}  // namespace zv::analysis
