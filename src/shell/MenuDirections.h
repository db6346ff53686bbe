#pragma once
// Where on the menu the operator registers what a screen found missing,
// in the words of the message that sends him there:
//
//   得意先分類が登録されていません。
//   メニューの「得意先」にある「得意先分類」で登録してください。
//
// The title is the one the menu opens that screen with (for that kind);
// the category is the one the running menu shows it under. A title the
// running menu does not show is named alone.

#include <QString>

namespace zv::MenuDirections {

// The menu title that opens the form for the kind; empty when none does.
QString titleOpening(const QString &formName, const QString &kind);
// "メニューの「得意先」にある「得意先分類」"
QString placeOf(const QString &title);
// `missing` ("得意先分類が登録されていません。") and, on a line of its own,
// where to register it (the screen `formName` of `kind`).
QString registerFirst(const QString &missing, const QString &formName, const QString &kind);

}  // namespace zv::MenuDirections
