// Receipt slips on a fiscal year of 10,000 customers and 120,000 receipt
// rows (customer 1 with 1,000 slips of them). An eight-line receipt saved
// with its balance posting in turn with the plain SQL making the same
// writes; the picker's list of customer 1 in turn with the plain GROUP BY
// over its rows. Each pair first runs once, untimed, and must give the
// same rows.

#include "GeneratedYear.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "Paired.h"
#include "PlainSave.h"
#include "SameTables.h"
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
    db::Database &db() { return *session.MasterDB; }
    Session session;

private:
    Year() {
        session = generated_.open();
        session.gLogNewSlips = -1;
        generate(db());
        lastNumber_ = ReceiptRows;
    }

    // Customers 1 to 10,000 with closing day 20 and their 13 month rows;
    // one-line receipts spread over the year, the first 1,000 of customer 1.
    static void generate(db::Database &db) {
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

// Reference: the writes of the receipt by plain SQL in one transaction:
// the office's counter raised past the number, the eight rows, the
// amounts by payment kind into the key's month and the balance of every
// later month, the carry row and the head in one UPDATE each, the log
// row and the save's token.
void plainReceipt(db::Database &db, long number, long customer) {
    const qlonglong tor = customer;
    db::Transaction tx(db);
    db.execute(QStringLiteral("UPDATE Eig SET DnyNo = ? WHERE Code = 1 AND (DnyNo IS NULL OR DnyNo < ?)"),
                      {qlonglong(number) + 1, qlonglong(number) + 1});
    QVariantList kinds(6, 0);
    qlonglong total = 0;
    for (int i = 0; i < CashLineCount; ++i) {
        db.execute(QStringLiteral("INSERT INTO Dny (Dno, Eda, Hizuke, TanCode, TbnCode, TorCode, NouCode, "
                                         "Kubun, Nnaiyo, NGaku, NNo, Getudo, EigCode) "
                                         "VALUES (?, ?, '2024-06-10', 0, 1, ?, 0, ?, '入金', ?, 0, 6, 1)"),
                          {qlonglong(number), i + 1, tor, i % 6 + 1, 1000 + i});
        kinds[i % 6] = kinds[i % 6].toLongLong() + 1000 + i;
        total += 1000 + i;
    }
    db.execute(QStringLiteral("UPDATE TtoD SET Genkin = Genkin + ?, Kogite = Kogite + ?, Furikomi = Furikomi + ?, "
                                     "Tegata = Tegata + ?, Sousai = Sousai + ?, Chousei = Chousei + ?, "
                                     "NTotal = NTotal + ? WHERE TorCode = ? AND NouCode = 0 AND EigCode = 1 AND Getudo = 6"),
                      kinds + QVariantList{total, tor});
    db.execute(QStringLiteral("UPDATE TtoD SET Zenkaigaku = Zenkaigaku - ? WHERE TorCode = ? AND NouCode = 0 "
                                     "AND EigCode = 1 AND Getudo IN (7, 8, 9, 10, 11, 12, 1, 2, 3, 13)"),
                      {total, tor});
    db.execute(QStringLiteral("UPDATE Tto SET Zan = Zan - ? WHERE TorCode = ? AND NouCode = 0 AND EigCode = 1"),
                      {total, tor});
    db.execute(QStringLiteral("INSERT INTO TempDud (Class, Dno, EigCode) SELECT 201, ?1, 1 WHERE NOT EXISTS "
                                     "(SELECT 1 FROM TempDud WHERE Class = 201 AND Dno = ?1 AND EigCode = 1)"),
                      {qlonglong(number)});
    bench::recordSave(db, QStringLiteral("Dny"), number);
    tx.commit();
}

// An eight-line receipt saved with its balance posting, each time of the
// next customer, in turn with plainReceipt(). Target: the program within
// 1.5x.
void BM_EightLineReceiptSaved(benchmark::State &state) {
    Year &year = Year::get();
    QString failed;
    const auto program = [&](long number, long customer) {
        const CashSaveResult r = RegisterCashSlip(year.session, eightLines(number, customer), CashMode::New);
        if (!r.saved) failed = r.message;
    };
    // Both save the same receipt once, untimed, each on its own copy.
    const long checked = year.nextNumber();
    if (!bench::sameResults(state, bench::differingRunsOnCopies(year.session.MasterDB, [&] { program(checked, 1); },
                                                                [&] { plainReceipt(year.db(), checked, 1); })))
        return;
    long customer = 1;
    bench::runPaired(
        state, 1.5, [&] { program(year.nextNumber(), customer = customer % Customers + 1); },
        [&] { plainReceipt(year.db(), year.nextNumber(), customer = customer % Customers + 1); });
    if (!failed.isEmpty()) state.SkipWithError(failed.toStdString().c_str());
}
BENCHMARK(BM_EightLineReceiptSaved)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Reference: the plain GROUP BY over the customer's rows, found through
// the customer's index (the office's key would read the whole year's
// receipts), in the picker's order, each slip's number and date taken
// into a list as the picker takes them. Target: the program within 1.3x.
// One text per row of a slip list: its number and date.
QStringList listTexts(const QVector<CashSlipListRow> &list) {
    QStringList rows;
    for (const CashSlipListRow &r : list) rows << QString::number(r.number) + u' ' + r.date.toString(Qt::ISODate);
    return rows;
}

QVector<CashSlipListRow> plainPickerList(db::Database &db) {
    QVector<CashSlipListRow> list;
    db.forEachRow(QStringLiteral("SELECT Dno, MIN(Hizuke) FROM Dny WHERE TorCode = 1 AND +EigCode = 1 "
                                        "AND +Eda >= 0 GROUP BY Dno ORDER BY 2 DESC, 1 DESC"),
                         {}, [&](const db::Recordset &r) {
                             list.append({long(r.valueAt(0).toLongLong()),
                                          QDate::fromString(r.valueAt(1).toString(), Qt::ISODate)});
                         });
    return list;
}

void BM_PickerListOfACustomer(benchmark::State &state) {
    db::Database &db = Year::get().db();
    const CashKind &receipts = *CashKind::of(QStringLiteral("Dny"));
    if (!bench::sameResults(state, bench::differingRows(listTexts(PartnerSlips(db, receipts, 1, 1)),
                                                        listTexts(plainPickerList(db)))))
        return;
    bench::runPaired(
        state, 1.3, [&] { benchmark::DoNotOptimize(PartnerSlips(db, receipts, 1, 1)); },
        [&] { benchmark::DoNotOptimize(plainPickerList(db)); });
}
BENCHMARK(BM_PickerListOfACustomer)->Unit(benchmark::kMicrosecond)->Iterations(1000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
