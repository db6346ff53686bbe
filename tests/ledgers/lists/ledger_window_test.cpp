// The ledger window: month amounts, fifteen rows at a time, opening a
// line's slip (for the ledger's office), another year.

#include "ListsFixture.h"

#include "foundation/LabelPage.h"
#include "ledgers/lists/LedgerLines.h"
#include "ledgers/lists/LedgerLinesModel.h"
#include "ledgers/lists/ListDaichou_frm.h"
#include "shell/MenuSession.h"
#include "support/ModalAnswer.h"
#include "support/ScopedScreen.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "slips/print/MeiTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QTest>
#include <optional>

namespace zv::test {
namespace {

using lists::LedgerRange;
using lists::ListDaichou_frm;

// Fixture for the ledger window. Tests write slips, receipts and month rows into the test
// database, call init() with a range, and then compare the window's labels, scroll bar and cells
// with what was written. The window reads the database in init(), so rows have to be in place
// before it, and a later change needs another init(). A refused init() returns false, leaves an
// alert in dialogs.alerts and keeps the ledger already shown.
class LedgerWindowTest : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        addCustomer(100, QStringLiteral("山田商店"));
        // The last argument is how the place is billed: 1 puts place 1 on its customer's bill, 2
        // gives place 2 an account of its own. Tests on amounts and on printed lines depend on
        // this difference.
        addPlace(100, 1, QStringLiteral("北店"), 1);
        addPlace(100, 2, QStringLiteral("南店"), 2);
        // The window is made but not filled, so a test can still add its rows before calling
        // init().
        window = std::make_unique<ListDaichou_frm>(opening("Tdc"), &session);
    }
    // The window as the menu's ledger screen opens it.
    void openFromMenu(MenuSession &menu) {
        ScreenOpening fromMenu = opening("Tdc");
        fromMenu.menu = &menu;
        // Replaces the window from SetUp. That one was opened without a menu, and the tests that
        // open slips look for them through the menu's session.
        window = std::make_unique<ListDaichou_frm>(fromMenu, &session);
    }
    // A nou of 0 asks for the customer's own ledger, another number for one delivery place. The
    // year is left at the range's default, which the window shows as 2024年度.
    static LedgerRange month(long tor, long nou = 0) {
        LedgerRange r;
        r.month = 6;
        r.torCode = tor;
        r.nouCode = nou;
        return r;
    }
    // The seven figures in label order. Padding is trimmed so that tests compare the bare text.
    QStringList amounts() const {
        QStringList out;
        for (QLabel *l : window->LabelHValue) out << l->text().trimmed();
        return out;
    }
    QString cell(int row, int column) const { return window->Cells[row][column]->text(); }

    std::unique_ptr<ListDaichou_frm> window;
};

TEST_F(LedgerWindowTest, TheMonthAmountsOfTheCustomer) {
    customerMonth(100, 0, 6, {50000, 30000, 40000, -2000, -1000, 500, 1875});
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    ASSERT_TRUE(window->init(month(100)));
    // The third and last figures are worked out: 50,000 billed less 30,000 received carries 20,000
    // forward, and 20,000 + 40,000 - 2,500 + 1,875 gives 59,375. The fifth joins three stored
    // amounts, -2,000 - 1,000 + 500 = -2,500.
    EXPECT_EQ(amounts(), (QStringList{"50,000", "30,000", "20,000", "40,000", "-2,500", "1,875", "59,375"}));
    EXPECT_FALSE(window->LabelHValue[0]->isHidden());
    EXPECT_EQ(window->LabelHeader[0]->text(), "前回請求額");
    EXPECT_EQ(window->TorName->text(), "山田商店");
    EXPECT_EQ(window->tukiBox->text(), "2024年度6月度");
}

TEST_F(LedgerWindowTest, AmountsShowADashWithoutAMonthRowAndOnlyForAccounts) {
    // Month rows are written for the two places but none for the customer itself, so the
    // customer's ledger has lines without figures.
    customerMonth(100, 1, 6, {0, 0, 900}, 1);
    customerMonth(100, 2, 6, {0, 0, 700}, 2);
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    sale(2, 100, 1, QDate(2024, 6, 5), 6, 900);
    sale(3, 100, 2, QDate(2024, 6, 5), 6, 700);
    ASSERT_TRUE(window->init(month(100)));
    // Seven dashes, one per label. The places' 900 and 700 must not stand in for the customer's
    // missing row.
    EXPECT_EQ(amounts(), QStringList(7, "-"));
    ASSERT_TRUE(window->init(month(100, 1)));
    EXPECT_TRUE(window->LabelHValue[3]->isHidden()) << "a place billed with its customer has no account";
    EXPECT_EQ(window->TorName->text(), "山田商店 北店");
    ASSERT_TRUE(window->init(month(100, 2)));
    EXPECT_FALSE(window->LabelHValue[3]->isHidden());
    EXPECT_EQ(window->LabelHValue[3]->text().trimmed(), "700");
}

TEST_F(LedgerWindowTest, FifteenRowsAtATime) {
    // One slip of fifteen lines fills the screen exactly, so the bar has nowhere to go and its
    // maximum is 0.
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000, 1, nullptr, 15);
    ASSERT_TRUE(window->init(month(100)));
    EXPECT_EQ(window->Bar->maximum(), 0);
    EXPECT_EQ(cell(0, 0), "06月05日");
    EXPECT_EQ(cell(1, 0), "") << "a date is written once on a screen";
    EXPECT_EQ(cell(0, 1), "売上");
    EXPECT_EQ(cell(0, 2), "(1001)清酒");
    EXPECT_EQ(cell(0, 3), "(1)720ml");
    EXPECT_EQ(cell(0, 5), "本");
    EXPECT_EQ(cell(0, 6), "500.00");
    EXPECT_EQ(cell(0, 7), "1,000");

    // The sixteenth line is a day older. As the newest day comes first, it lands below the others,
    // out of sight until the bar moves: 16 lines less 15 rows gives a maximum of 1.
    sale(2, 100, 0, QDate(2024, 6, 4), 6, 2000);
    ASSERT_TRUE(window->init(month(100)));
    EXPECT_EQ(window->Bar->maximum(), 1);
    EXPECT_EQ(cell(14, 7), "1,000");
    // After this step the screen starts at the slip's second line. That line had a blank date when
    // it stood on row 1, and now has to show it as the top row.
    window->Bar->setValue(1);
    EXPECT_EQ(cell(0, 0), "06月05日") << "the first row of a screen shows its date";
    EXPECT_EQ(cell(14, 0), "06月04日");
    EXPECT_EQ(cell(14, 7), "2,000");
}

TEST_F(LedgerWindowTest, ALongLedgerKeepsItsOrderOnEveryScreen) {
    // Twenty days of two three-line slips and a receipt each: more rows
    // than the window reads at once.
    struct Row {
        QString date, amount;
        long dno;
        bool receipt;
    };
    // The rows in the order the ledger should show them, built beside the database rows: newest
    // day first, within a day the slips by number, then the receipt. That makes 20 x 7 = 140 rows.
    QVector<Row> expected;
    for (int day = 20; day >= 1; --day) {
        const QDate date(2024, 6, day);
        // Day 20 gets slips 39 and 40, day 1 gets slips 1 and 2. A slip's amount is twice its
        // number, so it stays under 1,000 and needs no comma when compared with a cell.
        for (long dno : {2L * day - 1, 2L * day}) {
            sale(dno, 100, 0, date, 6, dno * 2, 1, nullptr, 3);
            for (int line = 0; line < 3; ++line) expected.append({date.toString("MM月dd日"), QString::number(dno * 2), dno, false});
        }
        // Receipts run from 501 to 520 yen, clear of the slips' 2 to 80, so a receipt in the wrong
        // place can't pass for a slip line.
        receipt(100 + day, 100, 0, date, 6, 500 + day);
        expected.append({date.toString("MM月dd日"), QString::number(500 + day), 100L + day, true});
    }
    ASSERT_TRUE(window->init(month(100)));
    ASSERT_EQ(window->LineCount(), expected.size());
    EXPECT_EQ(window->Bar->maximum(), expected.size() - ListDaichou_frm::Rows);
    // Visits each possible top row, 0 to 125. Checking the date works at every stop because the
    // top row shows its date even in the middle of a day.
    for (int row = 0; row <= window->Bar->maximum(); ++row) {
        window->Bar->setValue(row);
        EXPECT_EQ(cell(0, 0), expected[row].date) << "row " << row;
        EXPECT_EQ(cell(0, 7), expected[row].amount) << "row " << row;
    }
    for (int line = 1; line < ListDaichou_frm::Rows; ++line)
        EXPECT_EQ(cell(line, 7), expected[window->Bar->maximum() + line].amount) << "last screen, line " << line;
    // Besides the first and last rows this takes 63 to 65, the three lines of slip 21: nine days
    // of seven rows come before them, which leads to day 11.
    for (int row : {0, 63, 64, 65, int(expected.size()) - 1}) {
        const lists::LedgerLinesModel::SlipOfRow slip = window->lines().slipOf(row);
        EXPECT_EQ(slip.dno, expected[row].dno) << "row " << row;
        EXPECT_EQ(slip.receipt, expected[row].receipt) << "row " << row;
    }
    EXPECT_EQ(window->lines().slipOf(int(expected.size())).dno, 0) << "no slip past the last row";
}

TEST_F(LedgerWindowTest, ItsLinesStayWhileOtherLedgersAndPrintsFillTheWorkTable) {
    // Two ledgers longer than the rows read at once, each in a window.
    addCustomer(200, QStringLiteral("川田商店"));
    // Eighty one-line slips for each customer. Customer 100 has amounts from 2 to 160 and customer
    // 200 from 1,001 to 1,080, so an amount tells whose line it is.
    for (long dno = 1; dno <= 80; ++dno) {
        sale(dno, 100, 0, QDate(2024, 6, 1 + int(dno % 28)), 6, 2 * dno);
        sale(100 + dno, 200, 0, QDate(2024, 6, 1 + int(dno % 28)), 6, 1000 + dno);
    }
    ASSERT_TRUE(window->init(month(100)));
    const QString first = cell(0, 7);
    window->Bar->setValue(window->Bar->maximum());
    const QString last = cell(ListDaichou_frm::Rows - 1, 7);
    // Back to the top before the other readers run. The later move to the bottom is then a real
    // change of the bar's value; setting a scroll bar to the value it already has sends no signal,
    // and nothing would be fetched or redrawn.
    window->Bar->setValue(0);

    ListDaichou_frm other(opening("Tdc"), &session);
    ASSERT_TRUE(other.init(month(200)));
    // The result is dropped on purpose. What counts is that reading for a print leaves the open
    // window's lines alone.
    lists::LedgerLines::Read(session, month(200), false);  // its print, say
    MeiTable::Prepare(session.db());  // and a slip's print
    // A stray row in the work table. If the window still took its lines from there, the count of
    // 80 or the first and last amounts would change.
    session.db().execute("INSERT INTO Mei (Dno, Eda, Hizuke, UGaku) VALUES (999, 1, '2024-06-30', 5)");

    EXPECT_EQ(window->LineCount(), 80);
    window->Bar->setValue(window->Bar->maximum());
    EXPECT_EQ(cell(ListDaichou_frm::Rows - 1, 7), last);
    window->Bar->setValue(0);
    EXPECT_EQ(cell(0, 7), first);
    other.Bar->setValue(other.Bar->maximum());
    EXPECT_EQ(other.LineCount(), 80);
    // The comma is removed because toInt() fails on "1,080" and would return 0.
    EXPECT_GT(other.Cells[ListDaichou_frm::Rows - 1][7]->text().remove(',').toInt(), 1000) << "the other customer's line";
}

// Twenty days of nine one-line slips and a receipt each: 200 rows, each
// with an amount of its own, newest day first, on a day the slips by
// number and then the receipt.
class LongLedgerWindowTest : public LedgerWindowTest {
protected:
    void SetUp() override {
        LedgerWindowTest::SetUp();
        for (int day = 20; day >= 1; --day) {
            const QDate date(2024, 6, day);
            for (long dno = day * 100L + 1; dno <= day * 100L + 9; ++dno) {
                // The slip number doubles as the amount, so each of the 200 amounts is unique: day
                // 20 has 2,001 to 2,009 and day 1 has 101 to 109. One wrong, missing or repeated
                // row then shows up in a comparison of amounts alone.
                sale(dno, 100, 0, date, 6, dno);
                expected << amount(dno);
            }
            receipt(5000 + day, 100, 0, date, 6, 5000 + day);
            expected << amount(5000 + day);
        }
        // The ledger is already shown when a test body starts. A test that changes the database
        // has to call init() again and adjust `expected` itself.
        ASSERT_TRUE(window->init(month(100)));
        ASSERT_EQ(window->LineCount(), expected.size());
    }
    // The English locale puts in the commas the cells show, whatever the machine's own locale is:
    // 5001 becomes "5,001".
    static QString amount(long yen) { return QLocale(QLocale::English).toString(qlonglong(yen)); }
    // The amounts the window shows, line by line.
    QStringList screen() const {
        QStringList out;
        for (int line = 0; line < ListDaichou_frm::Rows; ++line) out << cell(line, 7);
        return out;
    }
    // The amounts of the screen whose first row is `first`.
    QStringList screenFrom(int first) const { return expected.mid(first, ListDaichou_frm::Rows); }

    // The amount of each ledger row from top to bottom; the index is the row number the scroll bar
    // uses.
    QStringList expected;
};

TEST_F(LongLedgerWindowTest, EndShowsTheOldestLineOnTheLastRow) {
    for (Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::ControlModifier}) {
        SCOPED_TRACE(modifier == Qt::NoModifier ? "End" : "Ctrl+End");
        // Home first, so that the second round also has to travel from the top and doesn't simply
        // stay where the first one ended.
        QTest::keyClick(window->Bar, Qt::Key_Home);
        QTest::keyClick(window->Bar, Qt::Key_End, modifier);
        // 200 rows less 15 puts row 185 at the top. Rows 180 to 189 belong to 2 June, so the last
        // screen starts in the middle of that day and still shows its date.
        EXPECT_EQ(window->Bar->value(), expected.size() - ListDaichou_frm::Rows);
        EXPECT_EQ(screen(), screenFrom(window->Bar->value()));
        EXPECT_EQ(cell(ListDaichou_frm::Rows - 1, 7), "5,001") << "the receipt of the first day";
        EXPECT_EQ(cell(0, 0), "06月02日") << "the first row of the last screen shows its date";
    }
}

TEST_F(LongLedgerWindowTest, PagingDownAndBackShowsEveryScreenAcrossTheBlocksRead) {
    // Down from the first screen to the last, then back up: the screens
    // cross the blocks read from the start and those read from the end.
    QTest::keyClick(window->Bar, Qt::Key_Home);
    int screens = 0;
    // Pages until a key press no longer moves the bar. -1 is no bar position, so the first screen
    // is checked too, and the count ends the loop if the bar should never settle.
    for (int last = -1; window->Bar->value() != last && screens < 100; ++screens) {
        EXPECT_EQ(screen(), screenFrom(window->Bar->value())) << "down, from row " << window->Bar->value();
        last = window->Bar->value();
        QTest::keyClick(window->Bar, Qt::Key_PageDown);
    }
    EXPECT_EQ(window->Bar->value(), window->Bar->maximum());
    EXPECT_EQ(cell(ListDaichou_frm::Rows - 1, 7), expected.last());
    // The screen count runs on from the way down, which is why the limit here is 200 and not 100.
    for (int last = -1; window->Bar->value() != last && screens < 200; ++screens) {
        EXPECT_EQ(screen(), screenFrom(window->Bar->value())) << "up, from row " << window->Bar->value();
        last = window->Bar->value();
        QTest::keyClick(window->Bar, Qt::Key_PageUp);
    }
    EXPECT_EQ(window->Bar->value(), 0);
    EXPECT_EQ(cell(0, 7), expected.first());
    // Row by row over the middle of the ledger, where a block read from
    // the start meets one read from the end.
    // Down moves the marked line to the foot of the screen, then the page
    // follows it row by row.
    window->Bar->setValue(80);
    // Fourteen presses bring the mark from row 80 to row 94, the foot of the screen, without
    // moving the page. From the next press on, each one moves the page by a row.
    for (int i = 0; i < ListDaichou_frm::Rows - 1; ++i) QTest::keyClick(window->Bar, Qt::Key_Down);
    EXPECT_EQ(screen(), screenFrom(80));
    EXPECT_EQ(window->page().markedRow(), 80 + ListDaichou_frm::Rows - 1);
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(window->Bar, Qt::Key_Down);
        EXPECT_EQ(screen(), screenFrom(81 + i)) << "row " << 81 + i;
    }
}

TEST_F(LongLedgerWindowTest, ShownAgainAfterTheLedgerChangedItReadsItAnew) {
    // Blocks from the start and from the end held, then a slip added on
    // the newest day and the oldest day's receipt deleted.
    QTest::keyClick(window->Bar, Qt::Key_End);
    QTest::keyClick(window->Bar, Qt::Key_Home);
    sale(2010, 100, 0, QDate(2024, 6, 20), 6, 2010);
    exec("DELETE FROM Dny WHERE Dno = 5001");
    // Slip 2010 follows the nine slips of 20 June, at index 9, and comes before that day's
    // receipt. One row is added and one removed, so the count stays at 200 and the amounts alone
    // can show that the ledger was read again.
    expected.insert(9, amount(2010));
    expected.removeLast();
    ASSERT_TRUE(window->init(month(100)));
    EXPECT_EQ(window->LineCount(), expected.size());
    EXPECT_EQ(screen(), screenFrom(0));
    QTest::keyClick(window->Bar, Qt::Key_End);
    EXPECT_EQ(screen(), screenFrom(int(expected.size()) - ListDaichou_frm::Rows));
    EXPECT_EQ(cell(ListDaichou_frm::Rows - 1, 7), "109") << "the first day's last slip, its receipt gone";
}

TEST_F(LongLedgerWindowTest, TheLinesShownAreTheLinesPrinted) {
    // A place billed with the customer and one billed separately, and a
    // receipt of two rows of one kind: in month mode their kind stands
    // for their line number.
    sale(9001, 100, 1, QDate(2024, 6, 10), 6, 9001, 1, nullptr, 3);
    sale(9002, 100, 2, QDate(2024, 6, 10), 6, 9002);
    // Two rows of one receipt, numbered 1 and 2 but of the same kind, 3. Both are expected with
    // line number 3 below, so just their amounts tell them apart.
    exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, Nnaiyo, NGaku, Getudo, EigCode) "
         "VALUES (9003, 1, '2024-06-11', 100, 0, 3, '一回目', 7001, 6, 1), "
         "(9003, 2, '2024-06-11', 100, 0, 3, '二回目', 7002, 6, 1)");
    ASSERT_TRUE(window->init(month(100)));
    // Turns a line into one comparable text, R for a receipt and S for a slip, followed by number
    // and line, as in R9003-3. A missing amount becomes an empty text, so it differs from an
    // amount of 0.
    const auto text = [](const QDate &day, bool receipt, long dno, int eda, const std::optional<Currency> &amount) {
        return QStringLiteral("%1 %2%3-%4 %5")
            .arg(day.toString(Qt::ISODate), receipt ? "R" : "S")
            .arg(dno)
            .arg(eda)
            .arg(amount ? amount->toString() : QString());
    };
    QStringList shown;
    for (int row = 0; row < window->LineCount(); ++row) {
        const lists::LedgerLine *l = window->lines().line(row);
        ASSERT_NE(l, nullptr) << "row " << row;
        shown << text(l->hizuke, l->receipt, l->dno, l->eda, l->uGaku);
    }
    QStringList printed;
    // The same range read the way a print reads it. This side marks a receipt with an asterisk in
    // UriFlag, where the window's line has a flag of its own.
    db::Recordset rows = lists::LedgerLines::Read(session, month(100), false);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        printed << text(rows.date("Hizuke"), rows.text("UriFlag") == "*", long(rows.integer("Dno")),
                        int(rows.integer("Eda")), rows.currency("UGaku"));
    // Three lines of slip 9001 and two receipt rows are added; slip 9002 of the separately billed
    // place is not, which makes 205.
    EXPECT_EQ(shown.size(), expected.size() + 5);
    EXPECT_FALSE(shown.join(' ').contains("S9002")) << "the place billed separately stays out";
    const int first = int(shown.indexOf(text(QDate(2024, 6, 11), true, 9003, 3, Currency(7001))));
    ASSERT_GE(first, 0);
    EXPECT_EQ(shown.value(first + 1), text(QDate(2024, 6, 11), true, 9003, 3, Currency(7002)))
        << "the receipt's rows in their own order";
    // Both lists are sorted before comparing, so this checks that they hold the same lines the
    // same number of times, not that they run in the same order.
    QStringList sortedShown = shown, sortedPrinted = printed;
    sortedShown.sort();
    sortedPrinted.sort();
    EXPECT_EQ(sortedShown, sortedPrinted) << "every line once in each";
}

TEST_F(LedgerWindowTest, ARangeWithNeitherLinesNorFiguresIsNotShownAndTheLedgerShownStays) {
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    LedgerRange noDays = month(100);
    // With byDates set the range goes from sTuki/sHi to eTuki/eHi, here 1 to 31 July, where no
    // slip exists.
    noDays.byDates = true;
    noDays.sTuki = 7, noDays.sHi = 1, noDays.eTuki = 7, noDays.eHi = 31;
    LedgerRange backwards = noDays;
    // Runs from 30 June back to 1 June. Slip 1 lies between these days, yet the range has to count
    // as empty.
    backwards.sTuki = 6, backwards.sHi = 30, backwards.eTuki = 6, backwards.eHi = 1;
    LedgerRange july = month(100);
    july.month = 7;
    LedgerRange supplier = month(0);
    supplier.kind = "Sdc";
    // August has a month row, but all its figures are zero. That is not enough to show a ledger
    // without lines, unlike the figures in the next test.
    customerMonth(100, 0, 8, {0, 0, 0, 0, 0, 0, 0});
    LedgerRange zeroMonth = month(100);
    zeroMonth.month = 8;
    const struct {
        const char *name;
        LedgerRange range;
    } cases[] = {{"a month without lines", july},
                 {"a place without lines", month(100, 1)},
                 {"days without lines", noDays},
                 {"days that run backwards", backwards},
                 {"a supplier ledger without lines", supplier},
                 {"a month row of zeros without lines", zeroMonth}};
    // June is shown first so that there is a ledger to keep; after each refusal its caption, its
    // line count and its amount must still be there.
    ASSERT_TRUE(window->init(month(100)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.alerts.clear();
        EXPECT_FALSE(window->init(c.range));
        EXPECT_EQ(dialogs.alerts, QStringList{"対象がありません。"});
        EXPECT_EQ(window->tukiBox->text(), "2024年度6月度") << "the ledger shown stays";
        EXPECT_EQ(window->LineCount(), 1);
        EXPECT_EQ(cell(0, 7), "1,000");
    }
}

TEST_F(LedgerWindowTest, AMonthWithFiguresButNoLinesIsShownWithoutAWord) {
    customerMonth(100, 0, 7, {50000, 30000, 0, 0, 0, 0, 0});
    customerMonth(100, 2, 7, {0, 0, 700}, 2);
    // The customer carries 50,000 - 30,000 = 20,000 forward. Place 2 has sales of 700 and nothing
    // carried, so a figure other than the balance is also enough to show the month.
    LedgerRange july = month(100), julyPlace = month(100, 2);
    july.month = julyPlace.month = 7;
    const struct {
        const char *name;
        LedgerRange range;
        const char *carried;
    } cases[] = {{"a balance brought forward", july, "20,000"}, {"a place's month sales", julyPlace, "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.alerts.clear();
        ASSERT_TRUE(window->init(c.range));
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join("/").toStdString();
        EXPECT_EQ(window->LineCount(), 0);
        EXPECT_EQ(window->Bar->maximum(), 0);
        EXPECT_EQ(window->lines().line(0), nullptr);
        EXPECT_EQ(window->lines().rowCount(), 0);
        EXPECT_EQ(window->tukiBox->text(), "2024年度7月度");
        EXPECT_EQ(window->LabelHValue[2]->text().trimmed(), c.carried);
        QTest::keyClick(window->Bar, Qt::Key_End);
        QTest::keyClick(window->Bar, Qt::Key_Return);  // no line to open
        for (int line = 0; line < ListDaichou_frm::Rows; ++line) EXPECT_EQ(cell(line, 7), "") << "line " << line;
    }
    window->DoAction();
    window->DoExcel_Click();
    // The alerts were last cleared at the start of the second case. The exact list of two
    // therefore also shows that Return on that empty ledger raised none.
    EXPECT_EQ(dialogs.alerts, (QStringList{"対象がありません。", "対象がありません。"})) << "no line to print or export";
}

TEST_F(LedgerWindowTest, AnotherYearsWindowKeepsItsYearWhileAWindowOfAThirdYearOpens) {
    // More lines in each year than the window reads at once.
    for (int year : {2022, 2023}) {
        data.makeYear(year, false);
        auto slips = db::Database::open(data.file(QStringLiteral("%1/SLIP.MDB").arg(year)));
        // The amount begins with the year: slip 1 is 23,001 in 2023 and 22,001 in 2022. The slip
        // numbers are the same in both years, so the amount is what tells which file a line came
        // from.
        for (long dno = 1; dno <= 80; ++dno) sale(dno, 100, 0, QDate(year, 6, 1 + int(dno % 28)), 6, (year - 2000) * 1000 + dno, 1,
                                      slips.get());
    }
    LedgerRange r2023 = month(100), r2022 = month(100);
    r2023.nendo = 2023;
    r2022.nendo = 2022;
    ASSERT_TRUE(window->init(r2023));
    ListDaichou_frm other(opening("Tdc"), &session);
    ASSERT_TRUE(other.init(r2022));
    // The first window now needs lines from its far end, after the other window has opened 2022.
    // They still have to come from 2023.
    window->Bar->setValue(window->Bar->maximum());
    for (int line = 0; line < ListDaichou_frm::Rows; ++line)
        EXPECT_TRUE(cell(line, 7).startsWith("23,")) << "line " << line << ": " << cell(line, 7).toStdString();
    other.Bar->setValue(other.Bar->maximum());
    EXPECT_TRUE(other.Cells[ListDaichou_frm::Rows - 1][7]->text().startsWith("22,"));
    db::Recordset printed = lists::LedgerLines::Read(session, r2023, false);
    EXPECT_EQ(printed.recordCount(), 80);
    printed.moveFirst();
    EXPECT_TRUE(printed.currency("UGaku").toString().startsWith("23")) << "the print reads its own year";
}

TEST_F(LedgerWindowTest, AReceiptRowShowsItsKindRemarkAndAmount) {
    // Kind 3 is shown as 振込. The remark takes the column where a sale shows its product, and the
    // unused column 4 stays blank.
    receipt(11, 100, 0, QDate(2024, 6, 10), 6, 1500, 3, QStringLiteral("6月分"));
    ASSERT_TRUE(window->init(month(100)));
    EXPECT_EQ(cell(0, 1), "振込");
    EXPECT_EQ(cell(0, 2), "6月分");
    EXPECT_EQ(cell(0, 4), "");
    EXPECT_EQ(cell(0, 7), "1,500");
}

TEST_F(LedgerWindowTest, ADoubleClickOpensTheLinesSlipThroughTheMenu) {
    main_menu menu{session};
    openFromMenu(menu.Session());
    // From here on `session` means the menu's session and hides the fixture's member of the same
    // name.
    MenuSession &session = menu.Session();
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    receipt(11, 100, 0, QDate(2024, 6, 10), 6, 1500);
    ASSERT_TRUE(window->init(month(100)));
    // The real factory is fetched before the recorder takes its name, so the recorder can note the
    // opening and still hand back a real cashier window.
    const ScreenFactory cashier = ScreenRegistry::find("Cashier_frm");
    QString cashOpenedFrom;
    {
        const test::ScopedScreen recording("Cashier_frm", [&](const ScreenOpening &o) {
            cashOpenedFrom = o.openedFrom;
            return cashier(o);
        });
        window->Hizuke_DblClick(0);  // the receipt, newest first
    }
    QWidget *cash = session.workForms().find("Cashier_frm", "Dny");
    ASSERT_NE(cash, nullptr);
    EXPECT_TRUE(cash->isVisible());
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_EQ(cashOpenedFrom, "LstDaichou");

    // Row 1 is the sale of 5 June, below the receipt of 10 June. The row's type decides the
    // screen: the cashier for a receipt, the slip window for a sale.
    window->Hizuke_DblClick(1);
    QWidget *slip = session.workForms().find("Slip_frm", "Dur");
    ASSERT_NE(slip, nullptr);
    EXPECT_TRUE(slip->isVisible());
    window->Hizuke_DblClick(5);  // a row without a line opens nothing
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    // The opened windows are deleted while the menu and its session still exist.
    for (QWidget *w : session.workForms().openForms()) delete w;
}

TEST_F(LedgerWindowTest, AnotherYearsLineNeverOpensTheWorkingYearsSlip) {
    data.makeYear(2023, false);
    auto previous = db::Database::open(data.file("2023/SLIP.MDB"));
    // Slip 1 is written to the 2023 file alone. Slip numbers can occur in more than one year, so a
    // number by itself doesn't say which slip is meant; the window answers with one alert.
    sale(1, 100, 0, QDate(2023, 6, 2), 6, 700, 1, previous.get());
    LedgerRange r = month(100);
    r.nendo = 2023;
    ASSERT_TRUE(window->init(r));
    EXPECT_EQ(window->tukiBox->text(), "2023年度6月度");
    EXPECT_EQ(cell(0, 7), "700");
    window->Hizuke_DblClick(0);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith("他の年度の伝票"));
}

TEST_F(LedgerWindowTest, ALinesSlipOpensForTheLedgersOfficeAfterTheMenuMovedToTheNext) {
    exec("INSERT INTO Eig (Code, Namae) VALUES (2, '支店')");
    main_menu menu{session};
    MenuSession &running = menu.Session();
    openFromMenu(running);
    receipt(11, 100, 0, QDate(2024, 6, 10), 6, 1500);
    ASSERT_TRUE(window->init(month(100)));
    // The menu moves on to office 2 after the ledger was read for office 1. The fixture's session
    // moves with it, as the next check shows.
    running.nextOffice();  // the Space key on the menu
    ASSERT_EQ(session.gEigCode, 2);
    std::optional<ScreenOpening> opened;
    {
        // Keeps the opening and returns a plain widget, since the test is about what is passed on,
        // not the cashier screen. An empty `opened` afterwards means that no screen was asked for.
        const test::ScopedScreen recording("Cashier_frm", [&opened](const ScreenOpening &o) -> QWidget * {
            opened = o;
            return new QWidget;
        });
        window->Hizuke_DblClick(0);
    }
    for (QWidget *w : running.workForms().openForms()) delete w;
    ASSERT_TRUE(opened.has_value());
    // The opening carries office 1 while the running session is at 2, so it has to bring a session
    // other than the menu's.
    EXPECT_EQ(opened->session.gEigCode, 1);
    EXPECT_EQ(opened->kind, "Dny");
    EXPECT_EQ(opened->openedFrom, "LstDaichou");
}

TEST_F(LedgerWindowTest, AYearWithoutItsSlipFileIsNamedAndTheLedgerShownStays) {
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    ASSERT_TRUE(window->init(month(100)));
    LedgerRange r = month(100);
    // No test data is made for 2019. The alert has to name the file, and the June ledger has to
    // stay.
    r.nendo = 2019;
    EXPECT_FALSE(window->init(r));
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].contains("2019/SLIP.MDB")) << dialogs.alerts[0].toStdString();
    EXPECT_EQ(window->tukiBox->text(), "2024年度6月度");
    EXPECT_EQ(cell(0, 7), "1,000");
}

TEST_F(LedgerWindowTest, TheSheetOptionSendsThePrintToTheTemplateUntilSwitchedOff) {
    makeTemplates();
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    ASSERT_TRUE(window->init(month(100)));
    EXPECT_FALSE(window->SheetOption->isChecked()) << "the option starts off";
    // Ticking the box sets a flag in the session, so the choice reaches beyond this window.
    window->SheetOption->setChecked(true);
    EXPECT_TRUE(session.gListSheets.customerLedger);   // every customer ledger until the program closes
    EXPECT_FALSE(session.gListSheets.supplierLedger);  // not the supplier ledgers
    {
        ModalAnswer printer({"OK"});
        window->DoAction();
    }
    EXPECT_EQ(filesStarting("A4元帳").size(), 1);
    EXPECT_TRUE(filesStarting("印刷", "PDF").isEmpty());
    window->SheetOption->setChecked(false);
    {
        ModalAnswer printer({"OK"});
        window->DoAction();
    }
    // Exactly one PDF: the first print went to the template file, and the second came out as a PDF
    // once the box was cleared.
    EXPECT_EQ(filesStarting("印刷", "PDF").size(), 1);
}

}  // namespace
}  // namespace zv::test
