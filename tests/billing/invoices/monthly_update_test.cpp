/*
 * Checks that a monthly update turns the month row of the customers it picks into an opening
 * balance and clears their entries in TempDud, for one closing day and one office. SetUp gives
 * three customers the same figures, so a changed row can be read beside an unchanged one. row and
 * tempDud read the tables back after RunUpdate. Two tests plug a recount in through TestServices,
 * and that object has to stay in scope while the update runs.
 */
#include "InvoiceFixture.h"

#include "billing/invoices/MonthlyUpdate.h"
#include "platform/db/DbError.h"
#include "support/TestServices.h"

namespace zv::test {
namespace {

namespace MonthlyUpdate = invoices::MonthlyUpdate;

class MonthlyUpdateTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // Without a recount the rows are rolled as they stand: the interim
        // invoices' recount, which the program hands in, is tested with them.
        addCustomer(1);
        addCustomer(2);
        // Closing day 25 keeps this customer out of an update for day 20, which the other two get
        // by default.
        addCustomer(3, 25);
        for (long c : {1L, 2L, 3L}) {
            // Carried over 1000, received 300, sold 500, tax 40: rolling gives 1000 - 300 + 500 +
            // 40 = 1240.
            monthRow(c, 0, 101, {1000, 300, 500, 0, 0, 0, 40});
            addSale(10 + c, c, 0, QDate(2024, 6, 2), 6, {{0, 500}});
            addReceipt(20 + c, c, 0, QDate(2024, 6, 2), 6, 1, 300);
            exec("INSERT INTO TempDud (Class, Dno, EigCode) VALUES (101, ?, 1), (201, ?, 1)",
                 {qlonglong(10 + c), qlonglong(20 + c)});
        }
        // Office 2 has a slip of the same number in its own period.
        exec("INSERT INTO TempDud (Class, Dno, EigCode) VALUES (101, 11, 2)");
        monthRow(1, 0, 101, {1000, 300, 500, 0, 0, 0, 40}, 0, 2);
    }
    // The order differs from the list given to monthRow: sales (Gaku) come before receipts
    // (NTotal), so an untouched row reads 1000, 500, 300, 40, 500.
    QVariantList row(long tor, int eig = 1) {
        const db::Recordset rs = db().openRecordset(
            "SELECT Zenkaigaku, Gaku, NTotal, Zeigaku, KTotal FROM TtoD WHERE TorCode = ? AND EigCode = ? AND Getudo = 101",
            {qlonglong(tor), eig});
        return {rs.value("Zenkaigaku").toInt(), rs.value("Gaku").toInt(), rs.value("NTotal").toInt(),
                rs.value("Zeigaku").toInt(), rs.value("KTotal").toInt()};
    }
    QStringList tempDud() {
        QStringList found;
        // The sort makes the result comparable as a whole list, with office 1 ahead of office 2.
        db().forEachRow("SELECT Class, Dno, EigCode FROM TempDud ORDER BY EigCode, Class, Dno", {},
                        [&](const db::Recordset &rs) {
                            found << QStringLiteral("%1/%2/%3").arg(rs.value("EigCode").toString(),
                                                                    rs.value("Class").toString(),
                                                                    rs.value("Dno").toString());
                        });
        return found;
    }
};

TEST_F(MonthlyUpdateTest, TheDaysCustomersAreRolledAndTheirListsOfThisOfficeEmptied) {
    EXPECT_EQ(MonthlyUpdate::RunUpdate(session(), {20}), 2);
    for (long c : {1L, 2L}) EXPECT_EQ(row(c), (QVariantList{1240, 0, 0, 0, 0})) << c;
    EXPECT_EQ(row(3), (QVariantList{1000, 500, 300, 40, 500})) << "another closing day";
    EXPECT_EQ(row(1, 2), (QVariantList{1000, 500, 300, 40, 500})) << "another office";
    EXPECT_EQ(tempDud(), (QStringList{"1/101/13", "1/201/23", "2/101/11"}));
    MonthlyUpdate::RunUpdate(session(), {20});
    EXPECT_EQ(row(1), (QVariantList{1240, 0, 0, 0, 0})) << "a second update changes nothing";
}

TEST_F(MonthlyUpdateTest, ARangeUpdatesOnlyItsCustomers) {
    // From customer 2 with no upper end: customer 3 is in the range too, but its closing day
    // leaves only one to update.
    EXPECT_EQ(MonthlyUpdate::RunUpdate(session(), {20, 2, std::nullopt}), 1);
    EXPECT_EQ(row(1), (QVariantList{1000, 500, 300, 40, 500}));
    EXPECT_EQ(row(2), (QVariantList{1240, 0, 0, 0, 0}));
    // A range whose end lies below its start picks nobody and is no error.
    EXPECT_EQ(MonthlyUpdate::RunUpdate(session(), {20, 2, 1}), 0);
}

TEST_F(MonthlyUpdateTest, EachRowIsRecountedBeforeItIsRolled) {
    // A sale saved after the last interim invoice: the recount brings it in.
    const TestServices recount({.periodRecount = [](const Session &updating, const QList<long> &customers) {
        for (long tor : customers)
            updating.db().execute(
                "UPDATE TtoD SET Gaku = 700, KTotal = 700 WHERE TorCode = ? AND Getudo = 101 AND EigCode = 1",
                {qlonglong(tor)});
    }});
    MonthlyUpdate::RunUpdate(session(), {20, 1, 1});
    // The recounted 700 replaces the 500 before the roll: 1000 - 300 + 700 + 40 = 1440. Rolling
    // first would have left 700 in Gaku.
    EXPECT_EQ(row(1), (QVariantList{1440, 0, 0, 0, 0}));
}

TEST_F(MonthlyUpdateTest, AFailureInTheMiddleChangesNothing) {
    const TestServices recount({.periodRecount = [](const Session &, const QList<long> &customers) {
        // Customer 1 passes the recount if it is handed over separately, so its unchanged row
        // below shows that the update is all or nothing.
        if (customers.contains(2)) throw db::DbError(3260, QStringLiteral("ロックされています。"));
    }});
    EXPECT_THROW(MonthlyUpdate::RunUpdate(session(), {20}), db::DbError);
    EXPECT_EQ(row(1), (QVariantList{1000, 500, 300, 40, 500}));
    // Two entries for each of three customers and one for office 2.
    EXPECT_EQ(tempDud().size(), 7);
}

}  // namespace
}  // namespace zv::test
