// The closing balance has one definition, and its two forms agree: the
// figures the roll, the lists and the prints compute in code, and the SQL
// the statements that write the ledgers compute over month rows, a Null
// figure counting 0, on months with decimals, returns and more receipts
// than sales.
#include "ledgers/engine/ClosingBalance.h"

#include "foundation/YearFixture.h"
#include "platform/db/Recordset.h"

using namespace zv;

namespace {

class ClosingBalanceForms : public test::YearFixture {};

TEST_F(ClosingBalanceForms, TheFiguresAndTheSqlGiveTheSameBalanceAndMove) {
    const struct {
        QVariant broughtForward, sales, tax, receipts;
    } months[] = {
        {100000, 54000, 5400, 30000},
        {QVariant(), 1000, 100, QVariant()},
        {-2500, -800, -80, 0},
        {0, 0, 0, 125000},
        {QStringLiteral("1234.5678"), QStringLiteral("0.0001"), QStringLiteral("99.9999"), QStringLiteral("1000.25")},
    };
    const auto figure = [](const QVariant &v) { return v.isNull() ? Currency() : Currency::fromVariant(v); };
    for (const auto &m : months) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                         .arg(m.broughtForward.toString(), m.sales.toString(), m.tax.toString(), m.receipts.toString())
                         .toStdString());
        exec("DELETE FROM TtoD");
        exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, KTotal, Zeigaku, NTotal) "
             "VALUES (10, 0, 1, 4, ?, ?, ?, ?)",
             {m.broughtForward, m.sales, m.tax, m.receipts});
        const ledgers::BalanceFigures figures{figure(m.broughtForward), figure(m.sales), figure(m.tax), figure(m.receipts)};
        auto r = yearSession().db().openRecordset(QStringLiteral("SELECT %1 AS Closing, %2 AS Move, %3 AS Bare FROM TtoD d")
                                                      .arg(ledgers::ClosingBalanceSql(QStringLiteral("d")),
                                                           ledgers::MonthMoveSql(QStringLiteral("d")), ledgers::ClosingBalanceSql()));
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.currency(QStringLiteral("Closing")), ledgers::ClosingBalance(figures));
        EXPECT_EQ(r.currency(QStringLiteral("Bare")), ledgers::ClosingBalance(figures));
        EXPECT_EQ(r.currency(QStringLiteral("Move")), ledgers::MonthMove(figures));
        EXPECT_EQ(ledgers::ClosingBalance(figures), figures.broughtForward + ledgers::MonthMove(figures));
    }
}

}  // namespace
