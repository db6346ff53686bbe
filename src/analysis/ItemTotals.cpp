#include "analysis/ItemTotals.h"

#include "analysis/RangeScan.h"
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

bool readsWholeTable(const ItemTotalsRequest &r) { return r.partner == 0 && isLongRange(r.from, r.to); }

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
    // The groups are made whole first and only then joined to the masters:
    // grouped inside the join, the year's totals take about an eighth longer.
    const QString sql =
        QStringLiteral("WITH g AS MATERIALIZED (SELECT l.HinCode, l.SizCode, ") + ItemSums + lines +
        QStringLiteral(" GROUP BY l.HinCode, l.SizCode) "
                       "SELECT g.*, Siz.Code AS HasSize, Hin.Namae AS HinNamae, Hin.PNamae AS HinPNamae, "
                       "Siz.Namae AS SizNamae, Hin.ZaiFlag, Hin.BgrCode, Hin.BumCode, Hin.DaiCode, Hin.ChuCode, "
                       "Hin.ShoCode, Thi.Zan, (SELECT AVG(p.Rivate) FROM %1 p WHERE p.HinCode = g.HinCode "
                       "AND p.SizCode = g.SizCode AND p.Rivate <> 0) AS aRivate FROM g "
                       "LEFT JOIN Siz ON Siz.HinCode = g.HinCode AND Siz.Code = g.SizCode "
                       "LEFT JOIN Hin ON Hin.Code = g.HinCode "
                       "LEFT JOIN Thi ON Thi.HinCode = g.HinCode AND Thi.SizCode = g.SizCode AND Thi.EigCode = ? "
                       "ORDER BY g.HinCode, g.SizCode")
            .arg(side.prices);
    // One pass: every group counts in the totals line, the groups of sizes
    // the masters still hold are the rows. The columns are found by name
    // once, on the first row.
    TotalsLine &s = result.totals;
    Currency added, carried;
    enum Column { CSuu, CAmount, CCounter, CAdded, CCarried, CHasSize, CHinCode, CSizCode, CHinNamae, CSizNamae,
                  CHinPNamae, CRebate, CZaiFlag, CZan, CBgr, CBum, CDai, CChu, CSho, Columns };
    static const char *const names[Columns] = {"tSuu", "tUGaku", "tSGaku", "tAdded", "tCarried", "HasSize", "HinCode",
                                               "SizCode", "HinNamae", "SizNamae", "HinPNamae", "aRivate", "ZaiFlag",
                                               "Zan", "BgrCode", "BumCode", "DaiCode", "ChuCode", "ShoCode"};
    // A request over the whole table has a row for nearly every size the
    // masters hold: room for them all is made at once.
    if (readsWholeTable(request))
        result.rows.reserve(qsizetype(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Siz")).toLongLong()));
    int at[Columns] = {};
    bool found = false;
    // The texts last kept of each column, two of a size's.
    QString kept[Columns][2];
    const auto shared = [&kept](Column c, const QString &t) -> QString {
        for (const QString &k : kept[c])
            if (k == t) return k;
        kept[c][1] = kept[c][0];
        kept[c][0] = t;
        return t;
    };
    db.forEachRow(sql, params + QVariantList{request.eigCode}, [&](const db::Recordset &rs) {
        if (!found) {
            for (int c = 0; c < Columns; ++c) at[c] = rs.column(QLatin1String(names[c]));
            found = true;
        }
        const auto money = [&](Column c) { return Currency::fromVariant(rs.valueAt(at[c])); };
        // As Recordset::text and Recordset::integer read a value.
        const auto text = [&](Column c) {
            const QVariant &v = rs.valueAt(at[c]);
            if (v.isNull()) return QString("");
            if (v.typeId() == QMetaType::Double) return Currency::fromDouble(v.toDouble()).toString();
            return v.toString();
        };
        const auto code = [&](Column c) {
            const QVariant &v = rs.valueAt(at[c]);
            if (v.isNull()) return 0L;
            if (v.typeId() == QMetaType::LongLong) return long(v.toLongLong());
            return long(Currency::fromVariant(v).toLong());
        };
        const Currency suu = money(CSuu), amount = money(CAmount), counter = money(CCounter);
        const Currency taxAdded = money(CAdded), taxCarried = money(CCarried);
        s[Quantity] += suu;
        s[Amount] += amount;
        s[Counter] += counter;
        added += taxAdded;
        carried += taxCarried;
        if (rs.valueAt(at[CHasSize]).isNull()) return;
        ItemRow r;
        // A product's sizes follow one another and the sizes' codes and
        // names repeat: a text equal to the one kept before is shared.
        r.hinCode = shared(CHinCode, text(CHinCode));
        r.sizCode = shared(CSizCode, text(CSizCode));
        r.hinNamae = shared(CHinNamae, text(CHinNamae));
        r.sizNamae = shared(CSizNamae, text(CSizNamae));
        r.hinPNamae = shared(CHinPNamae, text(CHinPNamae));
        r.suu = suu;
        r.amount = amount;
        r.counter = counter;
        r.rebate = money(CRebate);
        r.stock = code(CZaiFlag) == 2 ? Currency() : money(CZan);
        r.taxAdded = taxAdded;
        r.taxCarried = taxCarried;
        r.bgr = code(CBgr);
        r.bum = code(CBum);
        r.dai = code(CDai);
        r.chu = code(CChu);
        r.sho = code(CSho);
        s[Rebate] += r.rebate;
        s[RebateProfit] += r.rebateProfit(request.sales);
        result.rows.push_back(std::move(r));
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
