#include "prices/StandardCost.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace zv::prices {

namespace {

// Rows written per step of a run: small enough for a lively progress
// count, large enough that the steps cost nothing beside the work.
constexpr int StepSize = 2000;

// Ten-thousandths of t / q, rounded as a currency field takes a quotient
// (to six places, then half to even at the fourth); for positive
// quotients, which are the only ones written.
QString quotientRaw(const QString &t, const QString &q) {
    const QString r6 = QStringLiteral("CAST(round(%1 * 1000000.0 / %2) AS INTEGER)").arg(t, q);
    return QStringLiteral("(%1 / 100 + CASE WHEN %1 % 100 > 50 THEN 1 WHEN %1 % 100 = 50 THEN (%1 / 100) % 2 "
                          "ELSE 0 END)")
        .arg(r6);
}

// A positive average of t over q, else Null.
QString positiveAverage(const QString &t, const QString &q) {
    return QStringLiteral("CASE WHEN %2 <> 0 AND %1 * %2 > 0 THEN %3 END").arg(t, q, quotientRaw(t, q));
}

// The scratch rows of one run on this connection: the sizes with their
// step number, quantity, total and the price to write (ten-thousandths).
void prepareRunTables(db::Database &db) {
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS RunHin (Seq INTEGER PRIMARY KEY, Code TEXT NOT NULL)"));
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS RunPrice (Step INTEGER NOT NULL, HinCode TEXT NOT NULL, "
                              "SizCode TEXT NOT NULL, Q NUMERIC, T NUMERIC, P INTEGER)"));
    db.execute(QStringLiteral("DELETE FROM temp.RunHin"));
    db.execute(QStringLiteral("DELETE FROM temp.RunPrice"));
}

// Writes the positive prices of the run's steps first < Step <= last.
int writeSteps(db::Database &db, int first, int last) {
    return db.execute(QStringLiteral("UPDATE Siz SET STanka = p.P / 10000.0 FROM temp.RunPrice p "
                                     "WHERE p.Step > ? AND p.Step <= ? AND p.P > 0 "
                                     "AND Siz.HinCode = p.HinCode AND Siz.Code = p.SizCode"),
                      {first, last});
}

struct SetPrice {
    QString hinCode, sizCode;
    Currency price;
};

// The sets of the Mas rows the condition keeps, each with the sum of its
// components' prices times their pieces (components without a size row
// add nothing).
QVector<SetPrice> setPrices(db::Database &db, const QString &where, const QVariantList &params) {
    QVector<SetPrice> sets;
    db.forEachRow(QStringLiteral("SELECT m.HinCode, m.SizCode, m.Irisu, s.STanka FROM Mas m "
                                 "LEFT JOIN Siz s ON s.HinCode = m.SetHinCode AND s.Code = m.SetSizCode ") +
                      where + QStringLiteral(" ORDER BY m.HinCode, m.SizCode"),
                  params, [&sets](const db::Recordset &rs) {
                      const QString hin = rs.text(QStringLiteral("HinCode"));
                      const QString siz = rs.text(QStringLiteral("SizCode"));
                      if (sets.isEmpty() || sets.last().hinCode != hin || sets.last().sizCode != siz)
                          sets.push_back({hin, siz, Currency()});
                      sets.last().price += rs.currency(QStringLiteral("Irisu")) * rs.currency(QStringLiteral("STanka"));
                  });
    return sets;
}

int writeSetPrices(db::Database &db, const QVector<SetPrice> &sets) {
    int written = 0;
    for (const SetPrice &s : sets)
        if (s.price > Currency())
            written += db.execute(QStringLiteral("UPDATE Siz SET STanka = ? WHERE HinCode = ? AND Code = ?"),
                                  {s.price.toVariant(), s.hinCode, s.sizCode});
    return written;
}

}  // namespace

int ledgerMonth(const QDate &today, int closingDay, MonthChoice choice) {
    int m = today.month();
    if (today.day() > closingDay) ++m;
    m -= 2 - int(choice);
    if (m < 1) m += 12;
    if (m > 12) m -= 12;
    return m;
}

QVector<QPair<QString, QString>> selectedProducts(db::Database &db, const ProductSelection &selection) {
    QVector<QPair<QString, QString>> products;
    const QString where = selection.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + selection.where;
    db.forEachRow(QStringLiteral("SELECT Code, Namae FROM Hin") + where + QStringLiteral(" ORDER BY Code"),
                  selection.params, [&products](const db::Recordset &rs) {
                      products.push_back({rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Namae"))});
                  });
    return products;
}

int priceProductsFromLedger(db::Database &db, const ProductSelection &selection, int month, int eigCode,
                            const Progress &progress) {
    db::Transaction t(db);
    prepareRunTables(db);
    const QString where = selection.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + selection.where;
    db.execute(QStringLiteral("INSERT INTO temp.RunHin (Code) SELECT Code FROM Hin") + where +
                   QStringLiteral(" ORDER BY Code"),
               selection.params);
    const int total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.RunHin")).toInt();
    db.execute(QStringLiteral("INSERT INTO temp.RunPrice (Step, HinCode, SizCode, Q, T, P) "
                              "SELECT r.Seq, d.HinCode, d.SizCode, d.SSuu, d.STotal, ") +
                   positiveAverage(QStringLiteral("d.STotal"), QStringLiteral("d.SSuu")) +
                   QStringLiteral(" FROM temp.RunHin r INNER JOIN ThiD d ON d.HinCode = r.Code "
                                  "WHERE d.Getudo = ? AND d.EigCode = ? AND NOT EXISTS (SELECT 1 FROM Mas m "
                                  "WHERE m.HinCode = d.HinCode AND m.SizCode = d.SizCode)"),
               {month, eigCode});
    int written = 0;
    for (int first = 0; first < total; first += StepSize) {
        const int last = std::min(total, first + StepSize);
        written += writeSteps(db, first, last);
        written += writeSetPrices(
            db, setPrices(db, QStringLiteral("WHERE m.HinCode IN (SELECT Code FROM temp.RunHin WHERE Seq > ? AND Seq <= ?)"),
                          {first, last}));
        if (progress) progress(last, total);
    }
    t.commit();
    return written;
}

int pricePurchasesOfGroup(db::Database &db, const QDate &from, const QDate &to, int eigCode, long group,
                          const Progress &progress) {
    db::Transaction t(db);
    prepareRunTables(db);
    QVariantList params{db::dateParam(from), db::dateParam(to.addDays(1)), eigCode};
    QString groupCondition;
    if (group != 0) {
        groupCondition = QStringLiteral(" AND h.BgrCode = ?");
        params << qlonglong(group);
    }
    db.execute(QStringLiteral("INSERT INTO temp.RunPrice (Step, HinCode, SizCode, Q, T, P) "
                              "SELECT row_number() OVER (ORDER BY g.HinCode, g.SizCode), g.HinCode, g.SizCode, g.Q, g.T, ") +
                   positiveAverage(QStringLiteral("g.T"), QStringLiteral("g.Q")) +
                   QStringLiteral(" FROM (SELECT d.HinCode, d.SizCode, SUM(d.Suu) AS Q, SUM(d.UGaku) AS T FROM Dsd d "
                                  "INNER JOIN Siz s ON s.HinCode = d.HinCode AND s.Code = d.SizCode "
                                  "INNER JOIN Hin h ON h.Code = d.HinCode "
                                  "WHERE d.Hizuke >= ? AND d.Hizuke < ? AND d.EigCode = ?") +
                   groupCondition + QStringLiteral(" GROUP BY d.HinCode, d.SizCode) g"),
               params);
    const int total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.RunPrice")).toInt();
    if (total == 0) return -1;
    int written = 0;
    for (int first = 0; first < total; first += StepSize) {
        const int last = std::min(total, first + StepSize);
        written += writeSteps(db, first, last);
        if (progress) progress(last, total);
    }
    t.commit();
    return written;
}

int priceAllSets(db::Database &db, const Progress &progress) {
    const QVector<SetPrice> sets = setPrices(db, QString(), {});
    if (sets.isEmpty()) return -1;
    db::Transaction t(db);
    int written = 0;
    for (int first = 0; first < sets.size(); first += StepSize) {
        const int last = std::min(int(sets.size()), first + StepSize);
        written += writeSetPrices(db, sets.mid(first, last - first));
        if (progress) progress(last, int(sets.size()));
    }
    t.commit();
    return written;
}

}  // namespace zv::prices
