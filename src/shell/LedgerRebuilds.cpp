/*
 * Keeps one registered function for each kind of rebuild and passes requests on to it; registering
 * again replaces the earlier one. A month's request prefers the function of the services at work,
 * while the first month's uses the registered one alone.
 */
#include "shell/LedgerRebuilds.h"

#include "foundation/Dialogs.h"
#include "foundation/WorkAtHand.h"
#include "platform/db/DbError.h"

namespace zv::LedgerRebuilds {

namespace {

// The one place a rebuild of each kind is kept.
template <class Rebuilder>
Rebuilder &installed() {
    // Built at the first call, so set works from static initialisers of other sources whatever
    // order they run in.
    static Rebuilder rebuilder;
    return rebuilder;
}

}  // namespace

bool set(MonthRebuilder rebuilder) {
    installed<MonthRebuilder>() = std::move(rebuilder);
    return true;
}

bool set(FirstMonthRebuilder rebuilder) {
    installed<FirstMonthRebuilder>() = std::move(rebuilder);
    return true;
}

bool run(const Month &request) {
    const MonthRebuilder handedIn = Utility::ServicesAtWork().monthRebuild;
    const MonthRebuilder &rebuilder = handedIn ? handedIn : installed<MonthRebuilder>();
    if (!rebuilder) {
        Utility::Alert(QStringLiteral("この機能はまだ使用できません。"));
        return false;
    }
    return rebuilder(request);
}

void run(const FirstMonth &request) {
    if (!installed<FirstMonthRebuilder>())
        throw db::DbError(db::err::General, QStringLiteral("台帳の再作成が組み込まれていません。"));
    installed<FirstMonthRebuilder>()(request);
}

}  // namespace zv::LedgerRebuilds
