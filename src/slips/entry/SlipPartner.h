#pragma once
// The partner of a slip and what choosing it brings: its tax rounding,
// tax-notice unit and closing day, its class and staff and, for a
// customer, its credit limit with the figures the credit check compares
// against it. Also the one-time partner and the cash-settlement warning.

#include "foundation/Session.h"
#include "platform/Currency.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/SlipDraft.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace zv::slips {

// What a chosen partner's master row gives the slip.
struct PartnerTerms {
    bool found = false;
    long code = 0;
    long classCode = 0;
    int closingDay = 0;    // a supplier without a closing day of its own has the company's
    int hsuType = 0;       // tax rounding unit
    int hsu = 0;           // tax rounding mode
    int zeituuchi = 0;     // TaxNoticeUnit
    Currency creditLimit;  // customers only; 0: no limit
    long tanCode = 0;      // staff

    PartnerTax tax() const { return {hsuType, hsu, zeituuchi}; }
};

// The terms of partner `code` from the session's year; a supplier without
// a closing day of its own has the session's company closing day.
PartnerTerms ReadPartnerTerms(const Session &session, bool customerSide, long code);

// Whether leaving the partner box with `chosen` selected takes over that
// partner's terms. The slip carries the terms of `carried`; they stay
// only while a delivery place is chosen for that same partner, so a
// place chosen on the slip is never kept for another customer.
bool TakesOverPartner(long chosen, long carried, bool deliveryChosen);

// The figures of the credit check of one customer for the slip's month.
struct CreditFigures {
    Currency limit;       // 0: the check is off
    Currency balance;     // owed at the month's end (brought in, sales with tax, less receipts), as last posted
    Currency openOrders;  // the value of the month's order lines not yet delivered
    // Those order lines one by one, for what a slip takes over from them.
    struct OrderLine {
        long dno = 0;
        int eda = 0;
        Currency suu, uGaku, open;
    };
    QVector<OrderLine> orderLines;
};

// The figures for a customer whose limit is `limit`, for a slip dated
// `date` under the customer's closing day. A date outside the session's fiscal year
// turns the check off. `editedOrderDno`: the stored customer order being
// corrected on screen (0 for any other slip), whose stored lines are left
// out because its lines on screen are counted instead.
CreditFigures LoadCreditData(const Session &session, long torCode, const Currency &limit, int closingDay,
                             const QDate &date, int office, long editedOrderDno);
// The value of the open order lines counted in `figures` that the slip's
// lines take over (their amounts count in the slip's own already): each
// order line's share by the quantity taken, no more than it has open.
Currency TakenOrderValue(const CreditFigures &figures, const SlipLines &lines);
// Whether balance, open orders and the slip's net amounts pass the limit
// (reaching it exactly passes).
bool CreditLimitPassed(const CreditFigures &figures, const Currency &slipNet);
QString CreditLimitMessage();

// The standard one-time partner (code -1) must exist before a slip takes a
// one-time partner; the message when it does not.
bool StandardOneTimePartnerExists(db::Database &db, bool customerSide);
QString MissingOneTimePartnerMessage(bool customerSide);

// A one-time partner as the slip keeps it, each text cut to its bytes.
constexpr int OneTimeNameBytes = 20;
constexpr int OneTimeHonorificBytes = 10;
constexpr int OneTimeAddressBytes = 30;
OneTimePartner CutOneTimeTexts(const OneTimePartner &typed);

// The warning when a cash slip is entered for a partner taxed per invoice;
// "" when there is nothing to warn about.
QString CashSettlementWarning(bool cash, int zeituuchi);

}  // namespace zv::slips
