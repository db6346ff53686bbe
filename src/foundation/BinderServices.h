#pragma once
// The dispatcher as the lookup window reaches it: "新規登録" opens the
// master screen of the table looked up, beside the caller.

#include <QString>

namespace zv::binderServices {

// Opens a master screen as the menu does: `kind` is the kind code the
// screen is to serve (empty: leave the current kind). False when no
// screen of that name is known.
bool openScreen(const QString &formName, const QString &kind);

}  // namespace zv::binderServices
