#pragma once
// What a ledger shows: its kind, its fiscal year, one month code or a
// range of days, and the partner (0: every partner of the office).
//
//   kind  "Tdc" customer ledger (sales lines and receipts)
//         "Sdc" supplier ledger (purchase lines and payments)
//         "Jdc" customer-order lines, "Hdc" purchase-order lines

#include <QDate>
#include <QString>

namespace zv::lists {

struct LedgerRange {
    QString kind = QStringLiteral("Tdc");
    bool byDates = false;  // false: the month code `month`
    int month = 0;
    int sTuki = 0, sHi = 0, eTuki = 0, eHi = 0;
    long torCode = 0;
    long nouCode = 0;  // customer kinds: the delivery place, 0 none
    long nendo = 0;    // the fiscal year shown; the working year when 0

    bool customerSide() const { return kind == QLatin1String("Tdc") || kind == QLatin1String("Jdc"); }
    bool orderLedger() const { return kind == QLatin1String("Jdc") || kind == QLatin1String("Hdc"); }
    // The fiscal year shown, and whether it is another than the working
    // year `workingYear`.
    long year(long workingYear) const { return nendo > 0 ? nendo : workingYear; }
    bool otherYear(long workingYear) const { return year(workingYear) != workingYear; }
};

// The calendar year of a month of fiscal year `nendo`: the next one for a
// month before the fiscal start month.
int YearOfMonth(long nendo, int month, int fiscalStartMonth);

// The first and last day of a range of days of fiscal year `nendo`; a day
// beyond the month's end is its last day. Invalid dates when the months
// or days are no such.
struct DayRange {
    QDate from, to;
    bool valid() const { return from.isValid() && to.isValid(); }
};
DayRange DaysOfRange(const LedgerRange &r, long nendo, int fiscalStartMonth);

}  // namespace zv::lists
