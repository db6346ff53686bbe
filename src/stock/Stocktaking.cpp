#include "stock/Stocktaking.h"

#include "foundation/DaichouStock.h"
#include "foundation/Global.h"
#include "foundation/StockLedger.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QMap>
#include <QPair>

namespace zv::stock::Stocktaking {

namespace {

using Item = QPair<QString, QString>;  // product and size code

Currency sumAfter(const QString &table, const QDate &countDate, const Item &item) {
    return Currency::fromVariant(MasterDB->scalar(
        QStringLiteral("SELECT SUM(Suu) FROM %1 WHERE Hizuke>? AND HinCode=? AND SizCode=? AND EigCode=?").arg(table),
        {db::dateParam(countDate), item.first, item.second, gEigCode}));
}

// Purchases minus sales of the item after the count, its sets' included.
Currency movedAfter(const QDate &countDate, const Item &item) {
    Currency moved = sumAfter(QStringLiteral("Dsd"), countDate, item) - sumAfter(QStringLiteral("Dud"), countDate, item);
    MasterDB->forEachRow(QStringLiteral("SELECT HinCode, SizCode, Irisu FROM Mas WHERE SetHinCode=? AND SetSizCode=?"),
                         {item.first, item.second}, [&](const db::Recordset &set) {
                             const Item owner{set.text(QStringLiteral("HinCode")), set.text(QStringLiteral("SizCode"))};
                             const Currency perSet = set.currency(QStringLiteral("Irisu"));
                             moved += perSet * (sumAfter(QStringLiteral("Dsd"), countDate, owner) -
                                                sumAfter(QStringLiteral("Dud"), countDate, owner));
                         });
    return moved;
}

}  // namespace

int EntryGetudo(const QDate &today, int closingDay) {
    if (closingDay != 99 && today.day() > closingDay) return today.month() % 12 + 1;
    return today.month();
}

void StoreCount(const QString &hinCode, const QString &sizCode, const Currency &count, int getudo, Mode mode) {
    const QString keep = mode == Mode::Add ? QStringLiteral("Ths.Tanaorosi + excluded.Tanaorosi") : QStringLiteral("excluded.Tanaorosi");
    MasterDB->execute(QStringLiteral("INSERT INTO Ths (SetHinCode, SetSizCode, Getudo, EigCode, Zaiko, Tanaorosi) "
                                     "VALUES (?, ?, ?, ?, 0, ?) ON CONFLICT (SetHinCode, SetSizCode, Getudo, EigCode) "
                                     "DO UPDATE SET Tanaorosi = ") + keep,
                      {hinCode, sizCode, getudo, gEigCode, count.toVariant()});
}

void ClearCounts() { MasterDB->execute(QStringLiteral("DELETE FROM Ths WHERE EigCode=?"), {gEigCode}); }

bool IsSet(const QString &hinCode, const QString &sizCode) {
    return MasterDB->scalar(QStringLiteral("SELECT 1 FROM Mas WHERE HinCode=? AND SizCode=? LIMIT 1"), {hinCode, sizCode})
        .isValid();
}

void Post(const QDate &countDate, int month, const std::function<void(const QString &)> &progress) {
    db::Transaction tx(*MasterDB);
    QMap<Item, Currency> counts;
    MasterDB->forEachRow(QStringLiteral("SELECT SetHinCode, SetSizCode, SUM(Tanaorosi) AS Counted FROM Ths "
                                        "WHERE EigCode=? GROUP BY SetHinCode, SetSizCode ORDER BY SetHinCode, SetSizCode"),
                         {gEigCode}, [&counts](const db::Recordset &r) {
                             counts.insert({r.text(QStringLiteral("SetHinCode")), r.text(QStringLiteral("SetSizCode"))},
                                           r.currency(QStringLiteral("Counted")));
                         });
    // Sets counted are posted as their components; a component made here
    // is not broken down again.
    const QList<Item> counted = counts.keys();
    for (int i = 0; i < counted.size(); ++i) {
        progress(QStringLiteral("分解作業： %1 / %2").arg(i + 1).arg(counted.size()));
        const Item &set = counted[i];
        if (!IsSet(set.first, set.second)) continue;
        const Currency sets = counts.take(set);
        MasterDB->forEachRow(QStringLiteral("SELECT SetHinCode, SetSizCode, Irisu FROM Mas WHERE HinCode=? AND SizCode=? "
                                            "ORDER BY SetHinCode, SetSizCode"),
                             {set.first, set.second}, [&](const db::Recordset &part) {
                                 const Item component{part.text(QStringLiteral("SetHinCode")),
                                                      part.text(QStringLiteral("SetSizCode"))};
                                 counts[component] += sets * part.currency(QStringLiteral("Irisu"));
                             });
    }
    int i = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        progress(QStringLiteral("転記作業： %1 / %2").arg(++i).arg(counts.size()));
        StockMonthRec rec;
        Daichou::ClearStockMonth(rec);
        rec.HinCode = it.key().first;
        rec.SizCode = it.key().second;
        rec.TSuu = (it.value() + movedAfter(countDate, it.key())).rounded(0, RoundMode::HalfEven);
        SysFunc::RebuildHinLedger(rec, month, gEigCode, 0, QStringLiteral(" "));
    }
    ClearCounts();
    tx.commit();
}

}  // namespace zv::stock::Stocktaking
