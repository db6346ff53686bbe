#pragma once
// The question a slip screen asks before work typed on it and not yet
// saved would be dropped: by clearing the screen (F1, another slip number
// entered, a stored slip picked or opened from a ledger, another office),
// by lines taken in over the typed ones, or by closing the screen. Every
// road that drops what is on screen goes through its screen's one check,
// which asks only when something was typed since the slip was last
// cleared, started, read or saved. It is the program's one question on
// unsaved work (foundation/UnsavedWork), asked of "この伝票".

#include "foundation/UnsavedWork.h"

namespace zv::slips {

using zv::Dropping;

// True when the operator agrees to drop the typed work `how` would drop.
bool AgreesToDrop(Dropping how);

}  // namespace zv::slips
