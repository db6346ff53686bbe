#include "slips/entry/LineValueEntry.h"

#include "foundation/NumberMask.h"
#include "foundation/Values.h"

namespace zv::slips {

bool IsCaseForm(const QString &quantityText) { return quantityText.contains('*'); }

std::optional<CaseQuantity> ParseCaseQuantity(const QString &quantityText) {
    const qsizetype p = quantityText.indexOf('*');
    if (p < 0) return std::nullopt;
    return CaseQuantity{Utility::NumCur(quantityText.left(p)), Utility::NumCur(quantityText.mid(p + 1))};
}

std::optional<CaseConversion> ConvertCases(const QString &quantityText, const Currency &casePrice) {
    const auto c = ParseCaseQuantity(quantityText);
    if (!c || c->perCase.isZero()) return std::nullopt;
    return CaseConversion{(c->perCase * c->cases).rounded(0, RoundMode::HalfAwayZero), casePrice / c->perCase};
}

QString CasePriceNotice(const QString &quantityText, const Currency &unitPrice) {
    const auto c = ParseCaseQuantity(quantityText);
    const Currency perCase = c ? c->perCase : Currency(0);
    return QStringLiteral("ケース単価は,") + Utility::RightFormat(perCase * unitPrice, QStringLiteral("##,###,###"));
}

std::optional<int> AmountEntry::zeiFlag() const {
    switch (suffix) {
    case AmountSuffix::TaxAdded:
    case AmountSuffix::TaxIncluded:
    case AmountSuffix::NonTaxable:
        return int(suffix);
    default:
        return std::nullopt;
    }
}

AmountEntry ParseAmountSuffix(const QString &amountText) {
    AmountEntry e;
    const QString t = amountText.trimmed();
    e.text = amountText;
    if (t.isEmpty()) return e;
    switch (t.back().unicode()) {
    case '+': e.suffix = AmountSuffix::TaxAdded; break;
    case '-': e.suffix = AmountSuffix::TaxIncluded; break;
    case '/': e.suffix = AmountSuffix::NonTaxable; break;
    case '@': e.suffix = AmountSuffix::TaxByHand; break;
    default: return e;
    }
    e.text = t.chopped(1);
    return e;
}

}  // namespace zv::slips
