#include "slips/entry/SlipNumberBox.h"
#include "slips/entry/SlipsDeletedHere.h"

#include "foundation/YearFixture.h"
#include "slips/SlipTestSession.h"

using namespace zv;
using namespace zv::slips;

namespace {

// Sales slips 12 and 40 and the negated copy -15 in office 1; slip 41 in
// office 2. The office's next number is 41.
class SlipNumberBoxTest : public test::YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        session = test::slipTestSession(yearSession().MasterDB);
        for (const auto &[dno, office] : {std::pair{12, 1}, {40, 1}, {-15, 1}, {41, 2}})
            exec("INSERT INTO Dur (Dno, EigCode, TorCode) VALUES (?, ?, 1)", {dno, office});
    }

    Session session;
};

TEST_F(SlipNumberBoxTest, StoredNumbersOpenAndOthersStartNewSlips) {
    const struct {
        const char *typed;
        SlipNumberEntry::Outcome outcome;
        long number;
        bool outOfSequence;
    } cases[] = {
        {"40", SlipNumberEntry::Stored, 40, false},
        {"    12", SlipNumberEntry::Stored, 12, false},
        {"１２", SlipNumberEntry::Stored, 12, false},      // full-width digits are the digits they show
        {"1a2", SlipNumberEntry::Refused, 0, false},       // no number, never another one
        {"12-3", SlipNumberEntry::Refused, 0, false},
        {"abc", SlipNumberEntry::Refused, 0, false},
        {"-15", SlipNumberEntry::Stored, -15, false},      // the negated copy
        {"-16", SlipNumberEntry::New, -16, true},
        {"", SlipNumberEntry::New, 41, false},             // the next number
        {"0", SlipNumberEntry::New, 41, false},
        {"41", SlipNumberEntry::New, 41, false},           // office 2's slip is not seen
        {"50", SlipNumberEntry::New, 50, true},
        {"12.5", SlipNumberEntry::Refused, 0, false},
        {"99999999999", SlipNumberEntry::Refused, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const SlipNumberEntry e = EnterSlipNumber(session, QString::fromUtf8(c.typed), QStringLiteral("Dur"), 41, 0);
        EXPECT_EQ(e.outcome, c.outcome);
        EXPECT_EQ(e.number, c.number);
        EXPECT_EQ(e.outOfSequence, c.outOfSequence);
    }
}

// Slip 40, proposed (or the next number of an empty box), was saved
// meanwhile on another workstation: it is never opened as if asked for,
// the next free number starts a new slip instead; typed, it opens.
TEST_F(SlipNumberBoxTest, AProposalTakenMeanwhileGivesTheNextFreeNumberAndATypedOneOpens) {
    const struct {
        const char *box;
        long proposed, counter;
        SlipNumberEntry::Outcome outcome;
        long number, taken;
    } cases[] = {
        {"", 0, 40, SlipNumberEntry::New, 41, 40},      // the counter's number, taken
        {"40", 40, 40, SlipNumberEntry::New, 41, 40},   // the proposal, taken
        {"40", 40, 43, SlipNumberEntry::New, 43, 40},   // the counter raised past it meanwhile
        {"40", 40, 12, SlipNumberEntry::New, 41, 40},   // a counter behind: past the highest stored
        {"40", 0, 41, SlipNumberEntry::Stored, 40, 0},  // typed
        {"12", 40, 41, SlipNumberEntry::Stored, 12, 0}, // another number typed over the proposal
        {"41", 41, 41, SlipNumberEntry::New, 41, 0},    // the proposal, free
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " proposed " << c.proposed << " counter " << c.counter);
        const SlipNumberEntry e = EnterSlipNumber(session, QString::fromLatin1(c.box), QStringLiteral("Dur"), c.counter, c.proposed);
        EXPECT_EQ(e.outcome, c.outcome);
        EXPECT_EQ(e.number, c.number);
        EXPECT_EQ(e.proposalTaken, c.taken);
        EXPECT_FALSE(e.outOfSequence);
    }
}

TEST_F(SlipNumberBoxTest, OtherKindsAreLookedUpInTheirOwnTable) {
    EXPECT_EQ(EnterSlipNumber(session, QStringLiteral("40"), QStringLiteral("Mit"), 1, 0).outcome, SlipNumberEntry::New);
}

// A number whose slip this workstation deleted, typed again, starts a new
// slip told as deleted here, not as out of sequence: only in the year,
// kind and office it was deleted in, and until a slip is stored under it
// here again.
TEST_F(SlipNumberBoxTest, ANumberDeletedHereIsToldSoUntilStoredAgain) {
    SlipsDeletedHere::note(session, QStringLiteral("Dur"), 1, 30);
    Session otherYear = session;
    otherYear.gNendo = session.gNendo + 1;
    Session otherOffice = session;
    otherOffice.gEigCode = 2;
    const struct {
        const Session *in;
        const char *table;
        const char *typed;
        bool deletedHere, outOfSequence;
    } cases[] = {
        {&session, "Dur", "30", true, false},
        {&session, "Dur", "31", false, true},
        {&session, "Dsr", "30", false, true},
        {&otherYear, "Dur", "30", false, true},
        {&otherOffice, "Dur", "30", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << " " << c.typed << " year " << c.in->gNendo << " office " << c.in->gEigCode);
        const SlipNumberEntry e = EnterSlipNumber(*c.in, QString::fromLatin1(c.typed), QString::fromLatin1(c.table), 41, 0);
        EXPECT_EQ(e.outcome, SlipNumberEntry::New);
        EXPECT_EQ(e.deletedHere, c.deletedHere);
        EXPECT_EQ(e.outOfSequence, c.outOfSequence);
    }
    SlipsDeletedHere::forget(session, QStringLiteral("Dur"), 1, 30);
    EXPECT_FALSE(EnterSlipNumber(session, QStringLiteral("30"), QStringLiteral("Dur"), 41, 0).deletedHere);
    EXPECT_EQ(DeletedHereMessage(QStringLiteral("売上伝票"), 30),
              QStringLiteral("売上伝票 No.30 は、この端末で削除済みです。\n番号 30 で新しい伝票を始めます。"));
}

// While a stored slip is on show, another number over its number is
// refused for a save or deletion, naming both.
TEST(NotTheShownSlip, AnotherNumberOverTheShownSlipIsRefused) {
    EXPECT_EQ(NotTheShownSlipRefusal(19, 20), QStringLiteral("伝票番号 19 は呼び出されていません。表示中の伝票 No.20 に戻します。"));
    EXPECT_EQ(NotTheShownSlipRefusal(20, 20), QString());
    EXPECT_EQ(NotTheShownSlipRefusal(19, 0), QString());  // a new slip
}

TEST(ScreenScale, GrowsWithTheClosedScreenAndNeverShrinks) {
    const QSize loaded(8000, 6000);
    EXPECT_EQ(RaisedScreenScale(Currency(1), loaded, QSize(10000, 6000)), Currency::fromRaw(12500));
    EXPECT_EQ(RaisedScreenScale(Currency(1), loaded, QSize(8000, 9000)), Currency::fromRaw(15000));
    EXPECT_EQ(RaisedScreenScale(Currency::fromRaw(13000), loaded, QSize(6000, 4500)), Currency::fromRaw(13000));
}

}  // namespace
