#pragma once
// What an invoice, a statement or a ledger writes for a receipt: the
// label of its kind ("現  金:", "振  込:", …), a blank, and its remark;
// the label alone where the remark is empty.

#include <QString>

namespace zv::invoices {

// The note as an SQL expression over the receipt's kind column and its
// remark expression (which must not be Null).
QString ReceiptNoteSql(const QString &kind, const QString &remark);

}  // namespace zv::invoices
