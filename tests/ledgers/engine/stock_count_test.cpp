// The stock count posted into the product ledger by the engine: the
// counted month's stock and difference, the later months carried by the
// ledger's carry, new heads and month rows, sizes that keep no stock, and
// the count corrected by the stock moves after its day as the ledger
// counts them once the run has posted the waiting lines.

#include "ledgers/engine/StockCount.h"

#include "foundation/YearFixture.h"
#include "ledgers/engine/LedgerRebuild.h"
#include "ledgers/engine/LedgerRunner.h"
#include "ledgers/engine/PostingContext.h"
#include "platform/db/Recordset.h"

#include <functional>
#include <stdexcept>

using namespace zv;
using namespace zv::test;

namespace {

class StockCountTest : public zv::test::YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        exec("INSERT INTO Bgr (Code, Namae) VALUES (1, '酒類')");
        exec("INSERT INTO Bum (BgrCode, Code, Namae) VALUES (1, 2, '清酒')");
        exec("INSERT INTO Dai (DaiCode, Namae) VALUES (3, '日本酒')");
        exec("INSERT INTO Chu (DaiCode, ChuCode, Namae) VALUES (3, 4, '純米')");
        exec("INSERT INTO Mak (Code, Namae) VALUES (7, '蔵元')");
        exec("INSERT INTO Hin (Code, Namae, Kata, BgrCode, BumCode, DaiCode, ChuCode, ShoCode, MakCode, ZaiFlag) "
             "VALUES (?, '吟醸', 'G-1', 1, 2, 3, 4, 5, 7, 1)",
             {Hin});
        exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, ?, '一升')", {Hin, Siz});
        exec("INSERT INTO SizX (HinCode, Code, EigCode, Tn1Code, Tn2Code) VALUES (?, ?, 1, 11, 12)", {Hin, Siz});
    }

    // What is counted of a size (or a set) for the next posting.
    void counted(const QString &hin, const Currency &qty, const QString &siz = Siz) {
        counts_ << ledgers::CountedSize{{hin, siz}, qty};
    }
    // Posts the counts of office 1 for `month`, counted on `day` (the
    // month's last day when none), in a posting transaction.
    void post(int month, QDate day = {}) {
        if (!day.isValid()) {
            const QDate first(month < 4 ? 2025 : 2024, month, 1);
            day = first.addMonths(1).addDays(-1);
        }
        const ledgers::PostingContext c =
            ledgers::PostingContext::of(yearSession(), [this](const QString &text) { progress << text; });
        ledgers::InPostingTransaction(yearSession().db(), [&] {
            ledgers::PostStockCount(c, {1, month, day, counts_});
        });
        counts_.clear();
    }
    void count(long long qty, int month, const QString &hin = Hin) {
        counted(hin, Currency(qty));
        post(month);
    }

    Currency month(const char *field, int getudo, const QString &hin = Hin) {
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
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Nendo, Zan) VALUES (?, ?, 1, 2024, 0)", {Hin, Siz});
        long long stock = 0;
        for (int m : FiscalMonths) {
            const auto mv = moves.value(m);
            stock += mv.first - mv.second;
            exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu, USuu, ZSuu, TSuu, KSuu) "
                 "VALUES (?, ?, 1, ?, ?, ?, ?, ?, 0)",
                 {Hin, Siz, m, mv.first, mv.second, stock, stock});
        }
        exec("UPDATE Thi SET Zan=?", {stock});
    }
    // A sales or purchase line of the size in office 1, posted (flag 0) or
    // waiting for the ledger run (-1); a negative number marks the negated
    // copy of a corrected slip, its quantity negated as the slips store it.
    void line(const char *table, long dno, const QDate &day, long long suu, int flag, const QString &hin = Hin) {
        exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, Kubun, Hizuke, HinCode, SizCode, Suu, UGaku, EigCode, Getudo, "
                            "ThiFlag) VALUES (?, 1, 0, ?, ?, ?, ?, 0, 1, ?, ?)")
                 .arg(QString::fromLatin1(table)),
             {qlonglong(dno), db::dateParam(day), hin, Siz, suu, day.month(), flag});
    }
    void run() { ledgers::RunLedger(ledgers::PostingContext::of(yearSession(), {}), -1, false); }
    // A posted slip kept as its negated copy, as a correction or deletion
    // keeps it.
    void negate(const char *table, long dno) {
        exec(QStringLiteral("UPDATE %1 SET Dno = -Dno, Suu = -Suu, ThiFlag = -1 WHERE Dno = ?").arg(QString::fromLatin1(table)),
             {qlonglong(dno)});
    }

    QStringList progress;
    QVector<ledgers::CountedSize> counts_;  // what the next posting counts
};

}  // namespace

TEST_F(StockCountTest, FirstCountCreatesTheLedgerAndCarriesToTheYearsEnd) {
    count(35, 6);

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
    EXPECT_EQ(head.integer("TanCode"), 0);  // a count names no staff
    EXPECT_EQ(head.text("TanNamae"), QStringLiteral(" "));
    EXPECT_EQ(head.integer("Nendo"), 2024);
    EXPECT_EQ(head.integer("Tn1Code"), 11);
    EXPECT_EQ(head.integer("Tn2Code"), 12);
    EXPECT_EQ(head.currency("Zan"), Currency(35));

    // The count stands against a book stock of nothing, as its difference,
    // so that the ledger's carry keeps it.
    EXPECT_EQ(month("ZSuu", 6), Currency(0));
    EXPECT_EQ(month("TSuu", 6), Currency(35));
    EXPECT_EQ(month("KSuu", 6), Currency(35));
    for (int m : {7, 8, 9, 10, 11, 12, 1, 2, 3}) {
        EXPECT_EQ(month("ZSuu", m), Currency(35)) << m;
        EXPECT_EQ(month("TSuu", m), Currency(35)) << m;
        EXPECT_EQ(month("KSuu", m), Currency()) << m;
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ThiD").toInt(), 10);  // months before the count are not made
    EXPECT_EQ(progress, (QStringList{"分解作業： 1 / 1", "転記作業： 1 / 1"}));
}

TEST_F(StockCountTest, CountOnAnExistingLedgerRecordsTheDifference) {
    ledger({{4, {40, 0}}, {6, {10, 5}}});  // June: book stock 45
    exec("UPDATE ThiD SET ZSuu=40 WHERE Getudo=6");
    count(35, 6);
    EXPECT_EQ(month("TSuu", 6), Currency(35));
    EXPECT_EQ(month("KSuu", 6), Currency(-5));
    EXPECT_EQ(month("ZSuu", 6), Currency(40));  // the book stock stays
    EXPECT_EQ(month("SSuu", 6), Currency(10));  // the month's movements stay
    EXPECT_EQ(zan(), Currency(35));
    EXPECT_EQ(scalar("SELECT TanCode FROM Thi").toInt(), 0);
}

TEST_F(StockCountTest, LaterMonthsAreRebasedOnTheCount) {
    // Book stock: 40 from April; July buys 10, September sells 8.
    ledger({{4, {40, 0}}, {7, {10, 0}}, {9, {0, 8}}});
    count(35, 6);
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
    count(30, 8);
    ASSERT_EQ(month("KSuu", 8), Currency(-10));
    // Then June is counted at 35: August is still 30, its difference now 5.
    count(35, 6);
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
    count(33, 3);
    EXPECT_EQ(month("TSuu", 3), Currency(33));
    EXPECT_EQ(month("KSuu", 3), Currency(-7));
    EXPECT_EQ(month("TSuu", 2), Currency(40));
    EXPECT_EQ(zan(), Currency(33));
}

TEST_F(StockCountTest, CountInDecemberCarriesIntoTheNextCalendarYear) {
    ledger({{4, {40, 0}}, {2, {5, 0}}});
    count(30, 12);
    EXPECT_EQ(month("TSuu", 1), Currency(30));
    EXPECT_EQ(month("TSuu", 2), Currency(35));
    EXPECT_EQ(month("TSuu", 3), Currency(35));
    EXPECT_EQ(zan(), Currency(35));
}

TEST_F(StockCountTest, TheCountedMonthKeepsItsFiguresWithoutNulls) {
    ledger({{4, {40, 0}}});
    exec("UPDATE ThiD SET SGaku=NULL, UGaku=500, UHGaku=NULL, STotal=999, UTotal=NULL WHERE Getudo=5");
    count(38, 5);
    EXPECT_EQ(month("UGaku", 5), Currency(500));
    EXPECT_EQ(month("STotal", 5), Currency(999));
    for (const char *field : {"SGaku", "UHGaku", "UTotal"})
        EXPECT_FALSE(scalar(QStringLiteral("SELECT %1 FROM ThiD WHERE Getudo=5").arg(QString::fromLatin1(field))).isNull())
            << field;
    EXPECT_EQ(month("TSuu", 5), Currency(38));
    EXPECT_EQ(month("KSuu", 5), Currency(-2));
}

TEST_F(StockCountTest, ItemsWithoutStockKeepTheirQuantities) {
    exec("UPDATE Hin SET ZaiFlag=2");
    for (const QString &hin : {Hin, QStringLiteral("0000000009999")}) {  // no stock kept, and no product row
        count(35, 6, hin);
        EXPECT_EQ(month("TSuu", 6, hin), Currency()) << hin.toStdString();
        EXPECT_FALSE(scalar("SELECT UTotal FROM ThiD WHERE HinCode=?", {hin}).isNull());
        EXPECT_EQ(zan(hin), Currency());
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ThiD WHERE HinCode=?", {hin}).toInt(), 1);
    }
    EXPECT_EQ(scalar("SELECT Tn1Code FROM Thi WHERE HinCode=?", {Hin}).toInt(), 11);
    EXPECT_EQ(scalar("SELECT Tn1Code FROM Thi WHERE HinCode='0000000009999'").toInt(), 0);
    EXPECT_TRUE(scalar("SELECT HinNamae FROM Thi WHERE HinCode='0000000009999'").isNull());
}

TEST_F(StockCountTest, ShelvesFollowTheOfficeOnEveryCount) {
    ledger({});
    exec("UPDATE Thi SET Tn1Code=5, Tn2Code=6");
    exec("DELETE FROM SizX");
    count(1, 6);
    EXPECT_EQ(scalar("SELECT Tn1Code FROM Thi").toInt(), 0);
    EXPECT_EQ(scalar("SELECT Tn2Code FROM Thi").toInt(), 0);
}

TEST_F(StockCountTest, AFailedCountLeavesNothingAndARetryCountsOnce) {
    exec("CREATE TEMP TRIGGER fail_head BEFORE INSERT ON slip.Thi BEGIN SELECT RAISE(ABORT, 'locked'); END");
    counted(Hin, Currency(35));
    EXPECT_THROW(post(6), db::DbError);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ThiD").toInt(), 0);
    exec("DROP TRIGGER fail_head");
    post(6);  // the counts stay after a failure
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Thi").toInt(), 1);
    EXPECT_EQ(zan(), Currency(35));
}

TEST_F(StockCountTest, MonthOutsideTheYearIsRefused) {
    for (int m : {0, 13, -1}) {
        counted(Hin, Currency(1));
        EXPECT_THROW(post(m, QDate(2024, 6, 30)), std::invalid_argument) << m;
        counts_.clear();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Thi").toInt(), 0);
}

namespace {

// Rows of the ledger tables as text, to compare whole ledgers.
QStringList ledgerRows(db::Database &db) {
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
    // A stored ledger with a later count of its own, a new one, one
    // without stock keeping, and one without a product row.
    ledger({{4, {40, 0}}, {9, {0, 8}}});
    count(30, 8);
    const QString fresh = QStringLiteral("0000000005678");
    const QString noStock = QStringLiteral("0000000005679");
    exec("INSERT INTO Hin (Code, Namae, ZaiFlag) VALUES (?, '焼酎', NULL), (?, '箱', 2)", {fresh, noStock});
    exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, ?, '五合'), (?, ?, '')", {fresh, Siz, noStock, Siz});
    const QList<QPair<QString, long long>> counts{{Hin, 35}, {fresh, 12}, {noStock, 5}, {"0000000009999", 3}};

    yearSession().db().begin();
    for (const auto &[hin, qty] : counts) count(qty, 6, hin);
    const QStringList oneByOne = ledgerRows(yearSession().db());
    yearSession().db().rollback();

    for (const auto &[hin, qty] : counts) counted(hin, Currency(qty));
    post(6);
    EXPECT_EQ(ledgerRows(yearSession().db()), oneByOne);
    EXPECT_EQ(month("KSuu", 8), Currency(-5));
    EXPECT_EQ(zan(), Currency(22));
    EXPECT_EQ(zan(fresh), Currency(12));
    EXPECT_EQ(zan(noStock), Currency());
    EXPECT_EQ(progress.last(), "転記作業： 4 / 4");
}

TEST_F(StockCountTest, ASizeCountedTwiceAndFractionsAreAddedThenRoundedHalfToEven) {
    struct Case {
        QList<Currency> counts;
        long long posted;
    } const cases[] = {{{Currency(4), Currency(5)}, 9},
                       {{Currency::fromRaw(25000)}, 2},
                       {{Currency::fromRaw(35000)}, 4},
                       {{Currency::fromRaw(15000), Currency::fromRaw(10000)}, 2},
                       {{Currency::fromRaw(-25000)}, -2},
                       {{Currency::fromRaw(26000)}, 3}};
    for (const Case &c : cases) {
        for (const Currency &n : c.counts) counted(Hin, n);
        post(6);
        EXPECT_EQ(month("TSuu", 6), Currency(c.posted)) << c.posted;
    }
}

// The count is the stock on its day; the moves after it up to the end of
// its month are counted as the ledger counts them once every line is
// posted: posted or waiting, a corrected slip by what it is now, a set's
// sales as its components', a set's purchases under the set.
TEST_F(StockCountTest, TheMovesAfterTheCountDayAreCountedAsTheLedgerCountsThem) {
    const QString set = QStringLiteral("0000000000077");
    exec("INSERT INTO Hin (Code, Namae) VALUES (?, 'セット')", {set});
    exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, ?, '箱')", {set, Siz});
    exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES (?, ?, ?, ?, 3)", {set, Siz, Hin, Siz});
    struct Case {
        const char *what;
        std::function<void()> lines;
        long long stock;  // of the month after a run, counted 20 on June 10th
    } const cases[] = {
        {"a purchase after the day", [&] { line("Dsd", 1, QDate(2024, 6, 12), 5, 0); }, 25},
        {"a sale on the day is in the count", [&] { line("Dud", 1, QDate(2024, 6, 10), 5, 0); }, 20},
        {"a waiting sale after the day", [&] { line("Dud", 1, QDate(2024, 6, 20), 4, -1); }, 16},
        {"a set sold after the day", [&] { line("Dud", 1, QDate(2024, 6, 20), 2, 0, set); }, 14},
        {"a set bought after the day stays the set's", [&] { line("Dsd", 1, QDate(2024, 6, 20), 2, 0, set); }, 20},
        {"a posted sale corrected from 4 to 1",
         [&] {
             line("Dud", -1, QDate(2024, 6, 20), -4, -1);
             line("Dud", 1, QDate(2024, 6, 20), 1, -1);
         },
         19},
        {"a posted sale deleted", [&] { line("Dud", -1, QDate(2024, 6, 20), -4, -1); }, 20},
        {"a sale of July", [&] { line("Dud", 1, QDate(2024, 7, 1), 4, 0); }, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *table : {"Thi", "ThiD", "Dud", "Dsd"}) exec(QStringLiteral("DELETE FROM %1").arg(table));
        c.lines();
        counted(Hin, Currency(20));
        post(6, QDate(2024, 6, 10));
        run();
        EXPECT_EQ(month("TSuu", 6), Currency(c.stock));
    }
}

// A line waiting for the run when the count is posted is in the count
// (dated up to its day) or in its correction (after it). The month row
// holds what the posted lines give until the run posts the waiting ones:
// those after the day into the closing stock and the book stock, those up
// to it into the book stock alone; the later months follow.
TEST_F(StockCountTest, TheMonthsWaitingLinesReachTheCountedMonthOnceTheRunPostsThem) {
    ledger({{4, {40, 0}}});
    line("Dud", 1, QDate(2024, 6, 5), 3, -1);   // before the count: the shelf is short of it
    line("Dsd", 1, QDate(2024, 6, 25), 8, -1);  // after the count
    line("Dud", 2, QDate(2024, 5, 20), 2, -1);  // an earlier month's: the count stands against it
    counted(Hin, Currency(30));
    post(6, QDate(2024, 6, 10));
    EXPECT_EQ(month("TSuu", 6), Currency(30)) << "the count moved by the posted lines after its day";
    EXPECT_EQ(month("ZSuu", 6), Currency(40)) << "the posted lines' book stock";
    run();
    EXPECT_EQ(month("TSuu", 6), Currency(38));
    EXPECT_EQ(month("ZSuu", 6), Currency(43)) << "May closes on 38, June moves 5";
    EXPECT_EQ(month("KSuu", 6), Currency(38 - 43));
    EXPECT_EQ(month("TSuu", 3), Currency(38));
    EXPECT_EQ(zan(), Currency(38));
}

// A line of an earlier month still waiting for the run is in the count
// too: the count stands against the book stock every line up to its day
// gives, so once the run has posted the line, a count that only the
// posted lines agreed with is a difference, and a count the waiting line
// agrees with none.
TEST_F(StockCountTest, AnEarlierMonthsWaitingLineIsInsideTheCount) {
    struct Case {
        long long counted, difference;  // book stock 38 once May's waiting sale of 2 is posted
    } const cases[] = {{40, 2}, {38, 0}, {35, -3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.counted);
        for (const char *table : {"Thi", "ThiD", "Dud", "Dsd", "ThiTana"}) exec(QStringLiteral("DELETE FROM %1").arg(table));
        ledger({{4, {40, 0}}});
        line("Dud", 1, QDate(2024, 5, 20), 2, -1);
        counted(Hin, Currency(c.counted));
        post(6, QDate(2024, 6, 10));
        EXPECT_EQ(month("TSuu", 6), Currency(c.counted));
        EXPECT_EQ(month("KSuu", 6), Currency(c.counted - 40)) << "against the posted lines' book stock";
        run();
        EXPECT_EQ(month("TSuu", 5), Currency(38));
        EXPECT_EQ(month("TSuu", 6), Currency(c.counted)) << "the count is the stock of its month";
        EXPECT_EQ(month("ZSuu", 6), Currency(38));
        EXPECT_EQ(month("KSuu", 6), Currency(c.difference));
        EXPECT_EQ(month("TSuu", 3), Currency(c.counted));
        EXPECT_EQ(zan(), Currency(c.counted));
    }
}

// Every line dated up to the count's day is inside the count, whenever it
// comes and whatever becomes of it: a waiting line the count took in
// deleted or corrected before the run, a posted one corrected or deleted
// after the count, a line entered late; it moves the counted month's book
// stock and difference, never its counted stock, also where the count
// found the book's stock (a difference of 0). A line after the day moves
// the counted stock. The run, a rebuild before it and one after it agree.
// The count: 8 on May 31st; bought 10 (May 10th) and sold 4 (May 20th),
// posted; 3 sold on June 15th, posted.
TEST_F(StockCountTest, ALineDatedUpToTheCountMovesTheBookStockWhateverBecomesOfIt) {
    const auto rebuild = [this] {
        ledgers::RebuildMonths(ledgers::PostingContext::of(yearSession(), {}), 4, 3, ledgers::RebuildKind::Products, 1);
    };
    struct Case {
        const char *what;
        std::function<void()> before, after;  // lines before the count, changes after it
        long long book, difference, june;      // May's, once every change is posted; June's stock
    } const cases[] = {
        {"a waiting purchase of 2 it took in, deleted", [&] { line("Dsd", 2, QDate(2024, 5, 25), 2, -1); },
         [&] { exec("DELETE FROM Dsd WHERE Dno = 2"); }, 6, 2, 5},
        {"a waiting purchase of 2 of April it took in, deleted", [&] { line("Dsd", 2, QDate(2024, 4, 30), 2, -1); },
         [&] { exec("DELETE FROM Dsd WHERE Dno = 2"); }, 6, 2, 5},
        {"a waiting purchase of 2 it took in, kept", [&] { line("Dsd", 2, QDate(2024, 5, 25), 2, -1); }, [] {}, 8, 0, 5},
        {"a waiting purchase of 2 it took in, corrected to 5", [&] { line("Dsd", 2, QDate(2024, 5, 25), 2, -1); },
         [&] { exec("UPDATE Dsd SET Suu = 5 WHERE Dno = 2"); }, 11, -3, 5},
        {"the posted sale corrected from 4 to 6", [] {},
         [&] {
             negate("Dud", 1);
             line("Dud", 1, QDate(2024, 5, 20), 6, -1);
         },
         4, 4, 5},
        {"the posted sale deleted", [] {}, [&] { negate("Dud", 1); }, 10, -2, 5},
        {"a sale of 1 on May 30th entered late", [] {}, [&] { line("Dud", 5, QDate(2024, 5, 30), 1, -1); }, 5, 3, 5},
        {"a sale of 1 in April entered late", [] {}, [&] { line("Dud", 5, QDate(2024, 4, 30), 1, -1); }, 5, 3, 5},
        {"a sale of 1 on June 20th", [] {}, [&] { line("Dud", 5, QDate(2024, 6, 20), 1, -1); }, 6, 2, 4},
    };
    const std::pair<const char *, std::function<void()>> roads[] = {{"run", [this] { run(); }}, {"rebuild", rebuild}};
    for (const Case &c : cases)
        for (const auto &[road, next] : roads) {
            SCOPED_TRACE(testing::Message() << c.what << ", then a " << road);
            for (const char *table : {"Thi", "ThiD", "Dud", "Dsd", "ThiTana"}) exec(QStringLiteral("DELETE FROM %1").arg(table));
            line("Dsd", 1, QDate(2024, 5, 10), 10, -1);
            line("Dud", 1, QDate(2024, 5, 20), 4, -1);
            line("Dud", 2, QDate(2024, 6, 15), 3, -1);
            run();
            c.before();
            counted(Hin, Currency(8));
            post(5, QDate(2024, 5, 31));
            EXPECT_EQ(scalar("SELECT ETuki * 100 + Ehi FROM Thi WHERE HinCode = ?", {Hin}).toInt(), 531) << "the day counted";
            c.after();
            next();
            run();
            for (int again = 0; again < 2; ++again) {
                EXPECT_EQ(month("TSuu", 5), Currency(8)) << "the count is the stock of its month";
                EXPECT_EQ(month("ZSuu", 5), Currency(c.book));
                EXPECT_EQ(month("KSuu", 5), Currency(c.difference));
                EXPECT_EQ(month("TSuu", 6), Currency(c.june));
                EXPECT_EQ(zan(), Currency(c.june));
                if (again == 0) rebuild();
            }
        }
}

// A rebuild takes a counted month's closing stock from its count and the
// posted lines after its day: a damaged month is put right.
TEST_F(StockCountTest, ARebuildTakesACountedMonthsStockFromItsCount) {
    line("Dsd", 1, QDate(2024, 5, 10), 10, -1);
    line("Dud", 1, QDate(2024, 5, 20), 4, -1);
    line("Dud", 2, QDate(2024, 5, 31), 1, -1);  // after the count
    run();
    counted(Hin, Currency(7));
    post(5, QDate(2024, 5, 30));
    exec("UPDATE ThiD SET TSuu = 99, ZSuu = 99, KSuu = 0, USuu = 0 WHERE Getudo = 5");
    ledgers::RebuildMonths(ledgers::PostingContext::of(yearSession(), {}), 5, 5, ledgers::RebuildKind::Products, 1);
    EXPECT_EQ(month("USuu", 5), Currency(5));
    EXPECT_EQ(month("TSuu", 5), Currency(6));
    EXPECT_EQ(month("ZSuu", 5), Currency(5));
    EXPECT_EQ(month("KSuu", 5), Currency(1));
    EXPECT_EQ(month("TSuu", 3), Currency(6));
}
