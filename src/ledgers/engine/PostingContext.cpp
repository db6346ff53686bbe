#include "ledgers/engine/PostingContext.h"

#include "foundation/ScratchRows.h"
#include "foundation/Session.h"
#include "ledgers/engine/CountedMonths.h"
#include "platform/db/Database.h"
#include "platform/db/LongWork.h"
#include "platform/db/PageCacheScope.h"
#include "platform/db/Recordset.h"

namespace zv::ledgers {

namespace {

// "yyyy/mm/dd" (the company's period texts) as the slips store dates.
QString isoDay(const QString &text) {
    QString t = text.trimmed();
    t.replace('/', '-');
    return t;
}

}  // namespace

PostingContext PostingContext::of(const Session &s, Progress progress) {
    // A year stored before the counted months were kept lacks their table.
    CountedMonths::Ensure(s.db());
    return PostingContext{s.db(),
                          std::move(progress),
                          s.gFiscalStartMonth,
                          s.gFiscalEndMonth,
                          isoDay(s.gFiscalStartDate),
                          isoDay(s.gFiscalEndDate),
                          s.gNendo,
                          s.gTaxChangeDate,
                          s.company()};
}

QString PostingContext::fiscalIndex(const QString &monthExpr) const {
    return QStringLiteral("((%1 - %2 + 12) % 12)").arg(monthExpr).arg(fiscalStartMonth);
}

QString PostingContext::taxChangeText() const {
    return taxChangeDate.isValid() ? taxChangeDate.toString(Qt::ISODate) : QStringLiteral("0000-00-00");
}

namespace {

// The tables a posting writes, in the order slip entry writes them.
const QString PostedTables = QStringLiteral("Dur, Dud, Dsr, Dsd, Thi, ThiD, Tto, TtoD, Tsi, TsiD, Tka, Ska");

// Opens the transaction and keeps other writers out of the tables until
// it ends.
void beginPosting(db::Database &db) {
    db.begin();
    const QString hold = db.phrase(db::SqlPhrase::HoldTables);
    if (hold.isEmpty()) return;
    try {
        db.execute(hold.arg(PostedTables));
    } catch (...) {
        db.rollback();
        throw;
    }
}

}  // namespace

void InPostingTransaction(db::Database &db, const std::function<void()> &work) {
    const db::PageCacheScope cache(db, PostingCacheKiB);
    const db::LongWork longWork(db);
    try {
        beginPosting(db);
    } catch (const db::DbError &e) {
        if (e.number() != db::err::Locked) throw;
        throw db::DbError(db::err::Locked, QStringLiteral("ほかの端末でデータを更新中のため、台帳を更新できませんでした。"
                                                          "しばらくしてからもう一度実行してください。"));
    }
    try {
        work();
        QStringList scratch;
        db.forEachRow(QStringLiteral("SELECT name FROM (%1) t WHERE name LIKE 'lr%'")
                          .arg(db.phrase(db::SqlPhrase::ScratchTables)),
                      {}, [&](const db::Recordset &r) { scratch << r.text(QStringLiteral("name")); });
        Scratch::Release(db, scratch);
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
}

}  // namespace zv::ledgers
