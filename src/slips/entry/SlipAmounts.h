#pragma once
// Amounts, tax and totals of a slip, computed from the numbers of its
// lines: a line's amount from quantity and price, its net amount and tax
// from its amount and tax kind, the slip's tax from the partner's
// tax-notice unit, and the totals with the gross profit.

#include "foundation/Session.h"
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

// The rate that applies to a slip dated `date` (the new rate only after
// the company's change date).
bool rateChangedFor(const CompanyValues &company, const QDate &date);

// Reference amount and amount of a line: quantity times reference price
// and times unit price, rounded half away from zero to whole yen (two
// decimals with `twoDecimals`). A quantity still in case form changes
// nothing. Throws CurrencyOverflow, the line unchanged, when a product
// leaves the range of a currency value.
void computeLineAmounts(SlipLine &line, bool twoDecimals);

// Net amount and tax of a line from its amount and tax kind, at the
// session's rates; the tax-notice unit plays no part here.
void computeLineTax(const Session &session, SlipLine &line, bool afterChange, const PartnerTax &partner);

// The partner's tax-notice unit applied to the taxes of all lines: per
// invoice and exempt keep only the tax contained in tax-included amounts;
// per delivery note rounds the tax of all tax-added lines once and carries
// it on the first of them; per line leaves the line taxes.
void applySlipTax(const Session &session, SlipLines &lines, bool afterChange, const PartnerTax &partner);

// Every line's tax worked out again from its amount and tax kind, then
// the slip's tax: what the date and partner on screen make due, whatever
// was shown before they changed. Taxes typed by hand stay.
void recomputeTaxes(const Session &session, SlipLines &lines, bool afterChange, const PartnerTax &partner);

// What the screen says when a line's or the slip's money leaves the range
// a currency value can hold.
QString MoneyOutOfRangeMessage();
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
