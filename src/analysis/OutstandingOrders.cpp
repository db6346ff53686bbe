#include "analysis/OutstandingOrders.h"

#include "foundation/NumberMask.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::analysis {

QVector<OutstandingLine> outstandingLines(db::Database &db, bool customers, long partner) {
    QVector<OutstandingLine> lines;
    db.forEachRow(QStringLiteral("SELECT Hizuke, Dno, HinNamae, SizNamae, COALESCE(Suu, 0) - COALESCE(ThiFlag, 0) AS Rest, "
                                 "TniCode, UTanka FROM %1 WHERE %2 = ? AND COALESCE(Suu, 0) - COALESCE(ThiFlag, 0) <> 0 "
                                 "ORDER BY Hizuke, Dno, Eda")
                      .arg(customers ? QStringLiteral("Dcd") : QStringLiteral("Dhd"),
                           customers ? QStringLiteral("TorCode") : QStringLiteral("SirCode")),
                  {qlonglong(partner)}, [&lines](const db::Recordset &rs) {
                      OutstandingLine l;
                      l.day = rs.date(QStringLiteral("Hizuke"));
                      l.dno = long(rs.integer(QStringLiteral("Dno")));
                      l.hinNamae = rs.text(QStringLiteral("HinNamae"));
                      l.sizNamae = rs.text(QStringLiteral("SizNamae"));
                      l.outstanding = rs.currency(QStringLiteral("Rest"));
                      l.tniCode = long(rs.integer(QStringLiteral("TniCode")));
                      l.unitPrice = rs.currency(QStringLiteral("UTanka"));
                      lines.push_back(l);
                  });
    return lines;
}

QStringList outstandingRowTexts(const OutstandingLine &l, int number, const QString &unitName) {
    const Currency whole = l.outstanding.rounded(0, RoundMode::HalfEven);
    return {QString::number(number),
            l.day.isValid() ? QStringLiteral("%1/%2").arg(l.day.month()).arg(l.day.day()) : QString(),
            QString::number(l.dno),
            l.hinNamae,
            l.sizNamae,
            Utility::RightFormat(whole, QStringLiteral("##,##0")),
            unitName,
            Utility::RightFormat(l.unitPrice, QStringLiteral("#,###,##0.00")),
            Utility::RightFormat(whole * l.unitPrice, QStringLiteral("##,###,##0"))};
}

}  // namespace zv::analysis
