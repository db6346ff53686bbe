#pragma once
// The partner's results beside a cash slip ("実績表"): the carry-over into
// the fiscal year, twelve months of billed and received (or paid)
// amounts, the closing day and the balance, as the ledger rows last
// stored them; the accounting month of a slip date under the partner's
// closing day; and the carry-over typed beside them.

#include "foundation/Session.h"
#include "platform/Currency.h"
#include "slips/cash/CashKind.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace zv::cash {

struct PartnerResults {
    bool found = false;  // head and month rows exist for the key
    Currency carryOver;  // Zenkaigaku of the fiscal year's first month
    Currency balance;    // the head's Zan
    // Per panel row (the fiscal months in order): KTotal + Zeigaku and
    // NTotal; nothing for a month row that is missing.
    std::array<std::optional<Currency>, 12> billed;
    std::array<std::optional<Currency>, 12> received;
};

// The month codes of the twelve panel rows, from the fiscal start month.
std::array<int, 12> PanelMonths(const CompanyValues &company);

PartnerResults LoadPartnerResults(const Session &session, const CashKind &kind, long partner, long nou, int office);

// The closing day that decides a slip's month: the same as on the
// partner's sales or purchase slips. 0 when the partner does not exist.
int PartnerClosingDay(const Session &session, const CashKind &kind, long partner);
// The accounting month ("1" to "13") of a slip date for the partner, or
// "RangeOver" outside the fiscal year.
QString SlipGetudo(const Session &session, const CashKind &kind, long partner, const QDate &date);

// The carry-over box's mask: whole yen, nine digits and a sign.
inline const QString CarryOverMask = QStringLiteral("###,###,##0");
// Why `typed` cannot be a carry-over (no number, a fraction, wider than
// the box shows), naming the box; "" and *amount set when it can.
QString CarryOverRefusal(const QString &typed, Currency *amount);

// Stores `typed` as the partner's carry-over into the fiscal year (the
// first month's Zenkaigaku, then the year rolled), in one transaction.
// For receipts only the rows of the customer and place `nou` change. ""
// when stored, else why not (no partner, CarryOverRefusal, a database error).
QString RegisterKurikoshi(const Session &session, const CashKind &kind, long partner, long nou, const QString &typed);

}  // namespace zv::cash
