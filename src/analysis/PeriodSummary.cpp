#include "analysis/PeriodSummary.h"

#include "analysis/RangeScan.h"
#include "foundation/NumberMask.h"
#include "foundation/ScratchRows.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <array>
#include <atomic>
#include <optional>

namespace zv::analysis {

const QString SummaryAmountFormat = QStringLiteral("###,###,###");

namespace {

// Where a mode's lines, codes, dates and names come from.
struct Source {
    QString master;  // the table naming a code
    QString lines;   // the lines (l)
    QString header;  // their slip headers (h) where those decide
    QString code;    // the code a line counts under
    QString dated;   // the table whose date and office decide
};

Source sourceOf(SummaryMode mode) {
    switch (mode) {
    case SummaryMode::Suppliers:
        return {QStringLiteral("Sir"), QStringLiteral("Dsd"), {}, QStringLiteral("l.SirCode"), QStringLiteral("l")};
    case SummaryMode::Staff:
        return {QStringLiteral("Tan"), QStringLiteral("Dud"),
                QStringLiteral("Dur"),
                QStringLiteral("COALESCE(h.TanCode, 0)"), QStringLiteral("h")};
    case SummaryMode::Customers: break;
    }
    return {QStringLiteral("Tor"), QStringLiteral("Dud"), {}, QStringLiteral("l.TorCode"), QStringLiteral("l")};
}

// The FROM of the request's lines. Dated by the lines themselves, a long
// range reads the line table in one pass. Dated by their slip headers,
// which have no day index, the headers are read in one pass and lead,
// each finding its lines by slip: led by the lines, the file engine would
// read every line of the office through the day index, however short the
// range.
QString linesOf(db::Database &db, const Source &s, const SummaryRequest &r) {
    if (s.header.isEmpty()) return s.lines + QStringLiteral(" l") + rangeScan(db, r.from, r.to);
    return QStringLiteral("%1 l JOIN %2 h%3 ON h.EigCode = l.EigCode AND h.Dno = l.Dno")
        .arg(s.lines, s.header, db.phrase(db::SqlPhrase::WholeTableScan));
}

QString summaryAmount(const Currency &v) { return Utility::FormatMask(v, SummaryAmountFormat); }

void createWorkTable(db::Database &db, const QString &table) {
    db.execute(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS %1 (Code INTEGER PRIMARY KEY, Namae TEXT, UGaku NUMERIC(19,4) DEFAULT 0, "
        "HGaku NUMERIC(19,4) DEFAULT 0, NGaku NUMERIC(19,4) DEFAULT 0, KGaku NUMERIC(19,4) DEFAULT 0, "
        "SGaku NUMERIC(19,4) DEFAULT 0, Arari NUMERIC(19,4) DEFAULT 0)").arg(table));
}

}  // namespace

SummaryMode summaryModeOf(const QString &kind) {
    if (kind == QLatin1String("KAI")) return SummaryMode::Suppliers;
    if (kind == QLatin1String("TAN")) return SummaryMode::Staff;
    return SummaryMode::Customers;
}

QString summaryTitle(SummaryMode mode) {
    switch (mode) {
    case SummaryMode::Suppliers: return QStringLiteral("仕入明細表");
    case SummaryMode::Staff: return QStringLiteral("担当者別売上");
    case SummaryMode::Customers: break;
    }
    return QStringLiteral("売上明細表");
}

// Made at once, empty: the screen's print and book read it before any run.
SummaryWorkTable::SummaryWorkTable(db::DatabasePtr db) : db_(std::move(db)) {
    static std::atomic<int> made{0};
    name_ = SummaryTable + QStringLiteral("_") + QString::number(++made);
    if (db_) createWorkTable(*db_, name_);
}

SummaryWorkTable::~SummaryWorkTable() {
    try {
        if (db_) Scratch::Drop(*db_, name_);
    } catch (const std::exception &) {
        // A connection already gone took its TEMP tables with it.
    }
}

int fillPeriodSummary(db::Database &db, const SummaryRequest &r, const QString &table) {
    const Source s = sourceOf(r.mode);
    db::Transaction work(db);
    createWorkTable(db, table);
    db.execute(QStringLiteral("DELETE FROM %1").arg(table));
    if (r.order == SummaryOrder::AllPartners)
        db.execute(QStringLiteral("INSERT INTO %1 (Code, Namae) SELECT Code, COALESCE(Namae, '') FROM %2")
                       .arg(table, s.master));
    // One row per code: the kinds side by side, the counter-amount over
    // every kind. A row entered beforehand keeps its name. The negated
    // copies of corrected or deleted slips (numbers below 0) only wait for
    // the ledger run: they are not counted.
    const QString sql = QStringLiteral(
        "INSERT INTO %5 (Code, Namae, UGaku, HGaku, NGaku, KGaku, SGaku, Arari) "
        "SELECT g.Code, COALESCE(m.Namae, ''), g.u, g.h, g.n, g.k, g.s, g.u + g.h + g.n + g.k - g.s FROM ("
        "SELECT %1 AS Code, "
        "SUM(CASE WHEN COALESCE(l.Kubun, 0) = 0 THEN l.UGaku ELSE 0 END) AS u, "
        "SUM(CASE WHEN l.Kubun = 1 THEN l.UGaku ELSE 0 END) AS h, "
        "SUM(CASE WHEN l.Kubun = 2 THEN l.UGaku ELSE 0 END) AS n, "
        "SUM(CASE WHEN l.Kubun = 3 THEN l.UGaku ELSE 0 END) AS k, "
        "COALESCE(SUM(l.SGaku), 0) AS s "
        "FROM %2 WHERE %3.Hizuke >= ? AND %3.Hizuke < ? AND %3.EigCode = ? AND l.Dno > 0 GROUP BY 1) g "
        "LEFT JOIN %4 m ON m.Code = g.Code WHERE true "
        "ON CONFLICT (Code) DO UPDATE SET UGaku = excluded.UGaku, HGaku = excluded.HGaku, NGaku = excluded.NGaku, "
        "KGaku = excluded.KGaku, SGaku = excluded.SGaku, Arari = excluded.Arari")
                            .arg(s.code, linesOf(db, s, r), s.dated, s.master, table);
    const int summed =
        db.execute(sql, {db::dateParam(r.from), db::dateParam(r.to.addDays(1)), r.eigCode});
    work.commit();
    return summed;
}

QString summaryReadBack(SummaryOrder order, const QString &table) {
    return (order == SummaryOrder::BySales ? QStringLiteral("SELECT * FROM %1 ORDER BY UGaku DESC, Code")
                                           : QStringLiteral("SELECT * FROM %1 ORDER BY Code"))
        .arg(table);
}

QVector<SummaryRow> readPeriodSummary(db::Database &db, SummaryOrder order, const QString &table) {
    QVector<SummaryRow> rows;
    // The columns are found by name once, on the first row: looked up by
    // name for every field of every row, they cost more than the reading.
    enum Column { CCode, CName, CSales, CReturns, CDiscounts, CExpenses, CCounter, CProfit, Columns };
    static const char *const names[Columns] = {"Code", "Namae", "UGaku", "HGaku", "NGaku", "KGaku", "SGaku", "Arari"};
    std::optional<std::array<int, Columns>> at;
    db.forEachRow(summaryReadBack(order, table), {}, [&rows, &at](const db::Recordset &rs) {
        if (!at) {
            at.emplace();
            for (int c = 0; c < Columns; ++c) (*at)[c] = rs.column(QLatin1String(names[c]));
        }
        const auto money = [&rs, &at](Column c) { return Currency::fromVariant(rs.valueAt((*at)[c])); };
        rows.push_back({long(rs.valueAt((*at)[CCode]).toLongLong()), rs.valueAt((*at)[CName]).toString(),
                        money(CSales), money(CReturns), money(CDiscounts), money(CExpenses), money(CCounter),
                        money(CProfit)});
    });
    return rows;
}

QStringList summaryHeadings(SummaryMode mode) {
    const bool purchases = mode == SummaryMode::Suppliers;
    const QString name = mode == SummaryMode::Customers ? QStringLiteral("得意先名")
                         : purchases                    ? QStringLiteral("仕入先名")
                                                        : QStringLiteral("担当者名");
    return {QStringLiteral("コード"),
            name,
            purchases ? QStringLiteral("仕入") : QStringLiteral("売上"),
            QStringLiteral("返品"),
            QStringLiteral("値引"),
            QStringLiteral("経費"),
            QStringLiteral("税抜合計"),
            purchases ? QStringLiteral("売上合計") : QStringLiteral("仕入合計"),
            QStringLiteral("粗利"),
            QStringLiteral("粗利率")};
}

QString profitRateText(const Currency &profit, const Currency &net) {
    const Currency rate =
        net.isZero() ? Currency() : Currency::fromDouble(profit.toDouble() / net.toDouble() * 100.0);
    return Utility::FormatMask(rate, QStringLiteral("##0.00"));
}

SummaryRow summaryTotals(const QVector<SummaryRow> &rows) {
    SummaryRow sum;
    for (const SummaryRow &r : rows) {
        sum.sales += r.sales;
        sum.returns += r.returns;
        sum.discounts += r.discounts;
        sum.expenses += r.expenses;
        sum.counter += r.counter;
        sum.profit += r.profit;
    }
    return sum;
}

QVector<SummaryListRow> summaryListRows(const QVector<SummaryRow> &rows) {
    QVector<SummaryListRow> list;
    list.reserve(rows.size() + 1);
    for (const SummaryRow &r : rows) list.push_back({r, false});
    list.push_back({summaryTotals(rows), true});
    return list;
}

QVector<ListColumn<SummaryListRow>> summaryColumns(SummaryMode mode) {
    const QStringList headings = summaryHeadings(mode);
    using Amount = Currency (*)(const SummaryRow &);
    const Amount amounts[] = {[](const SummaryRow &r) { return r.sales; },     [](const SummaryRow &r) { return r.returns; },
                              [](const SummaryRow &r) { return r.discounts; }, [](const SummaryRow &r) { return r.expenses; },
                              [](const SummaryRow &r) { return r.net(); },     [](const SummaryRow &r) { return r.counter; },
                              [](const SummaryRow &r) { return r.profit; }};
    QVector<ListColumn<SummaryListRow>> columns{
        {.heading = headings[0],
         .width = 700,
         .text = [](const SummaryListRow &l) {
             return l.totals ? QString() : Utility::FormatMask(Currency(l.row.code), QStringLiteral("######"));
         },
         .alignment = Qt::AlignRight},
        {.heading = headings[1],
         .width = 2800,
         .text = [](const SummaryListRow &l) { return l.totals ? QStringLiteral("合計") : l.row.name; }}};
    for (int i = 0; i < 7; ++i)
        columns.push_back({.heading = headings[2 + i],
                           .width = 1200,
                           .text = [amount = amounts[i]](const SummaryListRow &l) { return summaryAmount(amount(l.row)); },
                           .alignment = Qt::AlignRight});
    columns.push_back({.heading = headings[9],
                       .width = 1200,
                       .text = [](const SummaryListRow &l) {
                           return l.totals ? QString() : profitRateText(l.row.profit, l.row.net());
                       },
                       .alignment = Qt::AlignRight});
    return columns;
}

}  // namespace zv::analysis
