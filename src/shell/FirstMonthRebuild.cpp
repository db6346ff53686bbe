/*
 * Holds one replaceable function and passes the request on to it, so the annual update can call
 * the rebuild without depending on the ledger code.
 */
#include "shell/FirstMonthRebuild.h"

#include "platform/db/DbError.h"

namespace zv::FirstMonthRebuild {

namespace {
// A static inside the function is built on first use, so registering from another file's static
// initialiser works in any order.
Rebuilder &installed() {
    static Rebuilder r;
    return r;
}
}  // namespace

bool setRebuilder(Rebuilder rebuilder) {
    installed() = std::move(rebuilder);
    return true;
}

// An empty function is reported as a DbError, which the caller handles like a failed rebuild.
void run(const Request &request) {
    if (!installed())
        throw db::DbError(db::err::General, QStringLiteral("台帳の再作成が組み込まれていません。"));
    installed()(request);
}

}  // namespace zv::FirstMonthRebuild
