// The daily stock list against the product ledger: each day's stock is the
// month's opening moved by the month's lines up to the day as the ledger
// run posts them (a set's sales as its components'), whether the lines are
// posted yet or still waiting for the run, and the month's last day closes
// on the month's closing stock.

#include "ledgers/posting/LedgerFixture.h"
#include "ledgers/posting/LedgerSnapshot.h"
#include "stock/StockList.h"
#include "stock/Stocktaking.h"
#include "stock/ZaikoList_frm.h"
#include "support/FakeDialogs.h"
#include "support/ListCells.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace zv::test {
namespace {

// Figures of a listed size, by "product/size".
using Listed = std::map<std::string, std::string>;

std::string sizeKey(const QString &hin, const QString &siz) { return (hin + '/' + siz).toStdString(); }

class DayStockBase : public LedgerFixture {
protected:
    // Every size of the day list of office 1 with its opening, purchases,
    // sales, stocktaking difference and closing.
    Listed dayList(int month, int day) {
        stock::StockList list(session);
        list.Build(month, day, 0, {});
        Listed out;
        list.ForEachRow([&](const db::Recordset &r) {
            const stock::StockList::Values v = list.ValuesOf(r);
            out[sizeKey(r.text("HinCode"), r.text("SizCode"))] =
                QStringList{v.opening.toString(), v.purchases.toString(), v.sales.toString(), v.shortage.toString(),
                            v.closing.toString()}
                    .join(' ')
                    .toStdString();
        });
        return out;
    }
    void clearYear() {
        for (const QString &t : LedgerTables + SlipAndPriceTables + QStringList{"Ths"}) exec("DELETE FROM " + t);
    }
    // A posted slip corrected: its negated copy waits for the run.
    void negate(bool sales, long dno, int office = 1) {
        exec(QStringLiteral("UPDATE %1 SET Dno = -Dno, Suu = -Suu, UTanka = -UTanka, UGaku = -UGaku, ZeiGaku = -ZeiGaku, "
                            "ThiFlag = -1 WHERE Dno = ? AND EigCode = ?")
                 .arg(sales ? "Dud" : "Dsd"),
             {qlonglong(dno), office});
        exec(QStringLiteral("UPDATE %1 SET Dno = -Dno WHERE Dno = ? AND EigCode = ?").arg(sales ? "Dur" : "Dsr"),
             {qlonglong(dno), office});
    }
    // Office 1's count of a size at the end of a month.
    void countAtMonthEnd(const QString &hin, const Currency &counted, const QDate &monthEnd) {
        stock::Stocktaking::StoreCount(session.db(), 1, hin, "1", counted, monthEnd.month(),
                                       stock::Stocktaking::Mode::Replace);
        stock::Stocktaking::Post(session, 1, monthEnd, monthEnd.month(),
                                 [](const QString &) {});
    }
};

class DayStockLedgerTest : public OnBothEngines<DayStockBase> {
protected:
    // The grid's opening, purchases, sales and closing by "product/size".
    static Listed grid(const stock::ZaikoList_frm &f) {
        Listed out;
        for (int r = 0; r < listRows(f.List); ++r) {
            QStringList figures;
            for (int c : {4, 5, 6, 8}) figures << cellText(f.List, r, c).trimmed();
            out[sizeKey(cellText(f.List, r, 0).trimmed(), cellText(f.List, r, 2).trimmed())] = figures.join(' ').toStdString();
        }
        return out;
    }
    static std::string closings(const Listed &rows) {
        std::string out;
        for (const auto &[size, figures] : rows) out += size + ":" + figures.substr(figures.rfind(' ') + 1) + " ";
        return out;
    }
    void refresh(stock::ZaikoList_frm &f, const QString &month, const QString &day = {}) {
        f.ebox->setText(month);
        f.dayBox->setText(day);
        f.cbox->setCurrentIndex(0);
        dialogs.choices = {true};
        f.Command_Click();
    }
    FakeDialogs dialogs;
};
ZV_ON_BOTH_ENGINES(DayStockLedgerTest);

TEST_P(DayStockLedgerTest, ASetSoldInTheMonthLeavesItsComponentsOnTheMonthsClosingStock) {
    // 10 of A and 3 of B bought in April; on 10 May a set of 2 x A and 1 x B
    // sold, on 15 May one more A bought.
    addSlip({.sales = false, .dno = 1, .date = "2024-04-20", .getudo = 4}, {{.hin = "A", .suu = 10}, {.hin = "B", .suu = 3}});
    addSlip({.dno = 1, .date = "2024-05-10", .getudo = 5}, {{.hin = "S", .suu = 1, .price = 900}});
    addSlip({.sales = false, .dno = 2, .date = "2024-05-15", .getudo = 5}, {{.hin = "A", .suu = 1}});
    run();
    stock::ZaikoList_frm month(session, stock::ZaikoList_frm::Kind::Month);
    refresh(month, "5");
    const Listed closing = grid(month);
    ASSERT_EQ(closing, (Listed{{"A/1", "10 1 2 9"}, {"B/1", "3 0 1 2"}})) << "the set itself keeps no stock";

    stock::ZaikoList_frm days(session, stock::ZaikoList_frm::Kind::Day);
    struct Case {
        const char *day;
        Listed rows;
    };
    const Case cases[] = {
        {"9", {{"A/1", "10 0 0 10"}, {"B/1", "3 0 0 3"}}},
        {"10", {{"A/1", "10 0 2 8"}, {"B/1", "3 0 1 2"}}},
        {"15", {{"A/1", "8 1 0 9"}, {"B/1", "2 0 0 2"}}},
        {"20", {{"A/1", "9 0 0 9"}, {"B/1", "2 0 0 2"}}},
        {"31", {{"A/1", "9 0 0 9"}, {"B/1", "2 0 0 2"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day);
        refresh(days, "5", c.day);
        EXPECT_EQ(grid(days), c.rows);
    }
    EXPECT_EQ(closings(grid(days)), closings(closing)) << "the month's last day closes on the month's closing stock";
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
}

// Situations of posted and waiting lines: the day list shows, before the
// run, the figures the ledger holds after it, and the same after it.
TEST_P(DayStockLedgerTest, WaitingLinesCountAsTheRunWillPostThem) {
    struct Case {
        const char *name;
        std::function<void()> slips;
        int month, day;
        std::string size, figures;  // opening, purchases, sales, difference, closing
    };
    const SlipDraftHead april{.sales = false, .dno = 1, .date = "2024-04-02", .getudo = 4};
    const Case cases[] = {
        {"a posted set sale corrected before the run counts as corrected",
         [&] {
             addSlip({.dno = 1, .date = "2024-05-10", .getudo = 5}, {{.hin = "S", .suu = 2, .price = 450}});
             run();
             negate(true, 1);
             addSlip({.dno = 1, .date = "2024-05-10", .getudo = 5}, {{.hin = "S", .suu = 1, .price = 450}});
         },
         5, 10, "A/1", "0 0 2 0 -2"},
        {"a waiting purchase of an earlier month moves the month's opening",
         [&] {
             addSlip(april, {{.suu = 5}});
             run();
             addSlip({.sales = false, .dno = 2, .date = "2024-04-20", .getudo = 4}, {{.suu = 3}});
         },
         5, 10, "A/1", "8 0 0 0 8"},
        {"a month counted after an earlier month's waiting lines keeps its count",
         [&] {
             addSlip(april, {{.suu = 5}});
             run();
             countAtMonthEnd("A", 4, QDate(2024, 5, 31));
             addSlip({.sales = false, .dno = 2, .date = "2024-04-20", .getudo = 4}, {{.suu = 3}});
         },
         6, 10, "A/1", "4 0 0 0 4"},
        // The sale of the count's day, entered after the count, was off the
        // shelf when it was counted: it moves the book stock, not the count.
        {"the counted month's last day closes on the count",
         [&] {
             addSlip(april, {{.suu = 5}});
             run();
             countAtMonthEnd("A", 4, QDate(2024, 5, 31));
             addSlip({.sales = false, .dno = 2, .date = "2024-04-20", .getudo = 4}, {{.suu = 3}});
             addSlip({.dno = 1, .date = "2024-05-31", .getudo = 5}, {{.suu = 1}});
         },
         5, 31, "A/1", "8 0 1 -3 4"},
        {"a count stands against an earlier month's line still waiting for the run",
         [&] {
             addSlip(april, {{.suu = 5}});
             run();
             addSlip({.sales = false, .dno = 2, .date = "2024-04-20", .getudo = 4}, {{.suu = 3}});
             countAtMonthEnd("A", 5, QDate(2024, 5, 31));
         },
         5, 31, "A/1", "8 0 0 -3 5"},
        {"a day of that counted month opens where the run leaves the month before",
         [&] {
             addSlip(april, {{.suu = 5}});
             run();
             addSlip({.sales = false, .dno = 2, .date = "2024-04-20", .getudo = 4}, {{.suu = 3}});
             countAtMonthEnd("A", 5, QDate(2024, 5, 31));
         },
         5, 10, "A/1", "8 0 0 0 8"},
        {"a size first bought while the run waits is listed",
         [&] { addSlip({.sales = false, .dno = 1, .date = "2024-05-10", .getudo = 5}, {{.hin = "B", .suu = 4}}); }, 5, 20,
         "B/1", "4 0 0 0 4"},
        {"a sale held back for want of a month code is not counted",
         [&] {
             addSlip(april, {{.suu = 5}});
             addSlip({.dno = 1, .date = "2024-05-10", .getudo = QVariant()}, {{.suu = 2}});
         },
         5, 10, "A/1", "5 0 0 0 5"},
        {"another office's lines are not counted",
         [&] {
             addSlip(april, {{.suu = 5}});
             run();
             addSlip({.dno = 1, .office = 2, .date = "2024-05-10", .getudo = 5}, {{.suu = 2}});
         },
         5, 10, "A/1", "5 0 0 0 5"},
        {"a set bought is stocked as the set",
         [&] { addSlip({.sales = false, .dno = 1, .date = "2024-05-10", .getudo = 5}, {{.hin = "S", .suu = 2}}); }, 5, 10,
         "S/1", "0 2 0 0 2"},
        {"returns, discounts and expenses count by their quantities",
         [&] {
             addSlip({.dno = 1, .date = "2024-05-10", .getudo = 5},
                     {{.suu = -2, .kubun = 1}, {.suu = 0, .price = 0, .amount = Currency(-50), .kubun = 2}, {.suu = 1, .kubun = 3}});
         },
         5, 10, "A/1", "0 0 -1 0 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearYear();
        c.slips();
        const Listed before = dayList(c.month, c.day);
        EXPECT_EQ(before.count(c.size) ? before.at(c.size) : "(not listed)", c.figures);
        run();
        EXPECT_EQ(dayList(c.month, c.day), before) << "the list after the run";
    }
}

// Random purchases and sales of sets and plain sizes over April to June,
// some of another office, some held back for want of a month code. The
// reference: the slips posted day by day in date order, the May row's
// closing stock after each day's run. Every May day's end stock of the
// list must be that, each day starting where the day before ended, when
// the slips are posted so, and when some were posted first (some of those
// as an older version corrected since) and the others wait for the run.
class DayStockPropertyTest : public DayStockBase {
protected:
    struct Line {
        QString hin, siz;
        int kubun;
        int suu;
    };
    struct Slip {
        bool sales;
        int office;
        long dno;
        QDate date;
        bool monthCoded;
        QVector<Line> lines;
    };

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    QVector<Line> randomLines() {
        static const char *const sizes[][2] = {{"A", "1"}, {"A", "2"}, {"B", "1"}, {"C", "1"}, {"S", "1"}};
        QVector<Line> lines;
        for (int i = 0, n = 1 + pick(3); i < n; ++i) {
            const auto &size = sizes[pick(5)];
            const int kind = pick(10) < 7 ? 0 : 1 + pick(3);
            const int suu = kind == 0 ? 1 + pick(9) : kind == 1 ? -1 - pick(4) : kind == 2 ? 0 : pick(2);
            lines.append({size[0], size[1], kind, suu});
        }
        return lines;
    }
    // Dated on a few days around May, so that slips share days: May's
    // first and last, two days next to each other, the days around them.
    Slip randomSlip(long dno) {
        static const QDate days[] = {{2024, 4, 5},  {2024, 4, 30}, {2024, 5, 1},  {2024, 5, 10},
                                     {2024, 5, 11}, {2024, 5, 20}, {2024, 5, 31}, {2024, 6, 1}};
        return {pick(5) < 3, pick(6) == 0 ? 2 : 1, dno, days[pick(8)], pick(15) != 0, randomLines()};
    }
    void insert(const Slip &s, const QVector<Line> &lines) {
        QVector<LineDraft> drafts;
        for (const Line &l : lines)
            drafts.append({.hin = l.hin, .suu = l.suu, .price = l.kubun == 2 ? 0 : 100,
                          .amount = l.kubun == 2 ? std::optional(Currency(-30)) : std::nullopt, .kubun = l.kubun,
                          .siz = l.siz});
        addSlip({.sales = s.sales, .dno = s.dno, .office = s.office, .partner = s.sales ? 10 : 20,
                 .date = s.date.toString(Qt::ISODate), .getudo = s.monthCoded ? QVariant(s.date.month()) : QVariant()},
                drafts);
    }
    // Office 1's May closing stock by size as the ledger holds it.
    std::map<std::string, Currency> mayStock() {
        std::map<std::string, Currency> out;
        session.db().forEachRow("SELECT HinCode, SizCode, TSuu FROM ThiD WHERE EigCode = 1 AND Getudo = 5", {},
                                [&](const db::Recordset &r) {
                                    out[sizeKey(r.text("HinCode"), r.text("SizCode"))] = r.currency("TSuu");
                                });
        return out;
    }
    // Each May day's list against the reference's stock of that day (the
    // latest taken on or before it).
    void checkMay(const std::map<QDate, std::map<std::string, Currency>> &reference, const char *state) {
        SCOPED_TRACE(state);
        std::map<std::string, Currency> expected;
        auto next = reference.begin();
        std::map<std::string, std::string> yesterday;
        for (int day = 1; day <= 31; ++day) {
            for (; next != reference.end() && next->first <= QDate(2024, 5, day); ++next) expected = next->second;
            stock::StockList list(session);
            list.Build(5, day, 0, {});
            std::map<std::string, std::string> listed;
            list.ForEachRow([&](const db::Recordset &r) {
                const std::string size = sizeKey(r.text("HinCode"), r.text("SizCode"));
                const stock::StockList::Values v = list.ValuesOf(r);
                const auto known = expected.find(size);
                EXPECT_EQ(v.closing.toString(), (known == expected.end() ? Currency() : known->second).toString())
                    << size << " on 5/" << day;
                EXPECT_EQ(v.closing, v.opening + v.purchases - v.sales) << size << " on 5/" << day;
                EXPECT_TRUE(v.shortage.isZero()) << size << " on 5/" << day;
                if (day > 1 && yesterday.count(size)) {
                    EXPECT_EQ(v.opening.toString().toStdString(), yesterday[size]) << size << " on 5/" << day;
                }
                listed[size] = v.closing.toString().toStdString();
            });
            for (const auto &[size, stock] : expected)
                EXPECT_TRUE(listed.count(size)) << size << " is not listed on 5/" << day;
            yesterday = listed;
        }
    }

    std::mt19937 random;
};

TEST_F(DayStockPropertyTest, EveryDayEndsOnTheStockTheRunPostsForTheSlipsUpToIt) {
    session.gPriceMemoryMode = 1;  // the runs learn no prices
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        random.seed(seed);
        QVector<Slip> slips;
        for (int i = 0, n = 2 + pick(6); i < n; ++i) slips.append(randomSlip(i + 1));
        // Each state is made from the empty year and rolled back.
        std::map<QDate, std::map<std::string, Currency>> reference;
        {
            db::Transaction state(session.db());
            std::map<QDate, QVector<Slip>> byDay;
            for (const Slip &s : slips) byDay[s.date].append(s);
            for (const auto &[day, ofDay] : byDay) {
                for (const Slip &s : ofDay) insert(s, s.lines);
                run();
                reference[day] = mayStock();
            }
            checkMay(reference, "posted day by day");
        }
        db::Transaction state(session.db());
        QVector<Slip> waiting, corrected;
        for (const Slip &s : slips) {
            if (pick(2) == 0) {
                waiting.append(s);
                continue;
            }
            const bool correct = s.monthCoded && pick(3) == 0;
            insert(s, correct ? randomLines() : s.lines);
            if (correct) corrected.append(s);
        }
        run();
        for (const Slip &s : corrected) {
            negate(s.sales, s.dno, s.office);
            insert(s, s.lines);
        }
        for (const Slip &s : waiting) insert(s, s.lines);
        checkMay(reference, "partly waiting");
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace zv::test
