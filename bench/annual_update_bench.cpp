// The annual update's first run on a year of 1,000,000 sales lines
// (30,000 of them in the carry-over month 13), 100,000 product heads,
// 10,000 customers and 2,000 suppliers, each with its thirteen month
// rows, in turn with a reference on the same files (see reference()).
// Before the timed rounds both run once and the new years they leave are
// compared table by table: a reference that does other work than the run
// stops the benchmark with the tables that differ.
#include "OffscreenMain.h"
#include "GeneratedYear.h"
#include "Paired.h"
#include "SameTables.h"
#include "foundation/Session.h"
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

struct ClosingYear {
    bench::GeneratedYear files{Year};

    ClosingYear() {
        auto db = db::Database::open(files.slip());
        db->attach(files.master(), QStringLiteral("master"));
        db::Transaction t(*db);
        db->execute(QStringLiteral("INSERT INTO Eig (Code, Namae) VALUES (1, '本店')"));
        // Slips of ten lines; the last 3,000 slips lie in month 13.
        db->execute(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 999999) "
            "INSERT INTO Dud (Dno, Eda, EigCode, Kubun, Hizuke, HinCode, SizCode, Suu, UTanka, UGaku, TorCode, ZeiGaku, "
            "ZeiFlag, Getudo, ThiFlag) SELECT 1 + x / 10, 1 + x % 10, 1, 0, "
            "CASE WHEN x >= 970000 THEN '2025-03-25' ELSE date('2024-04-01', '+' || (x / 2740) || ' days') END, "
            "printf('%013d', 1 + x % 100000), '0', 2, 150, 300, 1 + x % 10000, 30, 1, "
            "CASE WHEN x >= 970000 THEN 13 ELSE 1 + ((x / 2740) / 30 + 3) % 12 END, 0 FROM n"));
        db->execute(QStringLiteral("INSERT INTO Dur (Dno, EigCode, Hizuke, TorCode, Kubun) "
                                   "SELECT Dno, 1, MIN(Hizuke), MIN(TorCode), 0 FROM Dud GROUP BY Dno"));
        const QString months = QStringLiteral("m(M) AS (VALUES (1),(2),(3),(4),(5),(6),(7),(8),(9),(10),(11),(12),(13))");
        db->execute(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
            "INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, Nendo, Zan) "
            "SELECT printf('%013d', x), '0', 1, '商品 ' || x, 2024, 10 FROM n"));
        db->execute(QStringLiteral("WITH %1 INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, USuu, UGaku, ZSuu, TSuu) "
                                   "SELECT HinCode, SizCode, EigCode, M, 3, 450, 10, 10 FROM Thi CROSS JOIN m")
                         .arg(months));
        db->execute(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 10000) "
            "INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, Nendo, Zan) SELECT x, 0, 1, '得意先', 2024, 0 FROM n"));
        db->execute(QStringLiteral("WITH %1 INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal, "
                                   "Zeigaku, NTotal) SELECT TorCode, 0, 1, M, 1000, 500, 500, 50, 300 FROM Tto CROSS JOIN m")
                         .arg(months));
        db->execute(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000) "
            "INSERT INTO Tsi (SirCode, EigCode, SirNamae, Nendo, Zan) SELECT x, 1, '仕入先', 2024, 0 FROM n"));
        db->execute(QStringLiteral("WITH %1 INSERT INTO TsiD (SirCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal, Zeigaku, "
                                   "NTotal) SELECT SirCode, 1, M, 1000, 500, 500, 50, 300 FROM Tsi CROSS JOIN m")
                         .arg(months));
        t.commit();
        db->useWriteAheadLog();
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

// The closing year as the program holds it: year folders, office 1, a
// fiscal year from April to March.
Session closingSession() {
    Session s;
    s.gYearFolders = -1;
    s.gNendo = Year;
    s.gFiscalStartMonth = 4;
    s.gFiscalEndMonth = 3;
    s.gEigCode = 1;
    return s;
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

// The new year's ledgers on its copied slip file: the first month (4)
// takes the closing year's month 13 (products no movements, since the
// carried lines are dated before the new year; customers the carried
// sales lines), every other month the first month's stock or closing
// balance and no movements, the heads the year's closing figures.
void referenceLedgers(db::Database &db) {
    db.execute(QStringLiteral("UPDATE ThiD SET %1, ZSuu = o.ZSuu, TSuu = o.TSuu, KSuu = 0 FROM old.ThiD o "
                              "WHERE %2 AND o.Getudo = 13 AND ThiD.Getudo = 4")
                   .arg(zeroed(ProductMoves), Products.join(QStringLiteral("o"), QStringLiteral("ThiD"))));
    db.execute(QStringLiteral("UPDATE ThiD SET %1, ZSuu = f.TSuu, TSuu = f.TSuu, KSuu = 0 FROM ThiD f "
                              "WHERE %2 AND f.Getudo = 4 AND ThiD.Getudo <> 4")
                   .arg(zeroed(ProductMoves), Products.join(QStringLiteral("f"), QStringLiteral("ThiD"))));
    db.execute(QStringLiteral("UPDATE Thi SET Zan = f.TSuu FROM ThiD f WHERE %1 AND f.Getudo = 3")
                   .arg(Products.join(QStringLiteral("f"), QStringLiteral("Thi"))));
    for (const Ledger &p : Partners)
        db.execute(QStringLiteral("UPDATE %1 SET Zenkaigaku = o.Zenkaigaku, %2 FROM old.%1 o WHERE %3 AND o.Getudo = 13 "
                                  "AND %1.Getudo = 4")
                       .arg(p.month, zeroed(PartnerAmounts), p.join(QStringLiteral("o"), p.month)));
    db.execute(QStringLiteral("UPDATE TtoD SET Gaku = s.Gaku, KTotal = s.Gaku FROM (SELECT r.TorCode, "
                              "COALESCE(r.NouCode, 0) AS NouCode, l.EigCode, SUM(l.UGaku) AS Gaku FROM Dud l "
                              "JOIN Dur r ON r.EigCode = l.EigCode AND r.Dno = l.Dno GROUP BY 1, 2, 3) s "
                              "WHERE %1 AND TtoD.Getudo = 4")
                   .arg(Partners[0].join(QStringLiteral("s"), QStringLiteral("TtoD"))));
    for (const Ledger &p : Partners) {
        const QString firstMonth = QStringLiteral("(SELECT %1, %2 AS Balance FROM %3 f WHERE Getudo = 4) f")
                                       .arg(p.keyList(), closing(QStringLiteral("f")), p.month);
        db.execute(QStringLiteral("UPDATE %1 SET Zenkaigaku = f.Balance, %2 FROM %3 WHERE %4 AND %1.Getudo <> 4")
                       .arg(p.month, zeroed(PartnerAmounts), firstMonth, p.join(QStringLiteral("f"), p.month)));
        db.execute(QStringLiteral("UPDATE %1 SET Zan = f.Balance FROM %2 WHERE %3")
                       .arg(p.head, firstMonth, p.join(QStringLiteral("f"), p.head)));
    }
}

// Reference: what the run does, in plain SQL on the same files: the
// closing year's month 13 written; both files copied whole; on the copy
// the slips outside month 13 dropped (the few kept set aside, the table
// emptied, they put back) and month 13 moved to the first month, the
// heads' year advanced, the ledgers opened (referenceLedgers()), the
// company's period advanced; "NENDO" naming the new year. The fixture's
// slips are sales slips, each with lines. Target: the run within 3x.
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
    db->execute(QStringLiteral("CREATE TEMP TABLE keepDur AS SELECT * FROM Dur WHERE Dno IN "
                               "(SELECT Dno FROM Dud WHERE Getudo = 13)"));
    db->execute(QStringLiteral("CREATE TEMP TABLE keepDud AS SELECT * FROM Dud WHERE Getudo = 13"));
    for (const char *table : {"Dur", "Dud"}) {
        db->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        db->execute(QStringLiteral("INSERT INTO %1 SELECT * FROM keep%1").arg(QLatin1String(table)));
    }
    db->execute(QStringLiteral("UPDATE Dud SET Getudo = 4 WHERE Getudo = 13"));
    for (const char *head : {"Thi", "Tto", "Tsi"})
        db->execute(QStringLiteral("UPDATE %1 SET Nendo = ? WHERE Nendo = ?").arg(QLatin1String(head)), {Year + 1, Year});
    referenceLedgers(*db);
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
