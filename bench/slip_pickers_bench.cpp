// The slip screen's pickers on a wholesaler's year (ShopYear.h shrunk to
// 500 customers and a catalogue of 1,000 products of two sizes: 100,000
// sales slips of ten lines, 200 to each customer; 10,000 purchase slips
// of ten lines from 200 suppliers, 100 lines of each product; 10,000
// customer orders of ten lines, 20 to each customer, order n with n mod
// 11 of each line's ten pieces delivered; the lines wait for the ledger
// run, as the pickers read no totals). A customer's slips, a customer's
// open order lines and a product's cheapest purchase per supplier, each
// timed in turn with the bare SELECT of the same rows read into the same
// list (the purchase lines folded to each supplier's cheapest in one
// pass). Each pair first runs once, untimed, and must give the same rows;
// both sides read through the one connection, so with the same page
// cache. The year is as the program keeps it: never analysed. Targets:
// each list within 1.3x.

#include "BenchCheck.h"
#include "GeneratedYear.h"
#include "Paired.h"
#include "SameTables.h"
#include "ShopYear.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "slips/entry/OpenLines.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipPickerQueries.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <utility>

using namespace zv;
using namespace zv::slips;

namespace {

constexpr long Customer = 10;  // with its two delivery places
const QString Product = QStringLiteral("4900000000007");
const QString Size = QStringLiteral("0000000000001");  // the size its purchases are of

bench::ShopShape wholesaler() {
    bench::ShopShape s;
    s.customers = bench::sized(500, 50);
    s.products = bench::sized(1000, 50);
    s.purchaseSlips = bench::sized(10000, 50);
    s.orderSlips = bench::sized(10000, 50);
    return s;
}

// The year, made once for the whole run.
class Year {
public:
    static db::Database &open() {
        static Year year;
        return *year.session.MasterDB;
    }

private:
    Year() {
        session = files_.open();
        bench::useShopFiscalYear(session);
        bench::fillShopYear(*session.MasterDB, 2024, wholesaler());
    }

    bench::GeneratedYear files_;
    Session session;
};

QString money(const Currency &c) { return c.toString(); }
QString day(const QDate &d) { return d.toString(Qt::ISODate); }

// The customer's slips.

QStringList texts(const QVector<PartnerSlipRow> &list) {
    QStringList rows;
    for (const PartnerSlipRow &r : list) rows << QStringLiteral("%1 %2 %3").arg(r.dno).arg(day(r.date), r.tekiyo);
    return rows;
}

// Reference: the bare SELECT of the customer's slips by the customer's
// index, in the picker's order, read by field place.
QVector<PartnerSlipRow> plainPartnerSlips(db::Database &db) {
    QVector<PartnerSlipRow> list;
    db.forEachRow(QStringLiteral("SELECT Dno, Hizuke, Tekiyo FROM Dur WHERE TorCode=? AND EigCode=? "
                                 "ORDER BY Hizuke DESC, Dno DESC"),
                  {qlonglong(Customer), 1}, [&](const db::Recordset &r) {
                      list.append({long(r.valueAt(0).toLongLong()), QDate::fromString(r.valueAt(1).toString(), Qt::ISODate),
                                   r.valueAt(2).toString()});
                  });
    return list;
}

void BM_PartnerSlips(benchmark::State &state) {
    db::Database &db = Year::open();
    const SlipKind &sales = *SlipKind::of(QStringLiteral("Dur"));
    const QVector<PartnerSlipRow> listed = PartnerSlips(db, sales, Customer, 1);
    if (!bench::sameResults(state, bench::differingRows(texts(listed), texts(plainPartnerSlips(db))))) return;
    bench::runPaired(
        state, 1.3, [&] { benchmark::DoNotOptimize(PartnerSlips(db, sales, Customer, 1)); },
        [&] { benchmark::DoNotOptimize(plainPartnerSlips(db)); });
    state.counters["rows"] = double(listed.size());
}
BENCHMARK(BM_PartnerSlips)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The customer's open order lines.

QStringList texts(const QVector<OpenLine> &list) {
    QStringList rows;
    for (const OpenLine &o : list)
        rows << QStringList{o.source.table,   QString::number(o.source.dno), QString::number(o.source.eda),
                            day(o.hizuke),    QString::number(o.kubun),      o.hinCode,
                            o.sizCode,        o.hinNamae,                    o.sizNamae,
                            QString::number(o.tniCode), money(o.open),       money(o.suu),
                            money(o.uTanka),  money(o.uGaku),                money(o.sTanka),
                            money(o.zeiGaku), QString::number(o.zeiFlag)}
                    .join(QLatin1Char('|'));
    return rows;
}

// Reference: the bare SELECT of the customer's lines still open, by the
// customer's index, newest slip first, read by field place.
QVector<OpenLine> plainOpenLines(db::Database &db) {
    QVector<OpenLine> list;
    const auto money = [](const db::Recordset &r, int field) { return Currency::fromVariant(r.valueAt(field)); };
    db.forEachRow(QStringLiteral("SELECT Dno, Eda, Suu, ThiFlag, Hizuke, Kubun, HinCode, SizCode, HinNamae, SizNamae, "
                                 "TniCode, UTanka, UGaku, STanka, ZeiGaku, ZeiFlag FROM Dcd "
                                 "WHERE TorCode=? AND EigCode=? AND Suu-ThiFlag<>0 ORDER BY Hizuke DESC, Dno, Eda"),
                  {qlonglong(Customer), 1}, [&](const db::Recordset &r) {
                      OpenLine o;
                      o.source = {QStringLiteral("Dcd"), long(r.valueAt(0).toLongLong()), r.valueAt(1).toInt()};
                      o.suu = money(r, 2);
                      o.open = o.suu - money(r, 3);
                      o.hizuke = QDate::fromString(r.valueAt(4).toString(), Qt::ISODate);
                      o.kubun = r.valueAt(5).toInt();
                      o.hinCode = r.valueAt(6).toString();
                      o.sizCode = r.valueAt(7).toString();
                      o.hinNamae = r.valueAt(8).toString();
                      o.sizNamae = r.valueAt(9).toString();
                      o.tniCode = r.valueAt(10).toInt();
                      o.uTanka = money(r, 11);
                      o.uGaku = money(r, 12);
                      o.sTanka = money(r, 13);
                      o.zeiGaku = money(r, 14);
                      o.zeiFlag = r.valueAt(15).toInt();
                      list.append(o);
                  });
    return list;
}

void BM_OpenOrderLines(benchmark::State &state) {
    db::Database &db = Year::open();
    const SlipLines none(15);
    const QVector<OpenLine> listed = FindOpenLines(db, QStringLiteral("Dcd"), Customer, 1, none, {});
    if (!bench::sameResults(state, bench::differingRows(texts(listed), texts(plainOpenLines(db))))) return;
    bench::runPaired(
        state, 1.3, [&] { benchmark::DoNotOptimize(FindOpenLines(db, QStringLiteral("Dcd"), Customer, 1, none, {})); },
        [&] { benchmark::DoNotOptimize(plainOpenLines(db)); });
    state.counters["rows"] = double(listed.size());
}
BENCHMARK(BM_OpenOrderLines)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The product's cheapest purchase per supplier.

QStringList texts(const QVector<SupplierPrice> &list) {
    QStringList rows;
    for (const SupplierPrice &p : list)
        rows << QStringList{p.supplier, money(p.uTanka), money(p.suu), day(p.date)}.join(QLatin1Char('|'));
    return rows;
}

// Reference: the bare SELECT of the size's purchase lines by the size
// index, each with its supplier's name; of each supplier's lines the
// cheapest (of equal prices the latest) kept in one pass, the cheapest
// supplier first.
QVector<SupplierPrice> plainSupplierPrices(db::Database &db) {
    struct Line {
        Currency price;
        QString day;
        qlonglong dno = 0;
        Currency suu;
        QString supplier;
    };
    std::map<qlonglong, Line> cheapest;
    db.forEachRow(QStringLiteral("SELECT D.SirCode, D.UTanka, D.Hizuke, D.Dno, D.Suu, Sir.Namae FROM Dsd AS D "
                                 "LEFT JOIN Sir ON Sir.Code = D.SirCode WHERE D.HinCode=? AND D.SizCode=? AND D.EigCode=?"),
                  {Product, Size, 1}, [&](const db::Recordset &r) {
                      Line line{Currency::fromVariant(r.valueAt(1)), r.valueAt(2).toString(), r.valueAt(3).toLongLong(),
                                Currency::fromVariant(r.valueAt(4)), r.valueAt(5).toString()};
                      const auto [kept, added] = cheapest.try_emplace(r.valueAt(0).toLongLong(), line);
                      if (!added && (line.price < kept->second.price ||
                                     (line.price == kept->second.price &&
                                      std::pair(line.day, line.dno) >= std::pair(kept->second.day, kept->second.dno))))
                          kept->second = std::move(line);
                  });
    QVector<SupplierPrice> list;
    for (const auto &[supplier, line] : cheapest)
        list.append({line.supplier, line.price, line.suu, QDate::fromString(line.day, Qt::ISODate)});
    std::stable_sort(list.begin(), list.end(),
                     [](const SupplierPrice &a, const SupplierPrice &b) { return a.uTanka < b.uTanka; });
    return list;
}

void BM_SupplierPrices(benchmark::State &state) {
    db::Database &db = Year::open();
    const QVector<SupplierPrice> listed = SupplierPrices(db, Product, Size, 1);
    if (!bench::sameResults(state, bench::differingRows(texts(listed), texts(plainSupplierPrices(db))))) return;
    bench::runPaired(
        state, 1.3, [&] { benchmark::DoNotOptimize(SupplierPrices(db, Product, Size, 1)); },
        [&] { benchmark::DoNotOptimize(plainSupplierPrices(db)); });
    state.counters["rows"] = double(listed.size());
    state.counters["lines"] =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Dsd WHERE HinCode=? AND SizCode=? AND EigCode=1"), {Product, Size})
            .toDouble();
}
BENCHMARK(BM_SupplierPrices)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

ZORVEK_BENCHMARK_MAIN()
