/*
 * Collects the rows for the slip screen's pick lists by querying the slip, price and purchase
 * tables. The slip kind supplies the table and partner column for the first two lists, so the same
 * code serves customers and suppliers. Those two lists take their order from SQL, whereas the
 * supplier prices are reduced to one per supplier and sorted in memory. Each query function
 * returns plain rows and keeps nothing between calls.
 */
#include "slips/entry/SlipPickerQueries.h"

#include "foundation/Dates.h"
#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "slips/entry/SlipKind.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace zv::slips {

namespace {
}  // namespace

QVector<PartnerSlipRow> PartnerSlips(db::Database &db, const SlipKind &kind, long partner, int office) {
    QVector<PartnerSlipRow> list;
    // The slips as they now stand: a negated copy left by a correction or
    // deletion until the ledger run is not offered.
    db.forEachRow(QStringLiteral("SELECT Dno, Hizuke, Tekiyo FROM %1 WHERE %2=? AND EigCode=? AND Dno > 0 "
                                        "ORDER BY Hizuke DESC, Dno DESC")
                             .arg(db::quoteIdent(kind.slipTable), kind.partnerField()),
                         {qlonglong(partner), office}, [&](const db::Recordset &r) {
                             // Fields by their place in the SELECT.
                             list.append({long(r.valueAt(0).toLongLong()), db::toDate(r.valueAt(1)),
                                          r.valueAt(2).toString()});
                         });
    return list;
}

// Month and day are written without leading zeros, and an invalid date gives an empty text.
QString SlipListDate(const QDate &date) {
    if (!date.isValid()) return {};
    return QStringLiteral("%1 / %2 / %3 %4")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(Utility::YoubiName(date));
}

QVector<HistoryRow> PartnerHistory(db::Database &db, const SlipKind &kind, long partner, bool extended) {
    // Remembered prices are kept in one table per side, and the partner column named by the kind
    // has to exist in the table chosen here. The inner joins drop remembered rows whose product or
    // size has no master row any more, and the codes settle the order among equal use counts.
    const QString prices = kind.customerSide() ? QStringLiteral("Tka") : QStringLiteral("Ska");
    QVector<HistoryRow> list;
    db.forEachRow(
        QStringLiteral("SELECT Hin.Namae AS HinNamae, Hin.PNamae AS PNamae, Siz.Namae AS SizNamae, P.ICnt AS ICnt, "
                       "P.HinCode AS HinCode, P.SizCode AS SizCode FROM %1 AS P "
                       "INNER JOIN Hin ON Hin.Code = P.HinCode "
                       "INNER JOIN Siz ON Siz.HinCode = P.HinCode AND Siz.Code = P.SizCode "
                       "WHERE P.%2=? ORDER BY P.ICnt DESC, P.HinCode, P.SizCode")
            .arg(prices, kind.partnerField()),
        {qlonglong(partner)}, [&](const db::Recordset &r) {
            HistoryRow h;
            // In extended form the two trimmed names are joined with no space between them, and
            // the size name gives way to a single blank. The codes below stay in stored form, so a
            // caller that wants them without leading zeros must strip them.
            h.hinNamae = extended ? r.text(QStringLiteral("HinNamae")).trimmed() + r.text(QStringLiteral("PNamae")).trimmed()
                                  : r.text(QStringLiteral("HinNamae"));
            h.sizNamae = extended ? QStringLiteral(" ") : r.text(QStringLiteral("SizNamae"));
            h.uses = long(r.integer(QStringLiteral("ICnt")));
            h.hinCode = r.text(QStringLiteral("HinCode"));
            h.sizCode = r.text(QStringLiteral("SizCode"));
            list.append(h);
        });
    return list;
}

// One pass over the purchase lines keeps a single candidate per supplier in a hash, which is then
// turned into a sorted list. No purchase lines give an empty list.
QVector<SupplierPrice> SupplierPrices(db::Database &db, const QString &hinCode, const QString &sizCode, int office) {
    // The size's lines come by the size index; of each supplier's the
    // cheapest is kept (of equal prices the latest). The negated copy of
    // a corrected or deleted slip, waiting for the ledger run, is no
    // purchase: its price is the old one with its sign turned.
    struct Cheapest {
        Currency uTanka;
        QString day;  // stored form: sorts as the dates
        long dno = 0;
        Currency suu;
        QString supplier;
    };
    QHash<long, Cheapest> bySupplier;
    // The left join keeps purchases whose supplier has no master row; they are listed with an
    // empty name.
    db.forEachRow(QStringLiteral("SELECT D.SirCode, D.UTanka, D.Hizuke, D.Dno, D.Suu, Sir.Namae FROM Dsd AS D "
                                        "LEFT JOIN Sir ON Sir.Code = D.SirCode "
                                        "WHERE D.HinCode=? AND D.SizCode=? AND D.EigCode=? AND D.Dno > 0"),
                         {Utility::PaddedCode13(hinCode), Utility::PaddedCode13(sizCode), office}, [&](const db::Recordset &r) {
                             const Currency price = Currency::fromVariant(r.valueAt(1));
                             const QString day = r.valueAt(2).toString();
                             const long dno = long(r.valueAt(3).toLongLong());
                             auto kept = bySupplier.find(long(r.valueAt(0).toLongLong()));
                             // The kept line stays if it is cheaper, or equally cheap and later by
                             // day, then by number. With 120 kept, a line at 100 of 1 March
                             // replaces it, and another at 100 of 2 April replaces that one; a
                             // later line at 110 changes nothing.
                             if (kept != bySupplier.end() &&
                                 (kept->uTanka < price ||
                                  (kept->uTanka == price && std::pair(kept->day, kept->dno) > std::pair(day, dno))))
                                 return;
                             Cheapest c{price, day, dno, Currency::fromVariant(r.valueAt(4)), r.valueAt(5).toString()};
                             if (kept == bySupplier.end()) bySupplier.insert(long(r.valueAt(0).toLongLong()), c);
                             else *kept = c;
                         });
    QList<long> suppliers = bySupplier.keys();
    // A QHash has no defined key order, so the supplier codes are sorted first to make the result
    // repeatable.
    std::sort(suppliers.begin(), suppliers.end());
    QVector<SupplierPrice> list;
    for (long supplier : suppliers) {
        const Cheapest &c = bySupplier[supplier];
        list.append({c.supplier, c.uTanka, c.suu, db::toDate(c.day)});
    }
    // The sort has to be stable: suppliers with equal prices then stay in the code order set
    // above.
    std::stable_sort(list.begin(), list.end(),
                     [](const SupplierPrice &a, const SupplierPrice &b) { return a.uTanka < b.uTanka; });
    return list;
}

}  // namespace zv::slips
