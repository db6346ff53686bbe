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

struct CashFigure {
    long partner = 0;
    QDate date;
    int kubun = 0;  // PaymentKind
    Currency amount;
    QString naiyo;
    int bankCode = 0;  // receipts: the company bank (1 to 4) the customer pays into
};

struct PartnerPeriod {
    // Per partner, ascending by code, its parts in order: taxed before the
    // change, taxed after it, untaxed. Parts whose amount and tax are both
    // 0 are left out.
    QVector<PartnerFigure> totals;
    // Per partner, by code, what its cash-settled slips brought (amounts
    // with their tax), as received (paid) in cash on the period's last
    // day, with the partner's short name as `naiyo`. The ledgers count
    // such a slip as settled at once (ledgers/engine/InvoiceTax.h); the
    // totals book it on account with the rest.
    QVector<CashFigure> settledInCash;
};

// The period's figures of the customers (`customers` true) or suppliers
// of the closing day.
PartnerPeriod BuildPartnerFigures(const Session &session, bool customers, const JournalPeriod &period);

// Receipts (Dny) or payments (Dsh) of the office dated in the period
// from the customers (suppliers) of the closing day, by date, number and
// line.
QVector<CashFigure> CashFigures(const Session &session, bool receipts, const JournalPeriod &period);

}  // namespace zv::accounting
