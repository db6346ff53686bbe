#include "slips/entry/SlipAmounts.h"

#include "foundation/GuardedApplication.h"
#include "foundation/Tax.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLineFigures.h"

namespace zv::slips {

bool rateChangedFor(const CompanyValues &company, const QDate &date) { return tax::IsAfterRateChange(company, date); }

void computeLineAmounts(SlipLine &line, bool twoDecimals) {
    if (line.quantityPending()) return;
    // Both worked out before either is kept: out of range, the line stays whole.
    const Currency reference = lineAmount(line.Suu, line.STanka, twoDecimals);
    const Currency amount = lineAmount(line.Suu, line.UTanka, twoDecimals);
    line.SGaku = reference;
    line.Gaku = amount;
}

void computeLineTax(const Session &session, SlipLine &line, bool afterChange, const PartnerTax &partner) {
    const Currency g = line.Gaku;
    switch (line.ZeiFlag) {
    case TaxAdded:
        line.UGaku = g;
        line.ZeiGaku = tax::ZeiGaku(session, afterChange, g, partner.hsuType, partner.hsu);
        break;
    case TaxIncluded: {
        const Currency net = tax::NetOfTax(session, afterChange, g, partner.hsuType, partner.hsu);
        line.UGaku = net;
        line.ZeiGaku = g - net;
        break;
    }
    case NonTaxable:
        line.UGaku = g;
        line.ZeiGaku = Currency();
        break;
    case TaxByHand: line.UGaku = g; break;
    default: break;
    }
}

void applySlipTax(const Session &session, SlipLines &lines, bool afterChange, const PartnerTax &partner) {
    switch (partner.zeituuchi) {
    case PerInvoice:
    case Exempt:
        for (int s = 0; s < lines.size(); ++s)
            if (lines[s].hasLine() && lines[s].ZeiFlag != TaxIncluded) lines[s].ZeiGaku = Currency();
        break;
    case PerDeliveryNote: {
        Currency sum;
        int first = -1;
        for (int s = 0; s < lines.size(); ++s) {
            SlipLine &l = lines[s];
            if (!l.hasLine() || l.ZeiFlag != TaxAdded) continue;
            l.ZeiGaku = Currency();
            sum += l.Gaku;
            if (first < 0) first = s;
        }
        if (first >= 0) lines[first].ZeiGaku = tax::ZeiGaku(session, afterChange, sum, partner.hsuType, partner.hsu);
        break;
    }
    default: break;
    }
}

void recomputeTaxes(const Session &session, SlipLines &lines, bool afterChange, const PartnerTax &partner) {
    for (int s = 0; s < lines.size(); ++s)
        if (lines[s].hasLine()) computeLineTax(session, lines[s], afterChange, partner);
    applySlipTax(session, lines, afterChange, partner);
}

QString MoneyOutOfRangeMessage() { return MoneyOutOfRangeText(); }

void requireAmountsInRange(const SlipLines &lines, bool twoDecimals) {
    for (int s = 0; s < lines.size(); ++s) {
        SlipLine line = lines[s];
        if (line.hasLine()) computeLineAmounts(line, twoDecimals);
    }
}

SlipTotals computeTotals(const SlipLines &lines, const SlipKind &kind) {
    SlipTotals t;
    for (int s = 0; s < lines.size(); ++s) {
        const SlipLine &l = lines[s];
        if (!l.hasLine()) continue;
        t.net += l.UGaku;
        t.tax += l.ZeiGaku;
        t.reference += l.SGaku;
        if (l.ZeiFlag == TaxIncluded) t.reference -= l.ZeiGaku;
    }
    t.grossProfit = kind.customerSide() ? t.net - t.reference : t.reference - t.net;
    if (!t.net.isZero() && !t.reference.isZero()) {
        // Estimates and customer orders are rated like sales, purchase
        // orders like purchases: against the side's own amount.
        const Currency base = kind.customerSide() ? t.net : t.reference;
        t.rate = t.grossProfit * Currency(100) / base;
    }
    return t;
}

}  // namespace zv::slips
