#pragma once
// The billing list of one customer: the sales lines of an office
// dated in a range (every kind with its sign, posted or not), one row per
// product and size with the quantity summed, the unit price of the group's
// first line (by date, slip, line) and the amount with the lines' tax
// (each sum an empty one as 0). Printed as "請 求 書 一 覧" with the amount
// also truncated to whole yen ("切捨販売額") and totalled per page and in
// all; the list of every customer prints under one printer choice,
// customers without lines left out.

#include "foundation/ListModel.h"
#include "foundation/Session.h"
#include "platform/Currency.h"
#include "platform/print/RecordedDocument.h"
#include "print/PrintJob.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zv::interim {

struct BillingRow {
    QString hinCode, hinNamae, sizCode, sizNamae;
    Currency suu, uTanka, amount;
};

// The customer's lines of office `office` dated from .. to, one row per
// product and size; the negated copies that corrected or deleted slips
// leave until the ledger run are not counted.
QList<BillingRow> BillingRows(db::Database &db, int office, long torCode, const QDate &from, const QDate &to);

// The screen's columns: code, name, size name, then the figures quantity
// (with its decimal where quantities take one, as the print shows it),
// unit price and amount; a number wider than its column's mask is shown
// in full.
QVector<ListColumn<BillingRow>> BillingColumns(bool decimalQuantities = false);

// The amount truncated toward zero to whole yen.
Currency TruncatedYen(const Currency &amount);

// Every customer's code, in Code order (the lists of "全件印刷").
QList<long> EveryCustomer(db::Database &db);

// The paper the lists are drawn for: A3 turned.
LayoutPaper BillingListPaper();

// The customers' lists in the session's office, each printed by a job of
// its own: the pages of them all (none for a customer without lines).
class BillingListPrint : public PrintOwner {
public:
    explicit BillingListPrint(const Session &session) : session_(session) {}

    print::RecordedDocument print(const QList<long> &torCodes, const QDate &from, const QDate &to);
    // The job of the list printed last.
    PrintJobState &job() { return job_; }

    // The print's "切捨販売額": the row's amount cut to whole yen.
    QVariant alpha(int index) override;

private:
    const Session session_;
    PrintJobState job_;
};

// The same in one call.
print::RecordedDocument PrintBillingLists(const Session &session, const QList<long> &torCodes, const QDate &from,
                                          const QDate &to);

}  // namespace zv::interim
