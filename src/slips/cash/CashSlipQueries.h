#pragma once
// Reading stored cash slips: one slip by its number, and the slips of a
// partner for the picker, newest first; and what the screen takes over
// from a partner: its staff, its usual payment kind and the delivery
// places billed separately.

#include "foundation/Session.h"
#include "slips/cash/CashSlip.h"

#include <QString>
#include <QVector>
#include <optional>

namespace zv::cash {

// Slip `number` of the office into `slip` (header from its first line,
// lines in Eda order, and the reading its correction is checked against);
// false when no line of it is stored. `storedClass`
// receives the class stored in the rows.
bool LoadCashSlip(db::Database &db, const CashKind &kind, long number, int office, CashSlip &slip, long *storedClass = nullptr);

struct CashSlipListRow {
    long number = 0;
    QDate date;
};

// One row per slip of the partner in the office, the latest date first
// (the higher number first on one date).
QVector<CashSlipListRow> PartnerSlips(db::Database &db, const CashKind &kind, long partner, int office);

// The partner's staff code; nothing when the partner is not stored.
std::optional<long> PartnerStaff(db::Database &db, const CashKind &kind, long partner);
// The partner's usual payment kind (Shicode); nothing when not stored.
std::optional<long> UsualPaymentKind(db::Database &db, const CashKind &kind, long partner);

struct SeparatePlace {
    long code = 0;
    QString name;  // short name and branch name
};
// The customer's delivery places billed by themselves (SeiFlag 2), by code.
QVector<SeparatePlace> SeparatelyBilledPlaces(db::Database &db, long torCode);
// One delivery place of the customer, whatever its billing, named as in
// that list; its code alone when the place is not in the master.
SeparatePlace DeliveryPlaceOf(db::Database &db, long torCode, long nouCode);

// "2004 年 4 月 5 日 月曜" (the year in the calendar mode, 1 era years).
QString SlipListDate(int calendarMode, const QDate &date);

}  // namespace zv::cash
