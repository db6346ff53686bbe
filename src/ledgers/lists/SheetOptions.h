#pragma once
// The options "A4元帳で印刷" and "A4残高一覧表で印刷" by the kind of a
// ledger or balance list (ListSheetOptions, carried by the menu's
// session):
//
//   "Tdc" / "Sdc"  the customer and supplier ledgers
//   "Uza" / "Kza"  the receivable and payable lists
// Any other kind has no such option: it reads off and ignores a change.

#include "foundation/Session.h"

#include <QString>

namespace zv::lists::SheetOptions {

bool isOn(const ListSheetOptions &options, const QString &kind);
void set(ListSheetOptions &options, const QString &kind, bool on);

}  // namespace zv::lists::SheetOptions
