/*
 * Converts and checks product and size codes as plain text, without touching the database. Most
 * functions trim their input first, and the bar code branches apply only at exactly CodeLength
 * characters.
 */
#include "masters/products/ProductCode.h"

#include "foundation/Values.h"
#include "platform/Cp932.h"

namespace zv::products {

namespace {

// Accepts ASCII digits only; the empty text is not a number.
bool allDigits(const QString &s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

QString storedCode(const QString &code) {
    QString c = code.trimmed();
    return Utility::PadCode13(c);
}

QString shownCode(const QString &code) {
    QString c = code.trimmed();
    return Utility::StripLeadingZeros(c);
}

bool isOverlongNumber(const QString &code) {
    QString digits;
    for (QChar c : code) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') return false;
        // Leading zeros are not counted, so fifteen zeros followed by 12 count as two digits.
        if (!(digits.isEmpty() && c == '0')) digits += c;
    }
    return digits.size() > CodeLength;
}

QString codeProblem(const QString &typed) {
    if (cp932::byteLength(typed.trimmed()) > CodeLength)
        return QStringLiteral("コードは13桁以内で入力してください。");
    return {};
}

QString completeCheckDigit(const QString &typed) {
    QString code = typed.trimmed();
    if (code.size() == CodeLength && code.endsWith('*')) {
        // "490123456789*" becomes "4901234567894".
        code.chop(1);
        code += Utility::Ean13CheckDigit(code);
    }
    return code;
}

std::optional<long> makerCodeOfJan(const QString &code) {
    const QString c = code.trimmed();
    if (c.size() != CodeLength) return std::nullopt;
    // For "4901234567894" this takes "01234", which gives maker 1234.
    const QString maker = c.mid(2, 5);
    if (!allDigits(maker)) return std::nullopt;
    return maker.toLong();
}

QString nextSizeCode(const QString &savedCode) {
    if (savedCode.size() == CodeLength) {
        // The old check digit is left out of the count: "4901234567894" gives 490123456790 and,
        // with its new check digit, "4901234567900".
        const QString head = savedCode.left(12).trimmed();
        if (allDigits(head)) {
            // Twelve digits kept with their leading zeros, so the proposal
            // is again a bar code of 13 characters.
            const qint64 next = head.toLongLong() + 1;
            const QString digits = QString::number(next).rightJustified(12, '0');
            if (digits.size() > 12) return {};
            return digits + Utility::Ean13CheckDigit(digits);
        }
    }
    const double n = Utility::NumVal(savedCode);
    return QString::number(qint64(n) + 1);
}

}  // namespace zv::products
