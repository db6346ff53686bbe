#include "stock/LiquorTax.h"

#include "foundation/ScratchRows.h"
#include "ledgers/engine/PostingContext.h"
#include "ledgers/engine/SetComponents.h"
#include "ledgers/engine/StockOfMonth.h"
#include "ledgers/engine/StockRoll.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <utility>

namespace zv::stock::LiquorTax {

namespace {

namespace SetComponents = ledgers::SetComponents;

// Volume of one piece of a unit: litres (also for the stock columns) or
// grams (sales and purchases only).
struct Unit {
    Currency perPiece = Currency();  // litres or grams per unit of content
    bool stock = false;              // counts in the stock columns too
};

Unit unitOf(const QString &name) {
    static const QStringList litres{"L", "l", "Ｌ", "ｌ", "リットル", "ﾘｯﾄﾙ", "㍑"};
    static const QStringList millilitres{"ml", "ML", "ＭＬ", "ｍｌ", "ミリリットル", "ﾐﾘﾘｯﾄﾙ"};
    static const QStringList kilograms{"KG", "Kg", "ＫＧ", "Ｋｇ", "ｋｇ", "kg"};
    static const QStringList grams{"G", "g", "Ｇ", "ｇ"};
    if (litres.contains(name)) return {Currency(1), true};
    if (millilitres.contains(name)) return {Currency::fromRaw(10), true};  // 1/1000
    if (kilograms.contains(name)) return {Currency(1000), false};
    if (grams.contains(name)) return {Currency(1), false};
    return {};
}

// A liquor product: of department group 1 to 15 (Hin aliased h).
const QString IsLiquor = QStringLiteral("h.BgrCode BETWEEN 1 AND 15");
// The liquor sizes (HinCode, SizCode).
const QString LiquorSizes =
    QStringLiteral("(SELECT s.HinCode, s.Code AS SizCode FROM Siz s JOIN Hin h ON h.Code = s.HinCode WHERE %1)").arg(IsLiquor);

// The period's lines of a side's line table, the table read through once,
// as a named query of the statement: the slips as they now stand (the
// negated copy a correction or deletion leaves for the ledger run counts
// nothing), their quantity (Suu) summed per
// product and size, and whether the report counts the size's lines as
// its components' (Split). Where the report splits the side's set lines
// (SetComponents.h), a set with a liquor component counts as its
// components, so that its liquor counts once; any other size as itself.
QString periodLines(db::Database &db, const QString &name, const QString &table, SetComponents::Side side) {
    const QString split = SetComponents::SplitsLines(SetComponents::Reading::LiquorTaxReport, side)
                              ? SetComponents::IsSetRow(QStringLiteral("g"), LiquorSizes)
                              : QStringLiteral("0");
    return QStringLiteral("%1 AS (SELECT g.HinCode, g.SizCode, g.Suu, %2 AS Split FROM (SELECT HinCode, SizCode, "
                          "SUM(Suu) AS Suu FROM %3%4 WHERE Hizuke >= ? AND Hizuke <= ? AND Dno > 0 GROUP BY HinCode, SizCode) g)")
        .arg(name, split, table, db.phrase(db::SqlPhrase::WholeTableScan));
}

// The quantity per product and size that the lines of periodLines count.
QString countedQuantities(const QString &lines) {
    return QStringLiteral("SELECT HinCode, SizCode, SUM(Suu) AS Qty FROM (SELECT l.HinCode, l.SizCode, l.Suu FROM %1 l "
                          "WHERE l.Split = 0 UNION ALL SELECT HinCode, SizCode, Suu FROM (%2) k) x GROUP BY HinCode, SizCode")
        .arg(lines, SetComponents::ComponentRows(lines, QStringLiteral("l.Split = 1"), {}));
}

// The scratch table of the stock every office holds per product and size
// at the end of the day before the period (Opening) and at the end of its
// last day (Counted), as the product ledger holds it once the next ledger
// run has posted, a count standing on its own day
// (ledgers/engine/StockOfMonth.h): the stock before a count of the period
// is its book stock, the stock after it the count.
const QString StockTable = QStringLiteral("lqStock");

void writeStock(const Session &session, const QDate &start, const QDate &end) {
    db::Database &db = session.db();
    const ledgers::PostingContext c = ledgers::PostingContext::of(session, {});
    struct Held {
        Currency opening, counted;
    };
    QHash<std::pair<QString, QString>, Held> stock;
    const auto add = [&stock](Currency Held::*figure) {
        return [&stock, figure](const ledgers::ProductSize &size, const Currency &s) {
            stock[{size.hinCode, size.sizCode}].*figure += s;
        };
    };
    QList<int> offices;
    db.forEachRow(QStringLiteral("SELECT Code FROM Eig UNION SELECT EigCode FROM Thi"), {},
                  [&offices](const db::Recordset &r) { offices << int(r.integerAt(0)); });
    for (const int office : std::as_const(offices)) {
        ledgers::StockOfMonth::forEachAtDayEnd(c, office, start.addDays(-1), add(&Held::opening));
        ledgers::StockOfMonth::forEachAtDayEnd(c, office, end, add(&Held::counted));
    }
    Scratch::Create(db, StockTable, QStringLiteral("HinCode TEXT, SizCode TEXT, Opening NUMERIC, Counted NUMERIC"));
    Scratch::RowWriter rows(db, StockTable, {QStringLiteral("HinCode"), QStringLiteral("SizCode"), QStringLiteral("Opening"),
                                             QStringLiteral("Counted")});
    for (auto it = stock.cbegin(); it != stock.cend(); ++it)
        if (!it->opening.isZero() || !it->counted.isZero())
            rows.add({it.key().first, it.key().second, it->opening.toVariant(), it->counted.toVariant()});
    rows.flush();
}

// The rows of StockTable as a named query like periodLines. Where the
// report counts a set's stock as its components' (SetComponents.h), a set
// with a liquor component is split (Split 1), so that a set bought and
// still in stock is the liquor the report counts bought.
QString stockRows(const QString &name) {
    const QString split = SetComponents::SplitsStock(SetComponents::Reading::LiquorTaxReport)
                              ? SetComponents::IsSetRow(QStringLiteral("g"), LiquorSizes)
                              : QStringLiteral("0");
    return QStringLiteral("%1 AS (SELECT g.HinCode, g.SizCode, g.Opening, g.Counted, %2 AS Split FROM %3 g)")
        .arg(name, split, StockTable);
}

// The opening and counted stock per product and size that the rows of
// stockRows count.
QString countedStock(const QString &rows) {
    const QString split = QStringLiteral("l.Split = 1");
    return QStringLiteral("SELECT HinCode, SizCode, SUM(Opening) AS Opening, SUM(Counted) AS Counted FROM ("
                          "SELECT l.HinCode, l.SizCode, l.Opening, l.Counted FROM %1 l WHERE l.Split = 0 "
                          "UNION ALL SELECT HinCode, SizCode, Suu, 0 FROM (%2) o "
                          "UNION ALL SELECT HinCode, SizCode, 0, Suu FROM (%3) c) x GROUP BY HinCode, SizCode")
        .arg(rows, SetComponents::ComponentRows(rows, split, {}, QStringLiteral("l.Opening")),
             SetComponents::ComponentRows(rows, split, {}, QStringLiteral("l.Counted")));
}

}  // namespace

QString CheckPeriod(const Session &session, const QString &startText, const QString &endText, QDate *start, QDate *end) {
    const auto read = [](const QString &text) {
        for (const char *form : {"yyyy/M/d", "yyyy-M-d", "yyyyMMdd"}) {
            const QDate d = QDate::fromString(text.trimmed(), QString::fromLatin1(form));
            if (d.isValid()) return d;
        }
        return QDate();
    };
    const QDate fiscalStart = QDate::fromString(session.gFiscalStartDate, QStringLiteral("yyyy/MM/dd"));
    const QDate fiscalEnd = QDate::fromString(session.gFiscalEndDate, QStringLiteral("yyyy/MM/dd"));
    *start = read(startText);
    *end = read(endText);
    if (!start->isValid() || !end->isValid() || !fiscalStart.isValid() || !fiscalEnd.isValid() || *start < fiscalStart ||
        *start > *end || *end > fiscalEnd)
        return QStringLiteral("今期を指定して下さい。");
    return {};
}

int RowOfClass(int bgrCode) {
    static const int rows[] = {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 13, 14, 15, 16, 19};
    return bgrCode >= 1 && bgrCode <= 15 ? rows[bgrCode - 1] : -1;
}

Figures Compute(const Session &session, const QDate &start, const QDate &end) {
    db::Database &db = session.db();
    const QVariantList period{db::dateParam(start), db::dateParam(end)};
    writeStock(session, start, end);
    // Every liquor size with its stock before the period (as counted: a
    // shortage found before it was reported in its own period) and at its
    // end, every office's; and the quantities the period's lines count for
    // it, sold and bought.
    const QString sizes = QStringLiteral(
        "WITH %1, %2, %7 SELECT s.HinCode, s.Code, h.BgrCode, s.Irisu, s.Youryo, t.Namae, d.Opening, d.Counted, u.Qty, b.Qty "
        "FROM Hin h JOIN Siz s ON s.HinCode = h.Code "
        "LEFT JOIN Tni t ON s.TniCode = t.Code "
        "LEFT JOIN (%3) d ON d.HinCode = s.HinCode AND d.SizCode = s.Code "
        "LEFT JOIN (%4) u ON u.HinCode = s.HinCode AND u.SizCode = s.Code "
        "LEFT JOIN (%5) b ON b.HinCode = s.HinCode AND b.SizCode = s.Code WHERE %6")
        .arg(periodLines(db, QStringLiteral("Sold"), QStringLiteral("Dud"), SetComponents::Side::Sales),
             periodLines(db, QStringLiteral("Bought"), QStringLiteral("Dsd"), SetComponents::Side::Purchases),
             countedStock(QStringLiteral("Stock")), countedQuantities(QStringLiteral("Sold")),
             countedQuantities(QStringLiteral("Bought")), IsLiquor, stockRows(QStringLiteral("Stock")));
    QHash<QString, Unit> units;  // by name, as met

    Figures f;
    const auto addSize = [&](const db::Recordset &r) {
        const auto at = [&r](int field) { return Currency::fromVariant(r.valueAt(field)); };
        const QString unitName = r.valueAt(5).toString();
        auto unit = units.constFind(unitName);
        if (unit == units.constEnd()) unit = units.insert(unitName, unitOf(unitName));
        const Currency perCase = at(3) * at(4) * unit->perPiece;
        const int row = RowOfClass(int(r.valueAt(2).toLongLong()));
        auto &cells = f.cells[size_t(row)];
        f.shown[size_t(row)] = true;
        const Currency sold = at(8);
        const Currency bought = at(9);
        const Currency z = unit->stock ? at(6) * perCase : Currency();
        const Currency u = sold * perCase;
        const Currency b = bought * perCase;
        const Currency t = unit->stock ? at(7) * perCase : Currency();
        // The stock the period's lines leave, and what the count found
        // missing of it (a surplus negative).
        const Currency stock = ledgers::StockRoll::Book(z, b, u);
        const Currency values[Columns] = {z, u, b, stock, t, -ledgers::StockRoll::Difference(t, stock)};
        for (int c = 0; c < Columns; ++c) cells[size_t(c)] += values[c];
    };
    db.forEachRow(sizes, period + period, addSize);
    Scratch::Drop(db, StockTable);
    const auto add = [&f](int into, std::initializer_list<int> rows) {
        f.shown[size_t(into)] = true;
        for (int r : rows)
            for (int c = 0; c < Columns; ++c) f.cells[size_t(into)][size_t(c)] += f.cells[size_t(r)][size_t(c)];
    };
    add(18, {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 13, 14, 15, 16});
    add(4, {2, 3});
    add(9, {7, 8});
    add(12, {10, 11});
    add(17, {15, 16});
    return f;
}

}  // namespace zv::stock::LiquorTax
