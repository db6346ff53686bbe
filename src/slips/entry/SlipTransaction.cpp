#include "slips/entry/SlipTransaction.h"

#include "foundation/Global.h"

#include <QThread>

namespace zv::slips {

namespace {

bool lockConflict(const db::DbError &e) {
    return e.number() == db::err::Locked || e.number() == db::err::ChangedByOther;
}

QString failureText(const db::DbError &e) {
    return QStringLiteral("伝票を書き込めませんでした。\nエラー番号 %1\n%2").arg(e.number()).arg(e.description());
}

}  // namespace

WriteOutcome RunSlipWrite(const std::function<bool()> &work) {
    for (int attempt = 0;; ++attempt) {
        try {
            db::Transaction tx(*MasterDB);
            if (!work()) return {};
            tx.commit();
            return {true, {}};
        } catch (const db::DbError &e) {
            if (lockConflict(e) && attempt < db::Database::LockRetries) {
                QThread::msleep(100);
                continue;
            }
            return {false, failureText(e)};
        } catch (const std::exception &e) {
            return {false, QStringLiteral("伝票を書き込めませんでした。\n%1").arg(QString::fromUtf8(e.what()))};
        }
    }
}

}  // namespace zv::slips
