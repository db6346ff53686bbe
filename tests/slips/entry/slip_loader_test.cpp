/*
 * Loads slips from a test database and checks what arrives in the draft and the line buffer. Slips
 * get there either through the fixture's store, which tests the round trip of a save and a load,
 * or as rows inserted directly, which gives control over each stored amount and tax kind. The
 * draft and the buffer belong to the fixture, so a second load within a test runs over what the
 * first one left, and several tests depend on that.
 */
#include "slips/entry/SlipLoader.h"

#include "SlipFixture.h"

using namespace zv;
using namespace zv::slips;

namespace {

class SlipLoaderTest : public test::SlipFixture {
protected:
    LoadResult load(const QString &kind, long dno, LoadOptions options = {}) {
        // Reads from office 1; `kind` has to be one that SlipKind::of knows, because its result is
        // dereferenced here.
        return LoadSlip(session.db(), *SlipKind::of(kind), dno, 1, loaded, lines, options);
    }
    // Writes one detail row of slip 7 in office 1 with quantity 1, bypassing store(). The header
    // row is left to the test. The table name goes in by arg() because SQL cannot bind it, and the
    // bound values follow the order of the question marks, not that of the parameters.
    void storeLine(const QString &table, int eda, int zeiFlag, int net, int tax, const QString &code = "0000000000123") {
        exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, EigCode, Kubun, HinCode, SizCode, Suu, UGaku, ZeiGaku, ZeiFlag) "
                            "VALUES (7, ?, 1, 0, ?, '0000000000000', 1, ?, ?, ?)")
                 .arg(table),
             {eda, code, net, tax, zeiFlag});
    }

    // After a load its `lines` pointer refers to the buffer below, so the loaded draft can be
    // handed straight back to store().
    SlipDraft loaded;
    SlipLines lines{15};
};

TEST_F(SlipLoaderTest, ASavedSlipComesBackAsItWasSaved) {
    SlipDraft d = draft("Dur", 30, {"123", "A-9", "77"});
    d.nouCode = 4;
    d.takCode = 2;
    d.koguchi = 3;
    d.sNo = 51;
    d.settlement = 1;
    d.tekiyo = QStringLiteral("至急");
    SlipLines &typed = linesOf(d);
    typed[0].SizCode = QStringLiteral("5");
    typed[0].SizNamae = QStringLiteral("大");
    // A-9 moves to slot 2 over 77, so two lines remain once slot 1 is emptied.
    typed[2] = typed[1];
    typed[1] = SlipLine{};  // an empty slot between lines is not stored
    ASSERT_TRUE(store(d).saved);

    const LoadResult r = load("Dur", 30);
    ASSERT_EQ(r.outcome, LoadResult::Loaded);
    EXPECT_EQ(r.storedLines, 2);
    EXPECT_EQ(loaded.mode, SlipMode::Edit);
    EXPECT_EQ(loaded.number, 30);
    EXPECT_EQ(loaded.lines, &lines);
    EXPECT_EQ(loaded.date, d.date);
    EXPECT_EQ(loaded.tanCode, d.tanCode);
    EXPECT_EQ(loaded.classCode, d.classCode);
    EXPECT_EQ(loaded.partnerCode, d.partnerCode);
    EXPECT_EQ(loaded.tekiyo, "至急");
    EXPECT_EQ(loaded.sNo, 51);
    EXPECT_EQ(loaded.settlement, 1);
    EXPECT_EQ(loaded.nouCode, 4);
    EXPECT_EQ(loaded.takCode, 2);
    EXPECT_EQ(loaded.koguchi, 3);

    // The lines move up into slots 0 and 1, codes shown without padding.
    const SlipLine &a = lines[0];
    EXPECT_EQ(a.HinCode, "123");
    EXPECT_EQ(a.SizCode, "5");
    EXPECT_EQ(a.SizNamae, "大");
    EXPECT_EQ(a.HinNamae, typed[0].HinNamae);
    EXPECT_EQ(a.Kubun, 0);
    EXPECT_EQ(a.Suu, typed[0].Suu);
    EXPECT_EQ(a.TniCode, 1);
    EXPECT_EQ(a.STanka, typed[0].STanka);
    EXPECT_EQ(a.SGaku, typed[0].SGaku);
    EXPECT_EQ(a.UTanka, typed[0].UTanka);
    EXPECT_EQ(a.Gaku, typed[0].Gaku);
    EXPECT_EQ(a.UGaku, typed[0].UGaku);
    EXPECT_EQ(a.ZeiGaku, typed[0].ZeiGaku);
    EXPECT_EQ(a.ZeiFlag, 1);
    EXPECT_EQ(lines[1].HinCode, "A-9");
    EXPECT_EQ(lines[1].SizCode, "0");  // stored as thirteen zeros
    EXPECT_FALSE(lines[2].hasLine());
}

TEST_F(SlipLoaderTest, AmountsFollowTheStoredTaxKind) {
    exec("INSERT INTO Dur (Dno, EigCode, TorCode) VALUES (7, 1, 10)");
    const struct {
        // The first row is what gets stored, the second what the loaded line must hold. For flag
        // 2, Gaku is 1000 + 50 = 1050 while UGaku stays at the net 1000.
        int zeiFlag, net, tax;
        int gaku, ugaku, zeigaku;
    } cases[] = {
        {0, 1000, 80, 1000, 1000, 80},
        {1, 1000, 100, 1000, 1000, 100},
        {2, 1000, 50, 1050, 1000, 50},  // tax included: the amount holds it
        {3, 1000, 70, 1000, 1000, 0},   // non-taxable: no tax whatever was stored
        {4, 1000, 33, 1000, 1000, 33},
        {9, 1000, 33, 0, 0, 0},         // unknown tax kind: no amounts
    };
    int eda = 0;
    // Eda counts up from 1 in the order of the cases, so case i is expected back in slot i.
    for (const auto &c : cases) storeLine("Dud", ++eda, c.zeiFlag, c.net, c.tax);
    ASSERT_EQ(load("Dur", 7).outcome, LoadResult::Loaded);
    for (int i = 0; i < eda; ++i) {
        SCOPED_TRACE(cases[i].zeiFlag);
        EXPECT_EQ(lines[i].Gaku, Currency(cases[i].gaku));
        EXPECT_EQ(lines[i].UGaku, Currency(cases[i].ugaku));
        EXPECT_EQ(lines[i].ZeiGaku, Currency(cases[i].zeigaku));
    }
}

TEST_F(SlipLoaderTest, OneTimePartnerComesBackWithTheSlipOfItsKind) {
    SlipDraft d = draft("Dur", 8);
    d.partnerCode = OneTimePartnerCode;
    d.oneTime = {QStringLiteral("田中様"), QStringLiteral("様"), QStringLiteral("東京都"), QString()};
    ASSERT_TRUE(store(d).saved);
    // Shares number 8 with the sales slip, so a lookup by number alone could bring back the wrong
    // name.
    SlipDraft estimate = draft("Mit", 8);
    estimate.partnerCode = OneTimePartnerCode;
    estimate.oneTime = {QStringLiteral("佐藤"), QString(), QString(), QString()};
    ASSERT_TRUE(store(estimate).saved);

    LoadResult r = load("Dur", 8);
    EXPECT_TRUE(r.oneTimeFound);
    EXPECT_EQ(loaded.partnerCode, -1);
    EXPECT_EQ(loaded.oneTime.namae, "田中様");
    EXPECT_EQ(loaded.oneTime.keisho, "様");
    EXPECT_EQ(loaded.oneTime.addr1, "東京都");
    EXPECT_EQ(loaded.oneTime.addr2, " ");  // stored as one blank

    // Saved again unchanged, the slip writes the same name back.
    loaded.getudo = QStringLiteral("6");
    ASSERT_TRUE(store(loaded).saved);
    EXPECT_EQ(scalar("SELECT Namae FROM TempTor WHERE Kind='Dur' AND Dno=8").toString(), "田中様");
    EXPECT_EQ(load("Mit", 8).oneTimeFound, true);
    // The load just above went into the same draft and replaced the sales slip's name.
    EXPECT_EQ(loaded.oneTime.namae, "佐藤");
}

TEST_F(SlipLoaderTest, PointsOfTheProductsAreKeptWhenALoadedSlipIsSavedAgain) {
    // The product is stored under its code padded to thirteen digits while the draft says just 1;
    // the load has to match the two to find points and stock flag.
    exec("INSERT INTO Hin (Code, Namae, PFlag, Point, ZaiFlag) VALUES ('0000000000001', 'A', 2, 3, 2)");
    SlipDraft d = draft("Dur", 9, {"1"});
    linesOf(d)[0].Point = 3;  // quantity 1
    ASSERT_TRUE(store(d).saved);
    EXPECT_EQ(scalar("SELECT Point FROM Dur WHERE Dno=9").toInt(), 3);

    ASSERT_EQ(load("Dur", 9).outcome, LoadResult::Loaded);
    // points() multiplies this by the quantity, 1 x 3 = 3; a line loaded with Point 0 would bring
    // that sum to 0.
    EXPECT_EQ(lines[0].Point, 3);
    EXPECT_EQ(lines[0].ZaiFlag, 2);
    loaded.getudo = QStringLiteral("6");
    ASSERT_TRUE(store(loaded).saved);
    EXPECT_EQ(scalar("SELECT Point FROM Dur WHERE Dno=9").toInt(), 3);
}

TEST_F(SlipLoaderTest, RemarksAndToolTipsFollowTheirSettings) {
    exec("INSERT INTO Hin (Code, Namae, PNamae, Kata) VALUES ('0000000000001', 'ペン', 'P', 'X1')");
    // This setting stays on for the whole test, yet the last load returns no remarks: what is
    // loaded depends on the LoadOptions passed in.
    session.gLineRemarks = -1;
    SlipDraft d = draft("Dur", 10, {"1", "2"});
    linesOf(d)[0].Bikou = QStringLiteral("赤");
    ASSERT_TRUE(store(d).saved);

    LoadOptions all;
    all.lineRemarks = true;
    all.extendedProductList = true;
    ASSERT_EQ(load("Dur", 10, all).outcome, LoadResult::Loaded);
    EXPECT_EQ(lines[0].Bikou, "赤");
    EXPECT_EQ(lines[1].Bikou, " ");  // an empty remark is stored as one blank
    // Namae and PNamae joined directly, then a colon and Kata: ペン + P + : + X1.
    EXPECT_EQ(lines[0].HinTip, "ペンP:X1");
    EXPECT_TRUE(lines[1].HinTip.isEmpty());  // no such product

    // Same slip, same buffer, both options off: the remark and tip of the load before must be
    // emptied, not merely left unread.
    load("Dur", 10, LoadOptions{});
    EXPECT_TRUE(lines[0].Bikou.isEmpty());
    EXPECT_TRUE(lines[0].HinTip.isEmpty());
}

TEST_F(SlipLoaderTest, LinesOfAnEarlierLoadAreCleared) {
    ASSERT_TRUE(store(draft("Dur", 11, {"1", "2", "3"})).saved);
    ASSERT_TRUE(store(draft("Dur", 12, {"4"})).saved);
    // Fills slots 0 to 2. The next load brings a single line, so it must also empty slots 1 and 2,
    // or products 2 and 3 would appear to belong to slip 12.
    load("Dur", 11);
    load("Dur", 12);
    EXPECT_EQ(lines[0].HinCode, "4");
    EXPECT_FALSE(lines[1].hasLine());
    EXPECT_EQ(lines.lineCount(), 1);
}

TEST_F(SlipLoaderTest, ASlipIsReadOnlyInItsOfficeAndKind) {
    ASSERT_TRUE(store(draft("Dur", 13)).saved);
    // Each of the three loads differs from the stored slip in one respect: the kind, then the
    // office, then the number.
    EXPECT_EQ(load("Dsr", 13).outcome, LoadResult::Missing);
    EXPECT_EQ(LoadSlip(session.db(), *SlipKind::of("Dur"), 13, 2, loaded, lines, {}).outcome, LoadResult::Missing);
    EXPECT_EQ(load("Dur", 14).outcome, LoadResult::Missing);
}

TEST_F(SlipLoaderTest, ASlipLongerThanTheBufferIsNotLoaded) {
    SlipLines six(6);
    exec("INSERT INTO Dur (Dno, EigCode, TorCode) VALUES (7, 1, 10)");
    // Seven rows for six slots, one more than fits.
    for (int eda = 1; eda <= 7; ++eda) storeLine("Dud", eda, 1, 100, 10);
    // A marker for the order of steps: a load that cleared the buffer before comparing the line
    // count with the slots would wipe it.
    six[0].HinCode = QStringLiteral("keep");
    const LoadResult r = LoadSlip(session.db(), *SlipKind::of("Dur"), 7, 1, loaded, six, {});
    EXPECT_EQ(r.outcome, LoadResult::TooManyLines);
    // The message takes the stored line count first and the number of slots second.
    EXPECT_EQ(r.message, TooManyLinesMessage(7, 6));
    EXPECT_EQ(six[0].HinCode, "keep");  // nothing was changed
}

}  // namespace
