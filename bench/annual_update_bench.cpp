// The annual update's first run on the shop's posted year (ShopYear.h:
// 100,000 sales slips of ten lines, 1,000,000 line rows, the last 3,000
// slips (30,000 lines) in the carry-over month 13; 10,000 customers with
// their places, 50,000 products of two sizes, 200 suppliers with 10,000
// purchase slips, 120,000 receipts; the ledgers of the year posted), in
// turn with a reference on the same files (see reference()). Before the
// timed rounds both run once and the new years they leave are compared
// table by table: a reference that does other work than the run stops
// the benchmark with the tables that differ.
#include "OffscreenMain.h"
#include "GeneratedYear.h"
#include "LedgerRunReference.h"
#include "Paired.h"
#include "SameTables.h"
#include "ShopYear.h"
#include "foundation/Session.h"
#include "ledgers/engine/PostingContext.h"
#include "platform/db/PageCacheScope.h"
#include "platform/db/Recordset.h"
#include "shell/AnnualUpdate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <functional>

using namespace zv;

namespace {

constexpr int Year = 2024;

// The closing year as the program holds it: year folders, office 1, the
// shop's fiscal year from April to March.
Session closingSession() {
    Session s;
    bench::useShopFiscalYear(s, Year);
    s.gYearFolders = -1;
    return s;
}

struct ClosingYear {
    bench::GeneratedYear files{Year};

    ClosingYear() {
        Session s = files.open();
        bench::useShopFiscalYear(s, Year);
        bench::ShopShape shape;
        shape.purchaseSlips = bench::sized(10000, 50);
        shape.carrySlips = bench::sized(3000, 50);
        bench::fillShopYear(*s.MasterDB, Year, shape);
        bench::postShopYear(s);
    }

    QString folder(int year) const { return QDir(files.folder()).filePath(QString::number(year)); }

    // Back to the closing year alone: no new year, "NENDO" naming it.
    void reset() const {
        QDir(folder(Year + 1)).removeRecursively();
        QFile nendo(QDir(files.folder()).filePath(QStringLiteral("NENDO")));
        nendo.open(QIODevice::WriteOnly | QIODevice::Truncate);
        nendo.write(QByteArray::number(Year));
    }
};

ClosingYear &closingYear() {
    static ClosingYear y;
    return y;
}

const QString ProductMoves = QStringLiteral("SSuu, SGaku, SHGaku, SNGaku, SKGaku, STotal, USuu, UGaku, UHGaku, UNGaku, "
                                             "UKGaku, UTotal");
const QString PartnerAmounts = QStringLiteral("Gaku, HGaku, NGaku, KGaku, Zeigaku, KTotal, Genkin, Kogite, Furikomi, "
                                              "Tegata, Sousai, Chousei, NTotal, Point");

// One ledger: its month table, head and key columns.
struct Ledger {
    QString month, head;
    QStringList keys;

    // "a.K1 = b.K1 AND a.K2 = b.K2 ..."
    QString join(const QString &a, const QString &b) const {
        QStringList on;
        for (const QString &k : keys) on << QStringLiteral("%1.%3 = %2.%3").arg(a, b, k);
        return on.join(QStringLiteral(" AND "));
    }
    QString keyList() const { return keys.join(QStringLiteral(", ")); }
};

const Ledger Products{QStringLiteral("ThiD"), QStringLiteral("Thi"), {"HinCode", "SizCode", "EigCode"}};
const Ledger Partners[] = {{QStringLiteral("TtoD"), QStringLiteral("Tto"), {"TorCode", "NouCode", "EigCode"}},
                           {QStringLiteral("TsiD"), QStringLiteral("Tsi"), {"SirCode", "EigCode"}}};

// The closing balance of a partner month row aliased `row`.
QString closing(const QString &row) {
    return QStringLiteral("%1.Zenkaigaku + %1.KTotal + %1.Zeigaku - %1.NTotal").arg(row);
}

// "c1 = 0, c2 = 0, ..." of a column list.
QString zeroed(const QString &columns) {
    QStringList sets;
    for (const QString &c : columns.split(QStringLiteral(", "))) sets << c + QStringLiteral(" = 0");
    return sets.join(QStringLiteral(", "));
}

// The closing year's month 13 from its month 3: products afresh (book
// stock as opening and closing stock, no shortage), partners opening
// with month 3's closing balance.
void referenceClosingYear(const ClosingYear &y) {
    auto db = db::Database::open(y.files.slip());
    db::Transaction t(*db);
    db->execute(QStringLiteral("DELETE FROM ThiD WHERE Getudo = 13"));
    db->execute(QStringLiteral("INSERT INTO ThiD (%1, Getudo, %2, ZSuu, TSuu, KSuu) SELECT %1, 13, %2, TSuu, TSuu, 0 "
                               "FROM ThiD WHERE Getudo = 3")
                    .arg(Products.keyList(), ProductMoves));
    for (const Ledger &p : Partners) {
        db->execute(QStringLiteral("INSERT OR IGNORE INTO %1 (%2, Getudo, Zenkaigaku, %3) SELECT %2, 13, Zenkaigaku, %3 "
                                   "FROM %1 WHERE Getudo = 3")
                        .arg(p.month, p.keyList(), PartnerAmounts));
        db->execute(QStringLiteral("UPDATE %1 AS t SET Zenkaigaku = %2 FROM %1 AS e WHERE %3 AND e.Getudo = 3 "
                                   "AND t.Getudo = 13")
                        .arg(p.month, closing(QStringLiteral("e")), p.join(QStringLiteral("t"), QStringLiteral("e"))));
    }
    t.commit();
}

// The new year's ledgers opened on its copied slip file: the first month
// (4) takes the closing year's month 13, products without movements (the
// carried lines are dated before the new year), partners without
// amounts; the other months of products without movements.
void referenceOpening(db::Database &db) {
    db.execute(QStringLiteral("UPDATE ThiD SET %1, ZSuu = o.ZSuu, TSuu = o.TSuu, KSuu = 0 FROM old.ThiD o "
                              "WHERE %2 AND o.Getudo = 13 AND ThiD.Getudo = 4")
                   .arg(zeroed(ProductMoves), Products.join(QStringLiteral("o"), QStringLiteral("ThiD"))));
    for (const Ledger &p : Partners)
        db.execute(QStringLiteral("UPDATE %1 SET Zenkaigaku = o.Zenkaigaku, %2 FROM old.%1 o WHERE %3 AND o.Getudo = 13 "
                                  "AND %1.Getudo = 4")
                       .arg(p.month, zeroed(PartnerAmounts), p.join(QStringLiteral("o"), p.month)));
}

// The first month's rebuild, with the page cache the program's posting
// gives itself: the customers' first month takes the carried sales lines
// (LedgerRunReference.h's reading: amounts by kind, line and per-invoice
// tax, cash and points, places invoiced through their customer added into
// its total row); every other month the first month's stock or closing
// balance and no movements, the heads the year's closing figures.
void referenceFirstMonth(db::Database &db) {
    const db::PageCacheScope cache(db, ledgers::PostingCacheKiB);
    db.execute(QStringLiteral("UPDATE ThiD SET %1, ZSuu = f.TSuu, TSuu = f.TSuu, KSuu = 0 FROM ThiD f "
                              "WHERE %2 AND f.Getudo = 4 AND ThiD.Getudo <> 4")
                   .arg(zeroed(ProductMoves), Products.join(QStringLiteral("f"), QStringLiteral("ThiD"))));
    db.execute(QStringLiteral("UPDATE Thi SET Zan = f.TSuu FROM ThiD f WHERE %1 AND f.Getudo = 3")
                   .arg(Products.join(QStringLiteral("f"), QStringLiteral("Thi"))));
    bench::referenceLines(bench::throughLayer(db), QStringLiteral("l.ThiFlag = 0 AND l.Dno > 0 AND l.EigCode = 1 AND l.Getudo = 4"));
    bench::referenceCustomerMonths(bench::throughLayer(db), closingSession());  // the closing year's rates and change date
    db.execute(QStringLiteral("UPDATE TtoD SET Gaku = r.G0, HGaku = r.G1, NGaku = r.G2, KGaku = r.G3, Zeigaku = r.Zei, "
                              "KTotal = r.G0 + r.G1 + r.G2 + r.G3, Genkin = r.Cash, NTotal = r.Cash, Point = r.Point "
                              "FROM (SELECT P, N, EigCode, SUM(G0) AS G0, SUM(G1) AS G1, SUM(G2) AS G2, SUM(G3) AS G3, "
                              "SUM(Zei) AS Zei, SUM(Cash) AS Cash, SUM(Point) AS Point FROM temp.refTto "
                              "WHERE Getudo = 4 GROUP BY P, N, EigCode) r WHERE TtoD.TorCode = r.P "
                              "AND TtoD.NouCode = r.N AND TtoD.EigCode = r.EigCode AND TtoD.Getudo = 4"));
    for (const char *scratch : {"refLines", "refTto"})
        db.execute(QStringLiteral("DROP TABLE temp.") + QLatin1String(scratch));
    for (const Ledger &p : Partners) {
        const QString firstMonth = QStringLiteral("(SELECT %1, %2 AS Balance FROM %3 f WHERE Getudo = 4) f")
                                       .arg(p.keyList(), closing(QStringLiteral("f")), p.month);
        db.execute(QStringLiteral("UPDATE %1 SET Zenkaigaku = f.Balance, %2 FROM %3 WHERE %4 AND %1.Getudo <> 4")
                       .arg(p.month, zeroed(PartnerAmounts), firstMonth, p.join(QStringLiteral("f"), p.month)));
        db.execute(QStringLiteral("UPDATE %1 SET Zan = f.Balance FROM %2 WHERE %3")
                       .arg(p.head, firstMonth, p.join(QStringLiteral("f"), p.head)));
    }
}

// The slips and their lines of the shop's year, and the tables of rows
// that carry a month code.
const char *const SlipPairs[][2] = {{"Dur", "Dud"}, {"Dsr", "Dsd"}};
const char *const MonthRows[] = {"Dud", "Dsd", "Dny"};

// Keeps the rows `where` of a table: the few kept set aside, the table
// emptied, they put back.
void keepOnly(db::Database &db, const QString &table, const QString &where) {
    db.execute(QStringLiteral("CREATE TEMP TABLE refKeep AS SELECT * FROM %1 WHERE %2").arg(table, where));
    db.execute(QStringLiteral("DELETE FROM %1").arg(table));
    db.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.refKeep").arg(table));
    db.execute(QStringLiteral("DROP TABLE temp.refKeep"));
}

// Reference: what the run does, in plain SQL on the same files: the
// closing year's month 13 written; both files copied whole; on the copy
// the slips without a line in month 13 dropped and the month-coded rows
// outside month 13 (keepOnly()), month 13 moved to the first month, the
// heads' year advanced, the ledgers opened (referenceOpening()), the
// first month rebuilt (referenceFirstMonth()), the company's period
// advanced; "NENDO" naming the new year. The fixture's slips are sales
// and purchase slips, each with lines. Target: the run within 3x.
void reference(const ClosingYear &y) {
    referenceClosingYear(y);
    const QString to = y.folder(Year + 1);
    QDir().mkpath(to);
    QFile::copy(y.files.master(), QDir(to).filePath(QStringLiteral("MASTER.MDB")));
    QFile::copy(y.files.slip(), QDir(to).filePath(QStringLiteral("SLIP.MDB")));
    auto db = db::Database::open(QDir(to).filePath(QStringLiteral("SLIP.MDB")));
    db->attach(QDir(to).filePath(QStringLiteral("MASTER.MDB")), QStringLiteral("master"));
    db->attachReadOnly(y.files.slip(), QStringLiteral("old"));
    db::Transaction t(*db);
    for (const auto &pair : SlipPairs)
        keepOnly(*db, QLatin1String(pair[0]),
                 QStringLiteral("(EigCode, Dno) IN (SELECT EigCode, Dno FROM %1 WHERE Getudo = 13)")
                     .arg(QLatin1String(pair[1])));
    for (const char *table : MonthRows) {
        keepOnly(*db, QLatin1String(table), QStringLiteral("Getudo = 13"));
        db->execute(QStringLiteral("UPDATE %1 SET Getudo = 4 WHERE Getudo = 13").arg(QLatin1String(table)));
    }
    for (const char *head : {"Thi", "Tto", "Tsi"})
        db->execute(QStringLiteral("UPDATE %1 SET Nendo = ? WHERE Nendo = ?").arg(QLatin1String(head)), {Year + 1, Year});
    referenceOpening(*db);
    referenceFirstMonth(*db);
    db->execute(QStringLiteral("UPDATE master.Com SET SKai = ?, EKai = ?, Ki = COALESCE(Ki, 0) + 1"),
                {QStringLiteral("%1%2").arg(Year + 1).arg(QStringLiteral("0401")),
                 QStringLiteral("%1%2").arg(Year + 2).arg(QStringLiteral("0331"))});
    t.commit();
    QFile nendo(QDir(y.files.folder()).filePath(QStringLiteral("NENDO")));
    nendo.open(QIODevice::WriteOnly | QIODevice::Truncate);
    nendo.write(QByteArray::number(Year + 1));
}

// Runs the program and the reference once each, untimed, and names what
// differs between the new years they leave (nothing when they do the
// same work).
QStringList differences(const ClosingYear &y, const std::function<void()> &fresh) {
    const QString made = y.folder(Year + 1), kept = made + QStringLiteral(".program");
    fresh();
    AnnualUpdate(closingSession()).run();
    QDir(kept).removeRecursively();
    QDir().rename(made, kept);
    fresh();
    reference(y);
    QStringList differing;
    for (const QString &file : {QStringLiteral("SLIP.MDB"), QStringLiteral("MASTER.MDB")})
        for (const QString &table : bench::differingTables(QDir(kept).filePath(file), QDir(made).filePath(file)))
            differing << file + QLatin1Char(' ') + table;
    QDir(kept).removeRecursively();
    return differing;
}

void BM_FirstRun(benchmark::State &state) {
    ClosingYear &y = closingYear();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(y.files.folder());
    const std::function<void()> fresh = [&y] {
        for (QWidget *w : QApplication::topLevelWidgets()) delete w;
        y.reset();
    };
    if (bench::sameResults(state, differences(y, fresh)))
        bench::runPaired(state, 3.0, fresh, [] { AnnualUpdate(closingSession()).run(); }, fresh, [&y] { reference(y); });
    fresh();
    QDir::setCurrent(previous);
}

}  // namespace

BENCHMARK(BM_FirstRun)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()
