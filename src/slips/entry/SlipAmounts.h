#pragma once
// Amounts, tax and totals of a slip, computed from the numbers of its
// lines: a line's amount from quantity and price, every line's net amount
// and tax by the engine's rule (ledgers/engine/InvoiceTax.h) from the
// amounts, tax kinds, partner, settlement and date, and the totals with
// the gross profit.

#include "foundation/Session.h"
#include "ledgers/engine/InvoiceTax.h"
#include "platform/Currency.h"
#include "slips/entry/SlipLines.h"

#include <QDate>
#include <optional>

namespace zv::slips {

struct SlipKind;

// What the chosen partner decides about tax (its Tor or Sir row).
struct PartnerTax {
    int hsuType = 0;    // rounding unit: 1 one yen, 2 ten, 3 hundred, 4 thousand
    int hsu = 0;        // rounding mode: 1 truncate, 2 half away from zero, 3 up
    int zeituuchi = 0;  // TaxNoticeUnit
};

// Reference amount and amount of a line: quantity times reference price
// and times unit price, rounded half away from zero to whole yen (two
// decimals with `twoDecimals`). A quantity still in case form changes
// nothing. Throws CurrencyOverflow, the line unchanged, when a product
// leaves the range of a currency value.
void computeLineAmounts(SlipLine &line, bool twoDecimals);

// The terms a slip's taxes follow: its partner's, its settlement (0 on
// account, 1 cash) and its date.
ledgers::SlipTaxTerms slipTaxTerms(const PartnerTax &partner, int settlement, const QDate &date);

// Every line's net amount and tax as the slip stores them under `terms`,
// whatever was shown before the lines, date or partner changed: the tax
// the engine's rule gives each line (a tax typed by hand kept where the
// line stores its tax, none where it does not). Throws CurrencyOverflow,
// the lines unchanged, when a tax leaves the range of money.
void recomputeTaxes(const Session &session, SlipLines &lines, const ledgers::SlipTaxTerms &terms);
// Throws CurrencyOverflow when the tax of `line` alone on a slip of `terms`
// leaves the range of money.
void requireTaxInRange(const Session &session, const SlipLine &line, const ledgers::SlipTaxTerms &terms);

// What the screen says when a line's or the slip's money leaves the range
// a currency value can hold.
QString MoneyOutOfRangeMessage();
// What the screen says when a save would store other taxes than those
// shown (the partner, settlement or date taken at the save, or a stored
// slip's taxes under today's rule): the figures it would store are shown
// and the slip is not saved.
QString TaxesWorkedOutAgainMessage();
// What the screen says when a tax typed by hand is not kept: the line of
// a slip on account of a partner of notice unit `zeituuchi` stores none
// (the partner's side named by `partnerCaption`, 得意先 or 仕入先).
QString TypedTaxNotKeptMessage(const QString &partnerCaption, int zeituuchi);
// Throws CurrencyOverflow when a line's quantity times one of its prices
// leaves that range (a price put in by a lookup is never refused on entry).
void requireAmountsInRange(const SlipLines &lines, bool twoDecimals);

struct SlipTotals {
    Currency net;        // sum of net amounts
    Currency tax;        // sum of taxes
    Currency reference;  // sum of reference amounts, less the tax of tax-included lines
    Currency grossProfit;
    std::optional<Currency> rate;  // percent; none when a divisor is 0
    Currency grand() const { return net + tax; }
};

SlipTotals computeTotals(const SlipLines &lines, const SlipKind &kind);

}  // namespace zv::slips
