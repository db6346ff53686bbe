// The slip screen's save on the slip being edited, without a window: a
// slip built as a value (or read back as the screen reads it) and saved
// through the same save as F10, its rows read back.

#include "SlipFixture.h"
#include "slips/entry/EditedSlip.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipSave.h"
#include "slips/entry/SlipTransaction.h"
#include "support/ThroughCommitCutter.h"
#include "support/UntoldCommit.h"

#include <functional>
#include <memory>

using namespace zv;
using namespace zv::slips;
using zv::test::SlipFixture;

namespace {

class SlipSaveBase : public SlipFixture {
protected:
    // A new slip of the kind with its number typed, dated 2024-06-10, for
    // the customer or supplier of the fixture (closing day 31, tax per
    // line, rounded down to the yen), one line per code: `qty` i + 1 at
    // 100 (i + 1) each, with no tax worked out yet.
    EditedSlip edited(const QString &kind, long number, const QStringList &codes = {"1"}) {
        EditedSlip s(*SlipKind::of(kind), 15);
        const bool customer = s.kind().customerSide();
        s.header.numberText = QString::number(number);
        s.header.date = QDate(2024, 6, 10);
        s.header.tanCode = 3;
        s.header.classCode = customer ? 1 : 2;
        s.header.partnerCode = customer ? 10 : 20;
        s.closingDay = 31;
        s.partnerTax = {1, 1, PerLine};
        for (int i = 0; i < codes.size(); ++i) {
            s.lines[i] = line(codes[i], i + 1, 100 * (i + 1));
            s.lines[i].ZeiGaku = Currency();
        }
        return s;
    }

    // The slip as the screen reads it for correction.
    EditedSlip readBack(const QString &kind, long number) {
        EditedSlip s(*SlipKind::of(kind), 15);
        EXPECT_EQ(s.read(session, number).outcome, LoadResult::Loaded) << kind.toStdString() << number;
        return s;
    }

    static QStringList messages(const SlipSaveResult &r) {
        QStringList texts;
        for (const HeaderFault &f : r.refusals) texts << f.message;
        return texts;
    }
};

class SlipSaveTest : public zv::test::OnBothEngines<SlipSaveBase> {};
ZV_ON_BOTH_ENGINES(SlipSaveTest);

}  // namespace

TEST_P(SlipSaveTest, EveryKindIsStoredWithTheTaxesItsDateAndPartnerMakeDue) {
    const struct {
        const char *kind, *lines, *partner;
        long partnerCode;
    } kinds[] = {
        {"Dur", "Dud", "TorCode", 10}, {"Dsr", "Dsd", "SirCode", 20}, {"Mit", "Mtd", "TorCode", 10},
        {"Dcr", "Dcd", "TorCode", 10}, {"Dhr", "Dhd", "SirCode", 20},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        EditedSlip slip = edited(k.kind, 5, {"1", "2"});
        const SlipSaveResult r = SaveEditedSlip(session, slip);
        ASSERT_TRUE(r.saved) << messages(r).join('\n').toStdString();
        EXPECT_EQ(r.number, 5);
        EXPECT_TRUE(r.message.isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Dno=5 AND EigCode=1").arg(k.partner, k.kind)).toLongLong(),
                  k.partnerCode);
        auto l = rows(QStringLiteral("SELECT * FROM %1 WHERE Dno=5 AND EigCode=1 ORDER BY Eda").arg(k.lines));
        ASSERT_EQ(l.recordCount(), 2);
        EXPECT_EQ(l.currency("UGaku"), Currency(100));
        EXPECT_EQ(l.currency("ZeiGaku"), Currency(10));  // 10% of the line, worked out by the save
        EXPECT_EQ(l.integer("Getudo"), 6);
        l.moveNext();
        EXPECT_EQ(l.currency("UGaku"), Currency(400));
        EXPECT_EQ(l.currency("ZeiGaku"), Currency(40));
        // The value shows the taxes it was stored with.
        EXPECT_EQ(slip.lines[1].ZeiGaku, Currency(40));
        EXPECT_EQ(counter(k.kind), 6);
    }
    EXPECT_EQ(session.gSlipDate.date(), QDate(2024, 6, 10));
}

TEST_P(SlipSaveTest, APartnerTaxedPerDeliveryNoteHasTheSlipsTaxOnItsFirstLine) {
    EditedSlip slip = edited("Dur", 1, {"1", "2"});
    slip.partnerTax = {1, 1, PerDeliveryNote};
    ASSERT_TRUE(SaveEditedSlip(session, slip).saved);
    EXPECT_EQ(scalar("SELECT ZeiGaku FROM Dud WHERE Dno=1 AND Eda=1").toInt(), 50);
    EXPECT_EQ(scalar("SELECT ZeiGaku FROM Dud WHERE Dno=1 AND Eda=2").toInt(), 0);
}

TEST_P(SlipSaveTest, EachRefusalNamesItsBoxAndStoresNothing) {
    const struct {
        const char *what;
        std::function<void(EditedSlip &)> change;
        QStringList told;
        HeaderField focus;  // of the last refusal
    } cases[] = {
        {"no number", [](EditedSlip &s) { s.header.numberText = QStringLiteral(" "); }, {"伝票番号が不正です。"},
         HeaderField::Number},
        {"number 0", [](EditedSlip &s) { s.header.numberText = QStringLiteral("0"); }, {"伝票番号が不正です。"},
         HeaderField::Number},
        {"no date", [](EditedSlip &s) { s.header.dateValid = false; }, {"日付が不正です。"}, HeaderField::Year},
        {"no partner", [](EditedSlip &s) { s.header.partnerCode = 0; }, {"得意先が記入されていません。"},
         HeaderField::Partner},
        {"a place to choose, none chosen", [](EditedSlip &s) { s.header.placesListed = true; },
         {"納入先が記入されていません。"}, HeaderField::Delivery},
        {"no line in the first slot", [](EditedSlip &s) { s.lines.deleteLine(0); }, {"明細が記入されていません｡"},
         HeaderField::None},
        {"everything missing at once",
         [](EditedSlip &s) {
             s.header.partnerCode = 0;
             s.header.placesListed = true;
             s.lines.clear();
         },
         {"得意先が記入されていません。", "納入先が記入されていません。", "明細が記入されていません｡"},
         HeaderField::None},
        {"a date outside the year", [](EditedSlip &s) { s.header.date = QDate(2025, 6, 10); },
         {"「日付」が対象年度の範囲内ではありません。"}, HeaderField::Year},
        {"a negated copy", [](EditedSlip &s) { s.shownDno = -4; }, {NegatedSlipMessage()}, HeaderField::None},
        {"an amount out of range",
         [](EditedSlip &s) {
             s.lines[0].Suu = Currency(900000000);
             s.lines[0].UTanka = Currency(900000000);
         },
         {MoneyOutOfRangeMessage()}, HeaderField::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EditedSlip slip = edited("Dur", 3);
        c.change(slip);
        const SlipSaveResult r = SaveEditedSlip(session, slip);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(messages(r), c.told);
        ASSERT_FALSE(r.refusals.isEmpty());
        EXPECT_EQ(r.refusals.last().focus, c.focus);
        EXPECT_FALSE(r.shownNumberBack);
    }
    EXPECT_EQ(count("Dur"), 0);
    EXPECT_EQ(count("Dud"), 0);
    EXPECT_EQ(counter("Dur"), 1);
}

TEST_P(SlipSaveTest, ANumberTypedOverTheStoredSlipOnShowIsRefusedAndItsNumberComesBack) {
    EditedSlip first = edited("Dsr", 2);
    ASSERT_TRUE(SaveEditedSlip(session, first).saved);
    EditedSlip slip = readBack("Dsr", 2);
    slip.header.numberText = QStringLiteral("  7");
    slip.lines[0].Suu = Currency(9);
    const SlipSaveResult r = SaveEditedSlip(session, slip);
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(r.shownNumberBack);
    EXPECT_EQ(messages(r), QStringList{"伝票番号 7 は呼び出されていません。表示中の伝票 No.2 に戻します。"});
    EXPECT_EQ(r.refusals.last().focus, HeaderField::Number);
    EXPECT_EQ(count("Dsr"), 1);
    EXPECT_EQ(scalar("SELECT Suu FROM Dsd WHERE Dno=2").toInt(), 1);
}

TEST_P(SlipSaveTest, ASlipReadBackAndCorrectedReplacesItsStoredRows) {
    for (const char *kind : {"Dur", "Dsr", "Mit", "Dcr", "Dhr"}) {
        SCOPED_TRACE(kind);
        EditedSlip first = edited(kind, 4, {"1", "2", "3"});
        ASSERT_TRUE(SaveEditedSlip(session, first).saved);
        EditedSlip slip = readBack(kind, 4);
        EXPECT_EQ(slip.mode, SlipMode::Edit);
        EXPECT_EQ(slip.header.partnerCode, first.header.partnerCode);
        slip.lines.deleteLine(1);
        slip.header.tekiyo = QStringLiteral("訂正");
        const SlipSaveResult r = SaveEditedSlip(session, slip);
        ASSERT_TRUE(r.saved) << messages(r).join('\n').toStdString();
        EXPECT_EQ(r.number, 4);
        const QString lines = SlipKind::of(kind)->lineTable;
        EXPECT_EQ(count(lines, "Dno=4"), 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT HinCode FROM %1 WHERE Dno=4 AND Eda=2").arg(lines)).toString(),
                  "0000000000003");
        EXPECT_EQ(scalar(QStringLiteral("SELECT Tekiyo FROM %1 WHERE Dno=4").arg(kind)).toString(), "訂正");
    }
}

TEST_P(SlipSaveTest, ACorrectionOfASlipChangedOrDeletedElsewhereSinceItWasReadIsRefused) {
    for (const char *kind : {"Dur", "Dsr", "Mit", "Dcr", "Dhr"}) {
        SCOPED_TRACE(kind);
        const QString name = SlipNameOf(SlipKind::of(kind)->title);
        const QString lines = SlipKind::of(kind)->lineTable;
        EditedSlip first = edited(kind, 1, {"1", "2"});
        ASSERT_TRUE(SaveEditedSlip(session, first).saved);

        // Two screens read slip 1; the other one stores its correction first.
        EditedSlip mine = readBack(kind, 1);
        EditedSlip theirs = readBack(kind, 1);
        theirs.lines[0].Suu = Currency(5);
        ASSERT_TRUE(SaveEditedSlip(session, theirs).saved);
        mine.lines[0].Suu = Currency(7);
        SlipSaveResult r = SaveEditedSlip(session, mine);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(messages(r), QStringList{ChangedElsewhereMessage(name, 1)});
        EXPECT_EQ(scalar(QStringLiteral("SELECT Suu FROM %1 WHERE Dno=1 AND Eda=1").arg(lines)).toInt(), 5);

        // Read again, then deleted by the other one.
        mine = readBack(kind, 1);
        const EditedSlip again = readBack(kind, 1);
        ASSERT_TRUE(DeleteStoredSlip(session, *SlipKind::of(kind), 1, 1, again.shownStamp).committed);
        r = SaveEditedSlip(session, mine);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(messages(r), QStringList{DeletedElsewhereMessage(name, 1)});
        EXPECT_EQ(count(kind, "Dno=1"), 0);
        EXPECT_EQ(count(lines, "Dno=1"), 0);
    }
}

TEST_P(SlipSaveTest, WhatASlipTookOverIsBookedOnceHoweverOftenItIsSaved) {
    EditedSlip estimate = edited("Mit", 8, {"1", "2"});
    ASSERT_TRUE(SaveEditedSlip(session, estimate).saved);

    EditedSlip sale = edited("Dur", 1);
    sale.lines[0].Source = {QStringLiteral("Mtd"), 8, 1};  // line 1 of the estimate, 1 of its 1 taken
    sale.transfers = {{QStringLiteral("Mtd"), 8, 2}};      // line 2 marked done
    ASSERT_TRUE(SaveEditedSlip(session, sale).saved);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Mtd WHERE Dno=8 AND Eda=1").toInt(), 1);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Mtd WHERE Dno=8 AND Eda=2").toInt(), 2);

    // The same slip saved again as its correction.
    sale.mode = SlipMode::Edit;
    sale.shownDno = 1;
    sale.shownStamp = StoredSlipStamp(session.db(), sale.kind().tables(), 1, 1);
    ASSERT_TRUE(SaveEditedSlip(session, sale).saved);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Mtd WHERE Dno=8 AND Eda=1").toInt(), 1);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Mtd WHERE Dno=8 AND Eda=2").toInt(), 2);
}

namespace {

// A year on the test server, the workstation's connection running through
// a relay that can leave a commit's outcome untold.
class SaveAfterAnUntoldSave : public zv::test::ThroughCommitCutter<SlipSaveBase> {
protected:
    void SetUp() override {
        ThroughCommitCutter::SetUp();
        if (ready()) session.db().setStatementTimeout(1500);
    }
    // The slip saved while the server cannot be reached to tell whether
    // it was stored; the server has stored it.
    void saveUntold(EditedSlip &slip) {
        zv::test::UntoldCommit untold(*cutter, session.db());
        const SlipSaveResult r = SaveEditedSlip(session, slip);
        ASSERT_TRUE(untold.stopped());
        ASSERT_FALSE(r.saved);
        ASSERT_TRUE(messages(r).join('\n').startsWith(zv::test::CannotTellWhetherStored))
            << messages(r).join('\n').toStdString();
    }
    static QString changesStored(long number) {
        return QStringLiteral("この伝票は、さきほどの登録で No.%1 として登録されていました。\n"
                              "その後に画面で変えた内容は、No.%1 の修正として保存しました。")
            .arg(number);
    }
};

}  // namespace

// Every slip screen's kind: what the screen changed after a save whose
// outcome could not be told is stored as the correction of the slip that
// save stored, once the server answers again; nothing is stored twice.
TEST_F(SaveAfterAnUntoldSave, WhatTheScreenChangedSinceIsStoredAsTheCorrectionOfTheSlipStored) {
    for (const char *kind : {"Dur", "Dsr", "Mit", "Dcr", "Dhr"}) {
        SCOPED_TRACE(kind);
        const QString lines = SlipKind::of(kind)->lineTable;
        EditedSlip slip = edited(kind, 5, {"1", "2"});
        slip.header.tekiyo = QStringLiteral("最初の摘要");
        ASSERT_NO_FATAL_FAILURE(saveUntold(slip));
        EXPECT_EQ(count(kind, "Dno=5 AND Tekiyo='最初の摘要'"), 1) << "the server stored it";

        slip.header.tekiyo = QStringLiteral("後から直した摘要");
        const SlipSaveResult r = SaveEditedSlip(session, slip);
        ASSERT_TRUE(r.saved) << messages(r).join('\n').toStdString();
        EXPECT_EQ(r.number, 5);
        EXPECT_EQ(r.message, changesStored(5));
        EXPECT_EQ(count(kind), 1);
        EXPECT_EQ(count(kind, "Dno=5 AND Tekiyo='後から直した摘要'"), 1);
        EXPECT_EQ(count(lines), 2);
        EXPECT_EQ(count(lines, "Dno=5"), 2);
    }
}

TEST_F(SaveAfterAnUntoldSave, TheSlipAsSentIsToldStoredAndAnotherScreensCorrectionIsSavedAsItStands) {
    EditedSlip slip = edited("Dur", 5);
    ASSERT_NO_FATAL_FAILURE(saveUntold(slip));
    SlipSaveResult r = SaveEditedSlip(session, slip);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.message, QStringLiteral("この伝票は、すでに No.5 で登録されています。"));
    EXPECT_EQ(count("Dur"), 1);
    EXPECT_EQ(count("Dur", "Dno=-5"), 0) << "no correction of an unchanged slip";

    // A screen that read the slip after the untold save corrects it.
    EditedSlip sent = edited("Dur", 6);
    ASSERT_NO_FATAL_FAILURE(saveUntold(sent));
    EditedSlip elsewhere = readBack("Dur", 6);
    elsewhere.header.tekiyo = QStringLiteral("別の画面で直した");
    r = SaveEditedSlip(session, elsewhere);
    ASSERT_TRUE(r.saved) << messages(r).join('\n').toStdString();
    EXPECT_EQ(r.message, QString());
    EXPECT_EQ(count("Dur", "Dno=6 AND Tekiyo='別の画面で直した'"), 1);
}

// Lines taken over from an order: what the untold save booked is not
// booked again by the correction; a line taken over since is booked once.
TEST_F(SaveAfterAnUntoldSave, WhatTheUntoldSaveBookedIsNotBookedAgain) {
    EditedSlip order = edited("Dcr", 30, {"1", "2"});
    ASSERT_TRUE(SaveEditedSlip(session, order).saved);
    EditedSlip sale = edited("Dur", 1, {"1", "2"});
    sale.lines[0].Source = {QStringLiteral("Dcd"), 30, 1};
    ASSERT_NO_FATAL_FAILURE(saveUntold(sale));
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=30 AND Eda=1").toInt(), 1);

    sale.lines[1].Source = {QStringLiteral("Dcd"), 30, 2};  // taken over since
    const SlipSaveResult r = SaveEditedSlip(session, sale);
    ASSERT_TRUE(r.saved) << messages(r).join('\n').toStdString();
    EXPECT_EQ(r.message, changesStored(1));
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=30 AND Eda=1").toInt(), 1);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=30 AND Eda=2").toInt(), 2);
}
