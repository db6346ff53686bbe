// The annual update's first run on a year of 1,000,000 sales lines
// (30,000 of them in the carry-over month 13), 100,000 product heads,
// 10,000 customers and 2,000 suppliers, each with its thirteen month
// rows, in turn with a reference on the same files (see reference()).
#include "OffscreenMain.h"
#include "GeneratedYear.h"
#include "Paired.h"
#include "foundation/Global.h"
#include "shell/AnnualUpdate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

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

void setGlobals() {
    resetSettingsToDefaults();
    gYearFolders = -1;
    gNendo = Year;
    gFiscalStartMonth = 4;
    gFiscalEndMonth = 3;
    gEigCode = 1;
}

// Reference: a plain copy of both files plus one INSERT ... SELECT per
// month table writing the new year's rows. Target: the run within 3x.
void reference(const ClosingYear &y) {
    const QString to = y.folder(Year + 1);
    QDir().mkpath(to);
    QFile::copy(y.files.master(), QDir(to).filePath(QStringLiteral("MASTER.MDB")));
    QFile::copy(y.files.slip(), QDir(to).filePath(QStringLiteral("SLIP.MDB")));
    auto db = db::Database::open(QDir(to).filePath(QStringLiteral("SLIP.MDB")));
    db->attachReadOnly(y.files.slip(), QStringLiteral("old"));
    db::Transaction t(*db);
    for (const char *table : {"ThiD", "TtoD", "TsiD"})
        db->execute(QStringLiteral("INSERT OR REPLACE INTO %1 SELECT * FROM old.%1").arg(QLatin1String(table)));
    t.commit();
}

void BM_FirstRun(benchmark::State &state) {
    ClosingYear &y = closingYear();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(y.files.folder());
    const auto fresh = [&y] {
        for (QWidget *w : QApplication::topLevelWidgets()) delete w;
        y.reset();
        setGlobals();
    };
    bench::runPaired(state, 3.0, fresh, [] { AnnualUpdate(Year).run(); }, fresh, [&y] { reference(y); });
    fresh();
    QDir::setCurrent(previous);
}

}  // namespace

BENCHMARK(BM_FirstRun)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()
