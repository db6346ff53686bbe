#include "analysis/Histories.h"

#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::analysis {

namespace {

const QString SlipNumberMask = QStringLiteral("######");
const QString UnitPriceMask = QStringLiteral("#,###,##0.00");
const QString QuantityMask = QStringLiteral("##,##0");
const QString AmountMask = QStringLiteral("#,###,##0");

// The columns every history reads, in this order; the product history
// adds the partner's short name.
const QString LineFields = QStringLiteral("l.Dno, l.Hizuke, l.HinCode, l.HinNamae, l.SizNamae, l.UTanka, l.Suu, l.UGaku");
constexpr int PartnerColumn = 8;

QString textAt(const db::Recordset &rs, int column) {
    const QVariant v = rs.valueAt(column);
    return v.isNull() ? QString("") : v.toString();
}

QVector<HistoryLine> readLines(db::Database &db, const QString &sql, const QVariantList &params) {
    QVector<HistoryLine> lines;
    db.forEachRow(sql, params, [&lines](const db::Recordset &rs) {
        HistoryLine l;
        l.dno = long(rs.valueAt(0).toLongLong());
        l.day = db::toDate(rs.valueAt(1));
        l.hinCode = textAt(rs, 2);
        l.hinNamae = textAt(rs, 3);
        l.sizNamae = textAt(rs, 4);
        l.unitPrice = Currency::fromVariant(rs.valueAt(5));
        l.quantity = Currency::fromVariant(rs.valueAt(6));
        l.amount = Currency::fromVariant(rs.valueAt(7));
        if (rs.fieldNames().size() > PartnerColumn) l.partnerName = textAt(rs, PartnerColumn);
        lines.push_back(l);
    });
    return lines;
}

QString monthDay(const QDate &d) {
    return d.isValid() ? QStringLiteral("%1/%2").arg(d.month()).arg(d.day()) : QString();
}

// The three figures every list ends with.
QStringList figures(const HistoryLine &l) {
    return {Utility::RightFormat(l.unitPrice, UnitPriceMask), Utility::RightFormat(l.quantity, QuantityMask),
            Utility::RightFormat(l.amount, AmountMask)};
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

QVector<HistoryLine> partnerHistory(db::Database &db, const PartnerQuery &q, PartnerOrder order, const QString &tables) {
    QString from, where;
    QVariantList params{qlonglong(q.partner)};
    if (!q.sales) {
        from = tables + QStringLiteral("Dsd l");
        where = QStringLiteral("l.SirCode = ?");
    } else if (q.place == 0) {
        from = tables + QStringLiteral("Dud l");
        where = QStringLiteral("l.TorCode = ?");
    } else {
        // The headers of the customer and place first (the engine keeps a
        // cross join's order), then their lines: never the office's every line.
        from = QStringLiteral("%1Dur h CROSS JOIN %1Dud l").arg(tables);
        where = QStringLiteral("h.TorCode = ? AND h.NouCode = ? AND l.Dno = h.Dno AND l.EigCode = h.EigCode");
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
    return QStringList{Utility::RightFormat(Currency(l.dno), SlipNumberMask), monthDay(l.day), l.partnerName} +
           figures(l);
}

QStringList partnerHistoryRowTexts(const HistoryLine &l, db::Database *extendedFrom) {
    QStringList cells{Utility::RightFormat(Currency(l.dno), SlipNumberMask), monthDay(l.day)};
    if (extendedFrom) cells << Utility3::HinFullName(*extendedFrom, l.hinCode, QString());
    else cells << l.hinNamae << l.sizNamae;
    return cells + figures(l);
}

QStringList yearHistoryRowTexts(const HistoryLine &l) {
    return QStringList{Utility::RightFormat(Currency(l.dno), SlipNumberMask),
                       l.day.isValid() ? l.day.toString(QStringLiteral("yy/MM/dd")) : QString(), l.hinNamae,
                       l.sizNamae} +
           figures(l);
}

}  // namespace zv::analysis
