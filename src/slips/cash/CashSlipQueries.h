#pragma once
// Reading stored cash slips: one slip by its number, and the slips of a
// partner for the picker, newest first.

#include "slips/cash/CashSlip.h"

#include <QString>
#include <QVector>

namespace zv::cash {

// Slip `number` of the office into `slip` (header from its first line,
// lines in Eda order); false when no line of it is stored. `storedClass`
// receives the class stored in the rows.
bool LoadCashSlip(const CashKind &kind, long number, int office, CashSlip &slip, long *storedClass = nullptr);

struct CashSlipListRow {
    long number = 0;
    QDate date;
};

// One row per slip of the partner in the office, the latest date first
// (the higher number first on one date).
QVector<CashSlipListRow> PartnerSlips(const CashKind &kind, long partner, int office);

// "2004 年 4 月 5 日 月曜" (the year in the calendar mode).
QString SlipListDate(const QDate &date);

}  // namespace zv::cash
