// The balance lists' "再集計": the month of the current office rebuilt for
// the partners of one closing day, through the ledger rebuild. A failure
// is told ("エラー：" with its number and text) and changes nothing.

#include "foundation/Dialogs.h"
#include "foundation/Session.h"
#include "ledgers/engine/LedgerRebuild.h"
#include "ledgers/engine/LedgerSide.h"
#include "shell/LedgerRebuilds.h"

namespace zv {

namespace {

// The month is rebuilt in the year and office of the session the list
// asking for it works with.
const bool closingDayRebuildRegistered = LedgerRebuilds::set(LedgerRebuilds::MonthRebuilder([](const LedgerRebuilds::Month &r) {
    if (!r.session || !r.session->MasterDB) return false;
    const Session &session = *r.session;
    try {
        ledgers::RebuildByClosingDay(ledgers::PostingContext::of(session, r.progress),
                                     r.customers ? ledgers::LedgerSide::ofSales() : ledgers::LedgerSide::ofPurchases(),
                                     r.month, r.closingDay, session.gEigCode);
        return true;
    } catch (const db::DbError &e) {
        Utility::Alert(QStringLiteral("エラー：%1 %2").arg(e.number()).arg(e.description()));
        return false;
    }
}));

}  // namespace

}  // namespace zv
