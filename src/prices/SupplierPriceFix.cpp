#include "prices/SupplierPriceFix.h"

#include "masters/products/ProductCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::prices {

QVector<DifferingPrice> differingSupplierPrices(db::Database &db, const SupplierPriceFilter &filter) {
    QString sql = QStringLiteral(
        "SELECT Ska.SirCode, Sir.Namae AS SirNamae, Ska.HinCode, Hin.Namae AS HinNamae, Ska.SizCode, "
        "Siz.Namae AS SizNamae, Ska.Tanka, Siz.STanka FROM Siz "
        "INNER JOIN Ska ON Siz.Code = Ska.SizCode AND Siz.HinCode = Ska.HinCode "
        "INNER JOIN Sir ON Ska.SirCode = Sir.Code INNER JOIN Hin ON Ska.HinCode = Hin.Code "
        "WHERE Siz.STanka > 0 AND Siz.STanka <> Ska.Tanka");
    QVariantList params;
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
        rows.push_back({long(rs.integer(QStringLiteral("SirCode"))), rs.text(QStringLiteral("SirNamae")),
                        rs.text(QStringLiteral("HinCode")), rs.text(QStringLiteral("HinNamae")),
                        rs.text(QStringLiteral("SizCode")), rs.text(QStringLiteral("SizNamae")),
                        rs.currency(QStringLiteral("Tanka")), rs.currency(QStringLiteral("STanka"))});
    });
    return rows;
}

int rewriteSupplierPrices(db::Database &db, const QVector<DifferingPrice> &rows) {
    db::Transaction t(db);
    int written = 0;
    for (const DifferingPrice &r : rows)
        written += db.execute(QStringLiteral("UPDATE Ska SET Tanka = (SELECT STanka FROM Siz WHERE Siz.HinCode = "
                                             "Ska.HinCode AND Siz.Code = Ska.SizCode) "
                                             "WHERE SirCode = ? AND HinCode = ? AND SizCode = ?"),
                              {qlonglong(r.sirCode), r.hinCode, r.sizCode});
    t.commit();
    return written;
}

}  // namespace zv::prices
