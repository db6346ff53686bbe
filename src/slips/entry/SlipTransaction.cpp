#include "slips/entry/SlipTransaction.h"

#include "foundation/Global.h"

namespace zv::slips {

WriteOutcome RunSlipWrite(const std::function<bool()> &work) {
    // Beginning takes the write lock at once, waiting out another
    // workstation's lock a bounded number of times; once it is held the
    // writes themselves meet no lock.
    try {
        db::Transaction tx(*MasterDB);
        if (!work()) return {};
        tx.commit();
        return {true, {}};
    } catch (const db::DbError &e) {
        return {false,
                QStringLiteral("伝票を書き込めませんでした。\nエラー番号 %1\n%2").arg(e.number()).arg(e.description())};
    } catch (const std::exception &e) {
        return {false, QStringLiteral("伝票を書き込めませんでした。\n%1").arg(QString::fromUtf8(e.what()))};
    }
}

}  // namespace zv::slips
