#pragma once
// The month's discount slips: for every customer of a closing day with a
// rate in BBK for the month and a posted sales total (KTotal of its own
// account, place 0, in the session's office) other than 0, one sales slip
// of that office dated the slip date, and one more for each delivery
// place billed on its own with a total of its own (the slip made out to
// that place, so that its own invoice shows it), with one discount line
// (kind 2) of the product "0000000000999" for
//   D = -floor(KTotal x rate / 100)
// named "値引き 5 %", waiting for the ledger run (ThiFlag -1). The line's
// net amount and tax are those the engine's rule gives it as the line of a
// slip on account of the customer (ledgers/engine/InvoiceTax.h:
// SlipLineTaxes): by the product's tax kind (a missing row: tax added),
// the customer's notice unit and rounding and the slip date's rate; a
// customer taxed per invoice or exempt keeps no tax on it, a kind without
// computed tax (4, unknown) carries none. The slips are numbered from the office's counter, raised first to
// past the office's highest slip number when it stands lower; the whole
// run is one transaction. An account that already has a discount line of
// the month, or whose slip date lies outside the fiscal year, is skipped
// and named.

#include "foundation/Session.h"
#include "platform/Currency.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace zv::interim {

inline const QString DiscountItemCode = QStringLiteral("0000000000999");

// -floor(total x rate / 100), exactly.
Currency DiscountOf(const Currency &total, const Currency &rate);
// "値引き 5 %", "値引き 2.5 %".
QString DiscountName(const Currency &rate);

struct DiscountResult {
    QList<long> slips;     // the slip numbers written, in customer order
    QStringList skipped;   // "得意先 12：…" ("得意先 12-3：…" a place) for each account skipped
};

// The discount slips of the month in the session's office, in one
// transaction.
DiscountResult MakeDiscountSlips(const Session &session, int getudo, int closingDay, const QDate &slipDate);

}  // namespace zv::interim
