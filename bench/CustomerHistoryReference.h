#pragma once
// The plain reference of a customer's sales history, shared by the list's
// own benchmark and its window's: the customer's lines of office 1,
// dearest first, newest first within a price, read by field place into
// the history's lines.

#include "analysis/Histories.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QVector>

namespace zv::bench {

inline QVector<analysis::HistoryLine> plainCustomerHistory(db::Database &db, long customer) {
    QVector<analysis::HistoryLine> lines;
    db.forEachRow(QStringLiteral("SELECT Dno, Hizuke, HinCode, HinNamae, SizNamae, UTanka, Suu, UGaku FROM Dud "
                                 "WHERE TorCode = ? AND EigCode = ? ORDER BY UTanka DESC, Hizuke DESC, Dno DESC, Eda"),
                  {qlonglong(customer), 1}, [&lines](const db::Recordset &r) {
                      analysis::HistoryLine l;
                      l.dno = long(r.valueAt(0).toLongLong());
                      l.day = QDate::fromString(r.valueAt(1).toString(), Qt::ISODate);
                      l.hinCode = r.valueAt(2).toString();
                      l.hinNamae = r.valueAt(3).toString();
                      l.sizNamae = r.valueAt(4).toString();
                      l.unitPrice = Currency::fromVariant(r.valueAt(5));
                      l.quantity = Currency::fromVariant(r.valueAt(6));
                      l.amount = Currency::fromVariant(r.valueAt(7));
                      lines.append(std::move(l));
                  });
    return lines;
}

}  // namespace zv::bench
