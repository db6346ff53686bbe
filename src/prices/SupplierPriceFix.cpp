/*
 * Lists the supplier price rows that differ from their size's standard price and writes chosen
 * ones back. A query fills DifferingPrice rows, the columns read them through CorrectionLine, and
 * the rewrite takes the same rows as they were read, without querying again. Codes travel in
 * stored form from query to update; only the filter and the displayed columns convert them.
 */
#include "prices/SupplierPriceFix.h"

#include "foundation/NumberMask.h"
#include "masters/products/ProductCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <optional>

namespace zv::prices {

namespace {

// Left falls to the default and leaves the cell empty.
QString correctionMarkText(CorrectionLine::Mark mark) {
    switch (mark) {
    case CorrectionLine::Mark::Chosen: return QStringLiteral("○");
    case CorrectionLine::Mark::Rewritten: return QStringLiteral("済");
    default: return QString();
    }
}

}  // namespace

QVector<ListColumn<CorrectionLine>> correctionColumns() {
    using Line = CorrectionLine;
    // Both lambdas capture the member pointer by copy, because the columns outlive this call. The
    // text is formatted to two decimals, while the figure hands on the unformatted amount.
    const auto money = [](const QString &heading, Currency DifferingPrice::*value) {
        const QString format = QStringLiteral("#,###,##0.00");
        return ListColumn<Line>{.heading = heading,
                                .width = 1000,
                                .text = [value, format](const Line &l) { return Utility::FormatMask(l.price.*value, format); },
                                .alignment = Qt::AlignRight,
                                .figure = [value](const Line &l) { return std::optional<Currency>(l.price.*value); },
                                .format = format};
    };
    return {{.heading = QStringLiteral("選択"), .width = 400, .text = [](const Line &l) { return correctionMarkText(l.mark); },
             .alignment = Qt::AlignCenter},
            {.heading = QStringLiteral("仕入先ｺｰﾄﾞ"), .width = 800,
             .text = [](const Line &l) { return QString::number(l.price.sirCode); }, .alignment = Qt::AlignRight},
            {.heading = QStringLiteral("仕入先名"), .width = 1300, .text = [](const Line &l) { return l.price.sirNamae; }},
            {.heading = QStringLiteral("商品ｺｰﾄﾞ"), .width = 1200,
             .text = [](const Line &l) { return products::shownCode(l.price.hinCode); }, .whole = true},
            {.heading = QStringLiteral("商品名"), .width = 1800, .text = [](const Line &l) { return l.price.hinNamae; }},
            {.heading = QStringLiteral("ｻｲｽﾞｺｰﾄﾞ"), .width = 1200,
             .text = [](const Line &l) { return products::shownCode(l.price.sizCode); }, .whole = true},
            {.heading = QStringLiteral("ｻｲｽﾞ名"), .width = 1800, .text = [](const Line &l) { return l.price.sizNamae; }},
            money(QStringLiteral("旧単価"), &DifferingPrice::tanka),
            money(QStringLiteral("新単価"), &DifferingPrice::stanka)};
}

QVector<DifferingPrice> differingSupplierPrices(db::Database &db, const SupplierPriceFilter &filter) {
    // Inner joins drop a price row whose supplier, product or size is not in its master. A size is
    // matched by product code as well as size code. With a supplier price of 120, a standard price
    // of 125.5 lists the row; one of 120 or 0 does not.
    QString sql = QStringLiteral(
        "SELECT Ska.SirCode, Sir.Namae AS SirNamae, Ska.HinCode, Hin.Namae AS HinNamae, Ska.SizCode, "
        "Siz.Namae AS SizNamae, Ska.Tanka, Siz.STanka FROM Siz "
        "INNER JOIN Ska ON Siz.Code = Ska.SizCode AND Siz.HinCode = Ska.HinCode "
        "INNER JOIN Sir ON Ska.SirCode = Sir.Code INNER JOIN Hin ON Ska.HinCode = Hin.Code "
        "WHERE Siz.STanka > 0 AND Siz.STanka <> Ska.Tanka");
    // Placeholders are bound by position, so each condition must append its SQL and its value
    // together.
    QVariantList params;
    // A filter of blanks alone counts as empty and does not narrow the list.
    if (!filter.hinCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Siz.HinCode = ?");
        params << products::storedCode(filter.hinCode);
    }
    if (!filter.sizCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Siz.Code = ?");
        params << products::storedCode(filter.sizCode);
    }
    if (filter.sirCode != 0) {
        sql += QStringLiteral(" AND Ska.SirCode = ?");
        params << qlonglong(filter.sirCode);
    }
    sql += QStringLiteral(" ORDER BY Ska.SirCode, Ska.HinCode, Ska.SizCode");
    QVector<DifferingPrice> rows;
    db.forEachRow(sql, params, [&rows](const db::Recordset &rs) {
        // The values follow the field order of DifferingPrice. Swapping two fields of the same
        // type there would still compile and mix up names or prices here.
        rows.push_back({long(rs.integer(QStringLiteral("SirCode"))), rs.text(QStringLiteral("SirNamae")),
                        rs.text(QStringLiteral("HinCode")), rs.text(QStringLiteral("HinNamae")),
                        rs.text(QStringLiteral("SizCode")), rs.text(QStringLiteral("SizNamae")),
                        rs.currency(QStringLiteral("Tanka")), rs.currency(QStringLiteral("STanka"))});
    });
    return rows;
}

int rewriteSupplierPrices(db::Database &db, const QVector<DifferingPrice> &rows) {
    // All updates share this transaction; an exception in the loop skips the commit.
    db::Transaction t(db);
    // Sums what the updates return, so it can differ from the number of rows passed in; rows
    // without a standard price above 0 are skipped.
    int written = 0;
    // The standard price as the list shows it, to its last decimal: the
    // price the operator chose, whatever the size holds by now.
    for (const DifferingPrice &r : rows)
        if (r.stanka > Currency())
            written += db.execute(QStringLiteral("UPDATE Ska SET Tanka = ? WHERE SirCode = ? AND HinCode = ? AND SizCode = ?"),
                                  {r.stanka.toVariant(), qlonglong(r.sirCode), r.hinCode, r.sizCode});
    t.commit();
    return written;
}

}  // namespace zv::prices
