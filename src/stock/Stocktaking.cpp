#include "stock/Stocktaking.h"

#include "foundation/DaichouStock.h"
#include "foundation/ScratchRows.h"
#include "foundation/StockLedger.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QMap>
#include <QPair>

namespace zv::stock::Stocktaking {

namespace {

using Item = QPair<QString, QString>;  // product and size code

// Scratch of a posting: the item sizes posted, by their place in the posting.
const QString Posted = QStringLiteral("stPosted");

// This office's counts, an item's counts under several month codes added up.
QMap<Item, Currency> officeCounts(db::Database &db, int office) {
    QMap<Item, Currency> counts;
    db.forEachRow(QStringLiteral("SELECT SetHinCode, SetSizCode, SUM(Tanaorosi) AS Counted FROM Ths "
                                 "WHERE EigCode=? GROUP BY SetHinCode, SetSizCode ORDER BY SetHinCode, SetSizCode"),
                  {office}, [&counts](const db::Recordset &r) {
                      counts.insert({r.text(QStringLiteral("SetHinCode")), r.text(QStringLiteral("SetSizCode"))},
                                    r.currency(QStringLiteral("Counted")));
                  });
    return counts;
}

struct Part {
    Item component;
    Currency perSet;
};

// The components of every set this office counted, in the set master's order.
QHash<Item, QVector<Part>> countedSets(db::Database &db, int office) {
    QHash<Item, QVector<Part>> sets;
    db.forEachRow(QStringLiteral("SELECT m.HinCode, m.SizCode, m.SetHinCode, m.SetSizCode, m.Irisu "
                                 "FROM (SELECT DISTINCT SetHinCode, SetSizCode FROM Ths WHERE EigCode=?) t "
                                 "JOIN Mas m ON m.HinCode = t.SetHinCode AND m.SizCode = t.SetSizCode "
                                 "ORDER BY m.HinCode, m.SizCode, m.SetHinCode, m.SetSizCode"),
                  {office}, [&sets](const db::Recordset &r) {
                      sets[{r.text(QStringLiteral("HinCode")), r.text(QStringLiteral("SizCode"))}].append(
                          {{r.text(QStringLiteral("SetHinCode")), r.text(QStringLiteral("SetSizCode"))},
                           r.currency(QStringLiteral("Irisu"))});
                  });
    return sets;
}

// Sets counted are posted as their components; a component made here is
// not broken down again.
void breakDownSets(db::Database &db, int office, QMap<Item, Currency> &counts,
                   const std::function<void(const QString &)> &progress) {
    const QHash<Item, QVector<Part>> sets = countedSets(db, office);
    const QList<Item> counted = counts.keys();
    for (int i = 0; i < counted.size(); ++i) {
        progress(QStringLiteral("分解作業： %1 / %2").arg(i + 1).arg(counted.size()));
        const auto set = sets.constFind(counted[i]);
        if (set == sets.constEnd()) continue;
        const Currency number = counts.take(counted[i]);
        for (const Part &part : *set) counts[part.component] += number * part.perSet;
    }
}

// Purchases minus sales of the office dated after the count up to the
// end of its month, of each item posted and of the sets it is part of
// times its quantity per set.
QVector<Currency> movedAfter(db::Database &db, int office, const QList<Item> &items, const QDate &countDate) {
    Scratch::Create(db, Posted, QStringLiteral("Id INTEGER, HinCode TEXT, SizCode TEXT, PRIMARY KEY (HinCode, SizCode)"));
    QVector<QVariantList> rows;
    rows.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) rows << QVariantList{i, items[i].first, items[i].second};
    Scratch::InsertRows(db, Posted, {QStringLiteral("Id"), QStringLiteral("HinCode"), QStringLiteral("SizCode")}, rows);

    // Read through the item's own lines: the office's lines of the days
    // after the count are a month's worth for every item counted.
    const QString after = QStringLiteral("(SELECT SUM(Suu) FROM %1 WHERE Hizuke>? AND Hizuke<=? AND HinCode=%2.HinCode "
                                         "AND SizCode=%2.SizCode AND +EigCode=?)");
    const auto net = [&](const QString &lines) {
        return after.arg(QStringLiteral("Dsd"), lines) + QStringLiteral(" AS Bought, ") + after.arg(QStringLiteral("Dud"), lines) +
               QStringLiteral(" AS Sold");
    };
    const QDate monthEnd(countDate.year(), countDate.month(), countDate.daysInMonth());
    const QVariantList window{db::dateParam(countDate), db::dateParam(monthEnd), office};
    const QVariantList params = window + window;
    const auto moved = [](const db::Recordset &r) {
        return Currency::fromVariant(r.value(QStringLiteral("Bought"))) - Currency::fromVariant(r.value(QStringLiteral("Sold")));
    };
    QVector<Currency> byItem(items.size());
    db.forEachRow(QStringLiteral("SELECT p.Id, %1 FROM %2 p").arg(net(QStringLiteral("p")), Posted), params,
                  [&](const db::Recordset &r) { byItem[int(r.integer(QStringLiteral("Id")))] += moved(r); });
    db.forEachRow(QStringLiteral("SELECT p.Id, m.Irisu, %1 FROM %2 p JOIN Mas m ON m.SetHinCode = p.HinCode "
                                 "AND m.SetSizCode = p.SizCode")
                      .arg(net(QStringLiteral("m")), Posted),
                  params, [&](const db::Recordset &r) {
                      byItem[int(r.integer(QStringLiteral("Id")))] += r.currency(QStringLiteral("Irisu")) * moved(r);
                  });
    Scratch::Drop(db, Posted);
    return byItem;
}

}  // namespace

int EntryGetudo(const QDate &today, int closingDay) {
    if (closingDay != 99 && today.day() > closingDay) return today.month() % 12 + 1;
    return today.month();
}

void StoreCount(db::Database &db, int office, const QString &hinCode, const QString &sizCode, const Currency &count,
                int getudo, Mode mode) {
    const QString keep = mode == Mode::Add ? QStringLiteral("Ths.Tanaorosi + excluded.Tanaorosi") : QStringLiteral("excluded.Tanaorosi");
    db.execute(QStringLiteral("INSERT INTO Ths (SetHinCode, SetSizCode, Getudo, EigCode, Zaiko, Tanaorosi) "
                              "VALUES (?, ?, ?, ?, 0, ?) ON CONFLICT (SetHinCode, SetSizCode, Getudo, EigCode) "
                              "DO UPDATE SET Tanaorosi = ") + keep,
               {hinCode, sizCode, getudo, office, count.toVariant()});
}

void ClearCounts(db::Database &db, int office) {
    db.execute(QStringLiteral("DELETE FROM Ths WHERE EigCode=?"), {office});
}

bool IsSet(db::Database &db, const QString &hinCode, const QString &sizCode) {
    return db.scalar(QStringLiteral("SELECT 1 FROM Mas WHERE HinCode=? AND SizCode=? LIMIT 1"), {hinCode, sizCode})
        .isValid();
}

void Post(db::Database &db, const SysFunc::StockYear &year, int office, const QDate &countDate, int month,
          const std::function<void(const QString &)> &progress) {
    db::Transaction tx(db);
    QMap<Item, Currency> counts = officeCounts(db, office);
    breakDownSets(db, office, counts, progress);
    const QList<Item> items = counts.keys();
    const QVector<Currency> moved = items.isEmpty() ? QVector<Currency>() : movedAfter(db, office, items, countDate);
    QVector<StockMonthRec> recs;
    recs.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        progress(QStringLiteral("転記作業： %1 / %2").arg(i + 1).arg(items.size()));
        StockMonthRec rec;
        Daichou::ClearStockMonth(rec);
        rec.HinCode = items[i].first;
        rec.SizCode = items[i].second;
        rec.TSuu = (counts.value(items[i]) + moved[i]).rounded(0, RoundMode::HalfEven);
        recs << rec;
    }
    SysFunc::RebuildHinLedgers(db, year, recs, month, office, 0,
                               QStringLiteral(" "));
    ClearCounts(db, office);
    tx.commit();
}

}  // namespace zv::stock::Stocktaking
