/*
 * Defines the program's session; resetting assigns its settings in place, keeping references
 * bound.
 */
#include "foundation/Global.h"

namespace zv {

Session theProgramSession;
QString CurrentKind;
QString OpenedFrom;
bool gSaveSlipCopy;

void resetSettingsToDefaults() { theProgramSession.settings() = Settings{}; }

}  // namespace zv
