/*
 * Sums a slip's amounts by payment kind and decides what may be stored, without a window or a
 * database. ReadAmount turns typed text into an amount and puts it through CheckAmount, which the
 * save applies again to each line before it calls TotalFits and CheckLines. A refusal comes back
 * as the text to show the operator.
 */
#include "slips/cash/CashSlip.h"

#include "foundation/FigureBox.h"
#include "foundation/NumberMask.h"
#include "foundation/NumberRefusals.h"

namespace zv::cash {

std::array<Currency, PaymentKindCount> CashSlip::kindTotals() const {
    std::array<Currency, PaymentKindCount> totals{};
    // Kinds count from 1 and slots from 0, so an amount of kind 3 is added to totals[2]. A line
    // whose kind is 0 or out of range is left out, and the totals then come to less than the
    // slip's amounts.
    for (const CashLine &l : lines)
        if (l.kubun >= 1 && l.kubun <= PaymentKindCount) totals[l.kubun - 1] += l.gaku;
    return totals;
}

QString NoLinesMessage() {
    return QStringLiteral("明細が入力されていません。\n１行目の区分と金額を入力して下さい。\n"
                          "伝票を削除するときは「伝票削除(F2)」を押して下さい。");
}

QString CheckLines(const std::array<CashLine, CashLineCount> &lines, int *line, bool *kindBox) {
    const auto refuse = [&](int i, bool kind, const QString &message) {
        if (line) *line = i;
        if (kindBox) *kindBox = kind;
        return message;
    };
    bool filled = false;
    for (int i = 0; i < CashLineCount; ++i) {
        const CashLine &l = lines[i];
        // Blank lines may stand between filled ones. A line holding nothing but text is not blank
        // and is refused for its missing kind.
        if (l.blank()) continue;
        if (l.kubun < 1 || l.kubun > PaymentKindCount)
            return refuse(i, true, QStringLiteral("%1行目の区分を選択して下さい。").arg(i + 1));
        if (l.gaku.isZero()) return refuse(i, false, QStringLiteral("%1行目の金額を入力して下さい。").arg(i + 1));
        filled = true;
    }
    // A slip of no line stores nothing: the screen would be cleared as
    // after a save, and what was typed into its header lost.
    if (!filled) return refuse(0, true, NoLinesMessage());
    return {};
}

std::optional<Currency> ReadAmount(const QString &typed, QString *why) {
    // Read as every figure box reads what is typed; a blank box is 0.
    const std::optional<Currency> value =
        NumberRefusals::plainTypedText(typed).isEmpty() ? Currency() : NumberRefusals::typedFigure(typed);
    if (!value) {
        if (why) *why = FigureBox::notANumber(FigureBox::named(QStringLiteral("金額")));
        return std::nullopt;
    }
    if (!CheckAmount(*value, why)) return std::nullopt;
    return value;
}

bool CheckAmount(const Currency &amount, QString *why) {
    auto refuse = [why](const QString &text) {
        if (why) *why = text;
        return false;
    };
    if (!amount.isWhole()) return refuse(QStringLiteral("金額は円単位で入力して下さい。"));
    // The sign takes one of the mask's ten characters, so the range is lopsided: "99,999,999" and
    // "-9,999,999" both fill it.
    if (!Utility::FitsMask(amount, AmountMask)) return refuse(QStringLiteral("金額は -9,999,999 から 99,999,999 までです。"));
    return true;
}

bool TotalFits(const Currency &total) { return Utility::FitsMask(total, TotalMask); }

QString TotalTooLargeMessage() { return QStringLiteral("合計金額が大きすぎます。"); }

}  // namespace zv::cash
