#include "stock/LiquorTax.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

namespace zv::stock::LiquorTax {

namespace {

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

using Key = QString;  // product and size code
Key keyOf(const QString &hin, const QString &siz) { return hin + QLatin1Char('|') + siz; }

// A liquor product: of department group 1 to 15 (Hin aliased h).
const QString IsLiquor = QStringLiteral("h.BgrCode BETWEEN 1 AND 15");
// The set components (Mas aliased m) that are liquor sizes.
const QString LiquorParts = QStringLiteral("Mas m JOIN Siz s ON s.HinCode = m.SetHinCode AND s.Code = m.SetSizCode "
                                           "JOIN Hin h ON h.Code = s.HinCode WHERE ") + IsLiquor;

// The quantity of the period's lines of a table per product and size, the
// table read through once.
QString lineQuantities(db::Database &db, const QString &table) {
    return QStringLiteral("SELECT HinCode, SizCode, SUM(Suu) AS Qty FROM %1%2 WHERE Hizuke >= ? AND Hizuke <= ? "
                          "GROUP BY HinCode, SizCode")
        .arg(table, db.phrase(db::SqlPhrase::WholeTableScan));
}

// What the period's set lines with a liquor component add to the
// components, sold and bought: each set's quantity times the component's
// pieces per set.
struct PartMoves {
    Currency sold, bought;
};
QHash<Key, PartMoves> partMoves(db::Database &db, const QVariantList &period) {
    const QString ofSet = QStringLiteral("(SELECT SUM(l.Suu) FROM %1 l WHERE l.HinCode = m.HinCode AND l.SizCode = m.SizCode "
                                         "AND l.Hizuke >= ? AND l.Hizuke <= ?)");
    QHash<Key, PartMoves> parts;
    db.forEachRow(QStringLiteral("SELECT m.SetHinCode, m.SetSizCode, m.Irisu, %1, %2 FROM %3")
                      .arg(ofSet.arg(QStringLiteral("Dud")), ofSet.arg(QStringLiteral("Dsd")), LiquorParts),
                  period + period, [&parts](const db::Recordset &r) {
                      const Currency perSet = Currency::fromVariant(r.valueAt(2));
                      PartMoves &p = parts[keyOf(r.valueAt(0).toString(), r.valueAt(1).toString())];
                      p.sold += Currency::fromVariant(r.valueAt(3)) * perSet;
                      p.bought += Currency::fromVariant(r.valueAt(4)) * perSet;
                  });
    return parts;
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

int OpeningMonth(const Session &session, const QDate &start) {
    if (start == QDate::fromString(session.gFiscalStartDate, QStringLiteral("yyyy/MM/dd"))) return 13;
    return start.month() == 1 ? 12 : start.month() - 1;
}

int RowOfClass(int bgrCode) {
    static const int rows[] = {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 13, 14, 15, 16, 19};
    return bgrCode >= 1 && bgrCode <= 15 ? rows[bgrCode - 1] : -1;
}

Figures Compute(const Session &session, const QDate &start, const QDate &end) {
    db::Database &db = session.db();
    const QVariantList period{db::dateParam(start), db::dateParam(end)};
    const QHash<Key, PartMoves> parts = partMoves(db, period);
    // Every liquor size with its stock of the month before the period (it
    // closed on its counted stock: a shortage found there was reported in
    // its own month) and of the period's last month, every office's; its
    // own lines of the period, which a set with a liquor component leaves
    // to its components.
    const QString stock = QStringLiteral("SELECT HinCode, SizCode, SUM(CASE WHEN Getudo = ? THEN TSuu END) AS Opening, "
                                         "SUM(CASE WHEN Getudo = ? THEN TSuu END) AS Counted FROM ThiD "
                                         "WHERE Getudo IN (?, ?) GROUP BY HinCode, SizCode");
    const QString setsWithLiquorParts = QStringLiteral("SELECT DISTINCT m.HinCode, m.SizCode FROM ") + LiquorParts;
    const QString sizes = QStringLiteral(
        "SELECT s.HinCode, s.Code, h.BgrCode, s.Irisu, s.Youryo, t.Namae, d.Opening, d.Counted, u.Qty, b.Qty, "
        "CASE WHEN p.HinCode IS NULL THEN 0 ELSE 1 END FROM Hin h JOIN Siz s ON s.HinCode = h.Code "
        "LEFT JOIN Tni t ON s.TniCode = t.Code "
        "LEFT JOIN (%1) d ON d.HinCode = s.HinCode AND d.SizCode = s.Code "
        "LEFT JOIN (%2) u ON u.HinCode = s.HinCode AND u.SizCode = s.Code "
        "LEFT JOIN (%3) b ON b.HinCode = s.HinCode AND b.SizCode = s.Code "
        "LEFT JOIN (%4) p ON p.HinCode = s.HinCode AND p.SizCode = s.Code WHERE %5")
        .arg(stock, lineQuantities(db, QStringLiteral("Dud")), lineQuantities(db, QStringLiteral("Dsd")),
             setsWithLiquorParts, IsLiquor);
    const int openingMonth = OpeningMonth(session, start);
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
        // A set with a liquor component counts through its components.
        const bool byParts = r.valueAt(10).toInt() != 0;
        Currency sold = byParts ? Currency() : at(8);
        Currency bought = byParts ? Currency() : at(9);
        if (!parts.isEmpty()) {
            const auto part = parts.constFind(keyOf(r.valueAt(0).toString(), r.valueAt(1).toString()));
            if (part != parts.constEnd()) {
                sold += part->sold;
                bought += part->bought;
            }
        }
        const Currency z = unit->stock ? at(6) * perCase : Currency();
        const Currency u = sold * perCase;
        const Currency b = bought * perCase;
        const Currency t = unit->stock ? at(7) * perCase : Currency();
        const Currency values[Columns] = {z, u, b, z + b - u, t, z + b - u - t};
        for (int c = 0; c < Columns; ++c) cells[size_t(c)] += values[c];
    };
    db.forEachRow(sizes, QVariantList{openingMonth, end.month(), openingMonth, end.month()} + period + period, addSize);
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
