#pragma once
// The dispatcher as the lookup window reaches it: "新規登録" opens the
// master screen of the table looked up, beside the caller.

#include <QString>
#include <functional>

namespace zv::binderServices {

// Opens a master screen as the menu does: `kind` is the kind code the
// screen is to serve (empty: leave the current kind). False when no
// screen of that name is known.
bool openScreen(const QString &formName, const QString &kind);

// The menu installs its dispatcher's opening while it stands (an empty
// one when it goes); without a menu no screen is known.
using ScreenOpener = std::function<bool(const QString &formName, const QString &kind)>;
void setScreenOpener(ScreenOpener opener);

}  // namespace zv::binderServices
