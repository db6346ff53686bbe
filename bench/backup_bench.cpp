// The backup of a year of 1,000,000 sales lines (100,000 slips) and
// 100,000 products: both files copied as consistent snapshots and renamed
// into place, timed in turn with its reference, a byte-for-byte copy of
// the same two files synced to the disk the same way. Before timing, the
// backup's files and the copies must hold the same rows, table by table.
// Target: the backup within twice the copy.
#include "BenchCheck.h"
#include "Paired.h"
#include "SameTables.h"
#include "platform/db/Database.h"
#include "platform/db/FileBackup.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <utility>

using namespace zv;

namespace {

struct Year {
    QTemporaryDir dir;
    QString master, slip, target;

    Year()
        : master(dir.filePath(QStringLiteral("MASTER.MDB"))),
          slip(dir.filePath(QStringLiteral("SLIP.MDB"))),
          target(dir.filePath(QStringLiteral("bk"))) {
        QDir(dir.path()).mkpath(QStringLiteral("bk"));
        db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        auto m = db::Database::open(master);
        m->execute(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
            "INSERT INTO Hin (Code, Kana, Namae, Ryaku, Kata) SELECT printf('%013d', x), 'ｼｮｳﾋﾝ' || x, "
            "'商品 ' || x, 'ｼｮｳ' || x, 'K-' || x FROM n"),
                   {bench::sized(100000, 200)});
        auto s = db::Database::open(slip);
        s->execute(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
            "INSERT INTO Dud (Dno, Eda, EigCode, Kubun, Hizuke, HinCode, HinNamae, SizCode, Suu, UTanka, UGaku, "
            "TorCode, ZeiGaku, ZeiFlag, Getudo) SELECT 1 + x / 10, 1 + x % 10, 1, 0, '2026-06-10', "
            "printf('%013d', 1 + x % ?), '商品', '0000000000001', 2, 150, 300, 1 + x % 10000, 30, 1, 6 FROM n"),
                   {bench::sized(1000000, 2000) - 1, bench::sized(100000, 200)});
        s->execute(QStringLiteral("INSERT INTO Dur (Dno, EigCode, Hizuke, TorCode) "
                                  "SELECT DISTINCT Dno, 1, '2026-06-10', 1 FROM Dud"));
    }
    QString copyOf(const char *name) const { return QDir(target).filePath(QLatin1String(name)); }
};

Year &year() {
    static Year y;
    return y;
}

void backup(const Year &y) {
    db::backupDatabaseFile(y.master, y.copyOf("MAST2026.MDB"));
    db::backupDatabaseFile(y.slip, y.copyOf("SLIP2026.MDB"));
}

// Reference: each file copied and synced: a backup counts once it is on
// the disk.
void fileCopy(const Year &y) {
    for (const auto &[from, to] : {std::pair{y.master, y.copyOf("MAST.copy")}, std::pair{y.slip, y.copyOf("SLIP.copy")}}) {
        QFile::remove(to);
        QFile::copy(from, to);
        QFile copy(to);
        if (copy.open(QIODevice::ReadWrite)) ::fsync(copy.handle());
    }
}

void BM_BackupOfTheYear(benchmark::State &state) {
    Year &y = year();
    backup(y);
    fileCopy(y);
    QStringList differing;
    for (const auto &[backedUp, copied] : {std::pair{"MAST2026.MDB", "MAST.copy"}, std::pair{"SLIP2026.MDB", "SLIP.copy"}})
        for (const QString &table : bench::differingTables(y.copyOf(backedUp), y.copyOf(copied)))
            differing << QLatin1String(backedUp) + u' ' + table;
    if (!bench::sameResults(state, differing)) return;
    bench::runPaired(state, 2.0, [&y] { backup(y); }, [&y] { fileCopy(y); });
}
BENCHMARK(BM_BackupOfTheYear)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZORVEK_BENCHMARK_MAIN()
