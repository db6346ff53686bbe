/*
 * Queues the alert for the event loop; Qt drops it if `screen` is destroyed first.
 */
#include "masters/partners/AfterSave.h"

#include "foundation/Dialogs.h"

#include <QTimer>

namespace zv {

void tellAfterSave(QObject *screen, const QString &message) {
    QTimer::singleShot(0, screen, [message] { Utility::Alert(message); });
}

}  // namespace zv
