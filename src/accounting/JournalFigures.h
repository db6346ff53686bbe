#pragma once
// The period figures of the journal file: per customer (supplier) of one
// closing day, the sales (purchases) of the current office in a period
// with their consumption tax, split at the tax-rate change date so that
// each part carries the rate it was taxed at, and the amounts that carry
// no tax apart, both by the engine's rule (ledgers/engine/InvoiceTax.h).
// Then what cash-settled slips brought in cash, and the receipts and
// payments of the period. Read from the slips on this connection alone:
// no other run's rows are touched.

#include "foundation/Session.h"
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace zv::accounting {

struct JournalPeriod {
    QDate start;
    QDate end;
    int closingDay = 0;  // partners whose effective closing day this is
    int office = 0;
};

// One total of a partner: taxed at `rate`, or untaxed.
struct PartnerFigure {
    long code = 0;
    QString ryaku;
    bool taxed = true;
    Currency rate;    // the tax rate in percent, when taxed
    Currency amount;  // net amount plus tax
    Currency tax;
};

// Customers (`customers` true) or suppliers, ascending by code, each with
// its parts in order: taxed before the change, taxed after it, untaxed.
// Parts whose amount and tax are both 0 are left out.
QVector<PartnerFigure> BuildPartnerFigures(const Session &session, bool customers, const JournalPeriod &period);

struct CashFigure {
    long partner = 0;
    QDate date;
    int kubun = 0;  // PaymentKind
    Currency amount;
    QString naiyo;
    int bankCode = 0;  // receipts: the company bank (1 to 4) the customer pays into
};

// What the partners of the closing day (customers or suppliers) settled
// in cash with their slips of the office in the period: per partner, by
// code, the cash-settled slips' amounts with their tax, as received (paid)
// on the period's last day, with the partner's short name as `naiyo`. The
// ledgers count such a slip as settled at once (ledgers/engine/
// InvoiceTax.h); the period's totals above book it on account.
QVector<CashFigure> CashSettledFigures(const Session &session, bool customers, const JournalPeriod &period);

// Receipts (Dny) or payments (Dsh) of the office dated in the period,
// by date, number and line.
QVector<CashFigure> CashFigures(db::Database &db, bool receipts, const JournalPeriod &period);

}  // namespace zv::accounting
