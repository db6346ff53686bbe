// A posted slip that is corrected or deleted is kept, until the next
// ledger run, as a copy under its negative number with its figures
// negated. The lists over a range of slips count what the slips now
// hold: the corrected version, and nothing of a deleted slip.

#include "AnalysisFixture.h"
#include "ItemRowsInMemory.h"
#include "analysis/DailyList.h"
#include "analysis/DepartmentSheet.h"
#include "analysis/ItemTotals.h"
#include "analysis/PeriodSummary.h"
#include "analysis/ProductTotals.h"
#include "platform/db/Recordset.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipStamp.h"

using namespace zv;
using namespace zv::analysis;

namespace {

// Puts the same three slips on the sales and the purchase side, corrects one and deletes another
// through the slips code, and runs the analysis builders over what is then stored. SetUp does all
// the writing; the tests only read, so they share its figures: 15 + 3 pieces and 1,500 + 300 in
// money. The line table then also holds the copies under -1 and -2, so a plain sum over its rows
// would give 1,500 - 1,000 - 700 + 300 = 100, far from the 1,800 expected.
const QDate Day(2024, 4, 10);

class CorrectedSlipsTest : public test::OnBothEngines<test::AnalysisFixture> {
protected:
    void SetUp() override {
        AnalysisFixture::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the inserts below would still run.
        if (IsSkipped()) return;  // no server to run on
        exec("INSERT INTO Bgr (Code, Namae) VALUES (1, '酒類')");
        exec("INSERT INTO Bum (BgrCode, Code, Namae) VALUES (1, 1, '清酒')");
        // Product and size codes go through code() here and again in slip(), so that the lines
        // find their master rows.
        exec("INSERT INTO Hin (Code, Namae, BgrCode, BumCode) VALUES (?, '清酒', 1, 1)", {code("100")});
        exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, ?, '1.8L')", {code("100"), code("1")});
        exec("INSERT INTO Tor (Code, Namae) VALUES (12, '山田商店')");
        exec("INSERT INTO Sir (Code, Namae) VALUES (34, '川口酒造')");
        exec("INSERT INTO Tan (Code, Namae) VALUES (5, '佐藤')");
        // "Dur" is the sales side and "Dsr" the purchase side. Both get the same figures, which
        // lets the tests loop over the two with one set of expected values.
        for (const char *kind : {"Dur", "Dsr"}) {
            // Slip 1 posted at 1,000 and corrected to 1,500; slip 2 posted
            // at 700 and deleted; slip 3 never changed, 300.
            posted(kind, 1, 10, 1000);
            posted(kind, 2, 7, 700);
            posted(kind, 3, 3, 300);
            const slips::SlipKind &k = *slips::SlipKind::of(kind);
            {
                // The stored slip is first turned into its negated copy, then the new version is
                // written under the same number 1, both in one transaction. A failed assertion
                // leaves SetUp before commit().
                db::Transaction correction(session.db());
                ASSERT_EQ(slips::RemoveStoredSlip(session, k, 1, 1, true), slips::Removal::Negated);
                slip(kind, 1, 15, 1500, -1);
                correction.commit();
            }
            // The deletion takes the stamp of slip 2 as stored at this moment, read in the same
            // call. The message is printed if the deletion was not committed.
            const slips::WriteOutcome deleted =
                slips::DeleteStoredSlip(session, k, 2, 1, slips::StoredSlipStamp(session.db(), k.tables(), 2, 1));
            ASSERT_TRUE(deleted.committed) << deleted.message.toStdString();
            // Each slip has a single line, so slips 1 and 2 leave two rows. Without this check the
            // tests could pass with no copies there to be left out.
            ASSERT_EQ(count(k.lineTable, "Dno < 0"), 2) << kind;  // the copies wait for the ledger run
        }
    }
    void posted(const char *kind, long dno, int suu, int amount) { slip(kind, dno, suu, amount, 0); }
    // Writes a slip head and its one line; the kind decides the line table and the partner column.
    // Cost is 60 a piece and tax a tenth of the amount: 15 pieces for 1,500 give SGaku 900 and
    // ZeiGaku 150.
    void slip(const char *kind, long dno, int suu, int amount, int thiFlag) {
        const bool sales = QString(kind) == "Dur";
        const QString partner = sales ? "TorCode" : "SirCode";
        const long partnerCode = sales ? 12 : 34;
        exec(QStringLiteral("INSERT INTO %1 (Dno, EigCode, Hizuke, TanCode, %2) VALUES (?, 1, ?, 5, ?)").arg(kind, partner),
             {qlonglong(dno), db::dateParam(Day), qlonglong(partnerCode)});
        exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, EigCode, Hizuke, Kubun, HinCode, SizCode, Suu, UTanka, UGaku, "
                            "SGaku, STanka, ZeiFlag, ZeiGaku, ThiFlag, %2) VALUES (?, 1, 1, ?, 0, ?, ?, ?, 100, ?, ?, 60, 1, ?, ?, ?)")
                 .arg(sales ? "Dud" : "Dsd", partner),
             {qlonglong(dno), db::dateParam(Day), code("100"), code("1"), suu, amount, suu * 60, amount / 10, thiFlag,
              qlonglong(partnerCode)});
    }
    long count(const QString &table, const char *where) {
        return session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toLongLong();
    }
    // The range is the whole of April, so Day lies inside it and not on its edge.
    ItemTotalsRequest request(bool sales) const {
        return {sales, QDate(2024, 4, 1), QDate(2024, 4, 30), 0, 1, {session.gHsuType, session.gHsu, session.company()}};
    }
};

// The TEST_P bodies below run only once the suite is instantiated, which happens here.
ZV_ON_BOTH_ENGINES(CorrectedSlipsTest);

// The tax must follow the same rows as the amount: 150 + 30 = 180.
TEST_P(CorrectedSlipsTest, DailyListCountsWhatTheSlipsNowHold) {
    const QVector<DailyRow> rows = buildDailyList(session.db(), Day, Day, 1);
    ASSERT_EQ(rows.size(), 1);
    // A side without lines has no value at all, so its presence is asserted before it is read.
    for (const std::optional<DayTotals> &side : {rows[0].sales, rows[0].purchases}) {
        ASSERT_TRUE(side.has_value());
        EXPECT_EQ(side->amount, Currency(1800));
        EXPECT_EQ(side->tax, Currency(180));
    }
}

// Cost is 18 * 60 = 1,080, which leaves a profit of 1,800 - 1,080 = 720, on the purchase side too.
TEST_P(CorrectedSlipsTest, ItemAndProductTotalsCountWhatTheSlipsNowHold) {
    for (const bool sales : {true, false}) {
        const ItemTotals items = buildItemTotals(session.MasterDB, request(sales));
        ASSERT_EQ(items.rowCount, 1) << sales;
        const ItemRow row = test::allRows(items)[0];
        EXPECT_EQ(row.suu, Currency(18)) << sales;
        EXPECT_EQ(row.amount, Currency(1800)) << sales;
        EXPECT_EQ(row.counter, Currency(18 * 60)) << sales;
        EXPECT_EQ(items.totals[Amount], Currency(1800)) << sales;
        EXPECT_EQ(items.totals[Quantity], Currency(18)) << sales;

        const ProductTotals products = buildProductTotals(session.db(), request(sales));
        ASSERT_EQ(products.rows.size(), 1) << sales;
        EXPECT_EQ(products.rows[0].suu, Currency(18)) << sales;
        EXPECT_EQ(products.rows[0].amount, Currency(1800)) << sales;
        // 60 is the STanka of each line and also 1,080 / 18, so the price agrees with the cost and
        // quantity beside it.
        EXPECT_EQ(products.rows[0].assumedPrice, Currency(60)) << sales;
        EXPECT_EQ(products.rows[0].grossProfit, Currency(1800 - 18 * 60)) << sales;
    }
}

// Staff member 5 stands on the sales and the purchase slips alike, yet the row expects 1,800 and
// not 3,600: the two sides are not added together.
TEST_P(CorrectedSlipsTest, PeriodSummaryOfEveryModeCountsWhatTheSlipsNowHold) {
    struct Case {
        SummaryMode mode;
        long code;
    };
    for (const Case c : {Case{SummaryMode::Customers, 12}, Case{SummaryMode::Suppliers, 34}, Case{SummaryMode::Staff, 5}}) {
        // The summary is filled first and then read back in a second call. Each mode must replace
        // the rows of the one before, or the next round would find more than one.
        fillPeriodSummary(session.db(), {c.mode, QDate(2024, 4, 1), QDate(2024, 4, 30), 1, SummaryOrder::ByCode});
        const QVector<SummaryRow> rows = readPeriodSummary(session.db(), SummaryOrder::ByCode);
        ASSERT_EQ(rows.size(), 1) << int(c.mode);
        EXPECT_EQ(rows[0].code, c.code);
        EXPECT_EQ(rows[0].sales, Currency(1800)) << int(c.mode);
        EXPECT_EQ(rows[0].counter, Currency(18 * 60)) << int(c.mode);
        EXPECT_EQ(rows[0].profit, Currency(1800 - 18 * 60)) << int(c.mode);
    }
}

// The sheet takes the sales alone; with the purchases its single day would hold 3,600.
TEST_P(CorrectedSlipsTest, DepartmentSheetCountsWhatTheSlipsNowHold) {
    const DepartmentSheet sheet = buildDepartmentSheet(session.db(), Day, Day, 1);
    ASSERT_EQ(sheet.rows.size(), 1);
    EXPECT_EQ(sheet.rows[0].days, QVector<Currency>{Currency(1800)});
}

}  // namespace
