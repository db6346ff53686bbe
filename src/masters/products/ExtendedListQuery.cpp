/*
 * Turns the order and narrowing set on the query into SQL over products joined with their sizes.
 * run() counts the matching lines and page() reads one stretch of them, both through whereClause,
 * so the count fits the pages only if run() is called again after the filter or prefix changes.
 * Before the first run() the count is 0 and page() gives nothing.
 */
#include "masters/products/ExtendedListQuery.h"

#include "foundation/ReadingPrefix.h"
#include "masters/products/ProductCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace zv::products {

namespace {

// An inner join: a product without a Siz row gives no line, one with three sizes gives three.
const QString From = QStringLiteral(" FROM Hin INNER JOIN Siz ON Hin.Code = Siz.HinCode");

QString orderField(ExtendedListQuery::Order order) {
    switch (order) {
    case ExtendedListQuery::Order::Kana: return QStringLiteral("Hin.Kana");
    case ExtendedListQuery::Order::Ryaku: return QStringLiteral("Hin.Ryaku");
    case ExtendedListQuery::Order::Namae: return QStringLiteral("Hin.Namae");
    case ExtendedListQuery::Order::Code: break;
    }
    return QStringLiteral("Hin.Code");
}

}  // namespace

QString ExtendedListQuery::whereClause(QVariantList &params) const {
    QStringList parts;
    // Each condition is added together with its values, since the ? marks are matched to params by
    // position.
    if (!kanaPrefix_.isEmpty()) parts << readingPrefixCondition(QStringLiteral("Hin.Kana"), kanaPrefix_, params);
    if (!filter_.isEmpty()) {
        parts << filter_.condition();
        params << filter_.params();
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

void ExtendedListQuery::run() {
    QVariantList params;
    const QString where = whereClause(params);
    rowCount_ = db_.scalar(QStringLiteral("SELECT COUNT(*)") + From + where, params).toInt();
}

QVector<ExtendedListLine> ExtendedListQuery::page(int top, int lines) const {
    QVector<ExtendedListLine> out;
    if (lines <= 0 || top < 0 || top >= rowCount_) return out;
    QVariantList params;
    const QString where = whereClause(params);
    params << lines << top;
    // Hin.Code and Siz.Code settle ties; without them products with equal readings could change
    // places between two reads and show on both pages or on neither.
    db_.forEachRow(QStringLiteral("SELECT Hin.Code, Hin.Kana, Hin.Namae, Hin.PNamae, Hin.Kata, Siz.Teika") + From +
                       where + QStringLiteral(" ORDER BY ") + orderField(order_) +
                       QStringLiteral(", Hin.Code, Siz.Code LIMIT ? OFFSET ?"),
                   params, [&](const db::Recordset &row) {
                       ExtendedListLine line;
                       line.Code = shownCode(row.textAt(0));
                       line.Kana = row.textAt(1);
                       line.Namae = row.textAt(2).trimmed() + row.textAt(3).trimmed();
                       line.Kata = row.textAt(4);
                       line.Teika = row.currencyAt(5);
                       out << line;
                   });
    return out;
}

}  // namespace zv::products
