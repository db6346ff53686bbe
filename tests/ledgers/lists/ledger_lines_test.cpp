// Which lines a ledger takes, in which order, from which year.

#include "ListsFixture.h"

#include "ledgers/lists/LedgerLines.h"
#include "ledgers/lists/LedgerYearLinks.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipStamp.h"

namespace zv::test {
namespace {

using lists::LedgerRange;

// Stores a small set of slips and receipts, reads them back through LedgerLines::Read and compares
// which rows come out and in what order. SetUp gives each test the same customers, places and
// rows; tests about suppliers, orders or another year add their own on top. A LedgerRange from
// month() or days() states what to read, and lines() condenses the result to a string such as "S1
// R15", so a missing, extra or misplaced row shows up in one comparison. Where column values
// matter, a test walks the recordset itself.
class LedgerLinesTest : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        addCustomer(100, QStringLiteral("山田商店"));
        addCustomer(200, QStringLiteral("川村酒店"));
        // The last argument decides whose ledger takes the place's slips: with 1 they appear in
        // the customer's own ledger, with 2 just in the ledger of the place itself.
        addPlace(100, 1, QStringLiteral("北店"), 1);
        addPlace(100, 2, QStringLiteral("南店"), 2);
        sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
        sale(2, 100, 1, QDate(2024, 6, 6), 6, 2000);
        sale(3, 100, 2, QDate(2024, 6, 7), 6, 4000);   // a place billed separately
        sale(4, 100, 9, QDate(2024, 6, 8), 6, 8000);   // a place no row describes
        sale(5, 200, 0, QDate(2024, 6, 30), 6, 16000);
        sale(6, 100, 0, QDate(2024, 7, 1), 7, 32000);  // another month
        sale(7, 100, 0, QDate(2024, 6, 5), 6, 64000, 2);  // another office
        receipt(11, 100, 0, QDate(2024, 6, 10), 6, 500);
        receipt(12, 100, 2, QDate(2024, 6, 11), 6, 300);
        receipt(13, 200, 0, QDate(2024, 6, 12), 6, 100);
        receipt(14, 200, 0, QDate(2024, 5, 25), 6, 50);  // dated before June, posted to month 6
    }

    // "S<n>" for a slip line, "R<n>" for a receipt or payment row, in order.
    QString lines(const LedgerRange &r, bool newestFirst = false) {
        // Reads through the fixture's session, so office and working year come from there unless
        // the range names a year.
        db::Recordset rows = lists::LedgerLines::Read(session, r, newestFirst);
        QStringList out;
        // An empty result ends the loop before its first pass and gives "", which is what the
        // backwards range expects.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            out << (rows.text("UriFlag") == "*" ? "R" : "S") + QString::number(rows.integer("Dno"));
        return out.join(' ');
    }
    // Zero for tor means every customer, zero for nou no chosen place. The ledger kind and year
    // keep their defaults, so a test that needs another one sets kind or nendo on the returned
    // range.
    static LedgerRange month(long tor, long nou = 0, int m = 6) {
        LedgerRange r;
        r.month = m;
        r.torCode = tor;
        r.nouCode = nou;
        return r;
    }
    // Selects by slip date instead of by the posted month, with both end days included.
    static LedgerRange days(long tor, int sTuki, int sHi, int eTuki, int eHi) {
        LedgerRange r;
        r.byDates = true;
        r.sTuki = sTuki, r.sHi = sHi, r.eTuki = eTuki, r.eHi = eHi;
        r.torCode = tor;
        return r;
    }
};

TEST_F(LedgerLinesTest, ACustomerLedgerTakesTheRowsOfItsAccount) {
    struct Case {
        const char *name;
        LedgerRange range;
        const char *expected;
    };
    // For example, month(100) drops S3 and R12 because place 2 is billed separately, S6 because it
    // is posted to month 7 and S7 because it belongs to office 2. S4 stays, as a place without a
    // row counts with its customer. R14 shows the difference between the modes: it is dated 25 May
    // but posted to month 6, so month(200) lists it and days(200, 6, 1, 6, 31) does not.
    const Case cases[] = {
        {"every customer, by month code", month(0), "R14 S1 S2 S3 S4 R11 R12 R13 S5"},
        {"customer with places, none chosen", month(100), "S1 S2 S4 R11"},
        {"place billed with the customer", month(100, 1), "S2"},
        {"place billed separately", month(100, 2), "S3 R12"},
        {"customer without places", month(200), "R14 R13 S5"},
        {"another month", month(100, 0, 7), "S6"},
        {"day 31 of a 30-day month", days(200, 6, 1, 6, 31), "R13 S5"},
        {"a range that runs backwards", days(200, 7, 1, 6, 1), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines(c.range), QString::fromUtf8(c.expected));
    }
}

TEST_F(LedgerLinesTest, TheWindowReadsNewestFirstAndSlipLinesComeBeforeReceiptsOfTheirDay) {
    // Shares its day with slip 1. Turning the order round reverses the days but not the rows
    // within a day, so S1 stands before R15 in both results.
    receipt(15, 100, 0, QDate(2024, 6, 5), 6, 20);
    EXPECT_EQ(lines(month(100), true), "R11 S4 S2 S1 R15");
    EXPECT_EQ(lines(month(100), false), "S1 R15 S2 S4 R11");
}

TEST_F(LedgerLinesTest, AReceiptRowCarriesItsAmountRemarkAndKind) {
    db::Recordset rows = lists::LedgerLines::Read(session, month(200), false);
    // The search is needed because R14, dated earlier, is the first row of this ledger.
    ASSERT_TRUE(rows.findFirst([](const db::Recordset &r) { return r.integer("Dno") == 13; }));
    EXPECT_EQ(rows.text("UriFlag"), "*");
    EXPECT_EQ(rows.currency("UGaku"), Currency(100));
    // A receipt carries its amount in both UGaku and Ngaku, whereas a supplier payment leaves
    // Ngaku null.
    EXPECT_EQ(rows.currency("Ngaku"), Currency(100));
    EXPECT_EQ(rows.text("HinNamae"), "振込入金");
    EXPECT_EQ(rows.integer("Kubun"), 3);
    EXPECT_EQ(rows.integer("Eda"), 3) << "in month mode the kind orders a receipt's rows";
    EXPECT_TRUE(rows.isNull("Suu"));
    EXPECT_EQ(rows.text("HinCode"), " ");
}

TEST_F(LedgerLinesTest, ASupplierLedgerTakesPaymentsAndPurchaseLines) {
    addSupplier(300, QStringLiteral("丸山酒造"));
    // The second supplier has a purchase on the same day, which must stay out of the ledger of
    // 300.
    addSupplier(301, QStringLiteral("他の蔵"));
    purchase(21, 300, QDate(2024, 6, 3), 6, 7000);
    purchase(22, 301, QDate(2024, 6, 3), 6, 9000);
    payment(31, 300, QDate(2024, 6, 20), 6, 5000);
    LedgerRange r = month(300);
    r.kind = "Sdc";
    db::Recordset rows = lists::LedgerLines::Read(session, r, false);
    // Fatal on a mismatch, since the steps below rely on exactly one purchase followed by one
    // payment.
    ASSERT_EQ(rows.recordCount(), 2);
    rows.moveFirst();
    EXPECT_EQ(rows.integer("Dno"), 21);
    EXPECT_EQ(rows.integer("TorCode"), 300);
    EXPECT_EQ(rows.currency("UGaku"), Currency(7000));
    rows.moveNext();
    EXPECT_EQ(rows.text("UriFlag"), "*");
    EXPECT_EQ(rows.currency("UGaku"), Currency(5000));
    EXPECT_EQ(rows.text("HinNamae"), "現金払い");
    EXPECT_TRUE(rows.isNull("Ngaku"));
}

TEST_F(LedgerLinesTest, AnotherYearReadsThatYearsSlipFile) {
    data.makeYear(2023, false);
    auto previous = db::Database::open(data.file("2023/SLIP.MDB"));
    // Written into the 2023 file through its own connection, so the session's current slip file
    // never holds slip 41.
    sale(41, 200, 0, QDate(2023, 6, 2), 6, 700, 1, previous.get());
    LedgerRange r = month(200);
    r.nendo = 2023;
    // The link has to exist before the read with nendo 2023. The result is S41 alone: customer
    // 200's rows of the current year, R14, R13 and S5, must not mix in.
    ASSERT_TRUE(lists::LedgerYearLinks::Link(session.db(), "Tdc", 2023, nullptr));
    EXPECT_EQ(lines(r), "S41");
    lists::LedgerYearLinks::DropAll(session.db());
    EXPECT_FALSE(session.db().tableExists("DudEtc"));

    QString missing;
    // A year without a slip file makes Link return false and hand back the path it looked for.
    EXPECT_FALSE(lists::LedgerYearLinks::Link(session.db(), "Tdc", 2019, &missing));
    EXPECT_TRUE(missing.endsWith("2019/SLIP.MDB")) << missing.toStdString();
}

TEST_F(LedgerLinesTest, OrderLedgersReadTheOrderLines) {
    // The delivery place is given here in the header and not in the line's INSERT, so choosing
    // place 1 depends on matching header and line by Dno.
    exec("INSERT INTO Dcr (Dno, Hizuke, TorCode, NouCode, EigCode) VALUES (51, '2024-06-04', 100, 1, 1)");
    exec("INSERT INTO Dcd (Dno, Eda, Kubun, Hizuke, HinNamae, UGaku, TorCode, EigCode, Getudo) "
         "VALUES (51, 1, 0, '2024-06-04', '清酒', 900, 100, 1, 6)");
    exec("INSERT INTO Dcr (Dno, Hizuke, TorCode, NouCode, EigCode) VALUES (52, '2024-06-04', 100, 0, 1)");
    exec("INSERT INTO Dcd (Dno, Eda, Kubun, Hizuke, HinNamae, UGaku, TorCode, EigCode, Getudo) "
         "VALUES (52, 1, 0, '2024-06-04', '焼酎', 800, 100, 1, 6)");
    LedgerRange r = month(100, 1);
    r.kind = "Jdc";
    EXPECT_EQ(lines(r), "S51");
    // Without a chosen place the customer's ledger takes both orders, since place 1 is billed with
    // the customer.
    r.nouCode = 0;
    EXPECT_EQ(lines(r), "S51 S52");
}

// A posted slip corrected or deleted before the ledger run leaves a
// negated copy under its negative number: the ledger lists the slip as it
// now stands (the corrected version), never the copy, on both sides, for
// one partner or all, by month or by dates.
TEST_F(LedgerLinesTest, ACorrectedOrDeletedSlipShowsAsItNowStands) {
    addSupplier(300, QStringLiteral("丸山酒造"));
    purchase(21, 300, QDate(2024, 6, 3), 6, 7000);
    purchase(22, 300, QDate(2024, 6, 4), 6, 9000);
    exec("UPDATE Dud SET ThiFlag=0");
    exec("UPDATE Dsd SET ThiFlag=0");
    struct Change {
        const char *kind;
        long corrected, deleted;
    };
    // Each pass corrects one slip and deletes another: sales 1 and 5, then purchases 21 and 22.
    for (const Change &c : {Change{"Dur", 1, 5}, Change{"Dsr", 21, 22}}) {
        const slips::SlipKind &k = *slips::SlipKind::of(c.kind);
        {
            // Removal and re-entry under the same number share one transaction. The block closes
            // it before the deletion, which reports its own commit.
            db::Transaction correction(session.db());
            ASSERT_EQ(slips::RemoveStoredSlip(session, k, c.corrected, 1, true), slips::Removal::Negated);
            if (k.lineTable == "Dud") sale(c.corrected, 100, 0, QDate(2024, 6, 5), 6, 1500);
            else purchase(c.corrected, 300, QDate(2024, 6, 3), 6, 7500);
            correction.commit();
        }
        // The stamp is read from the slip as stored right now and passed along with the deletion.
        const slips::WriteOutcome deleted = slips::DeleteStoredSlip(
            session, k, c.deleted, 1, slips::StoredSlipStamp(session.db(), k.tables(), c.deleted, 1));
        ASSERT_TRUE(deleted.committed) << deleted.message.toStdString();
    }
    // One negated line each for sales 1 and 5. This shows that the copies really are stored, so
    // their absence from the ledgers below means they were filtered out.
    ASSERT_EQ(session.db().scalar("SELECT COUNT(*) FROM Dud WHERE Dno<0").toInt(), 2);

    struct Case {
        // Just the label for the failure trace; the ledger's kind is in range.kind.
        const char *kind;
        LedgerRange range;
        const char *expected;
        long amount;  // of the corrected slip
    };
    LedgerRange sdc = month(300);
    sdc.kind = "Sdc";
    LedgerRange sdcAll = month(0);
    sdcAll.kind = "Sdc";
    const Case cases[] = {
        {"customer, month", month(100), "S1 S2 S4 R11", 1500},
        {"customer, dates", days(100, 6, 1, 6, 30), "S1 S2 S4 R11", 1500},
        {"every customer, month", month(0), "R14 S1 S2 S3 S4 R11 R12 R13", 1500},
        {"supplier, month", sdc, "S21 R31", 7500},
        {"every supplier, month", sdcAll, "S21 R31", 7500},
    };
    // Stored after the cases are built but before the first read, which is enough because a range
    // holds conditions and no rows.
    payment(31, 300, QDate(2024, 6, 20), 6, 5000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(lines(c.range), QString::fromUtf8(c.expected));
        // A second read, because lines() shows numbers but no amounts: a ledger listing the old
        // version of slip 1 would still say S1, with 1000 instead of 1500.
        db::Recordset rows = lists::LedgerLines::Read(session, c.range, false);
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            if (rows.integer("Dno") == (c.range.kind == "Sdc" ? 21 : 1) && rows.text("UriFlag") != "*") {
                EXPECT_EQ(rows.currency("UGaku"), Currency(c.amount));
            }
    }
}

}  // namespace
}  // namespace zv::test
