#include "analysis/Histories.h"

#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::analysis {

namespace {

const QString SlipNumber = QStringLiteral("######");
const QString UnitPrice = QStringLiteral("#,###,##0.00");
const QString Quantity = QStringLiteral("##,##0");
const QString Amount = QStringLiteral("#,###,##0");

const QString LineFields = QStringLiteral("l.Dno, l.Hizuke, l.HinCode, l.HinNamae, l.SizNamae, l.UTanka, l.Suu, l.UGaku");

QVector<HistoryLine> readLines(db::Database &db, const QString &sql, const QVariantList &params) {
    QVector<HistoryLine> lines;
    db.forEachRow(sql, params, [&lines](const db::Recordset &rs) {
        HistoryLine l;
        l.dno = long(rs.integer(QStringLiteral("Dno")));
        l.day = rs.date(QStringLiteral("Hizuke"));
        l.hinCode = rs.text(QStringLiteral("HinCode"));
        l.hinNamae = rs.text(QStringLiteral("HinNamae"));
        l.sizNamae = rs.text(QStringLiteral("SizNamae"));
        if (rs.hasField(QStringLiteral("Partner"))) l.partnerName = rs.text(QStringLiteral("Partner"));
        l.unitPrice = rs.currency(QStringLiteral("UTanka"));
        l.quantity = rs.currency(QStringLiteral("Suu"));
        l.amount = rs.currency(QStringLiteral("UGaku"));
        lines.push_back(l);
    });
    return lines;
}

QString monthDay(const QDate &d) {
    return d.isValid() ? QStringLiteral("%1/%2").arg(d.month()).arg(d.day()) : QString();
}

// The three figures every list ends with.
QStringList figures(const HistoryLine &l) {
    return {Utility::RightFormat(l.unitPrice, UnitPrice), Utility::RightFormat(l.quantity, Quantity),
            Utility::RightFormat(l.amount, Amount)};
}

}  // namespace

QVector<HistoryLine> productHistory(db::Database &db, bool sales, const QString &hinCode, const QString &sizCode,
                                    long eigCode) {
    const QString sql =
        QStringLiteral("SELECT %1, p.Ryaku AS Partner FROM %2 l LEFT JOIN %3 p ON p.Code = l.%4 "
                       "WHERE l.HinCode = ? AND l.SizCode = ? AND l.EigCode = ? ORDER BY l.UTanka%5, l.Hizuke DESC, "
                       "l.Dno DESC, l.Eda")
            .arg(LineFields, sales ? QStringLiteral("Dud") : QStringLiteral("Dsd"),
                 sales ? QStringLiteral("Tor") : QStringLiteral("Sir"),
                 sales ? QStringLiteral("TorCode") : QStringLiteral("SirCode"),
                 sales ? QStringLiteral(" DESC") : QString());
    return readLines(db, sql, {hinCode, sizCode, qlonglong(eigCode)});
}

QVector<HistoryLine> partnerHistory(db::Database &db, const PartnerQuery &q, PartnerOrder order) {
    QString from, where;
    QVariantList params{qlonglong(q.partner)};
    if (!q.sales) {
        from = QStringLiteral("Dsd l");
        where = QStringLiteral("l.SirCode = ?");
    } else if (q.place == 0) {
        from = QStringLiteral("Dud l");
        where = QStringLiteral("l.TorCode = ?");
    } else {
        from = QStringLiteral("Dud l INNER JOIN Dur h ON h.Dno = l.Dno AND h.EigCode = l.EigCode");
        where = QStringLiteral("h.TorCode = ? AND h.NouCode = ?");
        params << qlonglong(q.place);
    }
    params << qlonglong(q.eigCode);
    QString orderBy = QStringLiteral("l.Hizuke DESC, l.Dno DESC, l.Eda");
    if (order == PartnerOrder::ByPrice)
        orderBy.prepend(q.sales ? QStringLiteral("l.UTanka DESC, ") : QStringLiteral("l.STanka, "));
    return readLines(db,
                     QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND l.EigCode = ? ORDER BY %4")
                         .arg(LineFields, from, where, orderBy),
                     params);
}

QStringList productHistoryRowTexts(const HistoryLine &l) {
    return QStringList{Utility::RightFormat(Currency(l.dno), SlipNumber), monthDay(l.day), l.partnerName} +
           figures(l);
}

QStringList partnerHistoryRowTexts(const HistoryLine &l, bool extendedProductList) {
    QStringList cells{Utility::RightFormat(Currency(l.dno), SlipNumber), monthDay(l.day)};
    if (extendedProductList) cells << Utility3::HinFullName(l.hinCode, QString());
    else cells << l.hinNamae << l.sizNamae;
    return cells + figures(l);
}

QStringList yearHistoryRowTexts(const HistoryLine &l) {
    return QStringList{Utility::RightFormat(Currency(l.dno), SlipNumber),
                       l.day.isValid() ? l.day.toString(QStringLiteral("yy/MM/dd")) : QString(), l.hinNamae,
                       l.sizNamae} +
           figures(l);
}

}  // namespace zv::analysis
