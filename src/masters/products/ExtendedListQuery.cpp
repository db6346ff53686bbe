#include "masters/products/ExtendedListQuery.h"

#include "masters/products/ProductCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace zv::products {

namespace {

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

// The first text after every text that begins with `prefix`: its last
// character one higher. Readings are compared as stored (binary order),
// so "prefix <= Kana < successor" is "Kana begins with prefix" and an
// index on Kana serves it.
QString successor(const QString &prefix) {
    QString s = prefix;
    s[s.size() - 1] = QChar(char16_t(s.back().unicode() + 1));
    return s;
}

}  // namespace

QString ExtendedListQuery::whereClause(QVariantList &params) const {
    QStringList parts;
    if (!kanaPrefix_.isEmpty()) {
        if (kanaPrefix_.back().unicode() == 0xFFFF) {
            parts << QStringLiteral("substr(Hin.Kana, 1, ?) = ?");
            params << QVariant(int(kanaPrefix_.size())) << kanaPrefix_;
        } else {
            parts << QStringLiteral("Hin.Kana >= ? AND Hin.Kana < ?");
            params << kanaPrefix_ << successor(kanaPrefix_);
        }
    }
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
    db_.forEachRow(QStringLiteral("SELECT Hin.Code, Hin.Kana, Hin.Namae, Hin.PNamae, Hin.Kata, Siz.Teika") + From +
                       where + QStringLiteral(" ORDER BY ") + orderField(order_) +
                       QStringLiteral(", Hin.Code, Siz.Code LIMIT ? OFFSET ?"),
                   params, [&](const db::Recordset &row) {
                       ExtendedListLine line;
                       line.Code = shownCode(row.text("Code"));
                       line.Kana = row.text("Kana");
                       line.Namae = row.text("Namae").trimmed() + row.text("PNamae").trimmed();
                       line.Kata = row.text("Kata");
                       line.Teika = row.currency("Teika");
                       out << line;
                   });
    return out;
}

}  // namespace zv::products
