#pragma once
// The options "A4元帳で印刷" and "A4残高一覧表で印刷": which ledgers and
// balance lists print on their spreadsheet template. Ticked in one window,
// an option holds for every window of its kind, those open and those
// opened later, whatever office or year they work for, until the program
// closes; no setting row stores it, so it starts off with every program.
//
//   "Tdc" / "Sdc"  the customer and supplier ledgers
//   "Uza" / "Kza"  the receivable and payable lists
// Any other kind has no such option: it reads off and ignores a change.

#include <QString>

namespace zv::lists::SheetOptions {

bool isOn(const QString &kind);
void set(const QString &kind, bool on);
// Every option off, as when the program starts.
void reset();

}  // namespace zv::lists::SheetOptions
