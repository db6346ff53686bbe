#pragma once
// Where on the menu the operator registers what a screen found missing,
// in the words of the message that sends him there:
//
//   得意先分類が登録されていません。
//   メニューの「得意先」にある「得意先分類」で登録してください。
//
// The title is the one the menu opens that screen with (for that kind);
// the category is the one the menu on the screen shows it under. A title
// that menu does not show, or any title while no menu stands, is named
// alone.

#include <QString>

namespace zv {
class MenuTable;
}

namespace zv::MenuDirections {

// The table of the menu on the screen; the menu sets it while it stands
// (nullptr when it goes).
void setShownMenu(const MenuTable *table);

// The menu title that opens the form for the kind; empty when none does.
QString titleOpening(const QString &formName, const QString &kind);
// "メニューの「得意先」にある「得意先分類」"
QString placeOf(const QString &title);
// `missing` ("得意先分類が登録されていません。") and, on a line of its own,
// where to register it (the screen `formName` of `kind`).
QString registerFirst(const QString &missing, const QString &formName, const QString &kind);

}  // namespace zv::MenuDirections
