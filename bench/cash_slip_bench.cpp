// Receipt slips on the shop's year (ShopYear.h: 10,000 customers, 100,000
// sales slips of ten lines, 120,000 receipt rows, customer 1 with 1,000
// receipts of them, the year posted). An eight-line receipt saved with its
// balance posting in turn with the plain SQL making the same writes; the
// picker's list of customer 1 in turn with the plain GROUP BY over its
// rows. Each pair first runs once, untimed, and must give the same rows.

#include "BenchCheck.h"
#include "GeneratedYear.h"
#include "ShopYear.h"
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

constexpr int BusyCustomerReceipts = 1000;

// The shop's year, made and posted once for the whole run.
class Year {
public:
    static Year &get() {
        static Year year;
        return year;
    }
    long nextNumber() { return ++lastNumber_; }
    db::Database &db() { return *session.MasterDB; }
    int customers() const { return shape_.customers; }
    Session session;

private:
    Year() {
        session = generated_.open();
        bench::useShopFiscalYear(session);
        session.gLogNewSlips = -1;
        shape_.busyReceipts = BusyCustomerReceipts;
        bench::fillShopYear(db(), 2024, shape_);
        bench::postShopYear(session);
        lastNumber_ = shape_.receipts;
    }

    bench::GeneratedYear generated_;
    bench::ShopShape shape_;
    long lastNumber_ = 0;
};

// The customer's group, as the shop's year gives it.
int groupOf(long customer) { return int(1 + customer % 5); }

CashSlip eightLines(long number, long customer) {
    CashSlip s;
    s.kind = CashKind::of(QStringLiteral("Dny"));
    s.number = number;
    s.date = QDate(2024, 6, 10);
    s.classCode = groupOf(customer);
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
                                         "VALUES (?, ?, '2024-06-10', 0, ?, ?, 0, ?, '入金', ?, 0, 6, 1)"),
                          {qlonglong(number), i + 1, groupOf(customer), tor, i % 6 + 1, 1000 + i});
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
        state, 1.5, [&] { program(year.nextNumber(), customer = customer % year.customers() + 1); },
        [&] { plainReceipt(year.db(), year.nextNumber(), customer = customer % year.customers() + 1); });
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
    // A call takes about a millisecond: each sample is four calls.
    bench::runPairedInBatches(
        state, 1.3, 4, [&] { benchmark::DoNotOptimize(PartnerSlips(db, receipts, 1, 1)); },
        [&] { benchmark::DoNotOptimize(plainPickerList(db)); });
}
BENCHMARK(BM_PickerListOfACustomer)->Unit(benchmark::kMicrosecond)->Iterations(250)->UseRealTime();

}  // namespace

ZORVEK_BENCHMARK_MAIN()
