#pragma once
// The two kinds of cash slip: receipts from customers (Dny) and payments
// to suppliers (Dsh), with the tables, fields and captions each uses.

#include <QString>

namespace zv::cash {

struct CashKind {
    QString slipTable;     // Dny, Dsh (also the kind code and the counter's name)
    bool receipts;         // customers; payments go to suppliers
    QString partnerTable;  // Tor, Sir
    QString classTable;    // Tbn, Sbn
    QString partnerField;  // TorCode, SirCode
    QString classField;    // TbnCode, SbnCode
    QString textField;     // Nnaiyo, Snaiyo
    QString amountField;   // NGaku, sGaku
    QString invoiceField;  // NNo, SNo
    QString title;         // 入金伝票処理, 支払伝票処理

    QString classCaption() const;    // 得意先分類 / 仕入先分類
    QString partnerCaption() const;  // 得意先 / 仕入先
    QString dayCaption() const;      // 入金日 / 支払日

    // The kind of a kind code ("Dny", "Dsh"); nullptr for any other text.
    static const CashKind *of(const QString &code);
};

// The payment kinds of a line (Kubun 1 to 6) as the lists show them.
constexpr int PaymentKindCount = 6;

}  // namespace zv::cash
