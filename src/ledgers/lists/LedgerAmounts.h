#pragma once
// The month's amounts above a ledger of one partner: the partner's month
// row of the customer totals TtoD (the delivery place's row when one is
// chosen) or of the supplier totals TsiD, of the year shown.

#include "foundation/Session.h"
#include "ledgers/engine/ClosingBalance.h"
#include "ledgers/lists/LedgerRange.h"
#include "platform/Currency.h"

#include <optional>

namespace zv::lists {

struct LedgerAmounts {
    Currency zenkai;   // brought forward (前回請求額)
    Currency nyukin;   // received or paid (NTotal)
    Currency gaku;     // sales or purchases
    Currency returns;  // returns, discounts and expenses (HGaku + NGaku + KGaku)
    Currency zei;      // tax

    Currency carried() const { return zenkai - nyukin; }
    Currency monthWithTax() const { return gaku + returns + zei; }
    Currency balance() const { return ledgers::ClosingBalance({zenkai, gaku + returns, zei, nyukin}); }
    // Whether any figure of the month is other than zero.
    bool anyFigure() const {
        return !zenkai.isZero() || !nyukin.isZero() || !gaku.isZero() || !returns.isZero() || !zei.isZero();
    }

    // The month row of the range's partner and month in the session's
    // office; nothing when there is none (or the range is all partners or
    // a range of days).
    static std::optional<LedgerAmounts> Read(const Session &session, const LedgerRange &range);
};

}  // namespace zv::lists
