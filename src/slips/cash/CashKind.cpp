/*
 * Keeps one constant record for each kind of cash slip and hands out pointers to them by kind
 * code, while the captions are picked by the record's receipts flag alone.
 */
#include "slips/cash/CashKind.h"

namespace zv::cash {

namespace {

// Values are matched to the members of CashKind by position, so a new or moved member must change
// both records; two swapped strings would still compile.
const CashKind Receipts{QStringLiteral("Dny"),    true,                     QStringLiteral("Tor"),
                        QStringLiteral("Tbn"),    QStringLiteral("TorCode"), QStringLiteral("TbnCode"),
                        QStringLiteral("Nnaiyo"), QStringLiteral("NGaku"),   QStringLiteral("NNo"),
                        QStringLiteral("入金伝票処理")};
const CashKind Payments{QStringLiteral("Dsh"),    false,                    QStringLiteral("Sir"),
                        QStringLiteral("Sbn"),    QStringLiteral("SirCode"), QStringLiteral("SbnCode"),
                        QStringLiteral("Snaiyo"), QStringLiteral("sGaku"),   QStringLiteral("SNo"),
                        QStringLiteral("支払伝票処理")};

}  // namespace

QString CashKind::classCaption() const { return receipts ? QStringLiteral("得意先分類") : QStringLiteral("仕入先分類"); }

QString CashKind::partnerCaption() const { return receipts ? QStringLiteral("得意先") : QStringLiteral("仕入先"); }

QString CashKind::dayCaption() const { return receipts ? QStringLiteral("入金日") : QStringLiteral("支払日"); }

// The match is exact and case-sensitive: "Dsh" passes the first test and returns Payments, while
// "dsh" or an empty text gives nullptr. The caller never owns the record.
const CashKind *CashKind::of(const QString &code) {
    if (code == Receipts.slipTable) return &Receipts;
    if (code == Payments.slipTable) return &Payments;
    return nullptr;
}

}  // namespace zv::cash
