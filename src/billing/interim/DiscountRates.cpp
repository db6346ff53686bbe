#include "billing/interim/DiscountRates.h"

#include "foundation/NumberMask.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QSet>

namespace zv::interim {

QList<Rate> LoadRates(db::Database &db, int getudo, long tbnCode) {
    QString sql = QStringLiteral("SELECT BBK.TorCode, BBK.Nebikiritu FROM BBK ");
    QVariantList params{getudo};
    if (tbnCode != 0) {
        sql += QStringLiteral("INNER JOIN Tor ON Tor.Code = BBK.TorCode WHERE BBK.Getudo = ? AND Tor.TbnCode = ? ");
        params << qlonglong(tbnCode);
    } else {
        sql += QStringLiteral("WHERE BBK.Getudo = ? ");
    }
    QList<Rate> rates;
    db.forEachRow(sql + QStringLiteral("ORDER BY BBK.TorCode"), params, [&](const db::Recordset &rs) {
        rates << Rate{long(rs.integer(QStringLiteral("TorCode"))), rs.currency(QStringLiteral("Nebikiritu"))};
    });
    return rates;
}

QString RateText(const Currency &rate) { return Utility::RightFormat(rate, QStringLiteral("##0.00")); }

QString RefusalOf(const QList<Rate> &rates) {
    QSet<long> seen;
    for (const Rate &r : rates) {
        if (r.rate < Currency(0) || r.rate > Currency(100))
            return QStringLiteral("得意先 %1 の分引率は０から１００の範囲で入力して下さい。").arg(r.torCode);
        if (seen.contains(r.torCode)) return QStringLiteral("得意先 %1 が二度あります。").arg(r.torCode);
        seen.insert(r.torCode);
    }
    return QString();
}

void SaveRates(db::Database &db, int getudo, const QList<Rate> &rates) {
    const QString refusal = RefusalOf(rates);
    if (!refusal.isEmpty()) throw db::DbError(0, refusal);
    db::Transaction t(db);
    for (const Rate &r : rates) {
        db.execute(QStringLiteral("INSERT INTO BBK (Getudo, TorCode) SELECT ?, ? WHERE NOT EXISTS "
                                  "(SELECT 1 FROM BBK WHERE Getudo = ? AND TorCode = ?)"),
                   {getudo, qlonglong(r.torCode), getudo, qlonglong(r.torCode)});
        db.execute(QStringLiteral("UPDATE BBK SET Nebikiritu = ? WHERE Getudo = ? AND TorCode = ?"),
                   {r.rate.toVariant(), getudo, qlonglong(r.torCode)});
    }
    t.commit();
}

}  // namespace zv::interim
