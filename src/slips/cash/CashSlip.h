#pragma once
// A receipt or payment slip as the screen holds it: the header and eight
// lines of payment kind, text and amount, and the rules its lines and
// amounts follow before anything is stored.

#include "platform/Currency.h"
#include "slips/cash/CashKind.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace zv::cash {

constexpr int CashLineCount = 8;
constexpr int CashTextBytes = 20;
// An amount of a line as it is shown after Enter, and the slip's total.
inline const QString AmountMask = QStringLiteral("##,###,##0");
inline const QString TotalMask = QStringLiteral("###,###,###");

struct CashLine {
    int kubun = 0;  // PaymentKind 1 to 6; 0 none
    QString naiyo;
    Currency gaku;

    // A line with nothing in it; such lines are skipped when storing.
    bool blank() const { return kubun == 0 && gaku.isZero() && naiyo.trimmed().isEmpty(); }
    bool operator==(const CashLine &) const = default;
};

enum class CashMode { None, New, Edit };

struct CashSlip {
    const CashKind *kind = nullptr;
    long number = 0;
    QDate date;
    long tanCode = 0;
    long classCode = 0;
    long partnerCode = 0;
    long nouCode = 0;  // receipts: the delivery place, 0 the customer itself
    long invoiceNo = 0;
    QString getudo;  // the accounting month of the date, "1" to "13"
    std::array<CashLine, CashLineCount> lines;
    // A stored slip as it was read for correction (slips::StoredSlipStamp):
    // its save is refused when the slip has changed since.
    QByteArray readStamp;

    // The amounts of the lines by payment kind (Genkin ... Chousei).
    std::array<Currency, PaymentKindCount> kindTotals() const;
};

// Why the lines cannot be stored, naming the line ("3行目の..."): a line
// without its kind or its amount, or no line at all. "" when at least one
// line is filled and every other is either blank or has a kind and an
// amount. *line (from 0) and *kindBox say which box to mend.
QString CheckLines(const std::array<CashLine, CashLineCount> &lines, int *line = nullptr, bool *kindBox = nullptr);
// The refusal of a slip without any line.
QString NoLinesMessage();

// The amount typed into a line, read as every figure box reads its text
// (a blank box is 0). Nothing when it is no number ("12a34"), no whole
// number of yen or does not fit the line's mask (CheckAmount); `why` then
// says so.
std::optional<Currency> ReadAmount(const QString &typed, QString *why = nullptr);
// Whether an amount is a whole number of yen that fits the line's mask;
// `why` says why not.
bool CheckAmount(const Currency &amount, QString *why = nullptr);
// Whether a total fits the total's eleven characters.
bool TotalFits(const Currency &total);
QString TotalTooLargeMessage();

}  // namespace zv::cash
