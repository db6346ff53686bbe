// The daily list: a row for every day of the range, empty cells for days
// without lines, only the office's lines (the office the window was
// opened for), the refused ranges, and the window's copy as Tab and CR LF
// text.

#include "AnalysisFixture.h"
#include "analysis/DailyList.h"
#include "analysis/DaylyList_frm.h"
#include "analysis/RangeScan.h"
#include "masters/products/ScreenKeys.h"
#include "platform/db/Recordset.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/ColumnTexts.h"
#include "support/FakeDialogs.h"
#include "support/ListCells.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableView>

using namespace zv;
using namespace zv::analysis;

namespace {

// Checks the daily list at three levels: the rows built from the line tables, the check of a
// range, and the window that reads six date boxes and fills a grid. SetUp stores a small set of
// lines around 1 to 3 April 2024, with 2 April left empty and one line of office 2 that must stay
// out. The tests add lines of their own on top of these, so the expected figures include both.
class DailyListTest : public test::AnalysisFixture {
protected:
    void SetUp() override {
        AnalysisFixture::SetUp();
        // The two lines of 1 April add up to 1,000 - 1,234,500 = -1,233,500 with tax 100 - 10 =
        // 90, which gives a negative sum with separators.
        line("Dud", QDate(2024, 4, 1), 1000, 100);
        line("Dud", QDate(2024, 4, 1), -1234500, -10);
        line("Dud", QDate(2024, 4, 3), 700, 70);
        line("Dud", QDate(2024, 4, 3), 999, 99, 2);  // another office
        line("Dsd", QDate(2024, 4, 3), 400, 40);
    }
    // Stores a line without a slip head, so the list has to take day, office and sums from the
    // line itself.
    void line(const char *table, const QDate &day, int amount, int tax, int eig = 1) {
        exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, EigCode, Hizuke, UGaku, ZeiGaku) VALUES (?, 1, ?, ?, ?, ?)")
                 .arg(table),
             {++dno_, eig, db::dateParam(day), amount, tax});
    }
    // Raised before each insert and shared by both line tables, so no two lines of a test have the
    // same slip number.
    int dno_ = 0;
};

TEST_F(DailyListTest, EveryDayOfTheRangeWithTheOfficeSums) {
    const QVector<DailyRow> rows = buildDailyList(session.db(), QDate(2024, 4, 1), QDate(2024, 4, 3), 1);
    ASSERT_EQ(rows.size(), 3);
    // Sums are padded on the left to 11 characters, while a side without lines is an empty text
    // and not a padded zero.
    EXPECT_EQ(test::rowTexts(dailyListColumns(session.gCalendarMode), rows[0]),
              (QStringList{"2024年04月01日 (月曜)", " -1,233,500", "         90", "", ""}));
    EXPECT_EQ(test::rowTexts(dailyListColumns(session.gCalendarMode), rows[1]), (QStringList{"2024年04月02日 (火曜)", "", "", "", ""}));
    EXPECT_EQ(test::rowTexts(dailyListColumns(session.gCalendarMode), rows[2]).mid(1),
              (QStringList{"        700", "         70", "        400", "         40"}));
    // Both ends count, so a range from a day to itself has one row.
    EXPECT_EQ(buildDailyList(session.db(), QDate(2024, 4, 3), QDate(2024, 4, 3), 1).size(), 1);
}

// A short range finds its lines through the day index, a long one reads
// the whole line table: either way each day holds the office's lines of
// that day, the first and the last day included.
TEST_F(DailyListTest, ShortAndLongRangesListTheSameDays) {
    const QDate from(2024, 4, 1);
    // The expected cells repeat the range length: a last day gets sales of the length and
    // purchases of ten times that. The texts 44 and 45 therefore tie the test to a ScanFromDays of
    // 45 and have to change with it.
    struct Case {
        qint64 days;
        const char *sales, *purchases;  // the last day's
    } cases[] = {{2, "          2", "         20"},
                 {ScanFromDays - 1, "         44", "        440"},
                 {ScanFromDays, "         45", "        450"},
                 {366, "        366", "      3,660"}};
    // All lines are stored before a list is built. The last days differ (2 April, 14 May, 15 May
    // and 1 April of the next year), so the cases do not add to each other's checked cells; they
    // only fall inside the longer ranges.
    for (const Case &c : cases) {
        const QDate last = from.addDays(c.days - 1);
        line("Dud", last, int(c.days), 1);
        line("Dud", last, 5000, 500, 2);  // another office
        line("Dsd", last, int(c.days) * 10, 2);
    }
    const QVector<ListColumn<DailyRow>> columns = dailyListColumns(session.gCalendarMode);
    for (const Case &c : cases) {
        const QVector<DailyRow> rows = buildDailyList(session.db(), from, from.addDays(c.days - 1), 1);
        // The length is asserted first because first() and last() need a row to read.
        ASSERT_EQ(rows.size(), c.days);
        EXPECT_EQ(test::rowTexts(columns, rows.first()).mid(1), (QStringList{" -1,233,500", "         90", "", ""})) << c.days;
        EXPECT_EQ(test::rowTexts(columns, rows.last()).mid(1), (QStringList{c.sales, "          1", c.purchases, "          2"}))
            << c.days;
    }
}

// Needs no database. Since both ends count, adding MaxDailyListDays - 1 gives a range of exactly
// the allowed length, and one day more is refused. A missing start gets the same message as dates
// in the wrong order.
TEST(DailyListRange, RefusedRanges) {
    const QString wrong = QStringLiteral("日付を確認してください。");
    struct Case {
        QDate from, to;
        bool refused;
    } cases[] = {{QDate(2024, 4, 1), QDate(2024, 4, 1), false},
                 {QDate(2024, 4, 2), QDate(2024, 4, 1), true},
                 {QDate(), QDate(2024, 4, 1), true},
                 {QDate(2000, 1, 1), QDate(2000, 1, 1).addDays(MaxDailyListDays - 1), false},
                 {QDate(2000, 1, 1), QDate(2000, 1, 1).addDays(MaxDailyListDays), true}};
    for (const Case &c : cases)
        EXPECT_EQ(dailyListProblem(c.from, c.to), c.refused ? wrong : QString()) << c.from.daysTo(c.to);
}

TEST_F(DailyListTest, WindowRefusesBadBoxesAndCopiesTheGrid) {
    // Collects the alerts in a list, so the test can compare their texts and goes on without
    // anyone answering them.
    test::FakeDialogs dialogs;
    DaylyList_frm w(opening());
    // Focus is checked below, and a widget holds the keyboard focus only in an active window.
    test::showActive(w);
    // Boxes 0 to 2 are year, month and day of the start, 3 to 5 those of the end.
    const auto setDates = [&w](const QStringList &texts) {
        for (int i = 0; i < 6; ++i) w.dates->ebox[i]->setText(texts[i]);
    };
    // Each refusal leaves the focus, its text selected, where the period
    // went wrong: the end box where an end before the start parts from it,
    // the box that keeps a row from being a date (named in the message),
    // the end of a period too long.
    const QDate tooFar = QDate(2000, 1, 1).addDays(MaxDailyListDays);
    const QString wrong = QStringLiteral("日付を確認してください。");
    // The box is an index from 0 to 5. From 2024/4/3, an end of 2024/3/31 first differs in the
    // month, box 4, and one of 2023/12/31 in the year, box 3.
    const struct {
        QStringList dates;
        int box;
        QString message;
    } refused[] = {
        {{"2024", "4", "3", "2024", "4", "1"}, 5, wrong},
        {{"2024", "4", "3", "2024", "3", "31"}, 4, wrong},
        {{"2024", "4", "3", "2023", "12", "31"}, 3, wrong},
        {{"2000", "1", "1", QString::number(tooFar.year()), QString::number(tooFar.month()), QString::number(tooFar.day())}, 3, wrong},
        {{"2024", "x", "1", "2024", "4", "1"}, 1, "「開始日（月）」には数値を入力してください。"},
        {{"2024", "4", "1", "2024", "4", "1a"}, 5, "「終了日（日）」には数値を入力してください。"},
        {{"2024", "4", "1", "", "4", "1"}, 3, "終了日の「年」が正しくありません。年を入力して下さい。"},
        {{"2023", "2", "29", "2023", "3", "1"}, 2, "開始日の「日」が正しくありません。その月にある日を入力して下さい。"},
        {{"2024", "2", "1", "2024", "2", "30"}, 5, "終了日の「日」が正しくありません。その月にある日を入力して下さい。"},
        {{"2024", "4", "1", "2024", "4", "31"}, 5, "終了日の「日」が正しくありません。その月にある日を入力して下さい。"},
        {{"2024", "13", "1", "2024", "4", "1"}, 1, "開始日の「月」が正しくありません。１から１２を入力して下さい。"},
        {{"2024", "4", "1", "2024", "4", "0"}, 5, "終了日の「日」が正しくありません。その月にある日を入力して下さい。"},
        {{"2024", "4", "1", "2024", "0", "1"}, 4, "終了日の「月」が正しくありません。１から１２を入力して下さい。"},
    };
    for (const auto &c : refused) {
        // Cleared each round, so the comparison below means exactly one message for each refusal.
        dialogs.alerts.clear();
        setDates(c.dates);
        w.Action_Click();
        EXPECT_EQ(dialogs.alerts, QStringList{c.message}) << c.dates.join('/').toStdString();
        EXPECT_EQ(test::focused(), w.dates->ebox[c.box]) << c.dates.join('/').toStdString();
        // The whole text must be selected, ready to be typed over; for the empty year box both
        // sides are empty.
        EXPECT_EQ(w.dates->ebox[c.box]->selectedText(), c.dates[c.box]) << c.dates.join('/').toStdString();
    }
    // None of the refused periods may have put rows into the grid.
    EXPECT_EQ(test::listRows(w.List), 0);
    setDates({"2024", "4", "2", "2024", "4", "3"});
    w.Action_Click();
    ASSERT_EQ(test::listRows(w.List), 2);
    // Nothing is clicked in between: right after the list has run, the keys must already reach the
    // grid.
    test::press(Qt::Key_A, Qt::ControlModifier);
    test::press(Qt::Key_C, Qt::ControlModifier);
    // Empty cells still give their tabs, so 2 April has four. The padding of the sums is copied
    // along, and the last row ends in CR LF as well.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "2024年04月02日 (火曜)\t\t\t\t\r\n"
              "2024年04月03日 (水曜)\t        700\t         70\t        400\t         40\r\n");
}

TEST_F(DailyListTest, AWindowOpenedFromTheMenuKeepsItsOfficeWhenTheMenuMovesToTheNext) {
    // With a second office in the master, nextOffice() has somewhere to go.
    exec("INSERT INTO Eig (Code, Namae) VALUES (1, '本店'), (2, '支店')");
    test::FakeDialogs dialogs;
    main_menu menu{session};
    MenuSession &running = menu.Session();
    running.dispatcher().DispatchMenu(QStringLiteral("日報リスト"));
    auto *w = qobject_cast<DaylyList_frm *>(running.workForms().find("DaylyList_frm", ""));
    ASSERT_NE(w, nullptr);
    running.nextOffice();  // the Space key on the menu
    // Shows that the session shared with the menu really moved; otherwise the check of the
    // window's office would prove nothing.
    ASSERT_EQ(session.gEigCode, 2);
    const QStringList april3{"2024", "4", "3", "2024", "4", "3"};
    for (int i = 0; i < 6; ++i) w->dates->ebox[i]->setText(april3[i]);
    w->Action_Click();
    ASSERT_EQ(test::listRows(w->List), 1);
    // 700 is the sum of office 1 on that day; office 2 would show 999.
    EXPECT_EQ(test::cellText(w->List, 0, 1), "        700");
    // Deleted by hand while the menu, its session and the fake dialogs still exist.
    delete w;
}

}  // namespace
