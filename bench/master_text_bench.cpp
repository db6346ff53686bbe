// The product master as a text file: 100,000 products of two sizes each
// written with their header, timed in turn with its reference: the plain
// SELECT of the same join, each value written as its text into the same
// lines, the lines encoded and written to a file. Before timing, both
// files must hold the same bytes. Target: the program within 1.5x.

#include "BenchCheck.h"
#include "GeneratedYear.h"
#include "Paired.h"
#include "SameTables.h"
#include "exchange/MasterCatalogue.h"
#include "exchange/MasterText.h"
#include "platform/Cp932.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

int productCount() { return bench::sized(100000, 200); }  // in a check far fewer

db::Database &useCatalogue() {
    return bench::openSharedYear([](db::Database &db) {
        db::Transaction tx(db);
        const std::initializer_list<QPair<QString, QString>> parts{
            {QStringLiteral("seq"), bench::counting(QStringLiteral("seq"), productCount())}};
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {seq} INSERT INTO Hin (Code, Namae, Kana, PNamae, Ryaku, Kata, "
                                              "BgrCode, BumCode, TniCode, ZeiFlag, ZaiFlag) SELECT printf('%013d', n), "
                                              "'商品' || n, 'ｼｮｳﾋﾝ', '商品' || n, 'ｼｮｳ', 'K-' || n, n % 20, n % 10, 1, 1, 1 FROM seq"),
                               parts));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {seq} INSERT INTO Siz (HinCode, Code, Namae, Teika, Uri1, "
                                              "Uri2, STanka, TniCode) SELECT printf('%013d', n), s.c, s.c, 1500, 1200.5, "
                                              "1100, 800, 1 FROM seq, (SELECT '0000000000000' AS c UNION ALL SELECT 'L') s"),
                               parts));
        tx.commit();
    }).db();
}

// Appends a text as the file writes it: as it stands, or in double
// quotes (its quotes doubled) when it holds a comma, a quote or a line
// break.
void appendText(QByteArray &bytes, const QString &text) {
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c == u',' || c == u'"' || c == u'\n' || c == u'\r'; })) {
        cp932::append(bytes, text);
        return;
    }
    QString quoted = text;
    cp932::append(bytes, u'"' + quoted.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"');
}

// Appends a value as the file writes it: a number plainly, a text by
// appendText(), Null as nothing.
void appendItem(QByteArray &bytes, const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::LongLong: {
        char digits[24];
        bytes.append(digits, std::to_chars(digits, digits + sizeof digits, v.toLongLong()).ptr - digits);
        return;
    }
    case QMetaType::QString: appendText(bytes, *static_cast<const QString *>(v.constData())); return;
    default: break;
    }
    if (v.isNull()) return;
    appendText(bytes, v.typeId() == QMetaType::Double ? Currency::fromDouble(v.toDouble()).toString() : v.toString());
}

// Reference: the header, then each row of the plain SELECT of the file's
// items as one line of CP932 bytes, written to the file a piece of 64 KB
// at a time.
void plainProductText(db::Database &db, const QString &path) {
    const exchange::MasterEntry &products = *exchange::masterEntry(1);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QByteArray bytes = cp932::encode(products.header + QStringLiteral("\r\n"));
    db.forEachRow(exchange::textExportQuery(products), {}, [&](const db::Recordset &r) {
        const qsizetype columns = r.fieldNames().size();
        for (int i = 0; i < columns; ++i) {
            if (i > 0) bytes += ',';
            appendItem(bytes, r.valueAt(i));
        }
        bytes += "\r\n";
        if (bytes.size() > (1 << 16)) {
            file.write(bytes);
            bytes.resize(0);
        }
    });
    file.write(bytes);
}

QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_ProductText(benchmark::State &state) {
    db::Database &db = useCatalogue();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("商品.txt"));
    const QString referencePath = dir.filePath(QStringLiteral("reference.txt"));
    bool complete = true;
    const auto program = [&] {
        const auto r = exchange::writeMasterText(db, *exchange::masterEntry(1), path);
        complete = r.written && r.records == 2 * productCount() && complete;
    };
    const auto reference = [&] { plainProductText(db, referencePath); };
    program();
    reference();
    if (!complete) {
        state.SkipWithError("not every size was written");
        return;
    }
    const QByteArray written = bytesOf(path);
    if (!bench::sameResults(state, written == bytesOf(referencePath) ? QStringList()
                                                                     : bench::differingRows(cp932::decode(written).split(u'\n'),
                                                                                            cp932::decode(bytesOf(referencePath)).split(u'\n'))))
        return;
    bench::runPaired(state, 1.5, program, reference);
}
BENCHMARK(BM_ProductText)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZORVEK_BENCHMARK_MAIN()
