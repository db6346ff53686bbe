/*
 * Saves slips through store() and reads the result back with SQL: header and line rows, the
 * office's next-number counter, side tables, and the RegisterResult with its number and message. A
 * test builds a SlipDraft, adjusts the lines behind linesOf(), sets switches on the shared
 * session, then stores it. The switches steer what a save does, so they must be set before the
 * store() they are meant for. Many tests store several slips in a row and build on the rows and
 * counters left by the earlier ones, so the order of steps matters. Refused or failed saves are
 * followed by counts showing that nothing was left behind.
 */
#include "slips/entry/SlipRegister.h"

#include "SlipFixture.h"
#include "foundation/SlipCounters.h"
#include "slips/entry/SlipRemarks.h"
#include "slips/entry/SlipRemoval.h"
#include "support/CurrentFolder.h"
#include "support/ShortLockWait.h"
#include "support/Workers.h"

#include <QProcessEnvironment>
#include <chrono>
#include <thread>

using namespace zv;
using namespace zv::slips;
using zv::test::SlipFixture;

namespace {

// Common base of both suites below, so a helper added here reaches the two-engine tests and the
// file-only tests alike.
class SlipRegisterTestBase : public SlipFixture {};

// Run on both engines.
class SlipRegisterTest : public zv::test::OnBothEngines<SlipRegisterTestBase> {};
// A TEST_P body runs only for the parameters its suite is instantiated with. Here the parameter is
// the engine, which a test can ask for with GetParam().
ZV_ON_BOTH_ENGINES(SlipRegisterTest);
// Need the file engine (SQLite triggers, the start year's file).
class SlipRegisterTestOnFiles : public SlipRegisterTestBase {};

}  // namespace

TEST_P(SlipRegisterTest, NewSalesSlipStoresHeaderLinesAndRaisesTheCounter) {
    // An empty code leaves its slot without a line. The fixture fills in the quantity by slot
    // position, so slot 4 carries quantity 4 although it becomes the third stored line.
    SlipDraft d = draft("Dur", 1, {"123", "A-12x", "", "4"});
    SlipLines &l = linesOf(d);
    l[1].SizCode = QStringLiteral("");
    l[1].HinNamae = QStringLiteral("");
    l[3].SizCode = QStringLiteral("07");
    l[3].Point = 5;
    l[0].Point = 2;
    // Empty text is stored as one blank, not as an empty string. The checks on Tekiyo and on the
    // second line's HinNamae rely on it.
    d.tekiyo = QStringLiteral("");
    d.sNo = 42;
    d.settlement = 1;
    d.nouCode = 3;
    d.takCode = 4;
    d.koguchi = 2;

    const RegisterResult r = store(d);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.number, 1);
    EXPECT_FALSE(r.renumbered);
    EXPECT_TRUE(r.message.isEmpty());
    // The counter holds the next number to propose, not the last one used: after slip 1 it reads
    // 2.
    EXPECT_EQ(counter("Dur"), 2);
    // A successful save also leaves the slip's date in the session.
    EXPECT_EQ(session.gSlipDate.date(), QDate(2024, 6, 10));

    auto h = rows("SELECT * FROM Dur WHERE Dno=1 AND EigCode=1");
    ASSERT_FALSE(h.eof());
    EXPECT_EQ(h.date("Hizuke"), QDate(2024, 6, 10));
    EXPECT_EQ(h.integer("TanCode"), 3);
    EXPECT_EQ(h.integer("TbnCode"), 1);
    EXPECT_EQ(h.integer("TorCode"), 10);
    EXPECT_EQ(h.text("Tekiyo"), " ");
    EXPECT_EQ(h.integer("SNo"), 42);
    EXPECT_EQ(h.integer("Kubun"), 1);
    EXPECT_EQ(h.integer("NouCode"), 3);
    EXPECT_EQ(h.integer("TakCode"), 4);
    EXPECT_EQ(h.integer("Koguchi"), 2);
    // The header's points are the sum of quantity times points per line: 1 * 2 from slot 1 and 4 *
    // 5 from slot 4, so 22.
    EXPECT_EQ(h.currency("Point"), Currency(1 * 2 + 4 * 5));

    // slot 2 is empty: the lines are numbered 1, 2, 3 without a gap
    auto d1 = rows("SELECT * FROM Dud WHERE Dno=1 AND EigCode=1 ORDER BY Eda");
    ASSERT_EQ(d1.recordCount(), 3);
    EXPECT_EQ(d1.integer("Eda"), 1);
    // Codes made only of digits are padded with zeros to 13 places; a code with other characters,
    // such as A-12x, is kept as typed.
    EXPECT_EQ(d1.text("HinCode"), "0000000000123");
    EXPECT_EQ(d1.text("SizCode"), "0000000000000");
    // On sales and purchase lines ThiFlag is -1 until the line is posted and 0 afterwards. On
    // order lines the same column holds the quantity already taken over, which is why it starts at
    // 0 there.
    EXPECT_EQ(d1.integer("ThiFlag"), -1);
    EXPECT_EQ(d1.integer("Getudo"), 6);
    EXPECT_EQ(d1.integer("TorCode"), 10);
    EXPECT_EQ(d1.currency("Suu"), Currency(1));
    EXPECT_EQ(d1.currency("UTanka"), Currency(100));
    EXPECT_EQ(d1.currency("UGaku"), Currency(100));
    EXPECT_EQ(d1.currency("ZeiGaku"), Currency(10));
    EXPECT_EQ(d1.integer("ZeiFlag"), 1);
    d1.moveNext();
    EXPECT_EQ(d1.integer("Eda"), 2);
    EXPECT_EQ(d1.text("HinCode"), "A-12x");
    EXPECT_EQ(d1.text("HinNamae"), " ");
    d1.moveNext();
    EXPECT_EQ(d1.integer("Eda"), 3);
    EXPECT_EQ(d1.text("HinCode"), "0000000000004");
    EXPECT_EQ(d1.text("SizCode"), "0000000000007");
    EXPECT_EQ(d1.currency("Suu"), Currency(4));
}

// Each row names a kind's header table, its line table, the partner column and the starting
// ThiFlag. Partner 10 is the fixture's customer and 20 its supplier.
TEST_P(SlipRegisterTest, EveryKindWritesItsOwnTablesAndSide) {
    const struct {
        const char *kind;
        const char *lines;
        const char *partner;
        int thiFlag;
        bool customer;
    } cases[] = {
        {"Dur", "Dud", "TorCode", -1, true}, {"Dsr", "Dsd", "SirCode", -1, false}, {"Mit", "Mtd", "TorCode", 0, true},
        {"Dcr", "Dcd", "TorCode", 0, true},  {"Dhr", "Dhd", "SirCode", 0, false},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(store(draft(c.kind, 5)).saved) << c.kind;
        const QString lt = QString::fromLatin1(c.lines);
        EXPECT_EQ(count(c.kind, "Dno=5"), 1) << c.kind;
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Dno=5").arg(c.partner, lt)).toInt(),
                  c.customer ? 10 : 20);
        EXPECT_EQ(scalar(QStringLiteral("SELECT ThiFlag FROM %1 WHERE Dno=5").arg(lt)).toInt(), c.thiFlag) << c.kind;
        // All five kinds store number 5 in turn and each counter ends at 6, so a number used by
        // one kind does not block it for another.
        EXPECT_EQ(counter(c.kind), 6) << c.kind;
    }
    // the other kinds' counters are each their own
    EXPECT_EQ(scalar("SELECT SbnCode FROM Dsr WHERE Dno=5").toInt(), 2);
}

// Sale and estimate deliberately share number 5 and office 1, so only Kind keeps their TempTor
// rows apart.
TEST_P(SlipRegisterTest, OneTimePartnersOfDifferentKindsKeepTheirOwnNames) {
    SlipDraft sale = draft("Dur", 5);
    sale.partnerCode = OneTimePartnerCode;
    sale.oneTime = {QStringLiteral("山田"), QStringLiteral("様"), QStringLiteral("東京都"), QStringLiteral("")};
    ASSERT_TRUE(store(sale).saved);
    SlipDraft estimate = draft("Mit", 5);
    estimate.partnerCode = OneTimePartnerCode;
    estimate.oneTime = {QStringLiteral("佐藤"), QStringLiteral("御中"), QStringLiteral("大阪府"),
                        QStringLiteral("北区")};
    ASSERT_TRUE(store(estimate).saved);

    EXPECT_EQ(scalar("SELECT Namae FROM TempTor WHERE Kind='Dur' AND Dno=5 AND EigCode=1").toString(), "山田");
    EXPECT_EQ(scalar("SELECT Addr2 FROM TempTor WHERE Kind='Dur' AND Dno=5 AND EigCode=1").toString(), " ");
    EXPECT_EQ(scalar("SELECT Namae FROM TempTor WHERE Kind='Mit' AND Dno=5 AND EigCode=1").toString(), "佐藤");
    // The lines carry the one-time partner's code itself, -1; the name and address live only in
    // TempTor.
    EXPECT_EQ(scalar("SELECT TorCode FROM Dud WHERE Dno=5").toInt(), -1);

    // saving the sales slip again with another name overwrites only its row
    sale.mode = SlipMode::Edit;
    sale.oneTime.namae = QStringLiteral("山田商店");
    ASSERT_TRUE(store(sale).saved);
    EXPECT_EQ(count("TempTor"), 2);
    EXPECT_EQ(scalar("SELECT Namae FROM TempTor WHERE Kind='Dur'").toString(), "山田商店");
    EXPECT_EQ(scalar("SELECT Namae FROM TempTor WHERE Kind='Mit'").toString(), "佐藤");
}

TEST_P(SlipRegisterTest, NewSalesSlipsAreLoggedOnceAndOtherKindsNever) {
    session.gLogNewSlips = -1;
    SlipDraft d = draft("Dur", 3);
    ASSERT_TRUE(store(d).saved);
    // Saving the same slip again as a correction must not add a second log row, so the count for
    // slip 3 stays at 1.
    d.mode = SlipMode::Edit;
    ASSERT_TRUE(store(d).saved);
    EXPECT_EQ(count("TempDud", "Class=101 AND Dno=3 AND EigCode=1"), 1);
    ASSERT_TRUE(store(draft("Mit", 4)).saved);
    ASSERT_TRUE(store(draft("Dcr", 4)).saved);
    EXPECT_EQ(count("TempDud"), 1);
}

TEST_P(SlipRegisterTest, TakenNumberGivesTheNextFreeOneAndSaysSo) {
    ASSERT_TRUE(store(draft("Dur", 7)).saved);
    // Storing 3 after 7 leaves 4 to 6 unused. When 3 is then asked for again, the save gives 8,
    // one past the highest stored number, and does not fill the gap.
    ASSERT_TRUE(store(draft("Dur", 3)).saved);
    const RegisterResult r = store(draft("Dur", 3));
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.number, 8);
    EXPECT_TRUE(r.renumbered);
    EXPECT_EQ(r.message, "伝票は、No.8で登録されました。");
    EXPECT_EQ(counter("Dur"), 9);
    EXPECT_EQ(count("Dud", "Dno=8"), 1);
    // another office's numbers do not count
    session.gEigCode = 2;
    const RegisterResult other = store(draft("Dur", 7));
    EXPECT_EQ(other.number, 7);
    EXPECT_FALSE(other.renumbered);
}

TEST_P(SlipRegisterTest, NegatedCopiesNeverDecideTheNextFreeNumber) {
    exec("INSERT INTO Dur (Dno, EigCode) VALUES (-4, 1)");
    // The only row is -4. Taking the highest number plus one without leaving out negative numbers
    // would give -3 here. The empty Dsr table gives 1 as well.
    EXPECT_EQ(NextFreeDno(session.db(), "Dur", 1), 1);
    EXPECT_EQ(NextFreeDno(session.db(), "Dsr", 1), 1);
}

TEST_P(SlipRegisterTest, TwoWorkstationsSavingTheSameNumberGetTwoNumbers) {
    db::DatabasePtr first = session.MasterDB;
    db::DatabasePtr second = connectAgain();
    // both screens propose number 1
    SlipDraft a = draft("Dur", 1, {"1", "2"});
    SlipDraft b = draft("Dur", 1, {"3"});
    // store() works through session.MasterDB, so swapping the connection makes this save come from
    // the second workstation. The first connection is put back before its own save and the checks.
    session.MasterDB = second;
    const RegisterResult rb = store(b);
    session.MasterDB = first;
    const RegisterResult ra = store(a);
    ASSERT_TRUE(rb.saved);
    ASSERT_TRUE(ra.saved);
    EXPECT_EQ(rb.number, 1);
    EXPECT_EQ(ra.number, 2);
    EXPECT_EQ(ra.message, "伝票は、No.2で登録されました。");
    // The line counts tell whose slip got which number: draft b has one line and is slip 1, draft
    // a has two and is slip 2.
    EXPECT_EQ(count("Dud", "Dno=1"), 1);
    EXPECT_EQ(count("Dud", "Dno=2"), 2);
    EXPECT_EQ(counter("Dur"), 3);
}

TEST_P(SlipRegisterTest, ASaveWaitsForAnotherWorkstationsSaveAndTakesTheNextNumber) {
    // The other workstation is in the middle of saving slip 1 when this one
    // saves slip 1 too; it commits a moment later from its own thread.
    db::DatabasePtr other = connectAgain();
    // From here until the commit the other connection holds an open write transaction with slip 1
    // and the raised counter in it.
    other->begin();
    other->execute("INSERT INTO Dur (Dno, EigCode, TorCode) VALUES (1, 1, 10)");
    other->execute("UPDATE Eig SET DurNo=2 WHERE Code=1");
    // The commit comes about 300 ms later, while store() below is already waiting. Only after it
    // can the save see that number 1 is gone and move on to 2.
    std::thread finish([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->commit();
    });
    const RegisterResult r = store(draft("Dur", 1, {"5"}));
    // Join before the first ASSERT: a failing ASSERT returns from the test, and destroying a
    // thread that is still joinable ends the whole program.
    finish.join();
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.number, 2);
    EXPECT_EQ(r.message, "伝票は、No.2で登録されました。");
    EXPECT_EQ(count("Dur"), 2);
    EXPECT_EQ(count("Dud", "Dno=2"), 1);
    EXPECT_EQ(counter("Dur"), 3);
}

TEST_P(SlipRegisterTest, CorrectingAPostedSlipLeavesTheNegatedCopyAndTheNewVersion) {
    ASSERT_TRUE(store(draft("Dur", 12, {"1", "2"})).saved);
    // Posting is imitated by setting the flag directly. It decides the path of the correction: a
    // posted version must be reversed, not just replaced.
    exec("UPDATE Dud SET ThiFlag=0");  // posted
    SlipDraft changed = draft("Dur", 12, {"9"});
    changed.mode = SlipMode::Edit;
    ASSERT_TRUE(store(changed).saved);

    // The old version moves to number -12 with its quantities negated: 1 and 2 become a sum of -3.
    // Its lines carry ThiFlag -1 again, so the reversal is itself waiting to be posted.
    EXPECT_EQ(count("Dur", "Dno=-12"), 1);
    EXPECT_EQ(count("Dud", "Dno=-12 AND ThiFlag=-1"), 2);
    EXPECT_EQ(scalar("SELECT SUM(Suu) FROM Dud WHERE Dno=-12").toInt(), -3);
    EXPECT_EQ(count("Dud", "Dno=12 AND ThiFlag=-1"), 1);
    EXPECT_EQ(scalar("SELECT HinCode FROM Dud WHERE Dno=12").toString(), "0000000000009");
    EXPECT_EQ(counter("Dur"), 13);  // a correction does not raise the counter again
}

TEST_P(SlipRegisterTest, RefusalsWriteNothing) {
    ASSERT_TRUE(store(draft("Dur", 2)).saved);
    const int before = count("Dud");

    // Number 9 was never stored, so the correction finds nothing to replace, just as if another
    // workstation had deleted the slip.
    SlipDraft gone = draft("Dur", 9);
    gone.mode = SlipMode::Edit;
    SlipDraft negated = draft("Dur", -2);
    negated.mode = SlipMode::Edit;
    SlipDraft zero = draft("Dur", 0);
    // The text RangeOver in getudo marks a date outside the fiscal year; a usable draft has a
    // month number there.
    SlipDraft outside = draft("Dur", 3);
    outside.getudo = QStringLiteral("RangeOver");
    // An empty first slot refuses the whole slip even though slot 2 is filled, while an empty slot
    // further down is merely skipped.
    SlipDraft noFirstLine = draft("Dur", 3, {"", "5"});
    SlipDraft caseForm = draft("Dur", 3, {"1", "2"});
    // A quantity still standing as an unresolved case expression blocks the save, and the message
    // names the line counted from 1.
    linesOf(caseForm)[1].SuuCaseForm = QStringLiteral("12*5");

    const struct {
        SlipDraft d;
        const char *message;
    } cases[] = {
        {gone, "修正なのにデータが有りません。\n売上伝票 No.9 は、この画面で呼び出した後に、ほかの端末で削除されました。\n"
               "保存を取りやめました。何も書き込んでいません。\n"
               "画面の内容が必要なら、新しい伝票として入力し直してください。"},
        {negated, "取消済みの伝票は修正・削除できません。"},
        {zero, "伝票番号が不正です。"},
        {outside, "「日付」が対象年度の範囲内ではありません。"},
        {noFirstLine, "明細が記入されていません｡"},
        {caseForm, "2行目の数量が確定していません。"},
    };
    for (const auto &c : cases) {
        const RegisterResult r = store(c.d);
        EXPECT_FALSE(r.saved) << c.message;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    }
    EXPECT_EQ(count("Dud"), before);
    EXPECT_EQ(count("Dur"), 1);
    // Only the first slip, number 2, moved the counter; none of the refusals used up a number.
    EXPECT_EQ(counter("Dur"), 3);
}

TEST_P(SlipRegisterTest, OnlyTheLatestYearAndTheOneBeforeCanBeWritten) {
    // The fixture works in 2024. With 2026 as the latest year that is two years back and refused;
    // with 2025 it is the year before and allowed.
    session.gLatestNendo = 2026;
    const RegisterResult r = store(draft("Dur", 1));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.message, "前期以前なので書き込みできません。");
    EXPECT_EQ(count("Dur"), 0);
    session.gLatestNendo = 2025;
    EXPECT_TRUE(store(draft("Dur", 1)).saved);
}

TEST_F(SlipRegisterTestOnFiles, AFailedWriteInsideTheSaveLeavesNoPartOfIt) {
    // The log and the remarks are switched on, and the partner is a one-time one, so that the save
    // has work to do in all five tables checked below.
    session.gLogNewSlips = -1;
    session.gLineRemarks = -1;
    // the third line of any slip cannot be written
    exec(
        "CREATE TEMP TRIGGER fail_third_line BEFORE INSERT ON slip.Dud WHEN NEW.Eda = 3 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    SlipDraft d = draft("Dur", 1, {"1", "2", "3"});
    d.partnerCode = OneTimePartnerCode;
    d.oneTime.namae = QStringLiteral("一見");
    const RegisterResult r = store(d);
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(r.message.contains("disk full")) << r.message.toStdString();
    for (const char *table : {"Dur", "Dud", "DudB", "TempTor", "TempDud"}) EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(counter("Dur"), 1);
}

TEST_F(SlipRegisterTestOnFiles, AFailedCorrectionKeepsTheStoredVersion) {
    ASSERT_TRUE(store(draft("Dur", 4, {"1", "2"})).saved);
    exec("UPDATE Dud SET ThiFlag=0");
    exec(
        "CREATE TEMP TRIGGER fail_third_line BEFORE INSERT ON slip.Dud WHEN NEW.Eda = 3 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Three lines are needed to reach the trigger. The stored slip has only two, so a negated copy
    // of it would not set the trigger off.
    SlipDraft changed = draft("Dur", 4, {"7", "8", "9"});
    changed.mode = SlipMode::Edit;
    EXPECT_FALSE(store(changed).saved);
    // The reversal belongs to the same transaction as the new version: without the new lines there
    // must be no copy under -4 either, and the posted lines stay as they were.
    EXPECT_EQ(count("Dur", "Dno=-4"), 0);
    EXPECT_EQ(count("Dud", "Dno=4 AND ThiFlag=0"), 2);
    EXPECT_EQ(scalar("SELECT HinCode FROM Dud WHERE Dno=4 AND Eda=1").toString(), "0000000000001");
}

TEST_P(SlipRegisterTest, ALockHeldElsewhereIsWaitedOutThenReported) {
    db::DatabasePtr other = connectAgain();
    other->begin();
    // An uncommitted change to the office's row is enough to block the save, because the save has
    // to raise the counter kept in that same row.
    other->execute("UPDATE Eig SET Namae='他' WHERE Code=1");
    RegisterResult r;
    {
        // Lives for this block only, so the shortened wait covers just the save that is meant to
        // fail.
        const zv::test::ShortLockWait provoked(session.db(), 20);
        r = store(draft("Dur", 1));
    }
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(r.message.contains("3260")) << r.message.toStdString();
    // Releases the lock. The same slip then saves normally, which shows that the failed attempt
    // left nothing in the way on this connection.
    other->rollback();
    EXPECT_EQ(count("Dur"), 0);
    EXPECT_TRUE(store(draft("Dur", 1)).saved);
}

TEST_P(SlipRegisterTest, TakenOverLinesAreMarkedOnTheirSource) {
    ASSERT_TRUE(store(draft("Dcr", 30, {"1", "2", "3"})).saved);  // order lines: qty 1, 2 and 3
    // An estimate with the same number 30 as the order. It must stay untouched, since a source is
    // identified by its table as well as by number and line.
    ASSERT_TRUE(store(draft("Mit", 30, {"1"})).saved);
    exec("UPDATE Dcd SET Suu=10");
    // Needed for the 2.5 below; with whole quantities it would be rounded before it is stored.
    session.gDecimalQuantities = -1;
    SlipDraft sale = draft("Dur", 1, {"1", "2", "4"});
    linesOf(sale)[0].Suu = Currency::fromRaw(25000);
    linesOf(sale)[0].Source = {"Dcd", 30, 1};
    linesOf(sale)[1].Source = {"Dcd", 30, 1};  // a second line of the same order line adds to it
    linesOf(sale)[2].Source = {"Dcd", 30, 2};
    linesOf(sale)[3].Source = {"Dcd", 30, 3};  // a slot without a line books nothing
    sale.transfers = {{"Dcd", 30, 2}};         // marked done: booked whole, whatever was taken
    ASSERT_TRUE(store(sale).saved);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=30 AND Eda=1").toDouble(), 4.5);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=30 AND Eda=2").toInt(), 10);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=30 AND Eda=3").toInt(), 0);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Mtd WHERE Dno=30").toInt(), 0);
}

// An order line of 5 of which 2 were taken over before: a slip takes
// the other 3 at most, in one line or several, and gives back the 2 at
// most; what another workstation took meanwhile counts too.
TEST_P(SlipRegisterTest, ALineTakesOverNoMoreThanItsSourceHasOpen) {
    ASSERT_TRUE(store(draft("Dcr", 30, {"1"})).saved);
    // The allowed range runs from minus what was taken to what is still open. With 2 of 5 taken
    // that is -2 to 3; with 3 taken it is -3 to 2. The slip's lines are summed per source line
    // first, so {2, 2} is refused as 4, reported at the first of them.
    const struct {
        QList<int> taking;    // the quantities of the slip's lines taking from order line 1
        int takenMeanwhile;   // taken over by another workstation after the list was shown
        const char *refusal;  // empty: saved
    } cases[] = {
        {{3}, 0, ""},
        {{1, 2}, 0, ""},
        {{-2}, 0, ""},
        {{4}, 0, "1行目：転記元の伝票 No.30 の 1 行目から転記する数量 4 は、-2 から 3 までで入力してください。"},
        {{2, 2}, 0, "1行目：転記元の伝票 No.30 の 1 行目から転記する数量 4 は、-2 から 3 までで入力してください。"},
        {{-3}, 0, "1行目：転記元の伝票 No.30 の 1 行目から転記する数量 -3 は、-2 から 3 までで入力してください。"},
        {{3}, 1, "1行目：転記元の伝票 No.30 の 1 行目から転記する数量 3 は、-3 から 2 までで入力してください。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(&c - cases);
        // The cases all store slip 1. A slip left over from the case before would cause a
        // renumbering, and its message would break the comparison with the empty text.
        exec("DELETE FROM Dur");
        exec("DELETE FROM Dud");
        exec("UPDATE Dcd SET Suu=5, ThiFlag=?", {2 + c.takenMeanwhile});
        QStringList codes;
        for (int n = 0; n < c.taking.size(); ++n) codes << QStringLiteral("1");
        SlipDraft sale = draft("Dur", 1, codes);
        int sum = 0;
        for (int n = 0; n < c.taking.size(); ++n) {
            linesOf(sale)[n].Suu = Currency(c.taking[n]);
            linesOf(sale)[n].Source = {"Dcd", 30, 1};
            sum += c.taking[n];
        }
        const RegisterResult r = store(sale);
        EXPECT_EQ(r.message, QString::fromUtf8(c.refusal));
        EXPECT_EQ(r.saved, *c.refusal == '\0');
        // A saved slip adds its sum, which may be negative: with -2 the count falls from 2 to 0. A
        // refused one leaves the count alone.
        EXPECT_EQ(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=30 AND Eda=1").toInt(),
                  2 + c.takenMeanwhile + (r.saved ? sum : 0));
        EXPECT_EQ(count("Dud"), r.saved ? int(c.taking.size()) : 0);
    }
}

TEST_F(SlipRegisterTestOnFiles, ARefusedSaveBooksNothingOnTheSourceAndTheNextBooksOnce) {
    ASSERT_TRUE(store(draft("Dcr", 30, {"1", "2"})).saved);
    exec("UPDATE Dcd SET Suu=10");
    SlipDraft sale = draft("Dur", 1, {"1"});
    linesOf(sale)[0].Source = {"Dcd", 30, 1};
    sale.transfers = {{"Dcd", 30, 2}};
    // First failure: the draft is refused by the checks, before anything is written.
    sale.getudo = "RangeOver";
    EXPECT_FALSE(store(sale).saved);
    exec("DROP TABLE IF EXISTS TempDud");  // the write itself fails half way
    // With logging on, the save runs into the missing TempDud table, so this second failure comes
    // from the write and not from the checks.
    session.gLogNewSlips = -1;
    sale.getudo = "6";
    EXPECT_FALSE(store(sale).saved);
    // Neither attempt may leave a booking on the order, otherwise the successful save below would
    // count the quantities again.
    EXPECT_EQ(scalar("SELECT SUM(ThiFlag) FROM Dcd WHERE Dno=30").toInt(), 0);
    EXPECT_EQ(count("Dud"), 0);
    // Logging must go off again, as the dropped table would make this save fail too.
    session.gLogNewSlips = 0;
    ASSERT_TRUE(store(sale).saved);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=30 AND Eda=1").toInt(), 1);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=30 AND Eda=2").toInt(), 10);
}

TEST_P(SlipRegisterTest, CorrectingAnOrderKeepsWhatWasAlreadyTakenOver) {
    ASSERT_TRUE(store(draft("Dcr", 6, {"1", "2"})).saved);
    exec("UPDATE Dcd SET ThiFlag=1 WHERE Eda=1");
    exec("UPDATE Dcd SET ThiFlag=2 WHERE Eda=2");
    SlipDraft changed = draft("Dcr", 6, {"5", "2", "1"});  // a new line first, the old ones moved
    changed.mode = SlipMode::Edit;
    ASSERT_TRUE(store(changed).saved);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=6 AND Eda=1").toInt(), 0);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=6 AND Eda=2").toInt(), 2);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=6 AND Eda=3").toInt(), 1);
}

TEST_P(SlipRegisterTest, PricesAreRememberedBySideAndSetting) {
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka) VALUES (10, '0000000000001', '0000000000000', 50)");
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka) VALUES (10, '0000000000002', '0000000000000', 900)");
    // This switch lets a sale raise prices already stored for the customer; it is turned off again
    // before the purchases are tried.
    session.gReceiptIssue = -1;
    ASSERT_TRUE(store(draft("Dur", 1, {"1", "2", "3"})).saved);                              // prices 100, 200, 300
    EXPECT_EQ(scalar("SELECT Tanka FROM Tka WHERE HinCode='0000000000001'").toInt(), 100);  // raised
    EXPECT_EQ(scalar("SELECT Tanka FROM Tka WHERE HinCode='0000000000002'").toInt(), 900);  // never lowered
    EXPECT_EQ(count("Tka", "HinCode='0000000000003'"), 0);                                  // never added

    // one-time partner: no learning, but PriceMemoryMode 999 keeps its prices under -1
    session.gPriceMemoryMode = 999;
    SlipDraft walkIn = draft("Dur", 2, {"4"});
    walkIn.partnerCode = OneTimePartnerCode;
    ASSERT_TRUE(store(walkIn).saved);
    EXPECT_EQ(scalar("SELECT Tanka FROM Tka WHERE TorCode=-1 AND HinCode='0000000000004'").toInt(), 100);

    // purchases with layout 7: added when missing, lowered, never raised
    session.gReceiptIssue = 0;
    session.gPriceMemoryMode = 0;
    session.gSlipLayout = 7;
    exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka) VALUES (20, '0000000000001', '0000000000000', 500)");
    exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka) VALUES (20, '0000000000002', '0000000000000', 50)");
    ASSERT_TRUE(store(draft("Dsr", 1, {"1", "2", "3"})).saved);
    // The purchase prices are 100, 200 and 300: the stored 500 drops to 100, the stored 50 stays
    // below 200, and the third item gets a new row with 300.
    EXPECT_EQ(scalar("SELECT Tanka FROM Ska WHERE HinCode='0000000000001'").toInt(), 100);
    EXPECT_EQ(scalar("SELECT Tanka FROM Ska WHERE HinCode='0000000000002'").toInt(), 50);
    EXPECT_EQ(scalar("SELECT Tanka FROM Ska WHERE HinCode='0000000000003'").toInt(), 300);

    // estimates and orders remember nothing
    session.gPriceMemoryMode = 999;
    const int tka = count("Tka");
    ASSERT_TRUE(store(draft("Mit", 1, {"8"})).saved);
    ASSERT_TRUE(store(draft("Dcr", 1, {"8"})).saved);
    EXPECT_EQ(count("Tka"), tka);
}

TEST_P(SlipRegisterTest, RemarksOnePerStoredLineAndNoneLeftBeyondTheLast) {
    session.gLineRemarks = -1;
    SlipDraft d = draft("Dsr", 3, {"1", "2", "3", "4", "5"});
    linesOf(d)[0].Bikou = QStringLiteral("急ぎ");
    ASSERT_TRUE(store(d).saved);
    EXPECT_EQ(count("DsdB", "Dno=3"), 5);
    EXPECT_EQ(scalar("SELECT Bikou FROM DsdB WHERE Dno=3 AND Eda=1").toString(), "急ぎ");
    EXPECT_EQ(scalar("SELECT Bikou FROM DsdB WHERE Dno=3 AND Eda=2").toString(), " ");

    SlipDraft shorter = draft("Dsr", 3, {"1", "2", "3"});
    shorter.mode = SlipMode::Edit;
    ASSERT_TRUE(store(shorter).saved);
    EXPECT_EQ(count("DsdB", "Dno=3"), 3);

    // orders keep no remarks
    SlipDraft order = draft("Dcr", 3, {"1"});
    linesOf(order)[0].Bikou = QStringLiteral("x");
    ASSERT_TRUE(store(order).saved);
    EXPECT_EQ(count("DudB") + count("MtdB"), 0);
}

TEST_P(SlipRegisterTest, QuantitiesAreWholeUnlessDecimalQuantitiesIsOn) {
    SlipDraft d = draft("Dur", 1, {"1", "2"});
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Plain rounding up would
    // give 3 for the first.
    linesOf(d)[0].Suu = Currency::fromRaw(25000);  // 2.5: half to even
    linesOf(d)[1].Suu = Currency::fromRaw(35000);
    ASSERT_TRUE(store(d).saved);
    EXPECT_EQ(scalar("SELECT Suu FROM Dud WHERE Dno=1 AND Eda=1").toInt(), 2);
    EXPECT_EQ(scalar("SELECT Suu FROM Dud WHERE Dno=1 AND Eda=2").toInt(), 4);
    session.gDecimalQuantities = -1;
    // A new number lets the same draft be stored as a second slip. The draft still holds 2.5, so
    // the rounding touched only what was written.
    d.number = 2;
    ASSERT_TRUE(store(d).saved);
    EXPECT_EQ(scalar("SELECT Suu FROM Dud WHERE Dno=2 AND Eda=1").toDouble(), 2.5);
}

TEST_P(SlipRegisterTest, AmountsBeyondEveryDisplayMaskAreStoredExactly) {
    SlipDraft d = draft("Dur", 1);
    SlipLine &l = linesOf(d)[0];
    l.Suu = Currency(1000);
    l.UTanka = Currency::fromRaw(123456789012345);  // 12,345,678,901.2345
    // The product is 12,345,678,901,234.5. It has to come back equal to the last decimal, so no
    // step on the way to the table may round it.
    l.UGaku = l.Suu * l.UTanka;
    l.ZeiGaku = Currency(1234567890);
    ASSERT_TRUE(store(d).saved);
    auto r = rows("SELECT UTanka, UGaku, ZeiGaku FROM Dud WHERE Dno=1");
    EXPECT_EQ(r.currency("UTanka"), l.UTanka);
    EXPECT_EQ(r.currency("UGaku"), l.UGaku);
    EXPECT_EQ(r.currency("ZeiGaku"), Currency(1234567890));
}

TEST_F(SlipRegisterTestOnFiles, ASlipAfterTheLastClosingTakesTheStartYearsNumber) {
    // Working in 2024 after starting in 2025: the 2025 counters serve slips
    // dated after the working year's last closing.
    data.makeYear(2025, false);
    db::Database::open(data.file("2025/SLIP.MDB"))
        ->execute("INSERT INTO Eig (Code, Namae, DurNo) VALUES (1, '本店', 77)");
    zv::test::CurrentFolder folder(data.root());
    session.gCounterNendo = 2025;
    SlipDraft d = draft("Dur", 3);
    // Month 13 marks a slip dated after the working year's last closing; ordinary slips here carry
    // 6 for June. Only this value brings the start year's counter into play.
    d.getudo = QStringLiteral("13");
    const RegisterResult r = store(d);
    // Reset before the first ASSERT, so that a failing one cannot skip it.
    session.gCounterNendo = 0;
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    // The draft proposed 3, which was free, yet it gets 77 from the 2025 counter and the user is
    // told so.
    EXPECT_EQ(r.number, 77);
    EXPECT_EQ(r.message, "伝票は、No.77で登録されました。");
    EXPECT_EQ(count("Dur", "Dno=77"), 1);
    EXPECT_EQ(db::Database::open(data.file("2025/SLIP.MDB"))->scalar("SELECT DurNo FROM Eig").toInt(), 78);
    // Both counters move on to 78, the one in the start year's file and the one in the working
    // year.
    EXPECT_EQ(counter("Dur"), 78);
}

TEST_F(SlipRegisterTestOnFiles, AMissingStartYearRefusesTheSlipAfterTheLastClosing) {
    zv::test::CurrentFolder folder(data.root());
    // No file exists for 2031. The save must refuse with a message and not fall back on the
    // working year's counter.
    session.gCounterNendo = 2031;
    SlipDraft d = draft("Dur", 3);
    d.getudo = QStringLiteral("13");
    const RegisterResult r = store(d);
    session.gCounterNendo = 0;
    EXPECT_FALSE(r.saved);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(count("Dur"), 0);
}

TEST_P(SlipRegisterTest, RemarksReadBackAsStoredAndEmptyWhereThereAreNone) {
    session.gLineRemarks = -1;
    SlipDraft d = draft("Dur", 4, {"1", "2"});
    linesOf(d)[0].Bikou = QStringLiteral("冷蔵");
    ASSERT_TRUE(store(d).saved);
    const SlipKind &sales = *SlipKind::of("Dur");
    // The arguments after the kind are slip number, line and office. One blank means the line has
    // a stored remark row without text; an empty string means there is no row.
    EXPECT_EQ(LoadLineRemark(session.db(), sales, 4, 1, 1), "冷蔵");
    EXPECT_EQ(LoadLineRemark(session.db(), sales, 4, 2, 1), " ");  // stored as one blank
    EXPECT_EQ(LoadLineRemark(session.db(), sales, 4, 3, 1), "");   // no such line
    EXPECT_EQ(LoadLineRemark(session.db(), sales, 4, 1, 2), "");   // another office
    ASSERT_TRUE(store(draft("Dcr", 4, {"1"})).saved);
    // The order line exists, but its kind keeps no remarks, so the answer is empty as for a
    // missing line.
    EXPECT_EQ(LoadLineRemark(session.db(), *SlipKind::of("Dcr"), 4, 1, 1), "");
}

TEST_P(SlipRegisterTest, TwoWorkstationsSavingAtOnceNeverShareANumber) {
    // A year of files in use is in write-ahead-log mode, as the program's
    // start leaves it: a workstation opening it is not kept waiting by the
    // other's saves.
    if (GetParam() == zv::test::TestEngine::File) {
        ASSERT_TRUE(yearSession().db().useWriteAheadLog());
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The two savers are processes of their own, so they learn through the environment which year
    // to join.
    env.insert("ZORVEK_JOIN_YEAR", yearAddress());
    test::workers::runTwo(test::workers::SalesSlipSaver, env, 240000);
    constexpr int SlipsPerWorkstation = test::workers::SlipsSaved;
    EXPECT_EQ(count("Dur"), 2 * SlipsPerWorkstation);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT Dno) FROM Dur").toInt(), 2 * SlipsPerWorkstation);
    // Count, distinct count and highest number all being equal means the numbers run from 1
    // without a gap or a duplicate. With 10 slips each, that would be 1 to 20, and a counter of
    // 21.
    EXPECT_EQ(scalar("SELECT MAX(Dno) FROM Dur").toInt(), 2 * SlipsPerWorkstation);
    EXPECT_EQ(count("Dud"), 2 * 2 * SlipsPerWorkstation);
    EXPECT_EQ(count("Dur", "Dno NOT IN (SELECT Dno FROM Dud WHERE Eda=2)"), 0);
    EXPECT_EQ(counter("Dur"), 2 * SlipsPerWorkstation + 1);
}
