#pragma once
// Messages about a save that has just been written. The binder commits the
// save's transaction after the screen's Register returns; the message is
// shown once that is done, so no workstation waits on a lock while the
// user reads it.

#include <QString>

class QObject;

namespace zv {

void tellAfterSave(QObject *screen, const QString &message);

}  // namespace zv
