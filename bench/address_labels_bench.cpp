// Address printing on a year of 10,000 customers and 120,000 postal
// codes: a range of 10,000 labels, one per customer, against the plain
// SELECT of those rows, and the postal-code lookup over four levels
// against the same four plain queries.

#include "GeneratedYear.h"
#include "OffscreenMain.h"
#include "masters/partners/AddressLabels.h"
#include "masters/partners/AtenaPrt_frm.h"
#include "masters/partners/Yubin.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "shell/DispatchRegistry.h"
#include "support/FakeDialogs.h"

#include <QComboBox>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

constexpr int Customers = 10000;
constexpr int PostalCodes = 120000;

// Customers 1 to 10,000, every third with a contact, and 120,000 areas.
Session &useYear() {
    return bench::openSharedYear([](db::Database &db) {
        db::Transaction tx(db);
        const std::initializer_list<QPair<QString, QString>> parts{
            {QStringLiteral("customers"), bench::counting(QStringLiteral("seq"), Customers)},
            {QStringLiteral("codes"), bench::counting(QStringLiteral("seq"), PostalCodes)}};
        db.execute(QStringLiteral("INSERT INTO Chi (Code, Namae) VALUES (1, '部長'), (2, '課長')"));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {customers} INSERT INTO Tor (Code, TbnCode, Namae, Tenmei, "
                                              "ChiCode, Ttantou, KeishoCode, Yubin, Addr1, Addr2) "
                                              "SELECT n, 1, '得意先' || n, CASE WHEN n % 2 THEN '本店' ELSE '' END, "
                                              "1 + n % 2, CASE WHEN n % 3 = 0 THEN '担当' || n ELSE '' END, 1 + n % 2, "
                                              "printf('%07d', 1000000 + n * 7), '県' || (n % 47) || '市' || n || '町' "
                                              "|| (n % 9 + 1) || '-' || (n % 20 + 1), '' FROM seq"),
                               parts));
        // Area n: one of 47 prefectures, one of 520 cities in it, town n.
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {codes} INSERT INTO Zip7 (Code, Addr) "
                                              "SELECT 1000000 + n * 7, char(12450 + n % 47) || '県' || "
                                              "char(12450 + n / 47 % 40) || char(12450 + n % 13) || '市' || "
                                              "'町' || n FROM seq"),
                               parts));
        tx.commit();
    });
}

// The range printed by the screen; each sheet goes through `printSheet`.
void printRange(benchmark::State &state, const AtenaPrt_frm::SheetPrinter &printSheet) {
    Session session = useYear();
    test::FakeDialogs dialogs;
    session.gPrintPreview = -1;
    AtenaPrt_frm screen(ScreenOpening{session, QString(), QString()});
    screen.cbox[1]->setCurrentIndex(2);
    screen.setSheetPrinter(printSheet);
    for (auto _ : state) screen.PrintAddressRange(0, 1, Customers, 1);
    state.SetItemsProcessed(state.iterations() * Customers);
}

void BM_RangeOfLabelsToTheRecordingSurface(benchmark::State &state) {
    printRange(state, [](const QStringList &lines) {
        PrintJobState job;
        PB::BeginJob(job);
        for (const QString &line : lines) PB::AddLine(job, line);
        PB::RunJob(job);
    });
}
BENCHMARK(BM_RangeOfLabelsToTheRecordingSurface)->Unit(benchmark::kMillisecond);

// The range's database work: one query for the rows, the position
// titles read once.
void BM_RangeOfLabelsDatabaseWork(benchmark::State &state) {
    db::Database &db = useYear().db();
    for (auto _ : state)
        benchmark::DoNotOptimize(atena::RangeAddresses(db, QStringLiteral("Tor"), 0, 1, Customers));
    state.SetItemsProcessed(state.iterations() * Customers);
}
BENCHMARK(BM_RangeOfLabelsDatabaseWork)->Unit(benchmark::kMillisecond);

void BM_Reference_PlainSelectOfTheRange(benchmark::State &state) {
    db::Database &db = useYear().db();
    for (auto _ : state) {
        qint64 rows = 0;
        db.forEachRow(QStringLiteral("SELECT * FROM Tor WHERE Code >= ? AND Code <= ? ORDER BY Code"),
                      {1, Customers}, [&](const db::Recordset &) { ++rows; });
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * Customers);
}
BENCHMARK(BM_Reference_PlainSelectOfTheRange)->Unit(benchmark::kMillisecond);

// An address whose town no area has: all four levels are searched, the
// last one (the prefecture and the city's first letter) ending on
// several areas.
const QString Searched = QString(QChar(12450 + 5)) + QStringLiteral("県") + QChar(12450 + 3) + QChar(12450 + 5) +
                         QStringLiteral("市サシ町12-3");

void BM_PostalCodeOverFourLevels(benchmark::State &state) {
    db::Database &db = useYear().db();
    test::FakeDialogs dialogs;
    for (auto _ : state) benchmark::DoNotOptimize(Yubin::FindPostalCode(db, Searched, QString(), 4));
}
BENCHMARK(BM_PostalCodeOverFourLevels)->Unit(benchmark::kMillisecond);

void BM_Reference_FourPlainQueries(benchmark::State &state) {
    db::Database &db = useYear().db();
    for (auto _ : state)
        for (int level = 1; level <= 4; ++level) {
            QVariantList codes;
            db.forEachRow(QStringLiteral("SELECT Code FROM Zip7 WHERE Code >= ? AND Code <= ? AND Addr LIKE ? "
                                         "ESCAPE '!' ORDER BY Code LIMIT 2"),
                          {10000, 9999999, QLatin1Char('%') + Yubin::CutAddress(Searched, level) + QLatin1Char('%')},
                          [&](const db::Recordset &row) { codes << row.valueAt(0); });
            benchmark::DoNotOptimize(codes);
        }
}
BENCHMARK(BM_Reference_FourPlainQueries)->Unit(benchmark::kMillisecond);

}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()
