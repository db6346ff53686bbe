/*
 * Adds up the lines of a request per product, then over all products. requestLines() supplies the
 * FROM and WHERE text with its parameters, one query groups the lines by product code, and each
 * record becomes a ProductRow. The totals are worked from those rows instead of a second query, so
 * the two agree.
 */
#include "analysis/ProductTotals.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::analysis {

namespace {

// The first line's name: the smallest key of date, slip and line number
// (fixed widths), followed by the name.
const QString FirstName = QStringLiteral(
    "substr(MIN(l.Hizuke || CAST(l.Dno + 10000000000 AS TEXT) || CAST(l.Eda + 100000 AS TEXT) || "
    "COALESCE(l.HinNamae, '')), 28)");

// Quantities and amounts are split between kinds 0 and 1. aArari has no such test and takes in
// every line the request selects.
const QString ProductSums = QStringLiteral(
    "SUM(CASE WHEN l.Kubun = 0 THEN l.Suu ELSE 0 END) AS sSuu, "
    "SUM(CASE WHEN l.Kubun = 0 THEN l.UGaku ELSE 0 END) AS sGaku, "
    "SUM(CASE WHEN l.Kubun = 0 THEN l.SGaku ELSE 0 END) AS sSGaku, "
    "SUM(CASE WHEN l.Kubun = 1 THEN l.Suu ELSE 0 END) AS hSuu, "
    "SUM(CASE WHEN l.Kubun = 1 THEN l.UGaku ELSE 0 END) AS hGaku, "
    "SUM(l.UGaku) - SUM(l.SGaku) AS aArari");

}  // namespace

// Both values cover kind 0 only, so returns do not shift the price. A quantity of 0 gives 0
// instead of a division by zero.
Currency ProductRow::unitPrice() const { return suu.isZero() ? Currency() : amount / suu; }

ProductTotals buildProductTotals(db::Database &db, const ItemTotalsRequest &r) {
    QVariantList params;
    // Must run before the query, because it also fills `params`; the SQL around it adds no
    // placeholder of its own.
    const QString where = requestLines(db, r, params);
    ProductTotals result;
    // In FirstName's key, Dno 42 becomes 10000000042 (11 characters) and Eda 3 becomes 100003 (6);
    // with ten for the date that makes 27, so the name starts at 28. The LEFT JOIN keeps products
    // that have no Hin row.
    db.forEachRow(QStringLiteral("SELECT g.*, Hin.BgrCode, Hin.BumCode, Hin.DaiCode, Hin.ChuCode, Hin.ShoCode FROM "
                                 "(SELECT l.HinCode, ") +
                      FirstName + QStringLiteral(" AS aNamae, AVG(l.STanka) AS aSTanka, ") + ProductSums + where +
                      QStringLiteral(" GROUP BY l.HinCode) g LEFT JOIN Hin ON Hin.Code = g.HinCode ORDER BY g.HinCode"),
                  params, [&result](const db::Recordset &rs) {
                      ProductRow p;
                      p.hinCode = rs.text(QStringLiteral("HinCode"));
                      p.hinNamae = rs.text(QStringLiteral("aNamae"));
                      p.suu = rs.currency(QStringLiteral("sSuu"));
                      p.amount = rs.currency(QStringLiteral("sGaku"));
                      p.returnSuu = rs.currency(QStringLiteral("hSuu"));
                      p.returnAmount = rs.currency(QStringLiteral("hGaku"));
                      p.assumedPrice = rs.currency(QStringLiteral("aSTanka"));
                      p.grossProfit = rs.currency(QStringLiteral("aArari"));
                      p.assumedAmount = rs.currency(QStringLiteral("sSGaku"));
                      p.bgr = long(rs.integer(QStringLiteral("BgrCode")));
                      p.bum = long(rs.integer(QStringLiteral("BumCode")));
                      p.dai = long(rs.integer(QStringLiteral("DaiCode")));
                      p.chu = long(rs.integer(QStringLiteral("ChuCode")));
                      p.sho = long(rs.integer(QStringLiteral("ShoCode")));
                      result.rows.push_back(p);
                  });
    if (!result.hasResult()) return result;
    // The totals row is the sum of the products' rows: every line belongs
    // to one product.
    auto &s = result.totals;
    Currency assumedAmount;
    for (const ProductRow &p : std::as_const(result.rows)) {
        s[PQuantity] += p.suu;
        s[PAmount] += p.amount;
        s[PReturnQuantity] += p.returnSuu;
        s[PReturnAmount] += p.returnAmount;
        s[PGrossProfit] += p.grossProfit;
        assumedAmount += p.assumedAmount;
    }
    // Prices cannot be added up, so they are worked from the sums: 10 pieces for 1000 and 30 for
    // 1500 give 2500 / 40 = 62.5, not 75, the mean of 100 and 50.
    s[PUnitPrice] = s[PQuantity].isZero() ? Currency() : s[PAmount] / s[PQuantity];
    // Weighted by quantity, unlike a row's assumed price, which is the plain average over its
    // lines.
    s[PAssumedPrice] = s[PQuantity].isZero() ? Currency() : assumedAmount / s[PQuantity];
    return result;
}

}  // namespace zv::analysis
