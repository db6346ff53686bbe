// Delivery destinations: numbering per customer, renumbering, the
// customer test and the deletion guard.
#include "masters/partners/DeliveryRecords.h"
#include "PartnerFixture.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// Checks the record class for delivery destinations directly, without a screen. A destination is
// identified by customer and number together, so the tests use customers 10 and 20 side by side to
// show that numbers, slips and balances of one do not affect the other. destination() builds the
// entries that Register() stores, with its first argument telling a new record from a correction;
// deleteRec() reports either success or the reason for a refusal. The customers must be stored
// beforehand, because Register() rejects an unknown one.
class DeliveryRecordsTest : public test::PartnerFixture {
protected:
    void SetUp() override {
        PartnerFixture::SetUp();
        // When the base fixture is not ready, exec() must not run, so the customers are left out.
        if (!ready()) return;
        exec("INSERT INTO Tor (Code, Namae) VALUES (10, '山田商店'), (20, '川口工業')");
    }
    // The number is passed as text so that a test can leave it empty, as an unfilled box would. A
    // seiFlag of 1 means billed through the customer, and 2 billed separately.
    static Entries destination(qint64 tor, const QString &code, const QString &name = QStringLiteral("本店"),
                               int seiFlag = 1) {
        return {{"TorCode", QString::number(tor)}, {"Code", code}, {"Namae", name}, {"SeiFlag", seiFlag}};
    }
    QString name(qint64 tor, qint64 code) {
        return scalar("SELECT Namae FROM Nou WHERE TorCode=? AND Code=?", {tor, code}).toString();
    }
};

TEST_F(DeliveryRecordsTest, DestinationsAreNumberedPerCustomer) {
    DeliveryRecords r(session.db());
    EXPECT_EQ(r.NextCode(10), 1);
    for (const char *code : {"1", "2", "3"}) r.Register(true, destination(10, code));
    // Number 5 is stored before 1, so the 6 expected below shows that the next number follows the
    // highest one, not the latest or the first gap.
    r.Register(true, destination(20, "5"));
    r.Register(true, destination(20, "1", "支店"));
    EXPECT_EQ(r.NextCode(10), 4);
    EXPECT_EQ(r.NextCode(20), 6);
    EXPECT_TRUE(r.exists(20, 1));
    EXPECT_FALSE(r.exists(10, 5));
    EXPECT_EQ(name(20, 1), "支店");
    EXPECT_EQ(name(10, 1), "本店");
}

TEST_F(DeliveryRecordsTest, EveryFieldIsStoredAndEmptyTextsAreOneBlank) {
    Entries e = destination(10, "1");
    e.insert("Kana", "ﾎﾝﾃﾝ");
    e.insert("ChiCode", 3);
    e.insert("KeishoCode", 2);
    // Replaces the value 1 that destination() put in, so the stored row must show 2.
    e.insert("SeiFlag", 2);
    e.insert("CkuCode", 4);
    // Longer than the column: 15 full-width characters at two bytes each fill the 30 bytes, and
    // the rest is dropped. Tel is not given at all and reads back as one blank.
    e.insert("Addr1", "東京都千代田区丸の内一丁目一番一号丸の内ビル");
    DeliveryRecords(session.db()).Register(true, e);
    const QString row = scalar("SELECT Kana||'|'||ChiCode||'|'||KeishoCode||'|'||SeiFlag||'|'||CkuCode||'|'||Tel||'|'||Addr1 "
                               "FROM Nou WHERE TorCode=10 AND Code=1")
                            .toString();
    EXPECT_EQ(row, "ﾎﾝﾃﾝ|3|2|2|4| |東京都千代田区丸の内一丁目一番");  // address cut to 30 bytes
    EXPECT_EQ(DeliveryRecords::fields().size(), 16);
}

TEST_F(DeliveryRecordsTest, NumberTakenMeanwhileByAnotherWorkstationIsRenumbered) {
    DeliveryRecords mine(session.db());
    // The second connection stores number 1 first, so the same number sent as new from this side
    // has to move to 2 and say so.
    DeliveryRecords(*other).Register(true, destination(10, "1", "倉庫"));
    const SaveOutcome out = mine.Register(true, destination(10, "1", "本店"));
    EXPECT_TRUE(out.renumbered);
    EXPECT_EQ(out.code, 2);
    EXPECT_EQ(DeliveryRecords::renumberedMessage(out.code), "納入先は、No.2で登録しました。");
    EXPECT_EQ(name(10, 1), "倉庫");
    EXPECT_EQ(name(10, 2), "本店");
}

TEST_F(DeliveryRecordsTest, DestinationWithoutNumberTakesTheNextOne) {
    DeliveryRecords r(session.db());
    r.Register(true, destination(10, "4"));
    const SaveOutcome out = r.Register(true, destination(10, ""));
    EXPECT_EQ(out.code, 5);
    // A number assigned in place of an empty one counts as renumbered too, although nothing
    // clashed.
    EXPECT_TRUE(out.renumbered);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Nou WHERE Code=0").toInt(), 0);
}

TEST_F(DeliveryRecordsTest, EditingKeepsTheNumberAndTheCustomerMustExist) {
    DeliveryRecords r(session.db());
    r.Register(true, destination(10, "1"));
    // With false the existing row is updated under its own number, so finding number 1 taken is no
    // clash here.
    const SaveOutcome out = r.Register(false, destination(10, "1", "新本店"));
    EXPECT_FALSE(out.renumbered);
    EXPECT_EQ(name(10, 1), "新本店");

    for (const char *tor : {"0", "99"}) {
        try {
            r.Register(true, {{"TorCode", tor}, {"Code", "1"}});
            // Reached only if no exception came; it fails the test and leaves it at once.
            FAIL() << "saved a destination of customer " << tor;
        } catch (const EntryError &e) {
            EXPECT_EQ(e.field(), "TorCode");
            EXPECT_EQ(e.message(), QStringLiteral("得意先コード %1 の得意先は登録されていません。\n"
                                                  "メニューの「得意先」で登録してください。")
                                       .arg(QString::fromLatin1(tor)));
        }
    }
    // Neither rejected destination was written: the one from the start of the test is still alone.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Nou").toInt(), 1);
    EXPECT_EQ(r.customerName(10).value_or("?"), "山田商店");
    EXPECT_FALSE(r.customerName(99).has_value());
}

TEST_F(DeliveryRecordsTest, DestinationOnASalesSlipOrReceiptIsNotDeleted) {
    DeliveryRecords r(session.db());
    for (const char *code : {"1", "2", "3"}) r.Register(true, destination(10, code));
    r.Register(true, destination(20, "1"));
    slip("Dur", "TorCode", 10, 1);
    slip("Dny", "TorCode", 10, 2);
    // Estimates and customer orders do not hold a destination back.
    slip("Mit", "TorCode", 10, 3);
    slip("Dcr", "TorCode", 10, 3);
    for (qint64 code : {1, 2}) {
        const DeleteOutcome refused = r.deleteRec(10, code);
        EXPECT_FALSE(refused.deleted);
        EXPECT_EQ(refused.refusal, "この納入先が伝票に存在するので、削除はできません。");
        EXPECT_TRUE(r.exists(10, code));
    }
    EXPECT_TRUE(r.deleteRec(10, 3).deleted);
    // Customer 20's destination 1 is not the one on customer 10's slip.
    EXPECT_TRUE(r.deleteRec(20, 1).deleted);
    // Deleting the same destination again reports false, since there is no row left.
    EXPECT_FALSE(r.deleteRec(20, 1).deleted);
}

// A delivery place with a balance brought in from the year before (a
// place billed separately keeps an account of its own) stays, as its
// customer does; a place whose months hold no balance goes.
class DeliveryRecordsOnBothEngines : public test::OnBothEngines<DeliveryRecordsTest> {};

TEST_P(DeliveryRecordsOnBothEngines, DestinationWithABalanceBroughtInIsNotDeleted) {
    const struct {
        const char *what;
        int seiFlag;
        const char *insert;  // two parameters: customer and place
        // Any balance other than zero holds the place back, whether positive or negative, as the
        // cases with 8000, -20 and 1 show; a month row holding 0 does not.
        bool refused;
    } cases[] = {
        {"billed separately, balance brought into a month", 2,
         "INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) VALUES (?, ?, 1, 202404, 8000)", true},
        {"billed separately, year-end balance", 2, "INSERT INTO Tto (TorCode, NouCode, EigCode, Zan) VALUES (?, ?, 1, -20)", true},
        {"billed through the customer, balance on its own row", 1,
         "INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) VALUES (?, ?, 2, 202406, 1)", true},
        {"billed separately, months without a balance", 2,
         "INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) VALUES (?, ?, 1, 202404, 0)", false},
    };
    DeliveryRecords r(session.db());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        r.Register(true, destination(10, "1", QStringLiteral("本店"), c.seiFlag));
        r.Register(true, destination(10, "2", QStringLiteral("支店"), c.seiFlag));
        // The balance goes to place 1 alone, so place 2 of the same customer must remain
        // deletable.
        exec(QLatin1String(c.insert), {10, 1});
        const DeleteOutcome out = r.deleteRec(10, 1);
        EXPECT_EQ(out.deleted, !c.refused);
        EXPECT_EQ(out.refusal, c.refused ? QStringLiteral("この納入先には残高があるので、削除はできません。") : QString());
        EXPECT_EQ(r.exists(10, 1), c.refused);
        EXPECT_TRUE(r.deleteRec(10, 2).deleted) << "another place's balance holds nothing back";
        // With the balances gone, place 1 can be deleted even where it was refused. The next case
        // then starts without destinations, and its numbers 1 and 2 are not renumbered.
        exec("DELETE FROM Tto");
        exec("DELETE FROM TtoD");
        r.deleteRec(10, 1);
    }
}

// A TEST_P body does not run until its suite is instantiated; this line does that for both
// database engines.
ZV_ON_BOTH_ENGINES(DeliveryRecordsOnBothEngines);

}  // namespace
