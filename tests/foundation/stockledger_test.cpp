/*
 * Checks how a stock count is posted to the ledger, which has a head row in Thi and monthly rows
 * in ThiD. A test passes a StockMonthRec to RebuildHinLedger and reads the rows back. In the
 * months checked, the closing stock TSuu is the book stock ZSuu plus the count difference KSuu. A
 * later month's ZSuu is the month before's TSuu plus purchases SSuu less sales USuu, and the
 * head's Zan is the closing stock of March, the fiscal year's last month. RebuildHinLedgers must
 * give the same rows for many sizes as single calls do.
 */
#include "foundation/StockLedger.h"

#include "YearFixture.h"
#include "foundation/DaichouStock.h"
#include "platform/db/Recordset.h"

#include <stdexcept>

using namespace zv;
using namespace zv::test;

namespace {

// Adds one product with its size, its groups and its shelves in office 1. The helpers below build
// a count, write a ready-made ledger and read single values back, with the office fixed at 1.
class StockCountTest : public zv::test::YearFixture {
protected:
    void SetUp() override {
        // Has to come first, since the inserts below need the year the base fixture opens.
        YearFixture::SetUp();
        exec("INSERT INTO Bgr (Code, Namae) VALUES (1, '酒類')");
        exec("INSERT INTO Bum (BgrCode, Code, Namae) VALUES (1, 2, '清酒')");
        exec("INSERT INTO Dai (DaiCode, Namae) VALUES (3, '日本酒')");
        exec("INSERT INTO Chu (DaiCode, ChuCode, Namae) VALUES (3, 4, '純米')");
        exec("INSERT INTO Mak (Code, Namae) VALUES (7, '蔵元')");
        // ShoCode 5 is given no row of its own table, unlike the other group codes, so that the
        // head's handling of a missing group can be tested.
        exec("INSERT INTO Hin (Code, Namae, Kata, BgrCode, BumCode, DaiCode, ChuCode, ShoCode, MakCode, ZaiFlag) "
             "VALUES (?, '吟醸', 'G-1', 1, 2, 3, 4, 5, 7, 1)",
             {Hin});
        exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, ?, '一升')", {Hin, Siz});
        // The shelves, 11 and 12, are kept per size and office, and the head copies them from
        // here.
        exec("INSERT INTO SizX (HinCode, Code, EigCode, Tn1Code, Tn2Code) VALUES (?, ?, 1, 11, 12)", {Hin, Siz});
    }

    StockMonthRec count(long long qty, const QString &hin = Hin) {
        StockMonthRec rec;
        // Clears the movements and amounts first, so that a plain count adds nothing to the month
        // but its quantity.
        Daichou::ClearStockMonth(rec);
        rec.HinCode = hin;
        rec.SizCode = Siz;
        rec.TSuu = Currency(qty);
        return rec;
    }
    Currency month(const char *field, int getudo, const QString &hin = Hin) {
        // The column name cannot be a bound parameter, so it goes into the text, while the keys
        // are bound.
        return Currency::fromVariant(
            scalar(QStringLiteral("SELECT %1 FROM ThiD WHERE HinCode=? AND SizCode=? AND EigCode=1 AND Getudo=?")
                       .arg(QString::fromLatin1(field)),
                   {hin, Siz, getudo}));
    }
    Currency zan(const QString &hin = Hin) {
        return Currency::fromVariant(scalar("SELECT Zan FROM Thi WHERE HinCode=? AND EigCode=1", {hin}));
    }
    // A ledger as the posting leaves it: a head and twelve months with the
    // given purchases and sales, stock carried by the stock rule from 0.
    void ledger(const QMap<int, QPair<int, int>> &moves) {
        // Zan is 0 for now and is set at the end, once the loop has added up the year.
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Nendo, Zan) VALUES (?, ?, 1, 2024, 0)", {Hin, Siz});
        long long stock = 0;
        // Runs in fiscal order, April to March, because each month's stock builds on the one
        // before.
        for (int m : FiscalMonths) {
            // A month missing from the map gives a pair of zeros, so its row is still written and
            // carries the stock on.
            const auto mv = moves.value(m);
            // With {4, {40, 0}} and {9, {0, 8}} the stock is 40 from April to August and 32 from
            // September on.
            stock += mv.first - mv.second;
            exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu, USuu, ZSuu, TSuu, KSuu) "
                 "VALUES (?, ?, 1, ?, ?, ?, ?, ?, 0)",
                 {Hin, Siz, m, mv.first, mv.second, stock, stock});
        }
        // Needs no WHERE clause, as the head written above is the one row in Thi when the tests
        // call this.
        exec("UPDATE Thi SET Zan=?", {stock});
    }
};

}  // namespace

TEST_F(StockCountTest, FirstCountCreatesTheLedgerAndCarriesToTheYearsEnd) {
    // Counts 35 in month 6 for office 1, entered by person 4. No ledger exists yet, so the call
    // has to create the head and the monthly rows.
    SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, count(35), 6, 1, 4, QStringLiteral("鈴木"));

    const auto head = yearSession().db().openRecordset("SELECT * FROM Thi");
    ASSERT_EQ(head.recordCount(), 1);
    EXPECT_EQ(head.text("HinNamae"), QStringLiteral("吟醸"));
    EXPECT_EQ(head.text("Kata"), QStringLiteral("G-1"));
    EXPECT_EQ(head.text("SizNamae"), QStringLiteral("一升"));
    EXPECT_EQ(head.text("BgrNamae"), QStringLiteral("酒類"));
    EXPECT_EQ(head.text("BumNamae"), QStringLiteral("清酒"));
    EXPECT_EQ(head.text("DaiNamae"), QStringLiteral("日本酒"));
    EXPECT_EQ(head.text("ChuNamae"), QStringLiteral("純米"));
    EXPECT_EQ(head.text("MakNamae"), QStringLiteral("蔵元"));
    EXPECT_EQ(head.integer("ShoCode"), 0);  // no Sho row: code 0, name blank
    EXPECT_EQ(head.text("ShoNamae"), QStringLiteral(" "));
    EXPECT_EQ(head.integer("MakCode"), 7);
    EXPECT_EQ(head.integer("TanCode"), 4);
    EXPECT_EQ(head.text("TanNamae"), QStringLiteral("鈴木"));
    EXPECT_EQ(head.integer("Nendo"), 2024);
    EXPECT_EQ(head.integer("Tn1Code"), 11);
    EXPECT_EQ(head.integer("Tn2Code"), 12);
    EXPECT_EQ(head.currency("Zan"), Currency(35));

    // The count stands against a book stock of nothing, as its difference,
    // so that the ledger's carry keeps it.
    EXPECT_EQ(month("ZSuu", 6), Currency(0));
    EXPECT_EQ(month("TSuu", 6), Currency(35));
    EXPECT_EQ(month("KSuu", 6), Currency(35));
    // The rest of the fiscal year after June, across the turn of the calendar year. These months
    // have no movements, so each opens and closes at June's 35 with no difference of its own.
    for (int m : {7, 8, 9, 10, 11, 12, 1, 2, 3}) {
        EXPECT_EQ(month("ZSuu", m), Currency(35)) << m;
        EXPECT_EQ(month("TSuu", m), Currency(35)) << m;
        EXPECT_EQ(month("KSuu", m), Currency()) << m;
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ThiD").toInt(), 10);  // months before the count are not made
}

TEST_F(StockCountTest, CountOnAnExistingLedgerRecordsTheDifference) {
    ledger({{4, {40, 0}}, {6, {10, 5}}});  // June: book stock 45
    // Makes the stored book stock differ from what the movements give, which is 40 + 10 - 5 = 45.
    // The difference must come from the stored value: 35 - 40 = -5, not -10.
    exec("UPDATE ThiD SET ZSuu=40 WHERE Getudo=6");
    SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, count(35), 6, 1, 0, QStringLiteral(" "));
    EXPECT_EQ(month("TSuu", 6), Currency(35));
    EXPECT_EQ(month("KSuu", 6), Currency(-5));
    EXPECT_EQ(month("ZSuu", 6), Currency(40));  // the book stock stays
    EXPECT_EQ(month("SSuu", 6), Currency(10));  // the month's movements stay
    EXPECT_EQ(zan(), Currency(35));
    // The person's code is written on every count, and 0 stands when none is given.
    EXPECT_EQ(scalar("SELECT TanCode FROM Thi").toInt(), 0);
}

TEST_F(StockCountTest, LaterMonthsAreRebasedOnTheCount) {
    // Book stock: 40 from April; July buys 10, September sells 8.
    ledger({{4, {40, 0}}, {7, {10, 0}}, {9, {0, 8}}});
    // June closes at 35 instead of 40, so July becomes 35 + 10 = 45 and September 45 - 8 = 37,
    // which then holds to March.
    SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, count(35), 6, 1, 0, QStringLiteral(" "));
    struct Want {
        int month;
        long long stock;
    } const wants[] = {{7, 45}, {8, 45}, {9, 37}, {10, 37}, {12, 37}, {1, 37}, {3, 37}};
    for (const Want &w : wants) {
        EXPECT_EQ(month("ZSuu", w.month), Currency(w.stock)) << w.month;
        EXPECT_EQ(month("TSuu", w.month), Currency(w.stock)) << w.month;
        EXPECT_EQ(month("KSuu", w.month), Currency()) << w.month;
    }
    EXPECT_EQ(zan(), Currency(37));
    EXPECT_EQ(month("TSuu", 5), Currency(40));  // earlier months untouched
}

TEST_F(StockCountTest, AnEarlierCountKeepsALaterMonthsOwnCount) {
    // Book stock 40 from April; August counted 30 (10 short); September sells 8.
    ledger({{4, {40, 0}}, {9, {0, 8}}});
    // August is counted before June on purpose, so that the second call has to carry its change
    // through a month with a count of its own. Here the difference is 30 - 40 = -10.
    SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, count(30), 8, 1, 0, QStringLiteral(" "));
    ASSERT_EQ(month("KSuu", 8), Currency(-10));
    // Then June is counted at 35: August is still 30, its difference now 5.
    SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, count(35), 6, 1, 0, QStringLiteral(" "));
    // June's 35 reaches August as its book stock. The counted 30 stays and the difference becomes
    // 30 - 35 = -5. September goes on from the count, 30 - 8 = 22, so June's correction stops at
    // August.
    struct Want {
        int month;
        long long book, stock, difference;
    } const wants[] = {{7, 35, 35, 0}, {8, 35, 30, -5}, {9, 22, 22, 0}, {3, 22, 22, 0}};
    for (const Want &w : wants) {
        SCOPED_TRACE(w.month);
        EXPECT_EQ(month("ZSuu", w.month), Currency(w.book));
        EXPECT_EQ(month("TSuu", w.month), Currency(w.stock));
        EXPECT_EQ(month("KSuu", w.month), Currency(w.difference));
    }
    EXPECT_EQ(zan(), Currency(22));
}

TEST_F(StockCountTest, CountInTheYearsLastMonthChangesNoOtherMonth) {
    ledger({{4, {40, 0}}});
    // March closes the fiscal year, so there is no month to carry to, but Zan must still take the
    // counted 33. The difference is 33 - 40 = -7.
    SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, count(33), 3, 1, 0, QStringLiteral(" "));
    EXPECT_EQ(month("TSuu", 3), Currency(33));
    EXPECT_EQ(month("KSuu", 3), Currency(-7));
    EXPECT_EQ(month("TSuu", 2), Currency(40));
    EXPECT_EQ(zan(), Currency(33));
}

TEST_F(StockCountTest, CountInDecemberCarriesIntoTheNextCalendarYear) {
    ledger({{4, {40, 0}}, {2, {5, 0}}});
    // The carry follows the fiscal order, in which 1 comes after 12; going by the month's number
    // would stop here. January stays at 30, and February's purchase of 5 makes it 35.
    SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, count(30), 12, 1, 0, QStringLiteral(" "));
    EXPECT_EQ(month("TSuu", 1), Currency(30));
    EXPECT_EQ(month("TSuu", 2), Currency(35));
    EXPECT_EQ(month("TSuu", 3), Currency(35));
    EXPECT_EQ(zan(), Currency(35));
}

TEST_F(StockCountTest, MovementsAreAddedAndNullsCleared) {
    ledger({{4, {40, 0}}});
    // NULL amounts and false totals are planted, to show that a NULL counts as zero and that
    // totals are worked out anew.
    exec("UPDATE ThiD SET SGaku=NULL, UGaku=500, UHGaku=NULL, STotal=999, UTotal=999 WHERE Getudo=5");
    StockMonthRec rec = count(38);
    rec.SSuu = Currency(2);
    rec.SGaku = Currency(1000);
    rec.UGaku = Currency(300);
    rec.UKGaku = Currency(20);
    SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, rec, 5, 1, 0, QStringLiteral(" "));
    EXPECT_EQ(month("SSuu", 5), Currency(2));
    EXPECT_EQ(month("SGaku", 5), Currency(1000));
    // The sum of the purchase amounts, 0 + 1000. The planted 999 is replaced, not added to.
    EXPECT_EQ(month("STotal", 5), Currency(1000));
    EXPECT_EQ(month("UGaku", 5), Currency(800));
    // The sales amount is 500 + 300 = 800, and UKGaku's 20 brings the total to 820.
    EXPECT_EQ(month("UTotal", 5), Currency(820));
    EXPECT_FALSE(scalar("SELECT UHGaku FROM ThiD WHERE Getudo=5").isNull());
    EXPECT_EQ(month("TSuu", 5), Currency(38));
    // The count is set against the stored book stock, 38 - 40 = -2. The two pieces bought in the
    // same record do not raise the book stock first.
    EXPECT_EQ(month("KSuu", 5), Currency(-2));
}

TEST_F(StockCountTest, ItemsWithoutStockKeepTheirQuantities) {
    // With this flag the product keeps no stock: its monthly row is made, but the counted quantity
    // is not written.
    exec("UPDATE Hin SET ZaiFlag=2");
    for (const QString &hin : {Hin, QStringLiteral("0000000009999")}) {  // no stock kept, and no product row
        SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, count(35, hin), 6, 1, 0, QStringLiteral(" "));
        EXPECT_EQ(month("TSuu", 6, hin), Currency()) << hin.toStdString();
        EXPECT_FALSE(scalar("SELECT UTotal FROM ThiD WHERE HinCode=?", {hin}).isNull());
        EXPECT_EQ(zan(hin), Currency());
        // Just the counted month is made, since there is no stock to carry into later ones.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ThiD WHERE HinCode=?", {hin}).toInt(), 1);
    }
    EXPECT_EQ(scalar("SELECT Tn1Code FROM Thi WHERE HinCode=?", {Hin}).toInt(), 11);
    // A code without a product row is still posted, with shelf codes of 0 and no name, and is not
    // refused.
    EXPECT_EQ(scalar("SELECT Tn1Code FROM Thi WHERE HinCode='0000000009999'").toInt(), 0);
    EXPECT_TRUE(scalar("SELECT HinNamae FROM Thi WHERE HinCode='0000000009999'").isNull());
}

TEST_F(StockCountTest, ShelvesFollowTheOfficeOnEveryCount) {
    ledger({});
    exec("UPDATE Thi SET Tn1Code=5, Tn2Code=6");
    // With the office's shelves gone, the codes 5 and 6 planted in the existing head must turn
    // into 0, so they are read again at each count and not just when the head is made.
    exec("DELETE FROM SizX");
    SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, count(1), 6, 1, 0, QStringLiteral(" "));
    EXPECT_EQ(scalar("SELECT Tn1Code FROM Thi").toInt(), 0);
    EXPECT_EQ(scalar("SELECT Tn2Code FROM Thi").toInt(), 0);
}

TEST_F(StockCountTest, AFailedCountLeavesNothingAndARetryCountsOnce) {
    // Makes writing the head fail inside the posting. The trigger is temporary, so it belongs to
    // this connection and not to the slip file.
    exec("CREATE TEMP TRIGGER fail_head BEFORE INSERT ON slip.Thi BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, count(35), 6, 1, 0, QStringLiteral(" ")), db::DbError);
    // Whichever table is written first, monthly rows without a head must not remain, so the whole
    // posting has to be undone.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ThiD").toInt(), 0);
    exec("DROP TRIGGER fail_head");
    SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, count(35), 6, 1, 0, QStringLiteral(" "));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Thi").toInt(), 1);
    EXPECT_EQ(zan(), Currency(35));
}

TEST_F(StockCountTest, MonthOutsideTheYearIsRefused) {
    // The month is checked before anything is written, as the empty Thi below shows.
    for (int m : {0, 13, -1}) EXPECT_THROW(SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, count(1), m, 1, 0, " "), std::invalid_argument);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Thi").toInt(), 0);
}

namespace {

// Rows of the ledger tables as text, to compare whole ledgers.
QStringList ledgerRows(db::Database &db) {
    // Both queries are sorted by their keys, so the order in which rows were inserted does not
    // affect the comparison.
    QStringList rows;
    for (const char *sql : {"SELECT * FROM Thi ORDER BY HinCode, SizCode, EigCode",
                            "SELECT * FROM ThiD ORDER BY HinCode, SizCode, EigCode, Getudo"}) {
        db.forEachRow(QString::fromLatin1(sql), {}, [&rows](const db::Recordset &r) {
            QStringList values;
            for (int i = 0; i < r.fieldNames().size(); ++i) values << r.valueAt(i).toString();
            rows << values.join('|');
        });
    }
    return rows;
}

}  // namespace

TEST_F(StockCountTest, SeveralSizesAtOnceGetTheLedgersTheyGetOneByOne) {
    // A stored ledger with a later count of its own, a new one with
    // movements, one without stock keeping, and one without a product row.
    ledger({{4, {40, 0}}, {9, {0, 8}}});
    // Gives the stored ledger a count in August, so that the June count below also has to pass
    // through a later count.
    SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, count(30), 8, 1, 0, QStringLiteral(" "));
    const QString fresh = QStringLiteral("0000000005678");
    const QString noStock = QStringLiteral("0000000005679");
    // A NULL flag must count as keeping stock, as the 12 expected at the end shows, while 2 does
    // not.
    exec("INSERT INTO Hin (Code, Namae, ZaiFlag) VALUES (?, '焼酎', NULL), (?, '箱', 2)", {fresh, noStock});
    exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, ?, '五合'), (?, ?, '')", {fresh, Siz, noStock, Siz});
    QVector<StockMonthRec> recs{count(35), count(12, fresh), count(5, noStock), count(3, QStringLiteral("0000000009999"))};
    recs[1].USuu = Currency(2);
    recs[1].UGaku = Currency::fromRaw(12345);
    recs[2].SSuu = Currency(4);

    // The single calls run inside a transaction that is rolled back once their rows are read, so
    // the joint call starts from the same ledgers. This also needs RebuildHinLedger to work inside
    // a transaction that is already open.
    yearSession().db().begin();
    for (const StockMonthRec &rec : recs) SysFunc::RebuildHinLedger(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, rec, 6, 1, 4, QStringLiteral("鈴木"));
    const QStringList oneByOne = ledgerRows(yearSession().db());
    yearSession().db().rollback();

    SysFunc::RebuildHinLedgers(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, recs, 6, 1, 4, QStringLiteral("鈴木"));
    EXPECT_EQ(ledgerRows(yearSession().db()), oneByOne);
    // August was counted at 30 and its book stock is now June's 35, hence -5. September's sale of
    // 8 then leaves 30 - 8 = 22.
    EXPECT_EQ(month("KSuu", 8), Currency(-5));
    EXPECT_EQ(zan(), Currency(22));
    EXPECT_EQ(zan(fresh), Currency(12));
    EXPECT_EQ(month("UTotal", 6, fresh), Currency::fromRaw(12345));
    // Movements are posted even for a product that keeps no stock; it is the count that is left
    // out.
    EXPECT_EQ(month("SSuu", 6, noStock), Currency(4));
}

TEST_F(StockCountTest, ASizeGivenTwiceIsRefused) {
    // Both records name the same product and size, so it would be unclear which count holds. The
    // call is refused before it writes anything.
    EXPECT_THROW(SysFunc::RebuildHinLedgers(yearSession().db(), {yearSession().gNendo, yearSession().gFiscalEndMonth}, {count(1), count(2)}, 6, 1, 0, QStringLiteral(" ")), std::invalid_argument);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Thi").toInt(), 0);
}

TEST(StockMonthRecTest, ClearEmptiesEveryField) {
    StockMonthRec rec;
    rec.HinCode = "A";
    rec.SizCode = "B";
    // Sets quantities as well as amounts, so that a field skipped by the clearing would show its 3
    // below.
    rec.SSuu = rec.SGaku = rec.UKGaku = rec.TSuu = Currency(3);
    Daichou::ClearStockMonth(rec);
    EXPECT_EQ(rec.HinCode, QString(""));
    EXPECT_EQ(rec.SizCode, QString(""));
    EXPECT_EQ(rec.SSuu, Currency());
    EXPECT_EQ(rec.SGaku, Currency());
    EXPECT_EQ(rec.UKGaku, Currency());
    EXPECT_EQ(rec.TSuu, Currency());
}
