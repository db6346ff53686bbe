/*
 * Turns the text typed in a box into a checked number: each reader passes it through one
 * whole-number helper, then applies its own range, and returns nullopt for a refusal, leaving the
 * message to the caller. Nothing is kept between calls.
 */
#include "billing/invoices/InvoiceInput.h"

#include "foundation/NumberRefusals.h"

namespace zv::invoices {

namespace {

// A whole number of at most nine digits, read as every figure box reads
// its text (full-width digits are digits).
std::optional<long> wholeNumber(const QString &text) {
    const std::optional<Currency> figure = NumberRefusals::typedFigure(text);
    // Nine digits fit a long even where it has 32 bits, as on Windows, so the conversion below
    // cannot overflow; 12.5 and 1000000000 are both refused.
    if (!figure || !figure->isWhole() || Currency(999999999) < figure->abs()) return std::nullopt;
    return long(figure->truncated());
}

}  // namespace

std::optional<int> ReadMonth(const QString &text) {
    const std::optional<long> month = wholeNumber(text);
    if (!month || *month < 1 || *month > 12) return std::nullopt;
    return int(*month);
}

std::optional<int> ReadClosingDay(const QString &text, int layout, bool monthEndClosing) {
    const std::optional<long> day = wholeNumber(text);
    if (!day) return std::nullopt;
    if (*day >= 1 && *day <= 31) return int(*day);
    if (*day == 99 && (monthEndClosing || layout == 12)) return 99;
    // Days 1 to 31 and 99 have already returned, so this adds 32 to 98: 45 passes here, 0 and 100
    // do not.
    if (layout == 12 && monthEndClosing && *day >= 1 && *day <= 99) return int(*day);
    return std::nullopt;
}

std::optional<int> ReadUpdateDay(const QString &text) {
    const std::optional<long> day = wholeNumber(text);
    if (!day || ((*day < 1 || *day > 31) && *day != 99)) return std::nullopt;
    return int(*day);
}

std::optional<int> ReadIssueDay(const QString &text) {
    const std::optional<long> day = wholeNumber(text);
    if (!day || *day < 1 || *day > 31) return std::nullopt;
    return int(*day);
}

QString EnteredBoxRefusal(const QString &text, bool taken, const QString &message) {
    return text.trimmed().isEmpty() || taken ? QString() : message;
}

std::optional<long> ReadCode(const QString &text, bool *ok) {
    // Empty and wrong text both give nullopt; ok alone tells them apart.
    if (text.trimmed().isEmpty()) {
        *ok = true;
        return std::nullopt;
    }
    const std::optional<long> code = wholeNumber(text);
    *ok = code.has_value();
    return code;
}

}  // namespace zv::invoices
