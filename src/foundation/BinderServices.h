#pragma once
// The dispatcher as the lookup window reaches it: "新規登録" opens the
// master screen of the table looked up, beside the caller.

#include <QString>

namespace zv::binderServices {

// Opens a master screen as the menu does: `kind` is the kind code the
// screen is to serve (empty: leave the current kind). False when no
// screen of that name is known.
bool openScreen(const QString &formName, const QString &kind);

// The menu's dispatcher installs the opening from the shell (a static
// initialiser); until then no screen is known. Returns true so it can
// initialise a static.
using ScreenOpener = bool (*)(const QString &formName, const QString &kind);
bool setScreenOpener(ScreenOpener opener);

}  // namespace zv::binderServices
