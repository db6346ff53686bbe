#pragma once
// The options "A4元帳で印刷" and "A4残高一覧表で印刷": which ledgers and
// balance lists print on their spreadsheet template. Ticked in one window,
// an option holds for every window of its kind until the program closes,
// so it belongs to the program's session, not to the copy a window keeps.
//
//   "Tdc" / "Sdc"  the customer and supplier ledgers (CustLedgerExcel, SuppLedgerExcel)
//   "Uza" / "Kza"  the receivable and payable lists (ReceivableListExcel, PayableListExcel)
// Any other kind has no such option: it reads off and ignores a change.

#include <QString>

namespace zv::lists::SheetOptions {

bool isOn(const QString &kind);
void set(const QString &kind, bool on);

}  // namespace zv::lists::SheetOptions
