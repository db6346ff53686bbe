// Standard purchase prices: the ledger month of the choice, the month's
// average from the product ledger, sets from their components, the
// average over a date range of purchase lines, and prices of 0 or below
// never written.

#include "PricesFixture.h"
#include "foundation/Session.h"
#include "foundation/YearFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "prices/StandardCost.h"
#include "support/EngineYear.h"

using namespace zv;
using namespace zv::prices;

namespace {

// The month the buttons read: the month code today's date is posted
// under, as the ledger gives it, and the months before it.
TEST(LedgerMonth, ClosingDayMovesTheMonthAndChoicesWrap) {
    struct Case {
        int firstMonth;  // of the year 2024's period
        QDate today;
        int sime;
        MonthChoice choice;
        int month;
    };
    const Case cases[] = {
        {4, QDate(2025, 1, 10), 20, MonthChoice::Last, 12},
        {4, QDate(2025, 1, 10), 20, MonthChoice::BeforeLast, 11},
        {4, QDate(2025, 2, 10), 20, MonthChoice::BeforeLast, 12},
        {4, QDate(2024, 6, 20), 20, MonthChoice::Current, 6},
        {4, QDate(2024, 6, 21), 20, MonthChoice::Current, 7},
        {4, QDate(2024, 6, 30), 99, MonthChoice::Current, 6},
        {4, QDate(2024, 12, 25), 20, MonthChoice::Current, 1},
        {4, QDate(2024, 12, 25), 20, MonthChoice::Last, 12},
        // After the year's last closing: the carried month, not the first.
        {4, QDate(2025, 3, 20), 20, MonthChoice::Current, 3},
        {4, QDate(2025, 3, 25), 20, MonthChoice::Current, 13},
        {4, QDate(2025, 3, 25), 20, MonthChoice::Last, 3},
        {4, QDate(2025, 3, 25), 20, MonthChoice::BeforeLast, 2},
        {1, QDate(2024, 12, 25), 20, MonthChoice::Current, 13},
        {1, QDate(2024, 12, 25), 20, MonthChoice::Last, 12},
        {1, QDate(2024, 1, 25), 20, MonthChoice::BeforeLast, 12},
        // A day outside the year: by its calendar month.
        {4, QDate(2026, 7, 25), 20, MonthChoice::Current, 8},
        {4, QDate(2026, 7, 25), 99, MonthChoice::Last, 6},
    };
    for (const Case &c : cases) {
        Session session;
        session.gNendo = 2024;
        session.gFiscalStartMonth = c.firstMonth;
        session.gFiscalEndMonth = c.firstMonth == 1 ? 12 : c.firstMonth - 1;
        session.gCompanySime = c.sime;
        EXPECT_EQ(ledgerMonth(session, c.today, c.choice), c.month)
            << c.today.toString(Qt::ISODate).toStdString() << " choice " << int(c.choice);
    }
}

class StandardCostBase : public test::PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        if (!ready()) return;
        exec("INSERT INTO Bgr (Code, Namae) VALUES (1, '酒類'), (2, '食品')");
    }
    void product(const char *hin, int bgr, const char *stanka = "50") {
        addProduct(hin, QStringLiteral("品%1").arg(hin));
        exec("UPDATE Hin SET BgrCode = ? WHERE Code = ?", {bgr, code(hin)});
        addSize(hin, "1", "本", "0", stanka);
    }
    void ledger(const char *hin, int month, const char *suu, const char *total, int eig = 1) {
        exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu, STotal) VALUES (?, ?, ?, ?, ?, ?)",
             {code(hin), code("1"), eig, month, money(suu), money(total)});
    }
    void purchase(int dno, const char *hin, const QDate &day, const char *suu, const char *gaku, int eig = 1) {
        exec("INSERT INTO Dsd (Dno, Eda, EigCode, Hizuke, HinCode, HinNamae, SizCode, Suu, UGaku) "
             "VALUES (?, 1, ?, ?, ?, '品', ?, ?, ?)",
             {dno, eig, db::dateParam(day), code(hin), code("1"), money(suu), money(gaku)});
    }
    void component(const char *set, const char *part, const char *irisu) {
        exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES (?, ?, ?, ?, ?)",
             {code(set), code("1"), code(part), code("1"), money(irisu)});
    }
    ProductSelection all;
};

// The runs' statements are the same on both engines.
class StandardCostTest : public test::OnBothEngines<StandardCostBase> {};
ZV_ON_BOTH_ENGINES(StandardCostTest);

TEST_P(StandardCostTest, MonthAverageOfTheProductLedger) {
    struct Case {
        const char *hin, *suu, *total;
        Currency price;
    };
    const Case cases[] = {
        {"1", "10", "1234", Currency::fromRaw(1234000)},  // 123.4
        {"2", "3", "100", Currency::fromRaw(333333)},     // 33.3333
        {"3", "32", "1", Currency::fromRaw(312)},         // 0.03125: ties to even
        {"4", "0", "500", Currency(50)},                  // no quantity: kept
        {"5", "10", "-100", Currency(50)},                // negative average: kept
        {"6", "-4", "-240", Currency(60)},                // returns only: 60 a piece
        {"7", "100000", "1", Currency(50)},               // rounds to 0: kept
    };
    for (const Case &c : cases) {
        product(c.hin, 1);
        ledger(c.hin, 6, c.suu, c.total);
    }
    product("8", 1);
    ledger("8", 5, "1", "999");     // another month
    ledger("8", 6, "1", "999", 2);  // another office
    QVector<QPair<int, int>> steps;
    priceProductsFromLedger(session.db(), all, 6, 1, [&steps](int done, int total) { steps.push_back({done, total}); });
    for (const Case &c : cases) EXPECT_EQ(stanka(c.hin, "1"), c.price) << c.hin;
    EXPECT_EQ(stanka("8", "1"), Currency(50));
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.last(), qMakePair(8, 8));
}

TEST_P(StandardCostTest, OnlyTheSelectedProductsArePriced) {
    product("1", 1);
    product("2", 2);
    ledger("1", 6, "2", "300");
    ledger("2", 6, "2", "300");
    ASSERT_EQ(selectedProducts(session.db(), ProductSelection().with(ProductKey::Group, 2)).size(), 1);
    EXPECT_EQ(priceProductsFromLedger(session.db(), ProductSelection().with(ProductKey::Group, 2), 6, 1), 1);
    EXPECT_EQ(stanka("1", "1"), Currency(50));
    EXPECT_EQ(stanka("2", "1"), Currency(150));
}

// Each key narrows the products by its own column of the product master,
// several keys by all of them.
TEST_P(StandardCostTest, EachKeyNarrowsTheProductsByItsOwnColumn) {
    addProduct("1", QStringLiteral("甲"));
    addProduct("2", QStringLiteral("乙"));
    exec("UPDATE Hin SET BgrCode = 1, BumCode = 2, DaiCode = 3, ChuCode = 4, ShoCode = 5, MakCode = 6 WHERE Code = ?",
         {code("1")});
    exec("UPDATE Hin SET BgrCode = 6, BumCode = 5, DaiCode = 3, ChuCode = 9, ShoCode = 2, MakCode = 1 WHERE Code = ?",
         {code("2")});
    const struct {
        ProductSelection selection;
        QStringList names;
    } cases[] = {
        {ProductSelection().with(ProductKey::Product, code("2")), {QStringLiteral("乙")}},
        {ProductSelection().with(ProductKey::Group, 1), {QStringLiteral("甲")}},
        {ProductSelection().with(ProductKey::Department, 5), {QStringLiteral("乙")}},
        {ProductSelection().with(ProductKey::MajorClass, 3), {QStringLiteral("甲"), QStringLiteral("乙")}},
        {ProductSelection().with(ProductKey::MajorClass, 3).with(ProductKey::MiddleClass, 9), {QStringLiteral("乙")}},
        {ProductSelection().with(ProductKey::MinorClass, 5), {QStringLiteral("甲")}},
        {ProductSelection().with(ProductKey::Maker, 1), {QStringLiteral("乙")}},
        {ProductSelection().with(ProductKey::Group, 1).with(ProductKey::Maker, 1), {}},
        {ProductSelection(), {QStringLiteral("甲"), QStringLiteral("乙")}},
    };
    for (const auto &c : cases) {
        QStringList names;
        for (const SelectedProduct &p : selectedProducts(session.db(), c.selection)) names << p.second;
        EXPECT_EQ(names, c.names) << c.selection.codes.size() << " keys, the first "
                                  << (c.selection.codes.isEmpty() ? -1 : int(c.selection.codes.front().first));
    }
}

// The month's prices are gathered before the run writes them: a later run
// in the same connection reads only its own month and selection, and a
// failed selection leaves every price as it was.
TEST_P(StandardCostTest, EachRunReadsOnlyItsOwnMonthAndSelection) {
    product("1", 1);
    product("2", 2);
    ledger("1", 6, "2", "300");
    ledger("2", 6, "2", "500");
    ledger("1", 5, "4", "1000");
    EXPECT_EQ(priceProductsFromLedger(session.db(), all, 6, 1), 2);
    EXPECT_EQ(stanka("1", "1"), Currency(150));
    EXPECT_EQ(stanka("2", "1"), Currency(250));
    EXPECT_EQ(priceProductsFromLedger(session.db(), ProductSelection().with(ProductKey::Group, 1), 5, 1), 1);
    EXPECT_EQ(stanka("1", "1"), Currency(250));
    EXPECT_EQ(stanka("2", "1"), Currency(250));
    EXPECT_EQ(priceProductsFromLedger(session.db(), ProductSelection().with(ProductKey::Group, 2), 5, 1), 0);
    EXPECT_EQ(stanka("2", "1"), Currency(250));
    EXPECT_EQ(priceProductsFromLedger(session.db(), all, 7, 1), 0);
    EXPECT_EQ(stanka("1", "1"), Currency(250));
    exec("DROP TABLE Mas");  // the run's first statement fails
    EXPECT_ANY_THROW(priceProductsFromLedger(session.db(), all, 6, 1));
    EXPECT_EQ(stanka("1", "1"), Currency(250));
}

// A run of more products than one step takes: the products on either side
// of a step's last code are priced like every other, each once, and the
// progress counts the steps.
TEST_P(StandardCostTest, ARunOfSeveralStepsPricesEveryProductOnce) {
    constexpr int Products = 2001;
    QVariantList hin, siz, thi;
    for (int n = 1; n <= Products; ++n) {
        const QString c = code(QString::number(n));
        hin << c << QStringLiteral("品%1").arg(n);
        siz << c << code("1") << money("50");
        thi << c << code("1") << money("2") << Currency(2 * n).toVariant();
    }
    db::Database &db = session.db();
    db::Transaction t(db);
    db.insertRowsLater(QStringLiteral("INSERT INTO Hin (Code, Namae) VALUES "), QStringLiteral("(?, ?)"), hin);
    db.insertRowsLater(QStringLiteral("INSERT INTO Siz (HinCode, Code, STanka) VALUES "), QStringLiteral("(?, ?, ?)"), siz);
    db.insertRowsLater(QStringLiteral("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu, STotal) VALUES "),
                       QStringLiteral("(?, ?, 1, 6, ?, ?)"), thi);
    t.commit();
    QVector<QPair<int, int>> steps;
    EXPECT_EQ(priceProductsFromLedger(db, all, 6, 1, [&steps](int done, int total) { steps.push_back({done, total}); }),
              Products);
    EXPECT_EQ(steps, (QVector<QPair<int, int>>{{2000, Products}, {Products, Products}}));
    for (int n : {1, 1999, 2000, 2001}) EXPECT_EQ(stanka(QString::number(n), "1"), Currency(n)) << n;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Siz WHERE STanka = 50").toInt(), 1) << "every other size has its new price";
}

TEST_P(StandardCostTest, SetsTakeTheirComponentsPrices) {
    product("10", 1, "120");
    product("11", 1, "35.5");
    product("20", 1, "999");  // set of 2 x 10 and 1 x 11
    component("20", "10", "2");
    component("20", "11", "1");
    ledger("20", 6, "1", "5000");  // a set's ledger plays no part
    product("21", 1, "777");       // set whose components have no price
    product("12", 1, "0");
    component("21", "12", "3");
    component("21", "99", "1");  // no such size
    priceProductsFromLedger(session.db(), all, 6, 1);
    EXPECT_EQ(stanka("20", "1"), Currency::fromRaw(2755000));
    EXPECT_EQ(stanka("21", "1"), Currency(777));
}

// A set is priced from its components' prices of the same run: a set
// holding another set, whose code comes later, and a set whose component
// lies beyond the run's first step of codes.
TEST_P(StandardCostTest, ASetIsPricedAfterItsComponentsWhateverTheirCodes) {
    product("1", 1, "999");   // set of 2 x 30 and 1 x set 20
    product("20", 1, "888");  // set of 3 x 30
    product("30", 1, "50");
    component("1", "30", "2");
    component("1", "20", "1");
    component("20", "30", "3");
    ledger("30", 6, "2", "200");
    priceProductsFromLedger(session.db(), all, 6, 1);
    EXPECT_EQ(stanka("30", "1"), Currency(100));
    EXPECT_EQ(stanka("20", "1"), Currency(300));
    EXPECT_EQ(stanka("1", "1"), Currency(500));

    // Every set again, after the component's price changed: the inner set
    // first.
    exec("UPDATE Siz SET STanka = 10 WHERE HinCode = ?", {code("30")});
    EXPECT_EQ(priceAllSets(session.db()), 2);
    EXPECT_EQ(stanka("20", "1"), Currency(30));
    EXPECT_EQ(stanka("1", "1"), Currency(50));

    // A component whose code falls in the run's second step.
    QVariantList hin, siz;
    for (int n = 100; n < 2200; ++n) {
        hin << code(QString::number(n)) << QStringLiteral("品%1").arg(n);
        siz << code(QString::number(n)) << code("1") << money("50");
    }
    db::Database &db = session.db();
    {
        db::Transaction t(db);
        db.insertRowsLater(QStringLiteral("INSERT INTO Hin (Code, Namae) VALUES "), QStringLiteral("(?, ?)"), hin);
        db.insertRowsLater(QStringLiteral("INSERT INTO Siz (HinCode, Code, STanka) VALUES "), QStringLiteral("(?, ?, ?)"), siz);
        t.commit();
    }
    component("100", "2199", "4");
    ledger("2199", 6, "1", "70");
    priceProductsFromLedger(db, all, 6, 1);
    EXPECT_EQ(stanka("2199", "1"), Currency(70));
    EXPECT_EQ(stanka("100", "1"), Currency(280)) << "priced from the component's new price";
}

TEST_P(StandardCostTest, RangeAverageOfPurchaseLines) {
    product("1", 1);
    product("2", 1);
    product("3", 2);
    purchase(1, "1", QDate(2024, 6, 1), "10", "1000");
    purchase(2, "1", QDate(2024, 6, 30), "5", "650");
    purchase(3, "1", QDate(2024, 7, 1), "5", "5000");      // after the range
    purchase(4, "1", QDate(2024, 6, 15), "5", "5000", 2);  // another office
    purchase(5, "2", QDate(2024, 6, 2), "-10", "-1000");   // returns cancelling purchases
    purchase(6, "2", QDate(2024, 6, 3), "10", "1000");
    purchase(7, "3", QDate(2024, 6, 3), "4", "1000");      // group 2
    QVector<QPair<int, int>> steps;
    EXPECT_EQ(pricePurchasesOfGroup(session.db(), QDate(2024, 6, 1), QDate(2024, 6, 30), 1, 1,
                                    [&steps](int done, int total) { steps.push_back({done, total}); }),
              1);
    EXPECT_EQ(stanka("1", "1"), Currency(110));
    EXPECT_EQ(stanka("2", "1"), Currency(50));
    EXPECT_EQ(stanka("3", "1"), Currency(50));
    EXPECT_EQ(steps.last(), qMakePair(2, 2));
    // Group 0: every group.
    EXPECT_EQ(pricePurchasesOfGroup(session.db(), QDate(2024, 6, 1), QDate(2024, 6, 30), 1, 0), 2);
    EXPECT_EQ(stanka("3", "1"), Currency(250));
    // A range without purchases finds nothing.
    EXPECT_EQ(pricePurchasesOfGroup(session.db(), QDate(2024, 8, 1), QDate(2024, 6, 30), 1, 0), -1);
}

// A purchase slip corrected or deleted after posting leaves its negated
// copy (a negative slip number) until the ledger run: the average is of
// the slips as they now stand.
TEST_P(StandardCostTest, TheRangeAverageLeavesOutTheNegatedCopies) {
    product("1", 1);
    product("2", 1, "70");
    purchase(8, "1", QDate(2024, 6, 5), "10", "1200");    // corrected from 10 for 1,000
    purchase(-8, "1", QDate(2024, 6, 5), "-10", "-1000");
    purchase(9, "1", QDate(2024, 6, 6), "5", "500");
    purchase(-10, "2", QDate(2024, 6, 7), "-4", "-400");  // deleted
    EXPECT_EQ(pricePurchasesOfGroup(session.db(), QDate(2024, 6, 1), QDate(2024, 6, 30), 1, 0), 1);
    EXPECT_EQ(stanka("1", "1"), Currency::fromRaw(1133333)) << "1,700 yen for 15";
    EXPECT_EQ(stanka("2", "1"), Currency(70)) << "a deleted purchase sets no price";
    // A range whose only purchase was deleted has none.
    EXPECT_EQ(pricePurchasesOfGroup(session.db(), QDate(2024, 6, 7), QDate(2024, 6, 7), 1, 0), -1);
}

TEST_P(StandardCostTest, EverySetRepricedFromItsComponents) {
    product("10", 1, "120");
    product("20", 1, "1");
    product("21", 1, "5");
    component("20", "10", "3");
    component("21", "98", "2");  // no component size: kept
    EXPECT_EQ(priceAllSets(session.db()), 1);
    EXPECT_EQ(stanka("20", "1"), Currency(360));
    EXPECT_EQ(stanka("21", "1"), Currency(5));
    exec("DELETE FROM Mas");
    EXPECT_EQ(priceAllSets(session.db()), -1);
}

}  // namespace
