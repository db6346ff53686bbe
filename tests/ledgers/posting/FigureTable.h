#pragma once
// Ledger figures by what they belong to ("customer 12 place 1 office 1
// month 5") and by name ("売上 Gaku"), read from the ledger tables or
// reckoned by a test, and a comparison of two such tables that names
// every figure that differs with both values.

#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace zv::test {

// A row's figures by name, each as exact text; and the rows by what they
// belong to.
using FigureRow = QMap<QString, QString>;
using FigureTable = QMap<QString, FigureRow>;

// A ledger column as messages name it, whatever the letter case the
// engine gives it in: its caption and its name ("売上 Gaku").
inline QString figureName(const QString &column) {
    static const QStringList columns{"Gaku",   "HGaku",   "NGaku",      "KGaku", "Zeigaku", "KTotal", "Genkin", "Kogite",
                                     "Furikomi", "Tegata", "Sousai",    "Chousei", "NTotal", "Zenkaigaku", "Zan", "Point",
                                     "SSuu",   "USuu",    "ZSuu",       "TSuu",  "KSuu"};
    static const QStringList captions{"売上", "返品", "値引", "経費", "消費税", "売上計", "現金", "小切手",
                                      "振込", "手形", "相殺", "調整", "入金計", "前回繰越", "残高", "ポイント",
                                      "仕入数", "売上数", "前月在庫", "在庫", "棚卸差"};
    qsizetype at = columns.size() - 1;
    while (at >= 0 && columns[at].compare(column, Qt::CaseInsensitive) != 0) --at;
    return at < 0 ? column.toLower() : QStringLiteral("%1 %2").arg(captions[at], columns[at]);
}

// What a row of a ledger table belongs to, from its key columns: the
// product size, customer and place, or supplier, its office and, for a
// month row, its month code.
inline QString ledgerRowName(const db::Recordset &r) {
    const QStringList fields = r.fieldNames();
    const auto has = [&](const char *name) { return fields.contains(QString::fromLatin1(name), Qt::CaseInsensitive); };
    QString name;
    if (has("HinCode"))
        name = QStringLiteral("product %1/%2").arg(r.text("HinCode").trimmed(), r.text("SizCode").trimmed());
    else if (has("TorCode"))
        name = QStringLiteral("customer %1 place %2").arg(r.integer("TorCode")).arg(r.integer("NouCode"));
    else
        name = QStringLiteral("supplier %1").arg(r.integer("SirCode"));
    name += QStringLiteral(" office %1").arg(r.integer("EigCode"));
    name += has("Getudo") ? QStringLiteral(" month %1").arg(r.integer("Getudo")) : QStringLiteral(" head");
    return name;
}

// A value as exact text: "-" for Null, quoted text, a number's decimals.
inline QString figureText(const QVariant &v) {
    if (v.isNull()) return QStringLiteral("-");
    if (v.typeId() == QMetaType::QString) return '"' + v.toString() + '"';
    return Currency::fromVariant(v).toString();
}

// Every row of the ledger tables `tables` (Thi, ThiD, Tto, ...) where
// `where` holds, each column but the key columns a figure.
inline FigureTable ledgerFigures(db::Database &db, const QStringList &tables, const QString &where = QStringLiteral("1 = 1")) {
    static const QSet<QString> keys{"hincode", "sizcode", "torcode", "noucode", "sircode", "eigcode", "getudo"};
    FigureTable out;
    for (const QString &table : tables) {
        db.forEachRow(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where), {}, [&](const db::Recordset &r) {
            FigureRow &row = out[ledgerRowName(r)];
            const QStringList fields = r.fieldNames();
            for (int i = 0; i < fields.size(); ++i)
                if (!keys.contains(fields[i].toLower())) row[figureName(fields[i])] = figureText(r.valueAt(i));
        });
    }
    return out;
}

// The rows and figures of `table` that are not zero (a figure 0 and a
// figure missing count alike).
inline FigureTable withoutZeros(const FigureTable &table) {
    FigureTable out;
    for (auto row = table.cbegin(); row != table.cend(); ++row)
        for (auto f = row->cbegin(); f != row->cend(); ++f)
            if (f.value() != QLatin1String("0")) out[row.key()][f.key()] = f.value();
    return out;
}

// Success when the tables are equal; else one line per figure that
// differs, "seed 31 customer 12 place 1 office 1 month 5 売上 Gaku:
// posted 12345 rebuilt 12000" (a row or figure one side lacks as
// "none"), at most 40 of them.
inline testing::AssertionResult sameFigures(const QString &context, const FigureTable &actual, const char *actualName,
                                            const FigureTable &expected, const char *expectedName) {
    QStringList lines;
    QSet<QString> rows;
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) rows.insert(it.key());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) rows.insert(it.key());
    QStringList sorted(rows.cbegin(), rows.cend());
    sorted.sort();
    for (const QString &row : sorted) {
        const FigureRow a = actual.value(row), e = expected.value(row);
        QSet<QString> names;
        for (auto it = a.cbegin(); it != a.cend(); ++it) names.insert(it.key());
        for (auto it = e.cbegin(); it != e.cend(); ++it) names.insert(it.key());
        QStringList sortedNames(names.cbegin(), names.cend());
        sortedNames.sort();
        for (const QString &name : sortedNames) {
            const QString av = a.value(name, QStringLiteral("none")), ev = e.value(name, QStringLiteral("none"));
            if (av != ev) lines << QStringLiteral("%1 %2 %3: %4 %5 %6 %7").arg(context, row, name, actualName, av, expectedName, ev);
        }
    }
    if (lines.isEmpty()) return testing::AssertionSuccess();
    const qsizetype shown = std::min<qsizetype>(lines.size(), 40);
    QString text = lines.mid(0, shown).join('\n');
    if (shown < lines.size()) text += QStringLiteral("\n... and %1 more").arg(lines.size() - shown);
    return testing::AssertionFailure() << '\n' << text.toStdString();
}

}  // namespace zv::test
