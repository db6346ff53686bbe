#include "stock/LiquorTax.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QList>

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

struct Size {
    int bgrCode = 0;
    Currency perCase;  // pieces per case times content, in litres or grams
    bool stock = false;
};

using Key = QString;  // product and size code
Key keyOf(const QString &hin, const QString &siz) { return hin + QLatin1Char('|') + siz; }

QHash<Key, Currency> sums(db::Database &db, const QString &sql, const QVariantList &params) {
    QHash<Key, Currency> out;
    db.forEachRow(sql, params, [&out](const db::Recordset &r) {
        out[keyOf(r.text(QStringLiteral("HinCode")), r.text(QStringLiteral("SizCode")))] += r.currency(QStringLiteral("Qty"));
    });
    return out;
}

// Quantities of the period's lines of one table by liquor size, the sets
// with a liquor component counted through their components.
QHash<Key, Currency> lineQuantities(db::Database &db, const QString &table, const QDate &start, const QDate &end,
                                    const QHash<Key, Size> &sizes, const QHash<Key, QList<QPair<Key, Currency>>> &sets) {
    QHash<Key, Currency> out;
    const QHash<Key, Currency> lines =
        sums(db, QStringLiteral("SELECT HinCode, SizCode, SUM(Suu) AS Qty FROM %1 WHERE Hizuke>=? AND Hizuke<=? "
                            "GROUP BY HinCode, SizCode").arg(table),
             {db::dateParam(start), db::dateParam(end)});
    for (auto it = lines.constBegin(); it != lines.constEnd(); ++it) {
        bool byComponents = false;
        for (const auto &[component, perSet] : sets.value(it.key())) {
            if (!sizes.contains(component)) continue;
            out[component] += it.value() * perSet;
            byComponents = true;
        }
        if (!byComponents && sizes.contains(it.key())) out[it.key()] += it.value();
    }
    return out;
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
    QHash<Key, Size> sizes;
    db.forEachRow(QStringLiteral("SELECT Siz.HinCode, Siz.Code, Hin.BgrCode, Siz.Irisu, Siz.Youryo, Tni.Namae AS Unit "
                                 "FROM Hin INNER JOIN Siz ON Hin.Code=Siz.HinCode LEFT JOIN Tni ON Siz.TniCode=Tni.Code "
                                 "WHERE Hin.BgrCode BETWEEN 1 AND 15"),
                  {}, [&sizes](const db::Recordset &r) {
                      const Unit unit = unitOf(r.text(QStringLiteral("Unit")));
                      sizes.insert(keyOf(r.text(QStringLiteral("HinCode")), r.text(QStringLiteral("Code"))),
                                   {int(r.integer(QStringLiteral("BgrCode"))),
                                    r.currency(QStringLiteral("Irisu")) * r.currency(QStringLiteral("Youryo")) * unit.perPiece,
                                    unit.stock});
                  });
    QHash<Key, QList<QPair<Key, Currency>>> sets;
    db.forEachRow(QStringLiteral("SELECT HinCode, SizCode, SetHinCode, SetSizCode, Irisu FROM Mas"), {},
                  [&sets](const db::Recordset &r) {
                      sets[keyOf(r.text(QStringLiteral("HinCode")), r.text(QStringLiteral("SizCode")))].append(
                          {keyOf(r.text(QStringLiteral("SetHinCode")), r.text(QStringLiteral("SetSizCode"))),
                           r.currency(QStringLiteral("Irisu"))});
                  });
    // The month before closed on its counted stock: a shortage found there
    // was reported in its own month.
    const QHash<Key, Currency> opening = sums(
        db,
        QStringLiteral("SELECT HinCode, SizCode, SUM(TSuu) AS Qty FROM ThiD WHERE Getudo=? GROUP BY HinCode, SizCode"),
        {OpeningMonth(session, start)});
    const QHash<Key, Currency> counted = sums(
        db,
        QStringLiteral("SELECT HinCode, SizCode, SUM(TSuu) AS Qty FROM ThiD WHERE Getudo=? GROUP BY HinCode, SizCode"),
        {end.month()});
    const QHash<Key, Currency> sold = lineQuantities(db, QStringLiteral("Dud"), start, end, sizes, sets);
    const QHash<Key, Currency> bought = lineQuantities(db, QStringLiteral("Dsd"), start, end, sizes, sets);

    Figures f;
    for (auto it = sizes.constBegin(); it != sizes.constEnd(); ++it) {
        const Size &s = it.value();
        const int row = RowOfClass(s.bgrCode);
        auto &cells = f.cells[size_t(row)];
        f.shown[size_t(row)] = true;
        const Currency z = s.stock ? opening.value(it.key()) * s.perCase : Currency();
        const Currency u = sold.value(it.key()) * s.perCase;
        const Currency b = bought.value(it.key()) * s.perCase;
        const Currency t = s.stock ? counted.value(it.key()) * s.perCase : Currency();
        const Currency values[Columns] = {z, u, b, z + b - u, t, z + b - u - t};
        for (int c = 0; c < Columns; ++c) cells[size_t(c)] += values[c];
    }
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
