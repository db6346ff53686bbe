/*
 * Works out a slip's money in three steps: computeLineAmounts fills Gaku and SGaku, recomputeTaxes
 * derives UGaku and ZeiGaku from Gaku, and computeTotals adds these up. Each step reads what the
 * one before stored, so after a change of quantity or price they must run in this order. The two
 * require functions do the same calculations but keep nothing; only the exception they may throw
 * counts.
 */
#include "slips/entry/SlipAmounts.h"

#include "foundation/GuardedApplication.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLineFigures.h"

namespace zv::slips {

// With Suu 3 and UTanka 10.5 the amount is 32, or 31.50 with `twoDecimals`.
void computeLineAmounts(SlipLine &line, bool twoDecimals) {
    if (line.quantityPending()) return;
    // Both worked out before either is kept: out of range, the line stays whole.
    const Currency reference = lineAmount(line.Suu, line.STanka, twoDecimals);
    const Currency amount = lineAmount(line.Suu, line.UTanka, twoDecimals);
    line.SGaku = reference;
    line.Gaku = amount;
}

// The terms are filled by position, and the first four are plain ints, so a swapped pair would
// still compile. The order differs from that of PartnerTax.
ledgers::SlipTaxTerms slipTaxTerms(const PartnerTax &partner, int settlement, const QDate &date) {
    return {partner.zeituuchi, partner.hsuType, partner.hsu, settlement, date};
}

namespace {

ledgers::SlipTaxLine taxLineOf(const SlipLine &l) { return {l.ZeiFlag, l.Gaku, l.ZeiGaku}; }

}  // namespace

void recomputeTaxes(const Session &session, SlipLines &lines, const ledgers::SlipTaxTerms &terms) {
    // Maps the packed tax lines back to their slots: with lines in slots 0 and 2 it holds 0, 2,
    // and figures[1] belongs to slot 2.
    QVector<int> used;
    QVector<ledgers::SlipTaxLine> taxLines;
    for (int s = 0; s < lines.size(); ++s) {
        if (!lines[s].hasLine()) continue;
        used << s;
        taxLines << taxLineOf(lines[s]);
    }
    const QVector<ledgers::SlipLineTax> figures = ledgers::SlipLineTaxes(session, terms, taxLines);
    for (qsizetype i = 0; i < used.size(); ++i) {
        lines[used[i]].UGaku = figures[i].net;
        lines[used[i]].ZeiGaku = figures[i].tax;
    }
}

void requireTaxInRange(const Session &session, const SlipLine &line, const ledgers::SlipTaxTerms &terms) {
    ledgers::SlipLineTaxes(session, terms, {taxLineOf(line)});
}

QString MoneyOutOfRangeMessage() { return MoneyOutOfRangeText(); }

QString TaxesWorkedOutAgainMessage() {
    return QStringLiteral("消費税を計算し直しました。明細の消費税を確かめてから、もう一度保存してください。");
}

QString TypedTaxNotKeptMessage(const QString &partnerCaption, int zeituuchi) {
    return QStringLiteral("%1の消費税区分が「%2」のため、明細には別計算の消費税をつけられません。この行の消費税は 0 です。")
        .arg(partnerCaption, taxNoticeCaption(zeituuchi));
}

void requireAmountsInRange(const SlipLines &lines, bool twoDecimals) {
    for (int s = 0; s < lines.size(); ++s) {
        // A copy, so the slip keeps its stored amounts, including those shared out by
        // TakeOpenLines.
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
        // Makes the reference comparable with the net amount. UGaku 2,000, tax 200 and SGaku 1,700
        // give a reference of 1,500, on the customer side a profit of 500 and a rate of 25
        // percent.
        if (l.ZeiFlag == TaxIncluded) t.reference -= l.ZeiGaku;
    }
    t.grossProfit = kind.customerSide() ? t.net - t.reference : t.reference - t.net;
    // Both must be nonzero although only one is the divisor, so a slip without any reference
    // amount gets no rate instead of 100 percent.
    if (!t.net.isZero() && !t.reference.isZero()) {
        // Estimates and customer orders are rated like sales, purchase
        // orders like purchases: against the side's own amount.
        const Currency base = kind.customerSide() ? t.net : t.reference;
        t.rate = t.grossProfit * Currency(100) / base;
    }
    return t;
}

}  // namespace zv::slips
