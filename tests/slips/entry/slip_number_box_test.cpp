#include "slips/entry/SlipNumberBox.h"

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
        {"1a2", SlipNumberEntry::Stored, 12, false},
        {"-15", SlipNumberEntry::Stored, -15, false},      // the negated copy
        {"-16", SlipNumberEntry::New, -16, true},
        {"", SlipNumberEntry::New, 41, false},             // the next number
        {"0", SlipNumberEntry::New, 41, false},
        {"abc", SlipNumberEntry::New, 41, false},
        {"41", SlipNumberEntry::New, 41, false},           // office 2's slip is not seen
        {"50", SlipNumberEntry::New, 50, true},
        {"12.5", SlipNumberEntry::Refused, 0, false},
        {"99999999999", SlipNumberEntry::Refused, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const SlipNumberEntry e = EnterSlipNumber(session.db(), QString::fromLatin1(c.typed), QStringLiteral("Dur"), 1, 41, 0);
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
        const SlipNumberEntry e = EnterSlipNumber(session.db(), QString::fromLatin1(c.box), QStringLiteral("Dur"), 1, c.counter, c.proposed);
        EXPECT_EQ(e.outcome, c.outcome);
        EXPECT_EQ(e.number, c.number);
        EXPECT_EQ(e.proposalTaken, c.taken);
        EXPECT_FALSE(e.outOfSequence);
    }
}

TEST_F(SlipNumberBoxTest, OtherKindsAreLookedUpInTheirOwnTable) {
    EXPECT_EQ(EnterSlipNumber(session.db(), QStringLiteral("40"), QStringLiteral("Mit"), 1, 1, 0).outcome, SlipNumberEntry::New);
}

TEST(ScreenScale, GrowsWithTheClosedScreenAndNeverShrinks) {
    const QSize loaded(8000, 6000);
    EXPECT_EQ(RaisedScreenScale(Currency(1), loaded, QSize(10000, 6000)), Currency::fromRaw(12500));
    EXPECT_EQ(RaisedScreenScale(Currency(1), loaded, QSize(8000, 9000)), Currency::fromRaw(15000));
    EXPECT_EQ(RaisedScreenScale(Currency::fromRaw(13000), loaded, QSize(6000, 4500)), Currency::fromRaw(13000));
}

}  // namespace
