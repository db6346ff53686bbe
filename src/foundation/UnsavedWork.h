#pragma once
// The one question asked before work typed on a screen and not yet saved
// would be dropped: by clearing the screen, by taking in what replaces it,
// or by closing the screen. "いいえ" keeps the work and is the answer the
// question opens on. A slip screen names its work "この伝票", a master or
// settings screen "入力した内容".

class QString;

namespace zv {

enum class Dropping { ByClearing, ByReplacingLines, ByClosing };

// The question for the work `unsaved` (its subject: "この伝票").
QString DroppingQuestion(const QString &unsaved, Dropping how);

// True when the operator agrees to drop the work `unsaved`, as `how` would.
bool AgreesToDrop(const QString &unsaved, Dropping how);

}  // namespace zv
