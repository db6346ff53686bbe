/*
 * Stores slips through the fixture, removes them and counts what is left in the header, line,
 * remark and log tables. Most cases go through the remove() helper and so DeleteStoredSlip; one
 * calls RemoveStoredSlip directly inside its own transaction. Sales and purchase slips take one of
 * two paths according to the ThiFlag of their lines, so cases set that column by SQL between
 * storing and removing.
 */
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipStamp.h"

#include "SlipFixture.h"

using namespace zv;
using namespace zv::slips;
using zv::test::SlipFixture;

namespace {

class SlipRemovalTestBase : public SlipFixture {
protected:
    // The stamp is read just before the deletion, so these tests never meet the refusal for a slip
    // changed since it was read. `kind` must be a known table name, as the result of SlipKind::of
    // is dereferenced unchecked.
    QString remove(const char *kind, long dno) {
        const SlipKind &k = *SlipKind::of(kind);
        // Why nothing was removed; empty when the slip is gone.
        const WriteOutcome out = DeleteStoredSlip(session, k, dno, session.gEigCode,
                                                  StoredSlipStamp(session.db(), k.tables(), dno, session.gEigCode));
        // A committed outcome can still carry a message, as when the commit's answer is lost, so
        // success is judged by `committed` alone.
        return out.committed ? QString() : out.message;
    }
};

// Run on both engines.
class SlipRemovalTest : public zv::test::OnBothEngines<SlipRemovalTestBase> {};
ZV_ON_BOTH_ENGINES(SlipRemovalTest);
// Need the file engine (SQLite triggers, the start year's file).
class SlipRemovalTestOnFiles : public SlipRemovalTestBase {};

}  // namespace

TEST_P(SlipRemovalTest, AnUnpostedSalesSlipGoesWithItsRemarksAndLogButItsOneTimePartnerStays) {
    session.gLineRemarks = -1;
    session.gLogNewSlips = -1;
    SlipDraft d = draft("Dur", 8, {"1", "2"});
    d.partnerCode = OneTimePartnerCode;
    ASSERT_TRUE(store(d).saved);
    EXPECT_TRUE(remove("Dur", 8).isEmpty());
    for (const char *table : {"Dur", "Dud", "DudB", "TempDud"}) EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(count("TempTor", "Kind='Dur' AND Dno=8"), 1);
    // Deleting slip 8 does not hand its number back: the counter stays at 9.
    EXPECT_EQ(counter("Dur"), 9);
}

TEST_P(SlipRemovalTest, APostedSlipBecomesItsNegatedCopyAndFreesItsNumber) {
    for (const char *kind : {"Dur", "Dsr"}) {
        ASSERT_TRUE(store(draft(kind, 12, {"1", "2"})).saved);
        const QString lines = SlipKind::of(kind)->lineTable;
        // ThiFlag 0 on the lines selects the negating path; left as stored, the slip would be
        // deleted outright.
        exec(QStringLiteral("UPDATE %1 SET ThiFlag=0").arg(lines));
        EXPECT_TRUE(remove(kind, 12).isEmpty());
        EXPECT_EQ(count(kind, "Dno=12"), 0) << kind;
        EXPECT_EQ(count(kind, "Dno=-12"), 1) << kind;
        auto r = rows(QStringLiteral("SELECT * FROM %1 WHERE Dno=-12 ORDER BY Eda").arg(lines));
        ASSERT_EQ(r.recordCount(), 2);
        r.moveLast();  // qty 2 at 200, tax 40
        EXPECT_EQ(r.integer("Eda"), 2);
        EXPECT_EQ(r.integer("ThiFlag"), -1);
        EXPECT_EQ(r.currency("Suu"), Currency(-2));
        EXPECT_EQ(r.currency("UTanka"), Currency(-200));
        // The amount is negated in its own right: multiplying the negated quantity and price, -2
        // by -200, would give +400.
        EXPECT_EQ(r.currency("UGaku"), Currency(-400));
        EXPECT_EQ(r.currency("ZeiGaku"), Currency(-40));
        EXPECT_EQ(r.currency("STanka"), Currency(100));  // reference price untouched
        EXPECT_EQ(r.integer("Getudo"), 6);
        // number 12 can be used again
        ASSERT_TRUE(store(draft(kind, 12)).saved);
        EXPECT_EQ(count(kind, "Dno=12"), 1);
    }
}

TEST_P(SlipRemovalTest, EstimatesAndOrdersAreDeletedWhateverTheirTakenOverQuantity) {
    for (const char *kind : {"Mit", "Dcr", "Dhr"}) {
        ASSERT_TRUE(store(draft(kind, 3)).saved);
        exec(QStringLiteral("UPDATE %1 SET ThiFlag=1").arg(SlipKind::of(kind)->lineTable));
        EXPECT_TRUE(remove(kind, 3).isEmpty());
        // Counted without a number, so a negated copy under -3 would fail this too.
        EXPECT_EQ(count(kind), 0) << kind;
        EXPECT_EQ(count(SlipKind::of(kind)->lineTable), 0) << kind;
    }
}

TEST_P(SlipRemovalTest, AnotherOfficesSlipOfTheSameNumberIsUntouched) {
    ASSERT_TRUE(store(draft("Dur", 5)).saved);
    session.gEigCode = 2;
    ASSERT_TRUE(store(draft("Dur", 5)).saved);
    // remove() passes the session's office, now 2, so only that office's slip 5 is meant.
    EXPECT_TRUE(remove("Dur", 5).isEmpty());
    EXPECT_EQ(count("Dur", "EigCode=1 AND Dno=5"), 1);
    EXPECT_EQ(count("Dud", "EigCode=1 AND Dno=5"), 1);
    EXPECT_EQ(count("Dur", "EigCode=2"), 0);
}

TEST_P(SlipRemovalTest, ASlipWithoutLinesLosesItsHeaderToo) {
    exec("INSERT INTO Dur (Dno, EigCode) VALUES (9, 1)");
    EXPECT_TRUE(remove("Dur", 9).isEmpty());
    EXPECT_EQ(count("Dur"), 0);
}

TEST_P(SlipRemovalTest, NegatedCopiesCannotBeRemoved) {
    ASSERT_TRUE(store(draft("Dur", 4)).saved);
    exec("UPDATE Dud SET ThiFlag=0");
    ASSERT_TRUE(remove("Dur", 4).isEmpty());
    // Slip 0 was never stored yet gets the same answer as -4, so the refusal rests on the number,
    // not on finding a negated row.
    EXPECT_EQ(remove("Dur", -4), "取消済みの伝票は修正・削除できません。");
    EXPECT_EQ(remove("Dur", 0), "取消済みの伝票は修正・削除できません。");
    EXPECT_EQ(count("Dud", "Dno=-4 AND ThiFlag=-1"), 1);
}

TEST_P(SlipRemovalTest, RemarksOfEveryKindGoWithTheirSlip) {
    session.gLineRemarks = -1;
    for (const char *kind : {"Dsr", "Mit"}) {
        ASSERT_TRUE(store(draft(kind, 2, {"1", "2"})).saved);
        EXPECT_TRUE(remove(kind, 2).isEmpty());
        EXPECT_EQ(count(SlipKind::of(kind)->remarkTable), 0) << kind;
    }
}

TEST_P(SlipRemovalTest, ACorrectionKeepsTheLogRowADeletionDoesNot) {
    session.gLogNewSlips = -1;
    ASSERT_TRUE(store(draft("Dur", 6)).saved);
    {
        db::Transaction tx(session.db());
        // The last argument marks a removal made for a correction, which keeps the TempDud row.
        RemoveStoredSlip(session, *SlipKind::of("Dur"), 6, 1, true);
        tx.commit();
    }
    EXPECT_EQ(count("TempDud", "Dno=6"), 1);
    ASSERT_TRUE(store(draft("Dur", 6)).saved);
    EXPECT_TRUE(remove("Dur", 6).isEmpty());
    EXPECT_EQ(count("TempDud", "Dno=6"), 0);
}

TEST_F(SlipRemovalTestOnFiles, AFailedDeletionLeavesTheSlipWhole) {
    ASSERT_TRUE(store(draft("Dur", 7, {"1", "2"})).saved);
    exec("UPDATE Dud SET ThiFlag=0");
    exec(
        "CREATE TEMP TRIGGER fail_line BEFORE UPDATE ON slip.Dud WHEN NEW.Eda = 2 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QString why = remove("Dur", 7);
    EXPECT_TRUE(why.contains("disk full")) << why.toStdString();
    EXPECT_EQ(count("Dur", "Dno=7"), 1);
    EXPECT_EQ(count("Dud", "Dno=7 AND ThiFlag=0"), 2);
}
