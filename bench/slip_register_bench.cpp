// Saving a sales slip of 30 lines on a fiscal year holding 100,000 sales
// slips of 10 lines each (1,000,000 line rows): a new slip, and the
// correction of a posted one (negated copy plus new version). Each is
// timed against the plain SQL that inserts the same header and lines in
// one transaction.

#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/SlipRegister.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::slips;

namespace {

constexpr int Slips = 100000;
constexpr int LinesPerSlip = 10;
constexpr int LinesSaved = 30;

class Year {
public:
    static Year &get() {
        static Year year;
        return year;
    }
    long nextNumber = Slips + 1;

private:
    Year() {
        const QString master = QDir(dir_.path()).filePath(QStringLiteral("MASTER.MDB"));
        const QString slip = QDir(dir_.path()).filePath(QStringLiteral("SLIP.MDB"));
        db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        MasterDB = db::Database::open(master);
        MasterDB->attach(slip, QStringLiteral("slip"));
        resetSettingsToDefaults();
        gNendo = gLatestNendo = 2024;
        gFiscalStartMonth = 4;
        gFiscalEndMonth = 3;
        gEigCode = 1;
        gLineRemarks = -1;
        gLogNewSlips = -1;
        generate();
    }

    // Slips 1 to 100,000 spread over the year, every line posted.
    static void generate() {
        db::Database &db = *MasterDB;
        db::Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO Eig (Code, Namae, DurNo) VALUES (1, '本店', %1)").arg(Slips + 1));
        db.execute(
            QStringLiteral("INSERT INTO Tor (Code, TbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) "
                           "VALUES (10, 1, '得意先', 3, 1, 1, 31)"));
        const QString seq = QStringLiteral(
                                "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
                                "WHERE n < %1) ")
                                .arg(Slips);
        db.execute(seq +
                   QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TanCode, TbnCode, TorCode, Tekiyo, SNo, Kubun, "
                                  "NouCode, TakCode, Koguchi, Point, EigCode) "
                                  "SELECT n, date('2024-04-01', '+' || (n % 365) || ' days'), 1, 1, 10 + n % 500, "
                                  "' ', 0, 0, 0, 0, 0, 0, 1 FROM seq"));
        db.execute(seq + QStringLiteral(", eda(e) AS (SELECT 1 UNION ALL SELECT e + 1 FROM eda WHERE e < %1) "
                                        "INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, "
                                        "SizNamae, TniCode, Suu, STanka, SGaku, UTanka, UGaku, TorCode, ZeiGaku, "
                                        "ZeiFlag, EigCode, Getudo, ThiFlag) "
                                        "SELECT n, e, 0, date('2024-04-01', '+' || (n % 365) || ' days'), "
                                        "printf('%013d', (n * 7 + e) % 100000), '商品', '0000000000000', ' ', 1, "
                                        "e, 500, 500 * e, 1000, 1000 * e, 10 + n % 500, 100 * e, 1, 1, "
                                        "1 + (n % 12), 0 FROM seq, eda")
                             .arg(LinesPerSlip));
        tx.commit();
    }

    QTemporaryDir dir_;
};

SlipLines thirtyLines() {
    SlipLines lines(LinesSaved);
    for (int s = 0; s < LinesSaved; ++s) {
        SlipLine &l = lines[s];
        l.Kubun = 0;
        l.HinCode = QString::number(1000 + s);
        l.HinNamae = QStringLiteral("商品");
        l.Suu = Currency(s + 1);
        l.UTanka = Currency(1000);
        l.STanka = Currency(500);
        l.Gaku = l.UGaku = l.Suu * l.UTanka;
        l.SGaku = l.Suu * l.STanka;
        l.ZeiFlag = 1;
        l.ZeiGaku = l.Gaku * Currency(10) / Currency(100);
        l.TniCode = 1;
    }
    return lines;
}

SlipDraft salesDraft(const SlipLines &lines, long number, SlipMode mode) {
    SlipDraft d;
    d.kind = SlipKind::of(QStringLiteral("Dur"));
    d.mode = mode;
    d.number = number;
    d.date = QDate(2024, 6, 10);
    d.getudo = QStringLiteral("6");
    d.classCode = 1;
    d.partnerCode = 10;
    d.lines = &lines;
    return d;
}

void BM_RegisterNewSlipOf30Lines(benchmark::State &state) {
    Year &year = Year::get();
    const SlipLines lines = thirtyLines();
    for (auto _ : state) {
        const RegisterResult r = RegisterSlip(salesDraft(lines, year.nextNumber++, SlipMode::New));
        if (!r.saved) state.SkipWithError(r.message.toStdString().c_str());
    }
}
BENCHMARK(BM_RegisterNewSlipOf30Lines)->Unit(benchmark::kMillisecond);

void BM_CorrectPostedSlipOf30Lines(benchmark::State &state) {
    Year &year = Year::get();
    const SlipLines lines = thirtyLines();
    for (auto _ : state) {
        state.PauseTiming();
        const long number = year.nextNumber++;
        RegisterSlip(salesDraft(lines, number, SlipMode::New));
        MasterDB->execute(QStringLiteral("UPDATE Dud SET ThiFlag=0 WHERE Dno=? AND EigCode=1"), {qlonglong(number)});
        state.ResumeTiming();
        const RegisterResult r = RegisterSlip(salesDraft(lines, number, SlipMode::Edit));
        if (!r.saved) state.SkipWithError(r.message.toStdString().c_str());
    }
}
BENCHMARK(BM_CorrectPostedSlipOf30Lines)->Unit(benchmark::kMillisecond);

// Reference: the same header and 30 lines inserted by plain SQL in one
// transaction, nothing looked up, numbered or remembered.
void BM_PlainInsertOf30Lines(benchmark::State &state) {
    Year &year = Year::get();
    for (auto _ : state) {
        const qlonglong number = year.nextNumber++;
        db::Transaction tx(*MasterDB);
        MasterDB->execute(
            QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TorCode, EigCode) VALUES (?, '2024-06-10', 10, 1)"),
            {number});
        for (int e = 1; e <= LinesSaved; ++e)
            MasterDB->execute(QStringLiteral("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, Suu, UTanka, UGaku, "
                                             "ZeiGaku, ZeiFlag, TorCode, EigCode, Getudo, ThiFlag) "
                                             "VALUES (?, ?, 0, '2024-06-10', ?, ?, 1000, ?, ?, 1, 10, 1, 6, -1)"),
                              {number, e, QString::number(1000 + e).rightJustified(13, '0'), e, e * 1000, e * 100});
        tx.commit();
    }
}
BENCHMARK(BM_PlainInsertOf30Lines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
