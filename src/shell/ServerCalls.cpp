#include "shell/ServerCalls.h"

namespace zv::ServerCalls {

namespace {
LogDump &dumpCall() {
    static LogDump call;
    return call;
}
TableBackup &backupCall() {
    static TableBackup call;
    return call;
}
}  // namespace

void setLogDump(LogDump call) { dumpCall() = std::move(call); }
const LogDump &logDump() { return dumpCall(); }
void setTableBackup(TableBackup call) { backupCall() = std::move(call); }
const TableBackup &tableBackup() { return backupCall(); }

QString NotAvailable() { return QStringLiteral("この機能はまだ使用できません。"); }

}  // namespace zv::ServerCalls
