#pragma once
// The boxes of the invoice and monthly-update screens read as numbers:
// month 1 to 12, closing day 1 to 31 (99, month end, with MonthEndClosing
// or under layout 12; under layout 12 with MonthEndClosing any day 1 to
// 99), customer codes whole numbers or empty. A wrong box gives its
// message, naming it by its caption, and the index of the box to correct.

#include <QString>
#include <optional>

namespace zv::invoices {

struct BoxError {
    int box = -1;
    QString message;
};

// The month, or the message MonthRangeMessage.
std::optional<int> ReadMonth(const QString &text);
// The closing day under the layout's rule and the MonthEndClosing
// setting, or the message DayRangeMessage.
std::optional<int> ReadClosingDay(const QString &text, int layout, bool monthEndClosing);
// The day of the monthly update: 1 to 31, or 99 for month-end customers.
std::optional<int> ReadUpdateDay(const QString &text);
// The day of the issue date: 1 to 31 (its month is read as ReadMonth).
std::optional<int> ReadIssueDay(const QString &text);
// The refusal of a box as it is entered: none for an empty box (the run
// refuses that when it starts) or one whose figure was `taken`; else
// `message`.
QString EnteredBoxRefusal(const QString &text, bool taken, const QString &message);
// A customer code box: nullopt for an empty box; false in `ok` (and the
// message "得意先コードは数字で入力して下さい。") for anything but a whole
// number.
std::optional<long> ReadCode(const QString &text, bool *ok);

inline const QString MonthRangeMessage = QStringLiteral("「対象月度」の範囲は１から１２です。");
inline const QString DayRangeMessage = QStringLiteral("「締日」の範囲は１から３１です。");
inline const QString CodeMessage = QStringLiteral("得意先コードは数字で入力して下さい。");
inline const QString IssueYearMessage = QStringLiteral("「発行日（年）」を数字で正しく入力して下さい。");
inline const QString IssueMonthMessage = QStringLiteral("「発行日（月）」の範囲は１から１２です。");
inline const QString IssueDayMessage = QStringLiteral("「発行日（日）」の範囲は１から３１です。");

}  // namespace zv::invoices
