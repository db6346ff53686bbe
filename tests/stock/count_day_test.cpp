// A count stands on its own day in every list that rolls stock by day,
// whatever day of the month it is taken on, and a list opened before the
// ledger run reads the month as the run will post it: the daily stock
// list (its days before the count on the book stock, the count's day
// with the count's difference, the days after on the count), the monthly
// stock list, and the liquor-tax report of a period ending or starting
// in the middle of the month. In every month of the year, on both
// engines, before the run and after it.
//
// Three liquor products of a litre, each bought 10 on the 10th and sold 4
// on the 20th through slip entry, left waiting for the run, and counted on
// the single stocktaking screen: 清酒 (K) at 2 on the month's first day,
// ビール (Q) at 9 on the 15th, ウィスキー (R) at 5 on the month's last day.

#include "stock/CountRoads.h"
#include "stock/Syuzei_frm.h"

#include <QLineEdit>
#include <map>
#include <string>

namespace zv::test {
namespace {

// The products counted, each of one size (KeptSize).
const QStringList Products{Kept, QStringLiteral("Q"), QStringLiteral("R")};

class CountDayTest : public OnBothEngines<CountRoadsBase> {
protected:
    void SetUp() override {
        OnBothEngines<CountRoadsBase>::SetUp();
        if (!ready()) return;
        // Rows 0, 6 and 10 of the liquor report, each size a bottle of a
        // litre.
        exec("INSERT INTO Hin (Code, Namae, ZaiFlag) VALUES ('Q', 'ビール', 0), ('R', 'ウィスキー', 0)");
        exec("INSERT INTO Siz (HinCode, Code, Namae, Uri1) VALUES ('Q', ?, '一本', 100), ('R', ?, '一本', 100)",
             {KeptSize, KeptSize});
        exec("INSERT INTO Tni (Code, Namae) VALUES (9, 'L')");
        exec("UPDATE Hin SET BgrCode = CASE Code WHEN ? THEN 1 WHEN 'Q' THEN 6 ELSE 9 END WHERE Code IN (?, 'Q', 'R')",
             {Kept, Kept});
        exec("UPDATE Siz SET Irisu = 1, Youryo = 1, TniCode = 9 WHERE HinCode IN (?, 'Q', 'R')", {Kept});
    }

    // Each product's row of a list of the month: of a day, or of the month
    // with day 0, as "opening purchases sales shortage closing".
    std::map<std::string, std::string> rowsOfList(int month, int day) {
        const QMap<QString, stock::StockList::Values> listed = listedRows(month, day);
        std::map<std::string, std::string> rows;
        for (const QString &hin : Products) {
            const stock::StockList::Values v = listed.value(hin + '/' + KeptSize);
            rows[hin.toStdString()] = QStringList{v.opening.toString(), v.purchases.toString(), v.sales.toString(),
                                                  v.shortage.toString(), v.closing.toString()}
                                          .join(' ')
                                          .toStdString();
        }
        return rows;
    }
    // The liquor-tax report of a period on its screen: the rows of the
    // three as "前月末 売上 仕入 在庫 棚卸 欠減".
    std::map<std::string, std::string> liquorRows(const QDate &from, const QDate &to) {
        stock::Syuzei_frm screen(session);
        screen.ebox[0]->setText(from.toString(QStringLiteral("yyyy/MM/dd")));
        screen.ebox[1]->setText(to.toString(QStringLiteral("yyyy/MM/dd")));
        dialogs.alerts.clear();
        screen.Shuukei_Click();
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << qPrintable(dialogs.alerts.join('\n'));
        std::map<std::string, std::string> rows;
        for (const auto &[hin, row] : {std::pair{"K", 0}, std::pair{"Q", 6}, std::pair{"R", 10}}) {
            QStringList cells;
            for (int column = 0; column < 6; ++column) cells << screen.cellText(column, row);
            rows[hin] = cells.join(' ').toStdString();
        }
        return rows;
    }
};
ZV_ON_BOTH_ENGINES(CountDayTest);

using Rows = std::map<std::string, std::string>;

TEST_P(CountDayTest, EveryListTakesACountOnItsOwnDayInEveryMonth) {
    for (const int m : {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}) {
        const QDate first(m >= 4 ? 2024 : 2025, m, 1);
        const QDate last = first.addMonths(1).addDays(-1);
        SCOPED_TRACE(first.toString(Qt::ISODate).toStdString());
        for (const QString &t : LedgerTables + SlipAndPriceTables + QStringList{"Ths"}) exec("DELETE FROM " + t);
        for (const QString &hin : Products) {
            storeOneLine(false, hin, KeptSize, 10, first.addDays(9));
            storeOneLine(true, hin, KeptSize, 4, first.addDays(19));
        }
        countOnScreen(Kept, KeptSize, 2, first);
        countOnScreen("Q", KeptSize, 9, first.addDays(14));
        countOnScreen("R", KeptSize, 5, last);
        if (HasFatalFailure()) return;

        // The day lists and the month list: opening, purchases, sales,
        // shortage and closing.
        const struct {
            int day;  // 0: the month
            Rows rows;
        } lists[] = {
            {1, {{"K", "0 0 0 2 2"}, {"Q", "0 0 0 0 0"}, {"R", "0 0 0 0 0"}}},
            {10, {{"K", "2 10 0 0 12"}, {"Q", "0 10 0 0 10"}, {"R", "0 10 0 0 10"}}},
            {15, {{"K", "12 0 0 0 12"}, {"Q", "10 0 0 -1 9"}, {"R", "10 0 0 0 10"}}},
            {20, {{"K", "12 0 4 0 8"}, {"Q", "9 0 4 0 5"}, {"R", "10 0 4 0 6"}}},
            {last.day(), {{"K", "8 0 0 0 8"}, {"Q", "5 0 0 0 5"}, {"R", "6 0 0 -1 5"}}},
            {0, {{"K", "0 10 4 2 8"}, {"Q", "0 10 4 -1 5"}, {"R", "0 10 4 -1 5"}}},
        };
        // The liquor report's periods: from the month's first day to the day
        // before Q's count, and from it to the month's last day.
        const struct {
            QDate from, to;
            Rows rows;
        } periods[] = {
            {first, first.addDays(13), {{"K", "0 0 10 10 12 -2"}, {"Q", "0 0 10 10 10 0"}, {"R", "0 0 10 10 10 0"}}},
            {first.addDays(14), last, {{"K", "12 4 0 8 8 0"}, {"Q", "10 4 0 6 5 1"}, {"R", "10 4 0 6 5 1"}}},
        };
        for (const char *when : {"before the run", "after the run"}) {
            SCOPED_TRACE(when);
            for (const auto &list : lists) {
                SCOPED_TRACE(list.day == 0 ? std::string("the month") : "day " + std::to_string(list.day));
                EXPECT_EQ(rowsOfList(m, list.day), list.rows);
            }
            for (const auto &period : periods) {
                SCOPED_TRACE(period.from.toString(Qt::ISODate).toStdString() + " to " + period.to.toString(Qt::ISODate).toStdString());
                EXPECT_EQ(liquorRows(period.from, period.to), period.rows);
            }
            if (HasFailure()) return;
            run();
        }
    }
}

}  // namespace
}  // namespace zv::test
