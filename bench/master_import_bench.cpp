// Taking 10,000 new products (one size each) in from the product import
// file, timed in turn with its reference: the same file read, split into
// its items and written by plain INSERTs of the same rows in one
// transaction. Before timing, both must leave the same products and
// sizes. Target: the import within 1.5x.

#include "BenchCheck.h"
#include "Paired.h"
#include "SameTables.h"
#include "exchange/MasterImport.h"
#include "foundation/Values.h"
#include "platform/Cp932.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QHash>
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

// The items of a line of the file: fields apart by commas, a quoted
// field taken whole.
QStringList itemsOf(const QString &line) {
    QStringList items{QString()};
    bool quoted = false;
    for (const QChar c : line) {
        if (c == u'"') quoted = !quoted;
        else if (c == u',' && !quoted) items << QString();
        else items.last() += c;
    }
    return items;
}

// A price item ("¥1,001", "1001", "") as a figure; false when it is none.
// The yen sign comes from the file as CP932 writes it, a backslash.
bool priceOf(QString item, QVariant &price) {
    for (const char16_t sign : {u'\\', u'¥', u'￥', u','}) item.remove(QChar(sign));
    bool ok = true;
    const double value = item.trimmed().isEmpty() ? 0 : item.toDouble(&ok);
    price = Currency::fromDouble(value).toVariant();
    return ok;
}

// Reference: the file read and decoded, each line's items taken, every
// line's code and prices read first, then in one transaction each
// product not yet in the masters written with its size; the unit by its
// name, the texts cut to their columns' bytes. False when a line is no
// product.
bool plainImport(db::Database &db, const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    struct Product {
        QString code, name;
        QStringList items;
        QVariant selling, purchase, list;
    };
    QVector<Product> products;
    for (const QString &line : cp932::decode(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        Product p{{}, {}, itemsOf(line), {}, {}, {}};
        if (p.items.size() < 9 || !priceOf(p.items[6], p.selling) || !priceOf(p.items[7], p.purchase) ||
            !priceOf(p.items[8], p.list))
            return false;
        p.code = p.items[0];
        p.code = Utility::PadCode13(p.code);
        p.name = Utility::LeftBytes(p.items[2], 30);
        products << p;
    }
    QHash<QString, qlonglong> units;
    db.forEachRow(QStringLiteral("SELECT Namae, Code FROM Tni"), {},
                  [&units](const db::Recordset &r) { units.insert(r.valueAt(0).toString(), r.valueAt(1).toLongLong()); });
    db::Transaction tx(db);
    for (const Product &p : std::as_const(products)) {
        if (db.execute(QStringLiteral("INSERT OR IGNORE INTO Hin (Code, Namae, Ryaku, Kata, TniCode) VALUES (?, ?, ?, ?, ?)"),
                       {p.code, p.name, Utility::LeftBytes(p.items[2], 10), Utility::LeftBytes(p.items[3], 10),
                        units.value(p.items[4].trimmed(), 0)}) == 1)
            db.execute(QStringLiteral("INSERT INTO Siz (HinCode, Code, Namae, Uri1, STanka, Teika) "
                                      "VALUES (?, '0000000000000', ' ', ?, ?, ?)"),
                       {p.code, p.selling, p.purchase, p.list});
    }
    tx.commit();
    return true;
}

// The products and sizes the masters hold, every column.
QStringList productRows(db::Database &db) {
    return bench::queryTexts(db, QStringLiteral("SELECT * FROM Hin ORDER BY Code")) +
           bench::queryTexts(db, QStringLiteral("SELECT * FROM Siz ORDER BY HinCode, Code"));
}

void BM_ImportProducts(benchmark::State &state) {
    Books &b = Books::get();
    bool done = true;
    const auto program = [&] { done = exchange::importProducts(b.db(), b.file()).added.size() == Products && done; };
    const auto reference = [&] { done = plainImport(b.db(), b.file()) && done; };
    const auto clear = [&b] { b.clear(); };
    clear();
    program();
    const QStringList imported = productRows(b.db());
    clear();
    reference();
    if (!done) {
        state.SkipWithError("not every product was added");
        return;
    }
    if (!bench::sameResults(state, bench::differingRows(imported, productRows(b.db())))) return;
    bench::runPaired(state, 1.5, clear, program, clear, reference);
    if (!done) state.SkipWithError("not every product was added");
}
BENCHMARK(BM_ImportProducts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZORVEK_BENCHMARK_MAIN()
