/*
 * Puts the program's unsaved-work question with the slip as its subject.
 */
#include "slips/entry/UnsavedSlip.h"

#include <QString>

namespace zv::slips {

bool AgreesToDrop(Dropping how) { return zv::AgreesToDrop(QStringLiteral("この伝票"), how); }

}  // namespace zv::slips
