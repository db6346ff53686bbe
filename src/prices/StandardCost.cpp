#include "prices/StandardCost.h"

#include "foundation/Dates.h"
#include "foundation/ScratchRows.h"
#include "foundation/Session.h"
#include "ledgers/engine/SetComponents.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>

#include <algorithm>
#include <functional>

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
    return QStringLiteral("((%1 + CASE WHEN %1 % 200 = 50 THEN 49 ELSE 50 END) / 100)").arg(r6);
}

// t over q is a positive quotient.
QString positiveQuotient(const QString &t, const QString &q) {
    return QStringLiteral("%2 <> 0 AND %1 * %2 > 0").arg(t, q);
}

// A positive average of t over q, else Null.
QString positiveAverage(const QString &t, const QString &q) {
    return QStringLiteral("CASE WHEN %1 THEN %2 END").arg(positiveQuotient(t, q), quotientRaw(t, q));
}

QString columnOf(ProductKey key) {
    switch (key) {
    case ProductKey::Product: break;
    case ProductKey::Group: return QStringLiteral("BgrCode");
    case ProductKey::Department: return QStringLiteral("BumCode");
    case ProductKey::MajorClass: return QStringLiteral("DaiCode");
    case ProductKey::MiddleClass: return QStringLiteral("ChuCode");
    case ProductKey::MinorClass: return QStringLiteral("ShoCode");
    case ProductKey::Maker: return QStringLiteral("MakCode");
    }
    return QStringLiteral("Code");
}

// The condition on Hin a selection makes, its codes bound by conditionValues;
// empty for every product.
QString conditionOf(const ProductSelection &selection) {
    QStringList conditions;
    for (const auto &[key, code] : selection.codes) conditions << columnOf(key) + QStringLiteral(" = ?");
    return conditions.join(QStringLiteral(" AND "));
}

QVariantList conditionValues(const ProductSelection &selection) {
    QVariantList values;
    for (const auto &[key, code] : selection.codes) values << code;
    return values;
}

// " AND <column> IN (the selected products)", empty for every product.
QString selectedOnly(const QString &column, const QString &condition) {
    return condition.isEmpty() ? QString()
                               : QStringLiteral(" AND %1 IN (SELECT Code FROM Hin WHERE %2)").arg(column, condition);
}

// Writes the positive prices P of the source rows (HinCode, SizCode, P in
// ten-thousandths) into their sizes. The source holds one step's products
// only: the sizes are sought from its rows.
int writePrices(db::Database &db, const QString &source, const QVariantList &params) {
    return db.execute(QStringLiteral("UPDATE Siz SET STanka = p.P / 10000.0 FROM (") + source +
                          QStringLiteral(") p WHERE p.P > 0 AND Siz.HinCode = p.HinCode AND Siz.Code = p.SizCode"),
                      params);
}

// Runs `step` over the selected products in steps of StepSize consecutive
// codes (after `low` up to `high`), reporting the products done. Each
// step's last code is sought from the step before, so finding the steps
// costs one pass over the codes.
template <class Step>
int inSteps(db::Database &db, const QString &condition, const QVariantList &params, const Progress &progress,
            Step step) {
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" AND (") + condition + QStringLiteral(")");
    const int total =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Hin WHERE 1 = 1") + where, params).toInt();
    int written = 0;
    int done = 0;
    QString low;  // before every code
    while (done < total) {
        QVariant high = db.scalar(QStringLiteral("SELECT Code FROM Hin WHERE Code > ?") + where +
                                      QStringLiteral(" ORDER BY Code LIMIT 1 OFFSET ?"),
                                  QVariantList{low} + params + QVariantList{StepSize - 1});
        int count = StepSize;
        if (!high.isValid()) {
            high = db.scalar(QStringLiteral("SELECT MAX(Code) FROM Hin WHERE Code > ?") + where, QVariantList{low} + params);
            count = total - done;
        }
        written += step(low, high.toString());
        low = high.toString();
        done += count;
        if (progress) progress(done, total);
    }
    return written;
}

// The work table of a product run: the ledger month's average price P (in
// ten-thousandths) of each selected size that is no set and has a positive
// one.
const QString LedgerPrices = QStringLiteral("LedgerPrices");

// Fills the work table in one pass over the ledger. For every product the
// whole ledger is read in its stored order, which costs far less than
// seeking the month's rows product by product; a selection seeks its
// products' rows. The table's key lets each step of the run read its own
// code range.
void gatherLedgerPrices(db::Database &db, const ProductSelection &selection, int month, int eigCode) {
    Scratch::Create(db, LedgerPrices, QStringLiteral("HinCode TEXT, SizCode TEXT, P BIGINT, PRIMARY KEY (HinCode, SizCode)"));
    const QString condition = conditionOf(selection);
    const QString scan = condition.isEmpty() ? db.phrase(db::SqlPhrase::WholeTableScan) : QString();
    db.execute(QStringLiteral("INSERT INTO %1 (HinCode, SizCode, P) SELECT d.HinCode, d.SizCode, ").arg(LedgerPrices) +
                   quotientRaw(QStringLiteral("d.STotal"), QStringLiteral("d.SSuu")) + QStringLiteral(" FROM ThiD d") + scan +
                   QStringLiteral(" WHERE d.Getudo = ? AND d.EigCode = ? AND ") +
                   positiveQuotient(QStringLiteral("d.STotal"), QStringLiteral("d.SSuu")) +
                   QStringLiteral(" AND %1 = 0").arg(ledgers::SetComponents::IsSetRow(QStringLiteral("d"))) +
                   selectedOnly(QStringLiteral("d.HinCode"), condition),
               QVariantList{month, eigCode} + conditionValues(selection));
}

struct SetPrice {
    QString hinCode, sizCode;
    Currency price;
};

// The sets of the Mas rows the condition keeps, each with the sum of its
// components' prices times their pieces (components without a size row
// add nothing), in an order that has every set after the sets among its
// components, each of those priced first: a set is priced from what its
// components cost once the run has priced them.
QVector<SetPrice> setPrices(db::Database &db, const QString &where, const QVariantList &params) {
    struct Part {
        QString key;  // the component's product and size
        Currency pieces, price;
    };
    struct Set {
        QString hinCode, sizCode;
        QVector<Part> parts;
    };
    const auto keyOf = [](const QString &hin, const QString &siz) { return hin + QChar(0x1f) + siz; };
    QVector<Set> sets;
    QHash<QString, int> setAt;
    db.forEachRow(QStringLiteral("SELECT m.HinCode, m.SizCode, m.SetHinCode, m.SetSizCode, m.Irisu, s.STanka FROM Mas m "
                                 "LEFT JOIN Siz s ON s.HinCode = m.SetHinCode AND s.Code = m.SetSizCode ") +
                      where + QStringLiteral(" ORDER BY m.HinCode, m.SizCode"),
                  params, [&](const db::Recordset &rs) {
                      const QString hin = rs.text(QStringLiteral("HinCode"));
                      const QString siz = rs.text(QStringLiteral("SizCode"));
                      if (sets.isEmpty() || sets.last().hinCode != hin || sets.last().sizCode != siz) {
                          setAt.insert(keyOf(hin, siz), int(sets.size()));
                          sets.push_back({hin, siz, {}});
                      }
                      sets.last().parts.push_back({keyOf(rs.text(QStringLiteral("SetHinCode")), rs.text(QStringLiteral("SetSizCode"))),
                                                   rs.currency(QStringLiteral("Irisu")), rs.currency(QStringLiteral("STanka"))});
                  });
    // Depth first through the sets among the components; a set that holds
    // itself, through others or not, takes its component's stored price.
    QVector<SetPrice> ordered;
    QHash<QString, Currency> priced;  // the prices the run gives
    QVector<int> state(sets.size(), 0);  // 1 being priced, 2 priced
    std::function<void(int)> price = [&](int i) {
        if (state[i] != 0) return;
        state[i] = 1;
        Currency sum;
        for (const Part &p : sets[i].parts) {
            const auto inner = setAt.constFind(p.key);
            if (inner != setAt.constEnd()) price(*inner);
            const auto given = priced.constFind(p.key);
            sum += p.pieces * (given != priced.constEnd() ? *given : p.price);
        }
        state[i] = 2;
        if (sum > Currency()) priced.insert(keyOf(sets[i].hinCode, sets[i].sizCode), sum);
        ordered.push_back({sets[i].hinCode, sets[i].sizCode, sum});
    };
    for (int i = 0; i < sets.size(); ++i) price(i);
    return ordered;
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

int ledgerMonth(const Session &session, const QDate &today, MonthChoice choice) {
    const int back = 2 - int(choice);
    bool coded = false;
    int m = Utility::GetudoOfDate(session, session.gCompanySime, today).toInt(&coded);
    if (!coded) {
        m = today.month();
        if (today.day() > session.gCompanySime) ++m;
    } else if (m == 13) {
        // After the year's last closing: the months before it are the
        // year's last month and those before that.
        if (back == 0) return 13;
        m = session.gFiscalEndMonth + 1;
    }
    m -= back;
    if (m < 1) m += 12;
    if (m > 12) m -= 12;
    return m;
}

ProductSelection ProductSelection::with(ProductKey key, const QVariant &code) const {
    ProductSelection narrowed = *this;
    narrowed.codes.push_back({key, code});
    return narrowed;
}

QVector<SelectedProduct> selectedProducts(db::Database &db, const ProductSelection &selection) {
    QVector<SelectedProduct> products;
    const QString condition = conditionOf(selection);
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    db.forEachRow(QStringLiteral("SELECT Code, Namae FROM Hin") + where + QStringLiteral(" ORDER BY Code"),
                  conditionValues(selection), [&products](const db::Recordset &rs) {
                      products.push_back({rs.text(QStringLiteral("Code")), rs.text(QStringLiteral("Namae"))});
                  });
    return products;
}

QVector<ListColumn<SelectedProduct>> selectedProductColumns() {
    return {{.heading = QStringLiteral("番号"), .width = 800,
             .text = [](const SelectedProduct &, int index) { return QString::number(index + 1); },
             .alignment = Qt::AlignRight},
            {.heading = QStringLiteral("商品コード"), .width = 2500, .text = [](const SelectedProduct &p) { return p.first; }},
            {.heading = QStringLiteral("商品名"), .width = 2500, .text = [](const SelectedProduct &p) { return p.second; }}};
}

int priceProductsFromLedger(db::Database &db, const ProductSelection &selection, int month, int eigCode,
                            const Progress &progress) {
    db::Transaction t(db);
    gatherLedgerPrices(db, selection, month, eigCode);
    const QString ledger =
        QStringLiteral("SELECT HinCode, SizCode, P FROM %1 WHERE HinCode > ? AND HinCode <= ?").arg(LedgerPrices);
    const QString condition = conditionOf(selection);
    const QVariantList values = conditionValues(selection);
    int written = inSteps(db, condition, values, progress, [&](const QString &low, const QString &high) {
        return writePrices(db, ledger, QVariantList{low, high});
    });
    // The sets after every component has its price of the run, whatever
    // step its code falls in.
    const QString sets = condition.isEmpty() ? QString()
                                             : QStringLiteral("WHERE m.HinCode IN (SELECT Code FROM Hin WHERE %1)").arg(condition);
    written += writeSetPrices(db, setPrices(db, sets, values));
    Scratch::Drop(db, LedgerPrices);
    t.commit();
    return written;
}

int pricePurchasesOfGroup(db::Database &db, const QDate &from, const QDate &to, int eigCode, long group,
                          const Progress &progress) {
    const ProductSelection selection =
        group != 0 ? ProductSelection().with(ProductKey::Group, qlonglong(group)) : ProductSelection();
    const QString condition = conditionOf(selection);
    const QVariantList groupParams = conditionValues(selection);
    const QVariantList range{db::dateParam(from), db::dateParam(to.addDays(1)), eigCode};
    // The purchases as they now stand: the negated copy a correction or
    // deletion leaves for the ledger run is no purchase.
    const QString lines = QStringLiteral(" FROM Dsd d WHERE d.Hizuke >= ? AND d.Hizuke < ? AND d.EigCode = ? AND d.Dno > 0") +
                          selectedOnly(QStringLiteral("d.HinCode"), condition);
    if (!db.scalar(QStringLiteral("SELECT 1") + lines + QStringLiteral(" LIMIT 1"), range + groupParams).isValid())
        return -1;
    db::Transaction t(db);
    const QString totals = QStringLiteral("SELECT g.HinCode, g.SizCode, ") +
                           positiveAverage(QStringLiteral("g.T"), QStringLiteral("g.Q")) +
                           QStringLiteral(" AS P FROM (SELECT d.HinCode, d.SizCode, SUM(d.Suu) AS Q, SUM(d.UGaku) AS T") +
                           lines + QStringLiteral(" AND d.HinCode > ? AND d.HinCode <= ? GROUP BY d.HinCode, d.SizCode) g");
    const int written = inSteps(db, condition, groupParams, progress, [&](const QString &low, const QString &high) {
        return writePrices(db, totals, range + groupParams + QVariantList{low, high});
    });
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
