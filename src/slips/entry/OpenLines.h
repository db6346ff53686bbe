#pragma once
// Taking over open lines of earlier slips: on a sales slip the customer's
// estimate (Mtd) or customer-order (Dcd) lines, on a purchase slip the
// supplier's purchase-order (Dhd) lines, while their quantity exceeds
// what was already taken over (ThiFlag). What the slip on screen already
// took over or marked done, and has not yet saved, counts as taken, so
// no open quantity is taken twice.

#include "platform/Currency.h"
#include "slips/entry/SlipDraft.h"
#include "slips/entry/SlipLines.h"

#include <QDate>
#include <QVector>

namespace zv::db {
class Database;
}

namespace zv::slips {

struct OpenLine {
    LineSource source;
    QDate hizuke;
    int kubun = 0;
    QString hinCode;  // stored form
    QString sizCode;
    QString hinNamae;
    QString sizNamae;
    int tniCode = 0;
    Currency open;  // ordered less taken over
    Currency uTanka;
    Currency uGaku;
    Currency sTanka;
    Currency sGaku;    // the source line's reference amount, for its whole quantity
    Currency zeiGaku;  // the source line's tax, for its whole quantity
    Currency suu;      // the source line's whole quantity
    int zeiFlag = 0;
};

// The table whose lines a slip kind takes over; "" for kinds that take
// none. A sales slip takes from orders or from estimates.
QString OpenLineTable(const SlipKind &kind, bool fromOrders);

// The partner's open lines of `table` in the office, the newest slip
// first and within a slip in line order, less what `pending` lines hold
// and without the lines `marked` done.
QVector<OpenLine> FindOpenLines(db::Database &db, const QString &table, long partner, int office, const SlipLines &pending,
                                const QVector<TransferMark> &marked);

// The free slots that follow one another from `slot` on (the slot itself
// included), up to the slip's last.
int FreeSlotsFrom(const SlipLines &lines, int slot);

struct LinePick {
    OpenLine line;
    Currency quantity;  // whole, not zero
};

// The picks into the free slots from `firstSlot` on, in order, each as if
// its product had been typed with that quantity: the source's kind,
// codes, names, unit, prices and tax kind, the amounts for the quantity
// (the tax is left to the caller, who knows the date and partner), the
// product's points and stock flag. False, and nothing changed, when the
// picks do not fit the free slots.
bool TakeOpenLines(db::Database &db, SlipLines &lines, int firstSlot, const QVector<LinePick> &picks, bool twoDecimals);

// "転記できるのはn行までです。"
QString NoMoreFreeLinesMessage(int free);

}  // namespace zv::slips
