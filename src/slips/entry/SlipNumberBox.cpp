#include "slips/entry/SlipNumberBox.h"

#include "foundation/Values.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <limits>

namespace zv::slips {

SlipNumberEntry EnterSlipNumber(db::Database &db, const QString &boxText, const QString &slipTable, int office, long nextNumber) {
    SlipNumberEntry e;
    const QString chars = Utility::NumberChars(boxText);
    if (chars.contains('.')) return e;
    bool ok = false;
    const qlonglong typed = chars.toLongLong(&ok);
    if (!ok || typed > std::numeric_limits<qint32>::max() || typed < std::numeric_limits<qint32>::min()) return e;

    e.number = typed == 0 ? nextNumber : long(typed);
    const bool stored = db
                            .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Dno=? AND EigCode=?").arg(db::quoteIdent(slipTable)),
                                     {qlonglong(e.number), office})
                            .isValid();
    e.outcome = stored ? SlipNumberEntry::Stored : SlipNumberEntry::New;
    e.outOfSequence = !stored && e.number != nextNumber;
    return e;
}

QString OutOfSequenceMessage() { return QStringLiteral("伝票番号が連番でないですが、よろしいですか？"); }

QString BadSlipNumberMessage() { return QStringLiteral("伝票番号が不正です。"); }

Currency RaisedScreenScale(const Currency &current, const QSize &loaded, const QSize &closed) {
    auto ratio = [](int now, int then) { return then > 0 ? Currency(now) / Currency(then) : Currency(0); };
    return std::max({current, ratio(closed.width(), loaded.width()), ratio(closed.height(), loaded.height())});
}

}  // namespace zv::slips
