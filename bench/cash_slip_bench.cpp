// Receipt slips on a fiscal year of 10,000 customers and 120,000 receipt
// rows (customer 1 with 1,000 slips of them). An eight-line receipt saved
// with its balance posting is timed against the plain SQL that inserts
// the same rows and rewrites the key's 13 month rows in one UPDATE; the
// picker's list of customer 1 in turn with the plain GROUP BY over its
// rows.

#include "GeneratedYear.h"
#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "Paired.h"
#include "slips/cash/CashRegister.h"
#include "slips/cash/CashSlipQueries.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::cash;

namespace {

constexpr int Customers = 10000;
constexpr int ReceiptRows = 120000;
constexpr int BusyCustomerSlips = 1000;

class Year {
public:
    static Year &get() {
        static Year year;
        return year;
    }
    long nextNumber() { return ++lastNumber_; }

private:
    Year() {
        generated_.open();
        gLogNewSlips = -1;
        generate();
        lastNumber_ = ReceiptRows;
    }

    // Customers 1 to 10,000 with closing day 20 and their 13 month rows;
    // one-line receipts spread over the year, the first 1,000 of customer 1.
    static void generate() {
        db::Database &db = *MasterDB;
        db::Transaction tx(db);
        const std::initializer_list<QPair<QString, QString>> parts{
            {QStringLiteral("customers"), bench::counting(QStringLiteral("seq"), Customers)},
            {QStringLiteral("months"), bench::counting(QStringLiteral("c"), 13)},
            {QStringLiteral("receipts"), bench::counting(QStringLiteral("seq"), ReceiptRows)},
            {QStringLiteral("busy"), QString::number(BusyCustomerSlips)},
            {QStringLiteral("count"), QString::number(Customers)}};
        db.execute(QStringLiteral("INSERT INTO Eig (Code, Namae, DnyNo, DshNo) VALUES (1, '本店', 1, 1)"));
        db.execute(QStringLiteral("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')"));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {customers} INSERT INTO Tor (Code, TbnCode, Namae, Sime) "
                                              "SELECT n, 1, '得意先' || n, 20 FROM seq"),
                               parts));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {customers} INSERT INTO Tto (TorCode, TorNamae, TbnCode, "
                                              "TbnNamae, NouCode, NouNamae, Nendo, Zan, Sime, EigCode) "
                                              "SELECT n, '得意先' || n, 1, '小売', 0, ' ', 2024, 0, 20, 1 FROM seq"),
                               parts));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {customers}, {months} INSERT INTO TtoD (TorCode, NouCode, "
                                              "EigCode, Getudo, Zenkaigaku, Gaku, HGaku, NGaku, KGaku, Zeigaku, KTotal, "
                                              "Genkin, Kogite, Furikomi, Tegata, Sousai, Chousei, NTotal, Point) "
                                              "SELECT seq.n, 0, 1, c.n, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 "
                                              "FROM seq, c"),
                               parts));
        db.execute(bench::fill(QStringLiteral("WITH RECURSIVE {receipts} INSERT INTO Dny (Dno, Eda, Hizuke, TanCode, "
                                              "TbnCode, TorCode, NouCode, Kubun, Nnaiyo, NGaku, NNo, Getudo, EigCode) "
                                              "SELECT n, 1, printf('2024-%02d-%02d', (n % 12) + 1, (n % 28) + 1), 0, 1, "
                                              "CASE WHEN n <= {busy} THEN 1 ELSE n % {count} + 1 END, 0, 1, ' ', 1000, 0, "
                                              "(n % 12) + 1, 1 FROM seq"),
                               parts));
        tx.commit();
    }

    bench::GeneratedYear generated_;
    long lastNumber_ = 0;
};

CashSlip eightLines(long number, long customer) {
    CashSlip s;
    s.kind = CashKind::of(QStringLiteral("Dny"));
    s.number = number;
    s.date = QDate(2024, 6, 10);
    s.classCode = 1;
    s.partnerCode = customer;
    s.getudo = QStringLiteral("6");
    for (int i = 0; i < CashLineCount; ++i) s.lines[i] = {i % 6 + 1, QStringLiteral("入金"), Currency(1000 + i)};
    return s;
}

void BM_EightLineReceiptSaved(benchmark::State &state) {
    Year &year = Year::get();
    long customer = 1;
    for (auto _ : state) {
        customer = customer % Customers + 1;
        const CashSaveResult r = RegisterCashSlip(eightLines(year.nextNumber(), customer), CashMode::New);
        if (!r.saved) state.SkipWithError(r.message.toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EightLineReceiptSaved)->Unit(benchmark::kMicrosecond);

// Reference: the eight rows inserted and the key's 13 month rows
// rewritten in one UPDATE, in one transaction.
void BM_EightLineReceiptPlainSql(benchmark::State &state) {
    Year &year = Year::get();
    long customer = 1;
    for (auto _ : state) {
        customer = customer % Customers + 1;
        const long number = year.nextNumber();
        db::Transaction tx(*MasterDB);
        for (int i = 0; i < CashLineCount; ++i)
            MasterDB->execute(QStringLiteral("INSERT INTO Dny (Dno, Eda, Hizuke, TanCode, TbnCode, TorCode, NouCode, "
                                             "Kubun, Nnaiyo, NGaku, NNo, Getudo, EigCode) "
                                             "VALUES (?, ?, '2024-06-10', 0, 1, ?, 0, ?, '入金', ?, 0, 6, 1)"),
                              {qlonglong(number), i + 1, qlonglong(customer), i % 6 + 1, 1000 + i});
        MasterDB->execute(QStringLiteral("UPDATE TtoD SET Genkin = Genkin + CASE WHEN Getudo=6 THEN 8028 ELSE 0 END, "
                                         "NTotal = NTotal + CASE WHEN Getudo=6 THEN 8028 ELSE 0 END, "
                                         "Zenkaigaku = Zenkaigaku - CASE WHEN Getudo IN (7,8,9,10,11,12,1,2,3,13) "
                                         "THEN 8028 ELSE 0 END "
                                         "WHERE TorCode=? AND NouCode=0 AND EigCode=1"),
                          {qlonglong(customer)});
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EightLineReceiptPlainSql)->Unit(benchmark::kMicrosecond);

// Reference: the plain GROUP BY over the customer's rows, found through
// the customer's index (the office's key would read the whole year's
// receipts), in the picker's order, each slip's number and date taken
// into a list as the picker takes them. Target: the program within 1.3x.
void BM_PickerListOfACustomer(benchmark::State &state) {
    Year::get();
    const CashKind &receipts = *CashKind::of(QStringLiteral("Dny"));
    bench::runPaired(
        state, 1.3, [&receipts] { benchmark::DoNotOptimize(PartnerSlips(receipts, 1, 1)); },
        [] {
            QVector<CashSlipListRow> list;
            MasterDB->forEachRow(QStringLiteral("SELECT Dno, MIN(Hizuke) FROM Dny WHERE TorCode = 1 AND +EigCode = 1 "
                                                "AND +Eda >= 0 GROUP BY Dno ORDER BY 2 DESC, 1 DESC"),
                                 {}, [&](const db::Recordset &r) {
                                     list.append({long(r.valueAt(0).toLongLong()),
                                                  QDate::fromString(r.valueAt(1).toString(), Qt::ISODate)});
                                 });
            benchmark::DoNotOptimize(list);
        });
}
BENCHMARK(BM_PickerListOfACustomer)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
