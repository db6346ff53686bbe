/*
 * Posts receipts and payments into the yearly ledgers of customers and suppliers and reads the
 * stored rows back by SQL. A posting adds amounts to one month row, derives that month's payment
 * total, carries the opening balances through the later months and stores the closing balance in
 * the head and in row 13. The fixture fills the master tables, and its helpers read single figures
 * or recompute the carry independently of the engine. Sales figures are written straight into
 * month rows, so a posting has to create those rows first and another has to follow before the
 * balances include them.
 */
#include "ledgers/engine/DaichouBalance.h"
#include "ledgers/engine/LedgerSide.h"

#include "foundation/Dates.h"
#include "foundation/YearFixture.h"
#include "platform/db/Recordset.h"

#include <optional>
#include <sqlite3.h>
#include <stdexcept>

using namespace zv;
using namespace zv::test;

namespace {

// Sets one payment kind and leaves NTotal alone, because the posting derives that total from the
// kinds. A negative amount takes back an earlier one.
PartnerTotals cash(long long amount) {
    PartnerTotals t;
    t.Genkin = Currency(amount);
    return t;
}

class PartnerBalanceTest : public zv::test::YearFixture {
protected:
    // The base fixture goes first, since the inserts need its database. Customer 10 closes on the
    // 20th and has two delivery places whose SeiFlag differs, 1 and 2, which the delivery place
    // test relies on.
    void SetUp() override {
        YearFixture::SetUp();
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Sime) VALUES (10, 1, '山田酒店', 20)");
        exec("INSERT INTO Nou (TorCode, Code, Namae, Tenmei, SeiFlag) VALUES (10, 1, '本店', '駅前', 1)");
        exec("INSERT INTO Nou (TorCode, Code, Namae, Tenmei, SeiFlag) VALUES (10, 2, '支店', '', 2)");
        exec("INSERT INTO Sbn (Code, Namae) VALUES (2, '問屋')");
        // The supplier's own closing day, 10, differs from the 25 the supplier test gives the
        // company, so the head shows which of the two was taken.
        exec("INSERT INTO Sir (Code, SbnCode, Namae, Sime, SimeFlag) VALUES (30, 2, '丸一', 10, 1)");
    }

    // The column name is put into the SQL text because a name cannot be bound as a parameter; the
    // key values are bound. The defaults read the customer's total (place 0) of customer 10 in
    // office 1.
    Currency monthValue(const char *field, int getudo, long nou = 0, long tor = 10, int office = 1) {
        const QVariant v = scalar(QStringLiteral("SELECT %1 FROM TtoD WHERE TorCode=? AND NouCode=? AND EigCode=? "
                                                 "AND Getudo=?")
                                      .arg(QString::fromLatin1(field)),
                                  {qlonglong(tor), qlonglong(nou), office, getudo});
        return Currency::fromVariant(v);
    }
    Currency zan(long nou = 0) {
        return Currency::fromVariant(scalar("SELECT Zan FROM Tto WHERE TorCode=10 AND NouCode=? AND EigCode=1",
                                            {qlonglong(nou)}));
    }
    // Counts the whole table, across partners, places and offices, so an unwanted extra head or
    // month row shows up as well.
    int rows(const char *table) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    }
    // Every carried balance of the key by the balance rule, from the
    // opening balance of the first month, and row 13 = Zan.
    void expectCarried(long nou = 0) {
        // Month 4's opening balance is taken as given; a test that cares about its value has to
        // check it separately.
        Currency balance = monthValue("Zenkaigaku", 4, nou);
        for (int m : FiscalMonths) {
            EXPECT_EQ(monthValue("Zenkaigaku", m, nou), balance) << "month " << m;
            // The balance rule: opening balance plus sales and tax, less payments, gives the next
            // month's opening balance. With 50000 carried in, 30000 sold, 2400 tax and nothing
            // paid, the next month opens at 82400.
            balance = balance + monthValue("KTotal", m, nou) + monthValue("Zeigaku", m, nou) -
                      monthValue("NTotal", m, nou);
        }
        EXPECT_EQ(zan(nou), balance);
        EXPECT_EQ(monthValue("Zenkaigaku", 13, nou), balance);
    }
    // Sales figures of a month as the ledger posting leaves them.
    void sales(int getudo, long long ktotal, long long tax, long nou = 0) {
        // Only updates, so without an earlier posting it matches no row and changes nothing. The
        // carried balances stay as they were until the next posting.
        exec("UPDATE TtoD SET Gaku=?, KTotal=?, Zeigaku=? WHERE TorCode=10 AND NouCode=? AND Getudo=?",
             {ktotal, ktotal, tax, qlonglong(nou), getudo});
    }
};

}  // namespace

TEST_F(PartnerBalanceTest, FirstReceiptCreatesTheHeadAndThirteenMonths) {
    PartnerTotals t;
    t.Genkin = Currency(1000);
    t.Furikomi = Currency(500);
    t.Gaku = Currency(999999);  // only the payment kinds are read
    // Place 0 stands for the customer's total, and 6 is the month posted to.
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, t, 6, 1);

    EXPECT_EQ(rows("Tto"), 1);
    EXPECT_EQ(rows("TtoD"), 13);
    const auto head = yearSession().db().openRecordset("SELECT * FROM Tto");
    EXPECT_EQ(head.text("TorNamae"), QStringLiteral("山田酒店"));
    EXPECT_EQ(head.integer("TbnCode"), 1);
    EXPECT_EQ(head.text("TbnNamae"), QStringLiteral("小売"));
    // Without a delivery place the name is stored as a single space, not as an empty string or
    // null.
    EXPECT_EQ(head.text("NouNamae"), QStringLiteral(" "));
    EXPECT_EQ(head.integer("SeiFlag"), 0);  // the customer's total, as every road opens it
    EXPECT_EQ(head.integer("Nendo"), 2024);
    EXPECT_EQ(head.integer("Sime"), 20);

    EXPECT_EQ(monthValue("Genkin", 6), Currency(1000));
    EXPECT_EQ(monthValue("Furikomi", 6), Currency(500));
    EXPECT_EQ(monthValue("NTotal", 6), Currency(1500));
    EXPECT_EQ(monthValue("Gaku", 6), Currency());
    // The sum over the thirteen rows equals the one receipt, so no other month, row 13 included,
    // took a share of it.
    EXPECT_EQ(scalar("SELECT SUM(NTotal) FROM TtoD").toInt(), 1500);
    EXPECT_EQ(monthValue("Zenkaigaku", 6), Currency());
    EXPECT_EQ(monthValue("Zenkaigaku", 7), Currency(-1500));
    // March closes the fiscal year that starts in April, so it comes after July in the carry
    // although its number is lower.
    EXPECT_EQ(monthValue("Zenkaigaku", 3), Currency(-1500));
    EXPECT_EQ(zan(), Currency(-1500));
    expectCarried();
}

TEST_F(PartnerBalanceTest, BalanceCarriedThroughTheYearAfterAReceiptIsChanged) {
    // A posting of zero amounts still creates the head and its month rows, which the updates below
    // need.
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, PartnerTotals(), 4, 1);
    exec("UPDATE TtoD SET Zenkaigaku=50000 WHERE TorCode=10 AND Getudo=4");  // carried in from last year
    sales(5, 30000, 2400);
    sales(12, 20000, 2000);
    sales(2, 10000, 1000);

    // A receipt in month 6, then corrected: the stored amount taken back in
    // its month and the new one posted in month 8.
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(40000), 6, 1);
    expectCarried();
    // Worked through: 50000 + 32400 = 82400 after May, less 40000 in June = 42400, plus 22000 in
    // December = 64400, plus 11000 in February = 75400.
    EXPECT_EQ(zan(), Currency(50000 + 32400 + 22000 + 11000 - 40000));

    PartnerTotals back;
    back.Genkin = Currency(-40000);
    // Amounts are added to what is stored, so -40000 brings June back to 0. A correction is
    // therefore two postings, each recarrying the balances after its own month.
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, back, 6, 1);
    PartnerTotals corrected;
    corrected.Kogite = Currency(35000);
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, corrected, 8, 1);

    EXPECT_EQ(monthValue("NTotal", 6), Currency());
    EXPECT_EQ(monthValue("Kogite", 8), Currency(35000));
    EXPECT_EQ(monthValue("Zenkaigaku", 7), Currency(50000 + 32400));
    // September is the first month to feel the receipt moved to August: 82400 - 35000 = 47400.
    // July above is back at 82400.
    EXPECT_EQ(monthValue("Zenkaigaku", 9), Currency(50000 + 32400 - 35000));
    EXPECT_EQ(monthValue("Zenkaigaku", 1), Currency(50000 + 32400 - 35000 + 22000));
    EXPECT_EQ(zan(), Currency(50000 + 32400 + 22000 + 11000 - 35000));
    EXPECT_EQ(monthValue("Zenkaigaku", 4), Currency(50000));  // the opening balance is never written
    expectCarried();
}

// Nothing stops at zero: 100 - 300 leaves -200 in the month, and subtracting that negative payment
// raises the balance to 200.
TEST_F(PartnerBalanceTest, TakingBackMoreThanStoredMakesAKindNegative) {
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(100), 5, 1);
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(-300), 5, 1);
    EXPECT_EQ(monthValue("Genkin", 5), Currency(-200));
    EXPECT_EQ(zan(), Currency(200));
}

TEST_F(PartnerBalanceTest, ClearedRecordRepairsAndRecarries) {
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(1000), 5, 1);
    // Damages the ledger in three ways: missing rows, nulls together with a payment total that
    // disagrees with its kinds, and a wrong carried balance in a month that is not posted to.
    exec("DELETE FROM TtoD WHERE Getudo IN (9, 13)");
    exec("UPDATE TtoD SET Gaku=NULL, Point=NULL, Genkin=200, Tegata=NULL, NTotal=0 WHERE Getudo=5");
    exec("UPDATE TtoD SET Zenkaigaku=12345 WHERE Getudo=11");
    // Zero amounts leave the stored kinds as they are but still run the whole posting. NTotal is
    // rebuilt from the kinds, here Genkin 200, and not from its stored 0.
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, PartnerTotals(), 5, 1);

    EXPECT_EQ(rows("TtoD"), 13);
    EXPECT_FALSE(scalar("SELECT Gaku FROM TtoD WHERE Getudo=5").isNull());
    EXPECT_FALSE(scalar("SELECT Point FROM TtoD WHERE Getudo=5").isNull());
    EXPECT_FALSE(scalar("SELECT Tegata FROM TtoD WHERE Getudo=5").isNull());
    EXPECT_EQ(monthValue("Genkin", 5), Currency(200));
    EXPECT_EQ(monthValue("NTotal", 5), Currency(200));
    EXPECT_EQ(zan(), Currency(-200));
    expectCarried();
}

TEST_F(PartnerBalanceTest, CarryOverMonth13LeavesTheYearAlone) {
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(1000), 5, 1);
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(700), 13, 1);
    EXPECT_EQ(monthValue("Genkin", 13), Currency(700));
    EXPECT_EQ(monthValue("NTotal", 13), Currency(700));
    // The 700 stays in row 13's own figures. Both the closing balance and row 13's opening balance
    // remain at -1000, not -1700.
    EXPECT_EQ(zan(), Currency(-1000));
    EXPECT_EQ(monthValue("Zenkaigaku", 13), Currency(-1000));
}

TEST_F(PartnerBalanceTest, KTotalIsTakenAsStored) {
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, PartnerTotals(), 4, 1);
    // KTotal is set to 500 on purpose, as Gaku and HGaku would add up to 90; the balance shows
    // that the posting uses the stored total.
    exec("UPDATE TtoD SET Gaku=100, HGaku=-10, KTotal=500 WHERE Getudo=4");
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, PartnerTotals(), 4, 1);
    EXPECT_EQ(monthValue("KTotal", 4), Currency(500));
    EXPECT_EQ(zan(), Currency(500));
}

// The carry follows the session's fiscal months, so December is the last month here and row 13
// comes after it. The months are checked one by one, since expectCarried starts from April.
TEST_F(PartnerBalanceTest, CalendarFiscalYearCarriesJanuaryToDecember) {
    yearSession().gFiscalStartMonth = 1;
    yearSession().gFiscalEndMonth = 12;
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(100), 3, 1);
    EXPECT_EQ(monthValue("Zenkaigaku", 3), Currency());
    EXPECT_EQ(monthValue("Zenkaigaku", 4), Currency(-100));
    EXPECT_EQ(monthValue("Zenkaigaku", 12), Currency(-100));
    EXPECT_EQ(zan(), Currency(-100));
    EXPECT_EQ(monthValue("Zenkaigaku", 13), Currency(-100));
}

TEST_F(PartnerBalanceTest, DeliveryPlacesAndTheCustomersTotal) {
    // Billed with the customer: the place and the total change alike.
    Daichou::TorBalance(yearSession(), 10, 1, cash(300), 6, 1, 1);
    EXPECT_EQ(monthValue("Genkin", 6, 1), Currency(300));
    EXPECT_EQ(monthValue("Genkin", 6, 0), Currency(300));
    // The place's name in the head is its Namae and Tenmei joined without a space.
    EXPECT_EQ(scalar("SELECT NouNamae FROM Tto WHERE NouCode=1").toString(), QStringLiteral("本店駅前"));
    EXPECT_EQ(scalar("SELECT SeiFlag FROM Tto WHERE NouCode=1").toInt(), 1);

    // Billed separately: only the place.
    Daichou::TorBalance(yearSession(), 10, 2, cash(50), 6, 1, 2);
    EXPECT_EQ(monthValue("Genkin", 6, 2), Currency(50));
    EXPECT_EQ(monthValue("Genkin", 6, 0), Currency(300));
    EXPECT_EQ(scalar("SELECT SeiFlag FROM Tto WHERE NouCode=2").toInt(), 2);

    // Without a place: only the total.
    Daichou::TorBalance(yearSession(), 10, 0, cash(20), 6, 1, 1);
    EXPECT_EQ(monthValue("Genkin", 6, 0), Currency(320));
    EXPECT_EQ(monthValue("Genkin", 6, 1), Currency(300));
    EXPECT_EQ(rows("Tto"), 3);
    // Three heads, the total and two places, with thirteen month rows each.
    EXPECT_EQ(rows("TtoD"), 39);
}

TEST_F(PartnerBalanceTest, SuppliersTakeTheCompanyClosingDayWithoutTheirOwn) {
    // Set before the posting, because the head takes its closing day when it is created.
    yearSession().gCompanySime = 25;
    PartnerTotals t;
    t.Sousai = Currency(800);
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofPurchases(), 30, 0, t, 2, 1);
    const auto head = yearSession().db().openRecordset("SELECT * FROM Tsi");
    ASSERT_FALSE(head.eof());
    EXPECT_EQ(head.text("SirNamae"), QStringLiteral("丸一"));
    EXPECT_EQ(head.text("SbnNamae"), QStringLiteral("問屋"));
    EXPECT_EQ(head.integer("Sime"), 25);
    EXPECT_EQ(head.integer("Nendo"), 2024);
    EXPECT_EQ(head.currency("Zan"), Currency(-800));
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Sousai FROM TsiD WHERE Getudo=2")), Currency(800));
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT Zenkaigaku FROM TsiD WHERE Getudo=3")), Currency(-800));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TsiD").toInt(), 13);
    // The purchase side writes to Tsi and TsiD and must leave the sales tables empty.
    EXPECT_EQ(rows("Tto"), 0);
}

TEST_F(PartnerBalanceTest, OfficesKeepSeparateLedgers) {
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(100), 6, 1);
    // The same partner, month and amount in another office opens a second head; were the office
    // not part of the key, one row would hold 200.
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(100), 6, 2);
    EXPECT_EQ(rows("Tto"), 2);
    EXPECT_EQ(monthValue("Genkin", 6, 0, 10, 2), Currency(100));
    EXPECT_EQ(monthValue("Genkin", 6, 0, 10, 1), Currency(100));
}

// Code 77 has no master row. The first posting still creates a head, with a blank name, and the
// second has to find that head and add to it: 100 + 100 = 200.
TEST_F(PartnerBalanceTest, PartnerMissingFromTheMasterKeepsOneHead) {
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 77, 0, cash(100), 6, 1);
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 77, 0, cash(100), 6, 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Tto WHERE TorCode=77").toInt(), 1);
    EXPECT_EQ(scalar("SELECT TorNamae FROM Tto WHERE TorCode=77").toString(), QStringLiteral(" "));
    EXPECT_EQ(monthValue("Genkin", 6, 0, 77), Currency(200));
}

TEST_F(PartnerBalanceTest, AFailedPostingLeavesNothingAndARetryPostsOnce) {
    // Creates the head beforehand, so that the next posting has to update it and sets off the
    // trigger below.
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(100), 6, 1);
    // The head's save fails after the month rows were written.
    exec("CREATE TEMP TRIGGER fail_head BEFORE UPDATE ON slip.Tto BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(500), 7, 1), db::DbError);
    EXPECT_EQ(monthValue("Genkin", 7), Currency());
    EXPECT_EQ(zan(), Currency(-100));

    exec("DROP TRIGGER fail_head");
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(500), 7, 1);
    // Exactly 500: had the failed attempt left its month row behind, the retry would have made it
    // 1000.
    EXPECT_EQ(monthValue("Genkin", 7), Currency(500));
    EXPECT_EQ(zan(), Currency(-600));
    expectCarried();
}

TEST_F(PartnerBalanceTest, TorBalanceIsOneTransactionForPlaceAndTotal) {
    // Fires only for the head of the customer's total, so the place's own head can be written.
    // Both tables must still end up empty, which needs one transaction around the two.
    exec("CREATE TEMP TRIGGER fail_total BEFORE INSERT ON slip.Tto WHEN NEW.NouCode = 0 "
         "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(Daichou::TorBalance(yearSession(), 10, 1, cash(300), 6, 1, 1), db::DbError);
    EXPECT_EQ(rows("Tto"), 0);
    EXPECT_EQ(rows("TtoD"), 0);
}

TEST_F(PartnerBalanceTest, MonthCodeOutsideTheYearIsRefused) {
    // 13 is missing from the list because it is a valid code, the carry-over row; 14 is the first
    // one above the range.
    for (const int code : {0, 14, 101, -1})
        EXPECT_THROW(Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(1), code, 1), std::invalid_argument) << code;
    EXPECT_EQ(rows("Tto"), 0);
    EXPECT_EQ(rows("TtoD"), 0);
}

TEST_F(PartnerBalanceTest, MonthCodeOfTheSlipDate) {
    // As the cash screens post: the month of the date under the customer's
    // closing day (the 20th).
    const int getudo = Utility::GetudoOfDate(yearSession(), 20, QDate(2024, 6, 21)).toInt();
    Daichou::PartnerBalance(yearSession(), ledgers::LedgerSide::ofSales(), 10, 0, cash(100), getudo, 1);
    EXPECT_EQ(monthValue("Genkin", 7), Currency(100));
}

TEST(PartnerTotalsTest, ClearSetsEveryAmountToZero) {
    PartnerTotals t;
    // Each amount starts out non-zero, so one that is not cleared is noticed. A new amount in
    // PartnerTotals has to be added here and to the loop below, or it goes unchecked.
    t.Gaku = t.HGaku = t.NGaku = t.KGaku = t.Zeigaku = t.KTotal = Currency(1);
    t.Genkin = t.Kogite = t.Furikomi = t.Tegata = t.Sousai = t.Chousei = t.NTotal = t.Point = Currency(2);
    Daichou::ClearPartnerTotals(t);
    for (const Currency &c : {t.Gaku, t.HGaku, t.NGaku, t.KGaku, t.Zeigaku, t.KTotal, t.Genkin, t.Kogite,
                              t.Furikomi, t.Tegata, t.Sousai, t.Chousei, t.NTotal, t.Point})
        EXPECT_EQ(c, Currency());
}

TEST_F(PartnerBalanceTest, PostingsJoinTheCallersTransactionAndAreCommittedWithItOnly) {
    // The caller's transaction opened through the layer or by plain SQL;
    // its end decides for every posting made inside it.
    struct Case {
        const char *name;
        bool plainSql;
        bool commit;
    } cases[] = {{"layer, commit", false, true},
                 {"layer, rollback", false, false},
                 {"plain, commit", true, true},
                 {"plain, rollback", true, false}};
    int commits = 0;
    // SQLite calls the hook at each commit on this connection. It counts and returns 0, since any
    // other value would turn the commit into a rollback.
    sqlite3_commit_hook(yearSession().db().handle(), [](void *n) { return ++*static_cast<int *>(n), 0; }, &commits);
    Currency expected;
    for (const Case &c : cases) {
        commits = 0;
        // Optional, so that it exists only in the layer cases and can be ended at a chosen point,
        // before the checks.
        std::optional<db::Transaction> tx;
        if (c.plainSql) exec("BEGIN");
        else tx.emplace(yearSession().db());
        // Several postings in a row, each to the place and the total, would show a commit made by
        // any one of them.
        for (int i = 0; i < 3; ++i) Daichou::TorBalance(yearSession(), 10, 1, cash(100), 6, 1, 1);
        EXPECT_EQ(commits, 0) << c.name << ": a posting committed on its own";
        if (c.plainSql) exec(c.commit ? "COMMIT" : "ROLLBACK");
        else if (c.commit) tx->commit();
        // Ends a transaction that was not committed, which rolls it back; after a commit, or in
        // the plain SQL cases, nothing is left to undo.
        tx.reset();
        EXPECT_EQ(commits, c.commit ? 1 : 0) << c.name;
        // Carries over from case to case, because committed postings stay in the ledger: 300, 300,
        // 600, 600.
        if (c.commit) expected += Currency(300);
        EXPECT_EQ(monthValue("Genkin", 6), expected) << c.name;
        EXPECT_EQ(monthValue("Genkin", 6, 1), expected) << c.name;
    }
    // Taken off before the function returns, since the hook holds the address of the local
    // counter.
    sqlite3_commit_hook(yearSession().db().handle(), nullptr, nullptr);
}
