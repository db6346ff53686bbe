#pragma once
// The ledger and slip tables as text, to compare two states of a year
// exactly.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QMap>

namespace zv::test {

// The ledgers, the counted months of the product ledger among them.
const QStringList LedgerTables{"Thi", "ThiD", "ThiTana", "Tto", "TtoD", "Tsi", "TsiD"};
const QStringList SlipAndPriceTables{"Dur", "Dud", "Dsr", "Dsd", "Tka", "Ska"};

// Every row of each table, numbers as exact decimals, sorted.
inline QMap<QString, QStringList> dump(db::Database &db, const QStringList &tables) {
    QMap<QString, QStringList> out;
    for (const QString &table : tables) {
        QStringList rows;
        db.forEachRow(QStringLiteral("SELECT * FROM ") + table, {}, [&](const db::Recordset &r) {
            QStringList cells;
            for (int i = 0; i < r.fieldNames().size(); ++i) {
                const QVariant v = r.valueAt(i);
                if (v.isNull())
                    cells << QStringLiteral("-");
                else if (v.typeId() == QMetaType::QString)
                    cells << '"' + v.toString() + '"';
                else
                    cells << Currency::fromVariant(v).toString();
            }
            rows << cells.join('|');
        });
        rows.sort();
        out[table] = rows;
    }
    return out;
}

// The ledgers without the keys whose month rows hold nothing but zeros (a
// key met once and emptied again by corrections).
inline QMap<QString, QStringList> ledgersWithFigures(db::Database &db) {
    struct Pair {
        QString head, months, key;
    };
    const Pair pairs[] = {{"Thi", "ThiD", "HinCode || '|' || SizCode || '|' || EigCode"},
                          {"Tto", "TtoD", "TorCode || '|' || NouCode || '|' || EigCode"},
                          {"Tsi", "TsiD", "SirCode || '|' || EigCode"}};
    QMap<QString, QStringList> out;
    for (const Pair &p : pairs) {
        const QStringList columns = db.columnNames(p.months);
        QStringList nonZero;
        for (const QString &c : columns.mid(p.head == "Tsi" ? 3 : 4)) nonZero << "ABS(COALESCE(" + c + ", 0))";
        const QString live = QStringLiteral("(%1) IN (SELECT %1 FROM %2 GROUP BY %1 HAVING SUM(%3) <> 0)")
                                 .arg(p.key, p.months, nonZero.join('+'));
        for (const QString &table : {p.head, p.months}) {
            db.execute("CREATE TEMP VIEW kept AS SELECT * FROM " + table + " WHERE " + live);
            out[table] = dump(db, {"kept"})["kept"];
            db.execute("DROP VIEW kept");
        }
    }
    return out;
}

}  // namespace zv::test
