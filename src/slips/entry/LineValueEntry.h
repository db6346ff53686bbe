#pragma once
// Values typed into a slip line beyond its goods:
//   - a quantity in case form, a "*" b: a pieces per case, b cases, while
//     the unit price typed is the price of one case;
//   - an amount followed by one tax-kind character: "+" tax added, "-"
//     tax included, "/" non-taxable, "@" the tax is typed by hand next.
// Only the last character of an amount counts, so a leading "-" is a
// negative amount.

#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zv::slips {

// Whether a quantity text is still in case form.
bool IsCaseForm(const QString &quantityText);

struct CaseQuantity {
    Currency perCase;  // a
    Currency cases;    // b
};
// The two numbers of a case form, each read as a figure box reads its
// text (a blank one is 0); none for a text without "*" or with a part that
// is no number.
std::optional<CaseQuantity> ParseCaseQuantity(const QString &quantityText);
// The figure texts of a quantity box: the two of a case form, or the text
// itself (FigureBox::Figures).
std::optional<QStringList> QuantityFigures(const QString &quantityText);

struct CaseConversion {
    Currency quantity;   // a times b, whole pieces
    Currency unitPrice;  // the case price divided by a
};
// The ordinary quantity and unit price of a case form and its case price;
// none when the text is no case form or a case holds no pieces (a is 0):
// a case price cannot be shared out over nothing.
std::optional<CaseConversion> ConvertCases(const QString &quantityText, const Currency &casePrice);

// "ケース単価は," and the price of a case: a pieces at `unitPrice`.
QString CasePriceNotice(const QString &quantityText, const Currency &unitPrice);

enum class AmountSuffix { None = 0, TaxAdded = 1, TaxIncluded = 2, NonTaxable = 3, TaxByHand = 4 };

struct AmountEntry {
    AmountSuffix suffix = AmountSuffix::None;
    QString text;  // the amount text without its tax-kind character
    // The tax kind the character sets; none for "@" and no character.
    std::optional<int> zeiFlag() const;
};
AmountEntry ParseAmountSuffix(const QString &amountText);
// The figure text of an amount box: the amount without its tax-kind
// character (FigureBox::Figures).
std::optional<QStringList> AmountFigures(const QString &amountText);
// The amount an amount box's text stands for (its tax-kind character
// left out; blank: 0); none when it is no number.
std::optional<Currency> TypedAmount(const QString &amountText);

}  // namespace zv::slips
