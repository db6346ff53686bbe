/*
 * Saves, corrects and deletes cash slips against a test database and checks what each step leaves
 * in the tables. A test builds a slip with receipt(), hands it to save() with a CashMode, then
 * reads back the slip rows (Dny or Dsh), the month rows in TtoD, the balance, the number counter
 * and the TempDud rows. Most figures rest on the standard receipt for customer 100: 10,000 plus
 * 5,000, so 15,000, in month 6. Tests of a refused or failed save compare dumpAll() from before
 * and after instead. The connection is shared through the session, and the workstation tests open
 * a second one on the same year to compete with it.
 */
#include "slips/cash/CashRegister.h"

#include "CashFixture.h"
#include "support/CurrentFolder.h"
#include "support/ShortLockWait.h"
#include "support/TestData.h"

#include <chrono>
#include <thread>

using namespace zv;
using namespace zv::cash;

namespace {

class CashRegisterTest : public test::CashFixture {
protected:
    // The fiscal months after June, and row 13.
    static constexpr int LaterMonths[] = {7, 8, 9, 10, 11, 12, 1, 2, 3, 13};

    // Expects the standard receipt in the rows of customer 100 at one place: 10,000 and 5,000
    // under their own columns and 15,000 in the total, each times the sign. It assumes the rows
    // started at zero. The later months begin at July, so the loop is meant for a June posting,
    // the default both callers use.
    void expectReceiptPosted(long nou, long long sign, int getudo = 6) {
        SCOPED_TRACE(testing::Message() << "place " << nou << ", sign " << sign);
        EXPECT_EQ(month("Genkin", getudo, 100, nou), Currency(sign * 10000));
        EXPECT_EQ(month("Furikomi", getudo, 100, nou), Currency(sign * 5000));
        EXPECT_EQ(month("NTotal", getudo, 100, nou), Currency(sign * 15000));
        for (int m : LaterMonths)
            if (m != getudo && getudo != 13) {
                // Money received lowers what the partner owes, so a June receipt of 15,000 shows
                // as -15,000 in the carried-over amount of the months that follow.
                EXPECT_EQ(month("Zenkaigaku", m, 100, nou), Currency(-sign * 15000)) << m;
            }
        EXPECT_EQ(zan(100, nou), Currency(-sign * 15000));
    }
};

}  // namespace

TEST_F(CashRegisterTest, AReceiptIsStoredAndPostedByThePlacesBilling) {
    // Place 5 is billed through the customer, so its receipt also moves the customer's own rows
    // (NouCode 0). Place 6 is billed separately and moves its own rows alone. Place 0 is the
    // customer's rows themselves.
    struct Case {
        long nou;
        bool customerRowsToo;
    } cases[] = {{5, true}, {6, false}, {0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nou);
        // The cases share number 20 and the same tables. Rows left by place 5 would break the case
        // of place 6, which expects no rows under NouCode 0, and a number already taken would be
        // replaced by another.
        clearSlips();
        const CashSaveResult r = save(receipt(20, c.nou), CashMode::New);
        ASSERT_TRUE(r.saved) << r.message.toStdString();
        EXPECT_TRUE(r.message.isEmpty());
        EXPECT_EQ(count("Dny", "Dno=20 AND Getudo=6 AND NouCode=?", {qlonglong(c.nou)}), 2);
        expectReceiptPosted(c.nou, 1);
        if (c.nou != 0) {
            // Thirteen rows are the twelve months and row 13, created together by the first
            // posting.
            EXPECT_EQ(count("TtoD", "TorCode=100 AND NouCode=0"), c.customerRowsToo ? 13 : 0);
            if (c.customerRowsToo) expectReceiptPosted(0, 1);
        }
        EXPECT_EQ(counter("DnyNo"), 21);
        EXPECT_EQ(count("TempDud", "Class=201 AND Dno=20 AND EigCode=1"), 1);
        EXPECT_EQ(session.gCashSlipDate.date(), QDate(2024, 5, 21));
    }
}

TEST_F(CashRegisterTest, StoredRowsCarryTheHeaderOnEveryLine) {
    CashSlip s = receipt(7, 5);
    s.invoiceNo = 88;
    // A line without text is stored as a single space, which the second expected row checks.
    s.lines[1].naiyo = QString();
    ASSERT_TRUE(save(s, CashMode::New).saved);
    auto rows = session.db().openRecordset("SELECT * FROM Dny WHERE Dno=7 AND EigCode=1 ORDER BY Eda");
    ASSERT_EQ(rows.recordCount(), 2);
    // The columns are Eda, Kubun, Nnaiyo and NGaku, the values that differ by line. The checks
    // against fixed values in the loop are the header, repeated on both rows.
    const QVariant expected[][4] = {{1, 1, "集金", 10000}, {2, 3, " ", 5000}};
    for (const auto &e : expected) {
        EXPECT_EQ(rows.integer("Eda"), e[0].toInt());
        EXPECT_EQ(rows.integer("Kubun"), e[1].toInt());
        EXPECT_EQ(rows.text("Nnaiyo"), e[2].toString());
        EXPECT_EQ(rows.currency("NGaku"), Currency(e[3].toInt()));
        EXPECT_EQ(rows.date("Hizuke"), QDate(2024, 5, 21));
        EXPECT_EQ(rows.integer("TanCode"), 4);
        EXPECT_EQ(rows.integer("TbnCode"), 1);
        EXPECT_EQ(rows.integer("TorCode"), 100);
        EXPECT_EQ(rows.integer("NouCode"), 5);
        EXPECT_EQ(rows.integer("NNo"), 88);
        rows.moveNext();
    }
}

TEST_F(CashRegisterTest, ADateAfterTheYearsLastClosingGoesToMonth13) {
    // The customer closes on the 20th, so 25 March 2025 falls after the last closing of year 2024
    // and belongs to none of its twelve months.
    const CashSaveResult r = save(receipt(3, 0, QDate(2025, 3, 25), "13"), CashMode::New);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(count("Dny", "Dno=3 AND Getudo=13"), 2);
    EXPECT_EQ(month("NTotal", 13), Currency(15000));
    EXPECT_EQ(zan(), Currency(0));  // the year's balance ends with March
}

TEST_F(CashRegisterTest, DeletingRestoresEveryAmountAndTheLog) {
    // Sales already posted in June, so the balance rows are not all zero.
    const PartnerTotals none{};
    // Posting zero amounts creates the month rows, which the UPDATE below needs, as it can only
    // change rows that exist. The second posting then carries the 30,000 and the 3,000 tax
    // forward, giving the 33,000 balance checked at the end.
    PostCashAmounts(session, receipts(), 100, 5, none, 6, 1);
    exec("UPDATE TtoD SET KTotal=30000, Gaku=30000, Zeigaku=3000 WHERE Getudo=6");
    PostCashAmounts(session, receipts(), 100, 5, none, 6, 1);  // rolls the sales through the year
    const QStringList before = dump("TtoD") + dump("Tto");

    ASSERT_TRUE(save(receipt(2, 5), CashMode::New).saved);
    // Without this check the comparison after the delete would also pass if the save had posted
    // nothing.
    ASSERT_NE(dump("TtoD") + dump("Tto"), before);
    EXPECT_EQ(deleteRead(receipts(), 2, 1), QString());
    EXPECT_EQ(dump("TtoD") + dump("Tto"), before);
    EXPECT_EQ(count("Dny", "Dno=2"), 0);
    EXPECT_EQ(count("TempDud", "Dno=2"), 0);
    EXPECT_EQ(counter("DnyNo"), 3);  // a number is never handed back
    EXPECT_EQ(zan(100, 5), Currency(33000));
}

TEST_F(CashRegisterTest, DeletingTakesThePlacesOwnBillingNotTheScreens) {
    // Stored for place 6, billed separately: only its own rows moved.
    ASSERT_TRUE(save(receipt(4, 6), CashMode::New).saved);
    // The place is not passed to the delete, so 6 has to come from the stored slip.
    EXPECT_EQ(deleteRead(receipts(), 4, 1), QString());
    EXPECT_EQ(month("NTotal", 6, 100, 6), Currency(0));
    // Taking the amount back from the customer's rows by mistake would create rows here, as place
    // 6 never had any under NouCode 0.
    EXPECT_EQ(count("TtoD", "NouCode=0"), 0);
}

TEST_F(CashRegisterTest, ASavedAgainSlipMovesItsAmountsToTheNewPartnerAndMonth) {
    ASSERT_TRUE(save(receipt(9, 5), CashMode::New).saved);
    // The correction changes partner, place, month and first amount at once. The old 15,000 has to
    // leave June of customer 100, and 12,000 + 5,000 = 17,000 has to arrive in July of customer
    // 200.
    CashSlip again = receipt(9, 0, QDate(2024, 7, 10), "7");
    again.partnerCode = 200;
    again.classCode = 2;
    again.lines[0].gaku = Currency(12000);
    const CashSaveResult r = save(readFirst(again), CashMode::Edit);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.number, 9);
    // Both are checked because the slip was first stored for place 5, which had posted to the
    // customer's own rows as well.
    for (long nou : {5L, 0L}) {
        EXPECT_EQ(month("NTotal", 6, 100, nou), Currency(0));
        EXPECT_EQ(zan(100, nou), Currency(0));
    }
    EXPECT_EQ(month("Genkin", 7, 200), Currency(12000));
    EXPECT_EQ(month("NTotal", 7, 200), Currency(17000));
    EXPECT_EQ(zan(200), Currency(-17000));
    EXPECT_EQ(count("Dny", "Dno=9 AND TorCode=200 AND Getudo=7"), 2);
    EXPECT_EQ(count("Dny", "Dno=9 AND TorCode=100"), 0);
    EXPECT_EQ(count("TempDud", "Dno=9"), 1);
    // Storing 9 as new raised the counter to 10, and the correction leaves it there.
    EXPECT_EQ(counter("DnyNo"), 10);
}

TEST_F(CashRegisterTest, AFailingLineLeavesEveryTableAsItWas) {
    ASSERT_TRUE(save(receipt(30, 5), CashMode::New).saved);
    // The trigger refuses only the second line, so the save fails after the first was accepted.
    // Only undoing the whole save can then leave the tables unchanged.
    exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Dny WHEN NEW.Eda=2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QStringList before = dumpAll();

    // Number 31 fails as a new slip and number 30 as a correction. In the second case the rows and
    // amounts stored for 30 before must survive too.
    for (CashMode mode : {CashMode::New, CashMode::Edit}) {
        const CashSaveResult r = save(readFirst(receipt(mode == CashMode::New ? 31 : 30, 5)), mode);
        EXPECT_FALSE(r.saved);
        EXPECT_TRUE(r.message.startsWith("伝票を書き込めませんでした。")) << r.message.toStdString();
        EXPECT_EQ(dumpAll(), before);
    }
    exec("DROP TRIGGER refuse");
    ASSERT_TRUE(save(receipt(31, 5), CashMode::New).saved);
    // Slips 30 and 31 bring 15,000 each. A leftover from the failed attempts would show as more
    // than 30,000.
    EXPECT_EQ(month("NTotal", 6, 100, 5), Currency(30000));  // each slip once
    EXPECT_EQ(month("NTotal", 6, 100, 0), Currency(30000));
}

TEST_F(CashRegisterTest, RefusedSlipsWriteNothing) {
    CashSlip noPartner = receipt(5);
    noPartner.partnerCode = 0;
    CashSlip outOfYear = receipt(5, 0, QDate(2025, 4, 25), "RangeOver");
    CashSlip kindOnly = receipt(5);
    kindOnly.lines[3] = {2, QString(), Currency()};
    CashSlip amountOnly = receipt(5);
    amountOnly.lines[7] = {0, QString(), Currency(300)};
    CashSlip textOnly = receipt(5);
    textOnly.lines[2] = {0, QStringLiteral("振込手数料"), Currency()};
    const struct {
        const char *what;
        CashSlip slip;
        CashMode mode;
        QString message;
    } cases[] = {
        {"no partner", noPartner, CashMode::New, "得意先を確認して下さい。"},
        {"out of the year", outOfYear, CashMode::New, "「日付」が対象年度の範囲内ではありません。"},
        {"kind without amount", kindOnly, CashMode::New, "4行目の金額を入力して下さい。"},
        {"amount without kind", amountOnly, CashMode::New, "8行目の区分を選択して下さい。"},
        {"text only", textOnly, CashMode::New, "3行目の区分を選択して下さい。"},
        {"correction of a slip that is gone", receipt(5), CashMode::Edit,
         "修正なのにデータが有りません。\n入金伝票 No.5 は、この画面で呼び出した後に、ほかの端末で削除されました。\n"
         "保存を取りやめました。何も書き込んでいません。\n"
         "画面の内容が必要なら、新しい伝票として入力し直してください。"},
        {"number not confirmed", receipt(5), CashMode::None, ""},
    };
    // One dump serves for the whole table of cases, since none of them may write anything.
    const QStringList before = dumpAll();
    for (const auto &c : cases) {
        const CashSaveResult r = save(c.slip, c.mode);
        EXPECT_FALSE(r.saved) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(dumpAll(), before) << c.what;
    }
}

TEST_F(CashRegisterTest, BlankLinesBetweenFilledOnesAreSkippedWithoutGaps) {
    CashSlip s = receipt(6);
    // Indexes 0, 4 and 7 stay filled. They are stored as Eda 1, 2 and 3, so the stored line number
    // is the position among filled lines, not the row on the screen.
    s.lines[1] = {};
    s.lines[4] = {3, QStringLiteral("振込"), Currency(5000)};
    s.lines[7] = {6, QStringLiteral("値引"), Currency(-200)};
    ASSERT_TRUE(save(s, CashMode::New).saved);
    auto rows = session.db().openRecordset("SELECT Eda, Kubun FROM Dny WHERE Dno=6 ORDER BY Eda");
    QStringList got;
    for (; !rows.eof(); rows.moveNext()) got << QStringLiteral("%1:%2").arg(rows.integer("Eda")).arg(rows.integer("Kubun"));
    EXPECT_EQ(got, (QStringList{"1:1", "2:3", "3:6"}));
    // 10,000 + 5,000 - 200 = 14,800: a negative line lowers the total, and its amount also stands
    // under its own column below.
    EXPECT_EQ(month("NTotal", 6), Currency(14800));
    EXPECT_EQ(month("Chousei", 6), Currency(-200));
}

TEST_F(CashRegisterTest, TheLedgerScreenStoresACorrectionWhoseRowsHaveGoneUnderItsNumber) {
    // Slip 12 was never stored. RefusedSlipsWriteNothing has such a correction refused without the
    // Ledger argument; with it the slip is written under the number it carries.
    const CashSaveResult r = save(receipt(12), CashMode::Edit, CashScreen::Ledger);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.number, 12);
    EXPECT_EQ(count("Dny", "Dno=12"), 2);
    EXPECT_EQ(counter("DnyNo"), 1);  // only new slips raise the counter
}

TEST_F(CashRegisterTest, APaymentPostsToTheSupplierAndIsNotLogged) {
    CashSlip s = receipt(3);
    // The kind decides where the slip goes: payments use table Dsh, the supplier's month rows and
    // the counter DshNo, and leave DnyNo at 1.
    s.kind = &payments();
    s.partnerCode = 300;
    s.classCode = 3;
    ASSERT_TRUE(save(s, CashMode::New).saved);
    EXPECT_EQ(count("Dsh", "Dno=3 AND SirCode=300 AND SbnCode=3"), 2);
    EXPECT_EQ(supplierMonth("NTotal", 6), Currency(15000));
    EXPECT_EQ(supplierMonth("Zenkaigaku", 7), Currency(-15000));
    EXPECT_EQ(count("TempDud"), 0);
    EXPECT_EQ(counter("DshNo"), 4);
    EXPECT_EQ(counter("DnyNo"), 1);
    EXPECT_EQ(deleteRead(payments(), 3, 1), QString());
    EXPECT_EQ(supplierMonth("NTotal", 6), Currency(0));
    EXPECT_EQ(count("Dsh"), 0);
}

TEST_F(CashRegisterTest, TwoWorkstationsSavingTheSameNewNumberStoreItAndTheNextFree) {
    // Both screens found 20 free; each saves on its own connection. The
    // second is stored under the next free number and tells it, on the
    // menu's screen as on the ledger's.
    for (const CashScreen screen : {CashScreen::Menu, CashScreen::Ledger}) {
        SCOPED_TRACE(int(screen));
        clearSlips();
        const db::DatabasePtr first = session.MasterDB;
        const db::DatabasePtr second = data.openYear(2024);
        // Row 35 makes the next free number differ from the counter. After the first save the
        // counter stands at 21, yet the second slip must become 36, one past the highest number
        // stored.
        exec("INSERT INTO Dny (Dno, Eda, TorCode, Kubun, NGaku, Getudo, EigCode) VALUES (35, 1, 200, 1, 1, 6, 1)");

        const CashSaveResult a = save(receipt(20, 5), CashMode::New, screen);
        // Swapping the session's connection makes the second save act as another workstation. It
        // is put back before the first ASSERT, which would leave the test at once on failure.
        session.MasterDB = second;
        const CashSaveResult b = save(receipt(20, 5), CashMode::New, screen);
        session.MasterDB = first;
        ASSERT_TRUE(a.saved && b.saved);
        EXPECT_EQ(a.number, 20);
        EXPECT_FALSE(a.renumbered);
        EXPECT_TRUE(a.message.isEmpty());
        EXPECT_EQ(b.number, 36);
        EXPECT_TRUE(b.renumbered);
        EXPECT_EQ(b.message, "伝票は、No.36で保存されました。");
        EXPECT_EQ(count("Dny", "Dno=20"), 2);
        EXPECT_EQ(count("Dny", "Dno=36"), 2);
        EXPECT_EQ(counter("DnyNo"), 37);
        EXPECT_EQ(month("NTotal", 6, 100, 5), Currency(30000));
        EXPECT_EQ(month("NTotal", 6, 100, 0), Currency(30000));
    }
}

TEST_F(CashRegisterTest, ASaveWaitsForAnotherWorkstationsWriteAndThenFindsTheNumberTaken) {
    const db::DatabasePtr other = data.openYear(2024);
    other->begin();
    // The row for number 20 is written but not committed, so it holds up the save and becomes
    // visible to it only once the thread commits, 300 ms later.
    other->execute("INSERT INTO Dny (Dno, Eda, TorCode, Kubun, NGaku, Getudo, EigCode) VALUES (20, 1, 200, 1, 1, 6, 1)");
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->commit();
    });
    const CashSaveResult r = save(receipt(20, 5), CashMode::New);
    // The join comes before any ASSERT, because leaving the test with the thread still joinable
    // would end the whole program.
    release.join();
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.number, 21);
    EXPECT_EQ(count("Dny", "Dno=21 AND TorCode=100"), 2);
}

TEST_F(CashRegisterTest, ALockHeldTooLongIsToldAndNothingIsWritten) {
    const db::DatabasePtr other = data.openYear(2024);
    // Beginning the transaction is enough to block the save; no row has to be written first.
    other->begin();
    const QStringList before = dumpAll();
    CashSaveResult r;
    {
        // The shortened wait lasts for this block only, so r is declared outside it.
        const test::ShortLockWait provoked(session.db(), 50);
        r = save(receipt(20, 5), CashMode::New);
    }
    other->rollback();
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(r.message.startsWith("伝票を書き込めませんでした。")) << r.message.toStdString();
    EXPECT_EQ(dumpAll(), before);
}

TEST_F(CashRegisterTest, ANewReceiptInTheYearBeforeTheStartYearRaisesBothCounters) {
    // Working in 2024 after starting in 2025: a new number reaches the
    // start year's counter too, so it is not offered there again.
    data.makeYear(2025, false);
    db::Database::open(data.file("2025/SLIP.MDB"))->execute("INSERT INTO Eig (Code, Namae, DnyNo) VALUES (1, '本店', 3)");
    test::CurrentFolder folder(data.root());
    // Number 20 is taken, so the slip is stored as 21 and both counters must reach 22. They follow
    // the number stored, not the one asked for, and the start year's rises from 3.
    exec("INSERT INTO Dny (Dno, Eda, TorCode, Kubun, NGaku, Getudo, EigCode) VALUES (20, 1, 200, 1, 1, 6, 1)");
    session.gCounterNendo = 2025;
    const CashSaveResult r = save(receipt(20), CashMode::New);
    // Reset before the ASSERT, which leaves the test at once when it fails.
    session.gCounterNendo = 0;
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(r.number, 21);
    EXPECT_EQ(counter("DnyNo"), 22);
    EXPECT_EQ(db::Database::open(data.file("2025/SLIP.MDB"))->scalar("SELECT DnyNo FROM Eig").toInt(), 22);
}
