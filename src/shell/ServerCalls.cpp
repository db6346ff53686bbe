/*
 * Routes each server task to the handler the services at work supply, or else to ServerMode. The
 * choice is made anew at each call and separately for each task.
 */
#include "shell/ServerCalls.h"

#include "foundation/WorkAtHand.h"
#include "shell/ServerMode.h"

namespace zv::ServerCalls {

QString logDump(const QString &connection, int timeoutSeconds) {
    if (const auto handedIn = Utility::ServicesAtWork().logDump) return handedIn(connection, timeoutSeconds);
    return ServerMode::Checkpoint(connection, timeoutSeconds);
}

void tableBackup(const QString &folder, const Session &session) {
    if (const auto handedIn = Utility::ServicesAtWork().tableBackup) return handedIn(folder, session);
    ServerMode::BackupYear(folder, session);
}

}  // namespace zv::ServerCalls
