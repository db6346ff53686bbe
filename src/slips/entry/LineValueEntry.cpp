/*
 * Reads the two compound texts of a slip line: a quantity as pieces times cases, and an amount
 * with a tax-kind character at its end. The parsers split the text and typedPart turns each piece
 * into a figure, blank counting as 0. QuantityFigures and AmountFigures return only the texts,
 * without judging whether they are numbers.
 */
#include "slips/entry/LineValueEntry.h"

#include "foundation/NumberMask.h"
#include "foundation/NumberRefusals.h"

namespace zv::slips {

bool IsCaseForm(const QString &quantityText) { return quantityText.contains('*'); }

namespace {

// The marks of a line box's text as the ones they show ("＊" is "*"),
// however the input method gave them.
QString shownAsTyped(const QString &text) { return text.normalized(QString::NormalizationForm_KC); }

// A figure typed into a line box: blank is 0.
std::optional<Currency> typedPart(const QString &text) {
    // Blank is settled first, so an empty part is 0 and not a failed number.
    if (NumberRefusals::plainTypedText(text).isEmpty()) return Currency();
    return NumberRefusals::typedFigure(text);
}

}  // namespace

std::optional<CaseQuantity> ParseCaseQuantity(const QString &quantityText) {
    // Split at the first "*": "12*10" gives 12 and 10, "12*" gives 12 and 0.
    const qsizetype p = quantityText.indexOf('*');
    if (p < 0) return std::nullopt;
    const std::optional<Currency> perCase = typedPart(quantityText.left(p));
    const std::optional<Currency> cases = typedPart(quantityText.mid(p + 1));
    if (!perCase || !cases) return std::nullopt;
    return CaseQuantity{*perCase, *cases};
}

std::optional<QStringList> QuantityFigures(const QString &quantityText) {
    // Compatibility normalization makes "１２＊１０" into "12*10" before the mark is sought.
    const QString typed = shownAsTyped(quantityText);
    const qsizetype p = typed.indexOf('*');
    if (p < 0) return QStringList{typed};
    return QStringList{typed.left(p), typed.mid(p + 1)};
}

std::optional<CaseConversion> ConvertCases(const QString &quantityText, const Currency &casePrice) {
    const auto c = ParseCaseQuantity(quantityText);
    // The zero test guards the division below; 0 cases are allowed and give quantity 0.
    if (!c || c->perCase.isZero()) return std::nullopt;
    // "12*10" at a case price of 1200 becomes 120 pieces at 100. Only the quantity is rounded
    // here: 7.5 pieces become 8.
    return CaseConversion{(c->perCase * c->cases).rounded(0, RoundMode::HalfAwayZero), casePrice / c->perCase};
}

QString CasePriceNotice(const QString &quantityText, const Currency &unitPrice) {
    const auto c = ParseCaseQuantity(quantityText);
    // Only the pieces per case matter: "12*10" at 100 shows 1,200, whatever the number of cases.
    const Currency perCase = c ? c->perCase : Currency(0);
    return QStringLiteral("ケース単価は,") + Utility::RightFormat(perCase * unitPrice, QStringLiteral("##,###,###"));
}

std::optional<int> AmountEntry::zeiFlag() const {
    switch (suffix) {
    case AmountSuffix::TaxAdded:
    case AmountSuffix::TaxIncluded:
    case AmountSuffix::NonTaxable:
        // The enum's values are the tax kinds themselves, so renumbering AmountSuffix changes the
        // result.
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
    // Only half-width marks match, hence the normalization in AmountFigures and TypedAmount.
    // "-1000-" gives "-1000" with tax included, while "-1000" keeps its sign and has no mark.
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

std::optional<QStringList> AmountFigures(const QString &amountText) {
    return QStringList{ParseAmountSuffix(shownAsTyped(amountText)).text};
}

std::optional<Currency> TypedAmount(const QString &amountText) {
    // A mark standing alone leaves an empty text, which reads as 0.
    return typedPart(ParseAmountSuffix(shownAsTyped(amountText)).text);
}

}  // namespace zv::slips
