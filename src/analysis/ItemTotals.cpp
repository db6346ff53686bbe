#include "analysis/ItemTotals.h"

#include "analysis/RangeScan.h"
#include "foundation/ScratchRows.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace zv::analysis {

namespace {

struct Side {
    QString lines, header, partner, partners, prices;
};

Side sideOf(bool sales) {
    return sales ? Side{QStringLiteral("Dud"), QStringLiteral("Dur"), QStringLiteral("TorCode"), QStringLiteral("Tor"),
                        QStringLiteral("Ska")}
                 : Side{QStringLiteral("Dsd"), QStringLiteral("Dsr"), QStringLiteral("SirCode"), QStringLiteral("Sir"),
                        QStringLiteral("Tka")};
}

// Each line's slip (h) and the slip's partner (m) in `partners` (the
// partners' table or a copy of its notice units), whose settlement and
// notice unit the tax rule reads; a line without them is a line on
// account of a partner of no notice unit.
QString taxJoins(const Side &side, const QString &partners) {
    return QStringLiteral(" LEFT JOIN %1 h ON h.Dno = l.Dno AND h.EigCode = l.EigCode LEFT JOIN %2 m ON m.Code = h.%3")
        .arg(side.header, partners, side.partner);
}

// The sums of the request's lines, as select-list items: quantity and
// amounts, and their tax by the engine's rule: the amounts taxed per
// invoice on each side of the change day (its two parameters: the day)
// and the tax the lines owe as they store it.
QString itemSums() {
    const QString notice = QStringLiteral("m.Zeituuchi");
    const ledgers::InvoiceTaxColumns line{QStringLiteral("l.ZeiFlag"), QStringLiteral("h.Kubun"), QStringLiteral("l.UGaku"),
                                          QStringLiteral("l.ZeiGaku")};
    const QString invoiced = ledgers::InvoiceTaxedAmount(notice, line);
    return QStringLiteral("SUM(l.Suu) AS tSuu, SUM(l.UGaku) AS tUGaku, SUM(l.SGaku) AS tSGaku, "
                          "SUM(CASE WHEN l.Hizuke <= ? THEN %1 ELSE 0 END) AS tBefore, "
                          "SUM(CASE WHEN l.Hizuke <= ? THEN 0 ELSE %1 END) AS tAfter, SUM(%2) AS tStored")
        .arg(invoiced, ledgers::StoredTaxOwed(notice, line));
}

bool readsWholeTable(const ItemTotalsRequest &r) { return r.partner == 0 && isLongRange(r.from, r.to); }

}  // namespace

QString requestLines(db::Database &db, const ItemTotalsRequest &r, QVariantList &params, const QString &joins) {
    const Side side = sideOf(r.sales);
    const QString scan = readsWholeTable(r) ? db.phrase(db::SqlPhrase::WholeTableScan) : QString();
    // A negated copy (a number below 0) only waits to take a corrected or
    // deleted slip out of the ledgers: the slips hold the figures without it.
    QString sql = QStringLiteral(" FROM %1 l%2%3 WHERE l.Hizuke >= ? AND l.Hizuke < ? AND l.EigCode = ? AND l.Dno > 0")
                      .arg(side.lines, scan, joins);
    params << db::dateParam(r.from) << db::dateParam(r.to.addDays(1)) << r.eigCode;
    if (r.partner != 0) {
        sql += QStringLiteral(" AND l.%1 = ?").arg(side.partner);
        params << qlonglong(r.partner);
    }
    return sql;
}

Currency taxOf(const ledgers::InvoiceTaxSums &sums, const TaxRounding &rounding) {
    return ledgers::InvoiceTaxOf(rounding.company, {sums.taxedBefore, sums.taxedAfter, {}}, rounding.hsuType, rounding.hsu) +
           sums.stored.rounded(0, RoundMode::HalfAwayZero);
}

Currency ItemRow::unitPrice() const { return suu.isZero() ? Currency() : amount / suu; }

Currency ItemRow::grossProfit(bool sales) const {
    if (sales) return counter.isZero() ? Currency() : amount - counter;
    return amount.isZero() ? Currency() : counter - amount;
}

Currency ItemRow::rebateProfit(bool sales) const {
    return (sales ? amount - counter : counter - amount) + suu * rebate;
}

Currency ItemRow::tax(const TaxRounding &rounding) const { return taxOf(taxSums, rounding); }

void ItemTotals::read(int first, int count, const ItemRowVisitor &fn) const {
    count = std::min(count, rowCount - first);
    if (rows && first >= 0 && count > 0) rows->read(first, count, fn);
}

const ItemRow *ItemRowStretch::row(const ItemTotals &totals, int index) {
    if (index < 0 || index >= totals.rowCount) return nullptr;
    if (index < first_ || index >= first_ + rows_.size()) {
        rows_.clear();
        first_ = index;
        totals.read(index, length_, [this](const ItemRow &r) { rows_.push_back(r); });
    }
    return index - first_ < rows_.size() ? &rows_[index - first_] : nullptr;
}

namespace {

// A scratch table of the connection's own, made anew with its columns and
// dropped with this.
class OwnedScratch {
public:
    OwnedScratch(db::Database &db, QString name, const QString &columns) : db_(db), name_(std::move(name)) {
        Scratch::Create(db_, name_, columns);
    }
    ~OwnedScratch() {
        try {
            Scratch::Drop(db_, name_);
        } catch (...) {
            // A connection lost meanwhile took the table with it.
        }
    }
    OwnedScratch(const OwnedScratch &) = delete;
    OwnedScratch &operator=(const OwnedScratch &) = delete;
    const QString &name() const { return name_; }

private:
    db::Database &db_;
    QString name_;
};

// The sums of a result's groups, kept in a table of the connection's own
// (n: the group's place by product and size code, from 1), with the
// size's rebate and whether the masters hold the size, as found when the
// result was built. The table goes with the last copy of the result.
class StoredGroups : public ItemRowSource {
public:
    StoredGroups(db::DatabasePtr db, bool sales, int eigCode)
        : db_(std::move(db)), side_(sideOf(sales)), eigCode_(eigCode),
          table_(*db_, QStringLiteral("ItemGroups%1").arg(quintptr(this), 0, 16),
                 QStringLiteral("n INTEGER PRIMARY KEY, HinCode TEXT, SizCode TEXT, tSuu NUMERIC, tUGaku NUMERIC, "
                                "tSGaku NUMERIC, tBefore NUMERIC, tAfter NUMERIC, tStored NUMERIC, HasSize INTEGER, "
                                "aRivate NUMERIC")) {}

    // Groups the request's lines into the table.
    void fill(const ItemTotalsRequest &request);
    // Reads every group once in order: the totals line and the groups
    // that are no rows; the number of rows.
    int total(const ItemTotalsRequest &request, TotalsLine &s);
    void read(int first, int count, const ItemRowVisitor &fn) const override;

private:
    // The group of row `row` (from 0): the groups that are no rows passed over.
    int groupOfRow(int row) const;

    db::DatabasePtr db_;
    Side side_;
    int eigCode_;
    OwnedScratch table_;
    QVector<int> sizeless_;  // groups whose size the masters did not hold, ascending
};

void StoredGroups::fill(const ItemTotalsRequest &request) {
    // A range read in one pass over the line table looks up the partner of
    // nearly every line of the year in turn: the partners' table, its rows
    // wide and in the thousands, outgrows the file's page cache, and each
    // lookup would read its page from the file again. Their notice units
    // alone, copied first into a table of the connection's own, stay in
    // the scratch tables' cache.
    std::optional<OwnedScratch> notices;
    if (readsWholeTable(request)) {
        notices.emplace(*db_, table_.name() + QStringLiteral("Notices"),
                        QStringLiteral("Code INTEGER PRIMARY KEY, Zeituuchi INTEGER"));
        db_->execute(QStringLiteral("INSERT INTO %1 (Code, Zeituuchi) SELECT Code, Zeituuchi FROM %2")
                         .arg(notices->name(), side_.partners));
    }
    const QVariant changeDay = db::dateParam(request.rounding.company.gTaxChangeDate);
    QVariantList params{changeDay, changeDay};
    const QString lines =
        requestLines(*db_, request, params, taxJoins(side_, notices ? notices->name() : side_.partners));
    db_->execute(QStringLiteral("INSERT INTO %1 SELECT row_number() OVER (ORDER BY l.HinCode, l.SizCode), l.HinCode, "
                                "l.SizCode, ")
                         .arg(table_.name()) +
                     itemSums() +
                     QStringLiteral(", CASE WHEN EXISTS (SELECT 1 FROM Siz WHERE Siz.HinCode = l.HinCode AND Siz.Code = "
                                    "l.SizCode) THEN 1 ELSE 0 END, (SELECT AVG(p.Rivate) FROM %1 p WHERE p.HinCode = "
                                    "l.HinCode AND p.SizCode = l.SizCode AND p.Rivate <> 0)")
                         .arg(side_.prices) +
                     lines + QStringLiteral(" GROUP BY l.HinCode, l.SizCode"),
                 params);
}

int StoredGroups::total(const ItemTotalsRequest &request, TotalsLine &s) {
    int rows = 0;
    ledgers::InvoiceTaxSums taxSums;
    db_->forEachRow(QStringLiteral("SELECT n, tSuu, tUGaku, tSGaku, tBefore, tAfter, tStored, HasSize, aRivate FROM %1 "
                                   "ORDER BY n")
                        .arg(table_.name()),
                    {}, [&](const db::Recordset &rs) {
                        const auto money = [&rs](int c) { return rs.currencyAt(c); };
                        ItemRow r;
                        r.suu = money(1);
                        r.amount = money(2);
                        r.counter = money(3);
                        s[Quantity] += r.suu;
                        s[Amount] += r.amount;
                        s[Counter] += r.counter;
                        taxSums += {money(4), money(5), money(6)};
                        if (rs.integerAt(7) == 0) {
                            sizeless_.push_back(int(rs.integerAt(0)));
                            return;
                        }
                        r.rebate = money(8);
                        s[Rebate] += r.rebate;
                        s[RebateProfit] += r.rebateProfit(request.sales);
                        ++rows;
                    });
    if (rows == 0) {
        s = TotalsLine{};
        return 0;
    }
    s[UnitPrice] = s[Quantity].isZero() ? Currency() : s[Amount] / s[Quantity];
    s[GrossProfit] = request.sales ? s[Amount] - s[Counter] : s[Counter] - s[Amount];
    s[Tax] = taxOf(taxSums, request.rounding);
    return rows;
}

int StoredGroups::groupOfRow(int row) const {
    int group = row + 1;
    for (const int passed : sizeless_) {
        if (passed > group) break;
        ++group;
    }
    return group;
}

void StoredGroups::read(int first, int count, const ItemRowVisitor &fn) const {
    const QString sql =
        QStringLiteral("SELECT g.*, Hin.Namae AS HinNamae, Hin.PNamae AS HinPNamae, Siz.Namae AS SizNamae, Hin.ZaiFlag, "
                       "Hin.BgrCode, Hin.BumCode, Hin.DaiCode, Hin.ChuCode, Hin.ShoCode, Thi.Zan FROM %1 g "
                       "LEFT JOIN Siz ON Siz.HinCode = g.HinCode AND Siz.Code = g.SizCode "
                       "LEFT JOIN Hin ON Hin.Code = g.HinCode "
                       "LEFT JOIN Thi ON Thi.HinCode = g.HinCode AND Thi.SizCode = g.SizCode AND Thi.EigCode = ? "
                       "WHERE g.n >= ? AND g.n <= ? AND g.HasSize = 1 ORDER BY g.n")
            .arg(table_.name());
    // The columns are found by name once, on the first row.
    enum Column { CSuu, CAmount, CCounter, CBefore, CAfter, CStored, CHinCode, CSizCode, CHinNamae, CSizNamae, CHinPNamae,
                  CRebate, CZaiFlag, CZan, CBgr, CBum, CDai, CChu, CSho, Columns };
    static const char *const names[Columns] = {"tSuu", "tUGaku", "tSGaku", "tBefore", "tAfter", "tStored", "HinCode",
                                               "SizCode", "HinNamae", "SizNamae", "HinPNamae", "aRivate", "ZaiFlag",
                                               "Zan", "BgrCode", "BumCode", "DaiCode", "ChuCode", "ShoCode"};
    int at[Columns] = {};
    bool found = false;
    db_->forEachRow(sql, {eigCode_, groupOfRow(first), groupOfRow(first + count - 1)}, [&](const db::Recordset &rs) {
        if (!found) {
            for (int c = 0; c < Columns; ++c) at[c] = rs.column(QLatin1String(names[c]));
            found = true;
        }
        const auto money = [&](Column c) { return rs.currencyAt(at[c]); };
        const auto text = [&](Column c) { return rs.textAt(at[c]); };
        const auto code = [&](Column c) { return long(rs.integerAt(at[c])); };
        ItemRow r;
        r.hinCode = text(CHinCode);
        r.sizCode = text(CSizCode);
        r.hinNamae = text(CHinNamae);
        r.sizNamae = text(CSizNamae);
        r.hinPNamae = text(CHinPNamae);
        r.suu = money(CSuu);
        r.amount = money(CAmount);
        r.counter = money(CCounter);
        r.rebate = money(CRebate);
        r.stock = code(CZaiFlag) == 2 ? Currency() : money(CZan);
        r.taxSums = {money(CBefore), money(CAfter), money(CStored)};
        r.bgr = code(CBgr);
        r.bum = code(CBum);
        r.dai = code(CDai);
        r.chu = code(CChu);
        r.sho = code(CSho);
        fn(r);
    });
}

}  // namespace

ItemTotals buildItemTotals(const db::DatabasePtr &db, const ItemTotalsRequest &request) {
    // The groups are made whole first and read with the masters' names and
    // stock only for the rows shown, printed or written: the year's totals
    // hold no row of their own.
    auto groups = std::make_shared<StoredGroups>(db, request.sales, request.eigCode);
    groups->fill(request);
    ItemTotals result;
    result.rowCount = groups->total(request, result.totals);
    result.rows = std::move(groups);
    return result;
}

}  // namespace zv::analysis
