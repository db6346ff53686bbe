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

namespace {

Currency wholeOutstanding(const OutstandingLine &l) { return l.outstanding.rounded(0, RoundMode::HalfEven); }

}  // namespace

QVector<ListColumn<OutstandingLine>> outstandingColumns(std::function<QString(long tniCode)> unitName) {
    return {{.heading = QStringLiteral("番号"),
             .width = 400,
             .text = [](const OutstandingLine &, int index) { return QString::number(index + 1); },
             .alignment = Qt::AlignRight},
            {.heading = QStringLiteral("日付"),
             .width = 800,
             .text = [](const OutstandingLine &l) {
                 return l.day.isValid() ? QStringLiteral("%1/%2").arg(l.day.month()).arg(l.day.day()) : QString();
             }},
            {.heading = QStringLiteral("伝票No."),
             .width = 650,
             .text = [](const OutstandingLine &l) { return QString::number(l.dno); },
             .alignment = Qt::AlignRight},
            {.heading = QStringLiteral("商品名"), .width = 2200, .text = [](const OutstandingLine &l) { return l.hinNamae; }},
            {.heading = QStringLiteral("サイズ"), .width = 1400, .text = [](const OutstandingLine &l) { return l.sizNamae; }},
            {.heading = QStringLiteral("個数"),
             .width = 700,
             .text = [](const OutstandingLine &l) { return Utility::RightFormat(wholeOutstanding(l), QStringLiteral("##,##0")); },
             .alignment = Qt::AlignRight},
            {.heading = QStringLiteral("単位"),
             .width = 520,
             .text = [unitName = std::move(unitName)](const OutstandingLine &l) { return unitName(l.tniCode); }},
            {.heading = QStringLiteral("単価"),
             .width = 1200,
             .text = [](const OutstandingLine &l) { return Utility::RightFormat(l.unitPrice, QStringLiteral("#,###,##0.00")); },
             .alignment = Qt::AlignRight},
            {.heading = QStringLiteral("金額"),
             .width = 1000,
             .text = [](const OutstandingLine &l) {
                 return Utility::RightFormat(wholeOutstanding(l) * l.unitPrice, QStringLiteral("##,###,##0"));
             },
             .alignment = Qt::AlignRight}};
}

}  // namespace zv::analysis
