// Saving a sales slip of 30 lines on the shop's year (ShopYear.h: 100,000
// sales slips of 10 lines each, 1,000,000 line rows, 10,000 customers,
// 120,000 receipts):
// - a new slip through the register, in turn with its reference, the
//   plain SQL that makes the same writes in one transaction. Target: the
//   register within 1.5x of the reference (as on a server).
// - the correction of a posted one (negated copy plus new version), in
//   turn with the plain SQL of the same writes. Target: within 1.5x.
// Each pair first saves the same slip once, untimed, each side on its own
// copy of the year, and both must leave the same rows.

#include "BenchCheck.h"
#include "GeneratedYear.h"
#include "Paired.h"
#include "PlainSave.h"
#include "SameTables.h"
#include "SalesSlipSaves.h"
#include "ShopYear.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipRegister.h"
#include "slips/entry/SlipStamp.h"

#include <benchmark/benchmark.h>

using namespace zv;
using namespace zv::slips;

namespace {

// The year, made once for the whole run.
class Year {
public:
    static Year &get() {
        static Year year;
        return year;
    }
    long nextNumber = bench::yearSlips() + 1;
    db::Database &db() { return *session.MasterDB; }
    Session session;

private:
    Year() {
        session = generated_.open();
        session.gLineRemarks = -1;
        session.gLogNewSlips = -1;
        bench::ShopShape shape;
        shape.slips = bench::yearSlips();
        shape.linesPerSlip = bench::YearLinesPerSlip;
        bench::fillShopYear(db(), 2024, shape);
    }

    bench::GeneratedYear generated_;
};

// The header, the 30 lines and their remarks of slip `number` by plain
// SQL, the remarks written anew.
void plainSlipRows(db::Database &db, const SlipLines &lines, qlonglong number) {
    db.execute(QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TanCode, TbnCode, TorCode, Tekiyo, SNo, Kubun, "
                              "NouCode, TakCode, Koguchi, Point, EigCode) "
                              "VALUES (?, '2024-06-10', 0, 1, 10, ' ', 0, 0, 0, 0, 0, 0, 1)"),
               {number});
    db.execute(QStringLiteral("DELETE FROM DudB WHERE Dno=? AND EigCode=1"), {number});
    for (int e = 1; e <= bench::LinesSaved; ++e) {
        const SlipLine &l = lines[e - 1];
        db.execute(QStringLiteral("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, "
                                  "SizNamae, TniCode, Suu, STanka, SGaku, UTanka, UGaku, TorCode, ZeiGaku, "
                                  "ZeiFlag, EigCode, Getudo, ThiFlag) "
                                  "VALUES (?, ?, 0, '2024-06-10', ?, '商品', '0000000000000', ' ', 1, ?, ?, ?, "
                                  "?, ?, 10, ?, 1, 1, 6, -1)"),
                   {number, e, l.HinCode.rightJustified(13, '0'), l.Suu.toVariant(), l.STanka.toVariant(),
                    l.SGaku.toVariant(), l.UTanka.toVariant(), l.UGaku.toVariant(), l.ZeiGaku.toVariant()});
        db.execute(QStringLiteral("INSERT INTO DudB (Dno, Eda, EigCode, Bikou) VALUES (?, ?, 1, ' ')"), {number, e});
    }
}

// Reference: the writes of a new slip by plain SQL in one transaction:
// the number checked, the office's counter raised, the header, the 30
// lines, their remarks written anew, the log row, the save's token.
void plainInsert(db::Database &db, const SlipLines &lines, qlonglong number, std::string &why) {
    db::Transaction tx(db);
    if (db.scalar(QStringLiteral("SELECT 1 FROM Dur WHERE Dno=? AND EigCode=1"), {number}).isValid())
        why = "number taken";
    db.execute(QStringLiteral("UPDATE Eig SET DurNo = ? WHERE Code = 1 AND (DurNo IS NULL OR DurNo < ?)"),
               {number + 1, number + 1});
    plainSlipRows(db, lines, number);
    if (!db.scalar(QStringLiteral("SELECT 1 FROM TempDud WHERE Class=101 AND Dno=? AND EigCode=1"), {number})
             .isValid())
        db.execute(QStringLiteral("INSERT INTO TempDud (Class, Dno, EigCode) VALUES (101, ?, 1)"), {number});
    bench::recordSave(db, QStringLiteral("Dur"), number);
    tx.commit();
}

// Reference of a correction, in one transaction: the stored slip read
// (its header and lines, as the screen's reading is checked against
// them); its header and lines kept negated under the number taken off (the
// lines waiting for the ledger run), its remarks dropped; the new version
// written under the number with its remarks, the save's token.
void plainCorrection(db::Database &db, const SlipLines &lines, qlonglong number, std::string &why) {
    db::Transaction tx(db);
    int stored = 0;
    for (const char *table : {"Dur", "Dud"})
        db.forEachRow(QStringLiteral("SELECT * FROM %1 WHERE Dno=? AND EigCode=1").arg(QLatin1String(table)), {number},
                      [&stored](const db::Recordset &) { ++stored; });
    if (stored == 0) why = "no slip to correct";
    db.execute(QStringLiteral("UPDATE Dur SET Dno=-Dno WHERE Dno=? AND EigCode=1"), {number});
    db.execute(QStringLiteral("UPDATE Dud SET Dno=-Dno, ThiFlag=-1, Suu=-Suu, UTanka=-UTanka, UGaku=-UGaku, "
                              "ZeiGaku=-ZeiGaku WHERE Dno=? AND EigCode=1"),
               {number});
    db.execute(QStringLiteral("DELETE FROM DudB WHERE Dno=? AND EigCode=1"), {number});
    plainSlipRows(db, lines, number);
    bench::recordSave(db, QStringLiteral("Dur"), number);
    tx.commit();
}

void BM_NewSlipOf30LinesAgainstPlainSql(benchmark::State &state) {
    Year &year = Year::get();
    const SlipLines lines = bench::savedSlipLines();
    std::string why;
    const auto program = [&](long number) {
        const RegisterResult r = RegisterSlip(year.session, bench::savedSlipDraft(lines, number));
        if (!r.saved) why = r.message.toStdString();
    };
    // Both save the same new slip once, untimed, each on its own copy.
    const long checked = year.nextNumber++;
    if (!bench::sameResults(state, bench::differingRunsOnCopies(year.session.MasterDB, [&] { program(checked); },
                                                                [&] { plainInsert(year.db(), lines, checked, why); })))
        return;
    bench::runPaired(
        state, 1.5, [&] { program(year.nextNumber++); }, [&] { plainInsert(year.db(), lines, year.nextNumber++, why); });
    if (!why.empty()) state.SkipWithError(why.c_str());
}
BENCHMARK(BM_NewSlipOf30LinesAgainstPlainSql)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new slip saved through the register and posted, as another
// workstation left it (no token of the one correcting it); the correction
// the screen hands over for it, with the reading its screen made when it
// called the slip up.
SlipDraft postedSlip(Year &year, const SlipLines &lines, long number) {
    RegisterSlip(year.session, bench::savedSlipDraft(lines, number, SlipMode::New));
    year.db().execute(QStringLiteral("UPDATE Dud SET ThiFlag=0 WHERE Dno=? AND EigCode=1"), {qlonglong(number)});
    year.db().execute(QStringLiteral("DELETE FROM SaveToken"));
    SlipDraft correction = bench::savedSlipDraft(lines, number, SlipMode::Edit);
    correction.readStamp = StoredSlipStamp(year.db(), correction.kind->tables(), number, 1);
    return correction;
}

void BM_CorrectPostedSlipOf30Lines(benchmark::State &state) {
    Year &year = Year::get();
    const SlipLines lines = bench::savedSlipLines();
    std::string why;
    SlipDraft correction;
    const auto program = [&] {
        const RegisterResult r = RegisterSlip(year.session, correction);
        if (!r.saved) why = r.message.toStdString();
    };
    const auto reference = [&] { plainCorrection(year.db(), lines, correction.number, why); };
    // Both correct the same posted slip once, untimed, each on its own copy.
    correction = postedSlip(year, lines, year.nextNumber++);
    if (!bench::sameResults(state, bench::differingRunsOnCopies(year.session.MasterDB, program, reference))) return;
    const auto posted = [&] { correction = postedSlip(year, lines, year.nextNumber++); };
    bench::runPaired(state, 1.5, posted, program, posted, reference);
    if (!why.empty()) state.SkipWithError(why.c_str());
}
// A call takes a couple of milliseconds and each needs a slip prepared
// before it, so it is not timed in batches: many pairs steady the median.
BENCHMARK(BM_CorrectPostedSlipOf30Lines)->Unit(benchmark::kMillisecond)->Iterations(400)->UseRealTime();

}  // namespace

ZORVEK_BENCHMARK_MAIN()
