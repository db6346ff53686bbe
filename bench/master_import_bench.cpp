// Taking 10,000 new products (one size each) in from the product import
// file, timed against plain INSERTs of the same rows in one transaction.

#include "exchange/MasterImport.h"
#include "platform/Cp932.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

constexpr int Products = 10000;

class Books {
public:
    static Books &get() {
        static Books b;
        return b;
    }
    db::Database &db() { return *db_; }
    const QString &file() const { return file_; }
    // Takes the imported products out again, outside the timing.
    void clear() {
        db().execute(QStringLiteral("DELETE FROM Siz"));
        db().execute(QStringLiteral("DELETE FROM Hin"));
    }

private:
    Books() {
        const QString master = QDir(dir_.path()).filePath(QStringLiteral("MASTER.MDB"));
        db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db_ = db::Database::open(master);
        db_->execute(QStringLiteral("INSERT INTO Tni (Code, Namae) VALUES (1, '個'), (2, '箱')"));
        QString text;
        for (int n = 1; n <= Products; ++n)
            text += QStringLiteral("%1,x,\"商品 %1 番\",K-%1,%2,y,\"¥1,%3\",%3,1500\r\n")
                        .arg(n)
                        .arg(n % 2 ? QStringLiteral("個") : QStringLiteral("箱"))
                        .arg(n % 1000, 3, 10, QLatin1Char('0'));
        file_ = QDir(dir_.path()).filePath(exchange::ProductImportFileName);
        QFile f(file_);
        if (f.open(QIODevice::WriteOnly)) f.write(cp932::encode(text));
    }
    QTemporaryDir dir_;
    db::DatabasePtr db_;
    QString file_;
};

void BM_ImportProducts(benchmark::State &state) {
    Books &b = Books::get();
    for (auto _ : state) {
        state.PauseTiming();
        b.clear();
        state.ResumeTiming();
        const auto outcome = exchange::importProducts(b.db(), b.file());
        if (outcome.added.size() != Products) state.SkipWithError("not every product was added");
    }
}
BENCHMARK(BM_ImportProducts)->Unit(benchmark::kMillisecond);

// The same rows by plain INSERTs in one transaction.
void BM_ImportReference(benchmark::State &state) {
    Books &b = Books::get();
    for (auto _ : state) {
        state.PauseTiming();
        b.clear();
        state.ResumeTiming();
        db::Transaction tx(b.db());
        for (int n = 1; n <= Products; ++n) {
            const QString code = QStringLiteral("%1").arg(n, 13, 10, QChar(u'0'));
            b.db().execute(QStringLiteral("INSERT INTO Hin (Code, Namae, Ryaku, Kata, TniCode) VALUES (?, ?, ?, ?, ?)"),
                           {code, QStringLiteral("商品 %1 番").arg(n), QStringLiteral("商品 %1").arg(n),
                            QStringLiteral("K-%1").arg(n), n % 2 ? 1 : 2});
            b.db().execute(QStringLiteral("INSERT INTO Siz (HinCode, Code, Namae, Uri1, STanka, Teika) "
                                          "VALUES (?, '0000000000000', ' ', ?, ?, ?)"),
                           {code, Currency(1000 + n % 1000).toVariant(), Currency(n % 1000).toVariant(),
                            Currency(1500).toVariant()});
        }
        tx.commit();
    }
}
BENCHMARK(BM_ImportReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
