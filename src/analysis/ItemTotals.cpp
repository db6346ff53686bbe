#include "analysis/ItemTotals.h"

#include "foundation/Tax.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::analysis {

namespace {

struct Side {
    QString lines, partner, prices;
};

Side sideOf(bool sales) {
    return sales ? Side{QStringLiteral("Dud"), QStringLiteral("TorCode"), QStringLiteral("Ska")}
                 : Side{QStringLiteral("Dsd"), QStringLiteral("SirCode"), QStringLiteral("Tka")};
}

// The sums of the request's lines, as select-list items.
const QString ItemSums = QStringLiteral(
    "SUM(l.Suu) AS tSuu, SUM(l.UGaku) AS tUGaku, SUM(l.SGaku) AS tSGaku, "
    "SUM(CASE WHEN l.ZeiFlag = 1 THEN l.UGaku ELSE 0 END) AS tAdded, "
    "SUM(CASE WHEN l.ZeiFlag IN (2, 4) THEN l.ZeiGaku ELSE 0 END) AS tCarried");

// From this many days on, a range over all partners holds enough of the
// year's lines that one pass over the table beats the day index.
constexpr qint64 ScanFromDays = 45;

bool readsWholeTable(const ItemTotalsRequest &r) { return r.partner == 0 && r.from.daysTo(r.to) + 1 >= ScanFromDays; }

}  // namespace

QString requestLines(db::Database &db, const ItemTotalsRequest &r, QVariantList &params) {
    const Side side = sideOf(r.sales);
    const QString scan = readsWholeTable(r) ? db.phrase(db::SqlPhrase::WholeTableScan) : QString();
    QString sql = QStringLiteral(" FROM %1 l%2 WHERE l.Hizuke >= ? AND l.Hizuke < ? AND l.EigCode = ?").arg(side.lines, scan);
    params << db::dateParam(r.from) << db::dateParam(r.to.addDays(1)) << r.eigCode;
    if (r.partner != 0) {
        sql += QStringLiteral(" AND l.%1 = ?").arg(side.partner);
        params << qlonglong(r.partner);
    }
    return sql;
}

Currency taxOf(const Currency &taxAdded, const Currency &taxCarried, const QDate &end, const TaxRounding &rounding) {
    const Currency added = tax::ZeiGaku(rounding.company, tax::IsAfterRateChange(rounding.company, end), taxAdded,
                                        rounding.hsuType, rounding.hsu);
    return added + taxCarried.rounded(0, RoundMode::HalfAwayZero);
}

Currency ItemRow::unitPrice() const { return suu.isZero() ? Currency() : amount / suu; }

Currency ItemRow::grossProfit(bool sales) const {
    if (sales) return counter.isZero() ? Currency() : amount - counter;
    return amount.isZero() ? Currency() : counter - amount;
}

Currency ItemRow::rebateProfit(bool sales) const {
    return (sales ? amount - counter : counter - amount) + suu * rebate;
}

Currency ItemRow::tax(const QDate &end, const TaxRounding &rounding) const {
    return taxOf(taxAdded, taxCarried, end, rounding);
}

ItemTotals buildItemTotals(db::Database &db, const ItemTotalsRequest &request) {
    const Side side = sideOf(request.sales);
    ItemTotals result;
    QVariantList params;
    const QString lines = requestLines(db, request, params);
    const QString sql =
        QStringLiteral("SELECT g.*, Siz.Code AS HasSize, Hin.Namae AS HinNamae, Hin.PNamae AS HinPNamae, Siz.Namae AS SizNamae, Hin.ZaiFlag, Hin.BgrCode, "
                       "Hin.BumCode, Hin.DaiCode, Hin.ChuCode, Hin.ShoCode, Thi.Zan, "
                       "(SELECT AVG(p.Rivate) FROM %1 p WHERE p.HinCode = g.HinCode AND p.SizCode = g.SizCode "
                       "AND p.Rivate <> 0) AS aRivate "
                       "FROM (SELECT l.HinCode, l.SizCode, ")
            .arg(side.prices) +
        ItemSums + lines +
        QStringLiteral(" GROUP BY l.HinCode, l.SizCode) g "
                       "LEFT JOIN Siz ON Siz.HinCode = g.HinCode AND Siz.Code = g.SizCode "
                       "LEFT JOIN Hin ON Hin.Code = g.HinCode "
                       "LEFT JOIN Thi ON Thi.HinCode = g.HinCode AND Thi.SizCode = g.SizCode AND Thi.EigCode = ? "
                       "ORDER BY g.HinCode, g.SizCode");
    // One pass: every group counts in the totals line, the groups of sizes
    // the masters still hold are the rows.
    TotalsLine &s = result.totals;
    Currency added, carried;
    db.forEachRow(sql, params + QVariantList{request.eigCode}, [&](const db::Recordset &rs) {
        s[Quantity] += rs.currency(QStringLiteral("tSuu"));
        s[Amount] += rs.currency(QStringLiteral("tUGaku"));
        s[Counter] += rs.currency(QStringLiteral("tSGaku"));
        added += rs.currency(QStringLiteral("tAdded"));
        carried += rs.currency(QStringLiteral("tCarried"));
        if (rs.isNull(QStringLiteral("HasSize"))) return;
        ItemRow r;
        r.hinCode = rs.text(QStringLiteral("HinCode"));
        r.sizCode = rs.text(QStringLiteral("SizCode"));
        r.hinNamae = rs.text(QStringLiteral("HinNamae"));
        r.sizNamae = rs.text(QStringLiteral("SizNamae"));
        r.hinPNamae = rs.text(QStringLiteral("HinPNamae"));
        r.suu = rs.currency(QStringLiteral("tSuu"));
        r.amount = rs.currency(QStringLiteral("tUGaku"));
        r.counter = rs.currency(QStringLiteral("tSGaku"));
        r.rebate = rs.currency(QStringLiteral("aRivate"));
        r.stock = rs.integer(QStringLiteral("ZaiFlag")) == 2 ? Currency() : rs.currency(QStringLiteral("Zan"));
        r.taxAdded = rs.currency(QStringLiteral("tAdded"));
        r.taxCarried = rs.currency(QStringLiteral("tCarried"));
        r.bgr = long(rs.integer(QStringLiteral("BgrCode")));
        r.bum = long(rs.integer(QStringLiteral("BumCode")));
        r.dai = long(rs.integer(QStringLiteral("DaiCode")));
        r.chu = long(rs.integer(QStringLiteral("ChuCode")));
        r.sho = long(rs.integer(QStringLiteral("ShoCode")));
        s[Rebate] += r.rebate;
        s[RebateProfit] += r.rebateProfit(request.sales);
        result.rows.push_back(r);
    });
    if (!result.hasResult()) {
        s = TotalsLine{};
        return result;
    }
    s[UnitPrice] = s[Quantity].isZero() ? Currency() : s[Amount] / s[Quantity];
    s[GrossProfit] = request.sales ? s[Amount] - s[Counter] : s[Counter] - s[Amount];
    s[Tax] = taxOf(added, carried, request.to, request.rounding);
    return result;
}

}  // namespace zv::analysis
