// F7 on the slip screen: open order and purchase-order lines taken over
// into free lines, and booked on their source exactly once, when the slip
// is saved.
#include "SlipKeyboardFixture.h"
#include "slips/entry/Posting_frm.h"
#include "support/ModalAnswer.h"
#include "support/ListCells.h"

#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <functional>

using namespace zv;
using namespace zv::slips;

namespace {

// Drives F7 with real keys: orderLine stores what is open, transfer opens the window from a grid
// row, mark enters quantities, and taken reads back what was booked on the source. Nothing is
// booked until F10 saves the slip.
class SlipTransferKeys : public test::SlipKeyboardFixture {
protected:
    // An open line of customer 10's order (or of supplier 20's purchase
    // order) in office 1.
    void orderLine(const char *table, long dno, int eda, const QString &hin, const QString &siz, const QString &suu,
                   const QString &price, int taken = 0, int office = 1, long partner = 10) {
        // Purchase orders name their partner in another column than customer orders do, so the
        // field goes into the statement along with the table.
        const QString partnerField = QString::fromLatin1(table) == "Dhd" ? "SirCode" : "TorCode";
        // In these tables ThiFlag holds the quantity already taken over, so a row of 10 with 2
        // taken has 8 open. It is the last value bound.
        exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, "
                            "Suu, STanka, UTanka, UGaku, %2, ZeiGaku, ZeiFlag, EigCode, ThiFlag) "
                            "VALUES (?, ?, 0, ?, ?, '品名', ?, 'サイズ', 2, ?, 60, ?, 0, ?, 0, 1, ?, ?)")
                 .arg(QString::fromLatin1(table), partnerField),
             {qlonglong(dno), eda, db::dateParam(QDate(2024, 6, 1)), hin, siz, suu, price, qlonglong(partner), office,
              taken});
    }
    // Returns whole numbers; the test with decimal quantities reads the field as Currency instead.
    int taken(const char *table, long dno, int eda) {
        return scalar(QStringLiteral("SELECT ThiFlag FROM %1 WHERE Dno=? AND Eda=?").arg(QString::fromLatin1(table)),
                      {qlonglong(dno), eda})
            .toInt();
    }
    // F7 in the kind box of screen row `r`, the transfer window handled by `act`.
    void transfer(int r, const std::function<void(Posting_frm &)> &act) {
        row(r).fKubun->setFocus();
        // Set up before the key is pressed, because F7 does not return while the window is open.
        test::ModalAnswer answer([&](QWidget *w) {
            auto *p = qobject_cast<Posting_frm *>(w);
            ASSERT_NE(p, nullptr);
            act(*p);
            // An act that merely looks leaves the window open. Escape closes it without taking
            // anything over, and the key press below can return.
            if (p->isVisible()) QTest::keyClick(p->List, Qt::Key_Escape);
        });
        key(Qt::Key_F7);
    }
    // Space on list row `r` answered with `quantity`.
    void mark(Posting_frm &p, int r, const QString &quantity) {
        test::setCurrentCell(p.List, r, 1);
        // Space asks for the quantity within the key press, so the answer must already be waiting.
        dialogs.answers.push_back(quantity);
        QTest::keyClick(p.List, Qt::Key_Space);
    }
    static QStringList listed(Posting_frm &p, int column) {
        QStringList cells;
        for (int r = 0; r < test::listRows(p.List); ++r) cells << test::cellText(p.List, r, column).trimmed();
        return cells;
    }
    void putLine(int slot, const QString &code) {
        // Writes the slot directly and then redraws the grid from its present first slot, so that
        // the boxes and the slip agree before the next key.
        form->lines()[slot] = line(code, 1, 100);
        form->grid().ShowLines(form->grid().firstSlot());
    }
};

TEST_F(SlipTransferKeys, MarksFillOnlyTheFreeLinesAndTheSaveBooksWhatWasStored) {
    for (int eda = 1; eda <= 4; ++eda) orderLine("Dcd", 30, eda, Pen, Size1, "10", "1300");
    toFirstLine();
    // Slots 0, 1 and 5 are occupied, which leaves slots 2, 3 and 4 for the transfer, the three
    // rows the counter announces.
    putLine(0, "3003");
    putLine(1, "3003");
    putLine(5, "3003");
    dialogs.choices = {true};  // from the customer orders
    QString counter, after;
    transfer(2, [&](Posting_frm &p) {
        counter = p.Counter->text();
        mark(p, 0, "4");
        mark(p, 1, "1");
        mark(p, 2, "2");
        // The refusal comes at the fourth mark, in the window, so the user learns of it before
        // confirming.
        mark(p, 3, "1");  // the fourth row finds no free line
        after = p.Counter->text();
        QTest::keyClick(p.List, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.questions, QStringList{"伝票の選択"});
    EXPECT_EQ(counter, "残り、3 行転記できます。");
    EXPECT_EQ(after, "残り、0 行転記できます。");
    EXPECT_EQ(dialogs.alerts, QStringList{"転記できるのは3行までです。"});
    const SlipLines &l = form->lines();
    EXPECT_EQ(l[2].Suu, Currency(4));
    EXPECT_EQ(l[2].HinCode, "1001");
    // Each line remembers table, slip number and line number of its origin; the save uses this to
    // find what to book.
    EXPECT_EQ(l[2].Source, (LineSource{"Dcd", 30, 1}));
    EXPECT_EQ(l[4].Source, (LineSource{"Dcd", 30, 3}));
    EXPECT_EQ(l[5].HinCode, "3003");  // the typed line stays
    EXPECT_EQ(label(30), "9,400");    // 3 x 100 + 7 x 1,300
    key(Qt::Key_F10);
    // Each source line is booked with its own marked quantity, and the row that found no slot
    // stays at 0.
    EXPECT_EQ(taken("Dcd", 30, 1), 4);
    EXPECT_EQ(taken("Dcd", 30, 2), 1);
    EXPECT_EQ(taken("Dcd", 30, 3), 2);
    EXPECT_EQ(taken("Dcd", 30, 4), 0);
    EXPECT_EQ(count("Dud", "Dno=1"), 6);

    // The next slip is offered what is still open.
    toFirstLine();
    dialogs.choices = {true};
    QStringList open;
    // Open is ordered less taken: 10 - 4, 10 - 1, 10 - 2 and the untouched 10.
    transfer(0, [&](Posting_frm &p) { open = listed(p, 6); });
    EXPECT_EQ(open, (QStringList{"6", "9", "8", "10"}));
}

TEST_F(SlipTransferKeys, TheListShowsWholeQuantitiesPricesAndAmounts) {
    orderLine("Dcd", 30, 1, Pen, Size1, "999999", "1000000.5");
    // orderLine stores an amount of 0, so the widest amount is put in by hand.
    exec("UPDATE Dcd SET UGaku = 999999500000 WHERE Dno = 30");
    toFirstLine();
    dialogs.choices = {true};
    QStringList cut;
    transfer(0, [&](Posting_frm &p) {
        const QFontMetrics metrics(p.List->font());
        // The space a table cell keeps free on both sides of its text; leaving it out would pass a
        // column in which the text is already cut short.
        const int margins = 2 * (p.List->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, p.List) + 1);
        for (int column : {6, 8, 9}) {  // 個数, 単価, 金額
            const QString text = test::cellText(p.List, 0, column);
            if (metrics.horizontalAdvance(text) + margins > p.List->columnWidth(column)) cut << text;
        }
        if (p.List->geometry().right() >= p.width()) cut << QStringLiteral("the grid runs out of the window");
    });
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
}

// The quantity typed in the window is taken as the slip's quantity box
// takes it (decimals, width) and no more than the row has open: what the
// slip line gets is what its source is booked with.
TEST_F(SlipTransferKeys, AQuantityIsTakenAsTheQuantityBoxTakesItAndNoMoreThanIsOpen) {
    // With 10 ordered and 6 taken the answer may run from -6 to 4: at most what is open, and at
    // least the giving back of what was taken. Where more is open than the quantity box can hold,
    // the box sets the limit, 999999 or, with decimals, 9999.9. The raw values count
    // ten-thousandths, so 25000 is 2.5.
    const struct {
        bool decimalQuantities;
        const char *ordered;
        int taken;
        const char *typed;
        QString refusal;  // empty: taken
        Currency suu;
    } cases[] = {
        {false, "10", 6, "4", {}, Currency(4)},
        {false, "10", 6, "5", QStringLiteral("「転記する数」は-6から4までの数値で入力してください。"), {}},
        {false, "10", 6, "-7", QStringLiteral("「転記する数」は-6から4までの数値で入力してください。"), {}},
        {false, "10", 0, "2.5", QStringLiteral("「転記する数」には整数を入力してください。"), {}},
        {false, "2000000", 0, "1234567", QStringLiteral("「転記する数」は999999までの数値で入力してください。"), {}},
        {true, "7.5", 0, "2.5", {}, Currency::fromRaw(25000)},
        {true, "7.5", 0, "7.5", {}, Currency::fromRaw(75000)},
        {true, "7.5", 0, "7.6", QStringLiteral("「転記する数」は0から7.5までの数値で入力してください。"), {}},
        {true, "7.5", 0, "2.55", QStringLiteral("「転記する数」は小数点以下1桁までで入力してください。"), {}},
        {true, "20000", 0, "12345", QStringLiteral("「転記する数」は9999.9までの数値で入力してください。"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.decimalQuantities ? " with decimals" : ""));
        // Set before toFirstLine, so that the screen is opened with the option in force.
        session.gDecimalQuantities = c.decimalQuantities ? -1 : 0;
        exec("DELETE FROM Dcd");
        exec("DELETE FROM Dur");
        exec("DELETE FROM Dud");
        orderLine("Dcd", 30, 1, Pen, Size1, QString::fromLatin1(c.ordered), "1300", c.taken);
        dialogs.alerts.clear();
        toFirstLine();
        dialogs.choices = {true};
        QString marked;
        transfer(0, [&](Posting_frm &p) {
            mark(p, 0, QString::fromLatin1(c.typed));
            marked = test::cellText(p.List, 0, 1).trimmed();
            QTest::keyClick(p.List, Qt::Key_Return);
        });
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(dialogs.alerts, QStringList{c.refusal});
            EXPECT_EQ(marked, "") << "nothing marked";
            EXPECT_FALSE(form->lines()[0].hasLine());
            // A refused quantity leaves nothing to save, so the booking checks do not apply.
            continue;
        }
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('|').toStdString();
        EXPECT_EQ(marked, QString::fromLatin1(c.typed));
        EXPECT_EQ(form->lines()[0].Suu, c.suu);
        key(Qt::Key_F10);
        // The new quantity is added to what was taken earlier: 6 + 4 = 10 in the first case.
        EXPECT_EQ(Currency::fromVariant(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=30 AND Eda=1")),
                  Currency(c.taken) + c.suu);
        EXPECT_EQ(Currency::fromVariant(scalar("SELECT Suu FROM Dud")), c.suu);
    }
}

TEST_F(SlipTransferKeys, DoneMarksBookTheWholeLineAndDeletedLinesBookNothing) {
    orderLine("Dcd", 30, 1, Pen, Size1, "10", "1300", 2);
    orderLine("Dcd", 30, 2, Pen, Size2, "5", "1350");
    orderLine("Dcd", 31, 1, Eraser, Size6, "4", "85");
    toFirstLine();
    // Two answers, as F7 is pressed twice and asks for the source each time.
    dialogs.choices = {true, true};
    transfer(0, [&](Posting_frm &p) {
        mark(p, 0, "3");
        test::setCurrentCell(p.List, 1, 1);
        // Delete marks the row as done: the save books its whole quantity of 5, but no slip line
        // comes from it.
        QTest::keyClick(p.List, Qt::Key_Delete);
        EXPECT_EQ(test::cellText(p.List, 1, 1), "Del");
        mark(p, 2, "4");
        QTest::keyClick(p.List, Qt::Key_Return);
    });
    // F7 again: what this slip holds or marked is not offered twice.
    QStringList open;
    transfer(2, [&](Posting_frm &p) { open = listed(p, 6); });
    EXPECT_EQ(open, QStringList{"5"});

    row(0).fKubun->setFocus();
    key(Qt::Key_F3);  // the line taken from order 30 is deleted before saving
    // After the deletion the line from order 31 has moved up to slot 0 and brought its source
    // along.
    ASSERT_EQ(form->lines()[0].Source, (LineSource{"Dcd", 31, 1}));
    key(Qt::Key_F10);
    ASSERT_EQ(count("Dud", "Dno=1"), 1) << dialogs.alerts.join('\n').toStdString();
    // Still 2 from before: the deleted line's 3 were never booked.
    EXPECT_EQ(taken("Dcd", 30, 1), 2);
    EXPECT_EQ(taken("Dcd", 30, 2), 5);
    EXPECT_EQ(taken("Dcd", 31, 1), 4);
    // Saving the stored slip again books nothing more.
    selectText();
    enter(QStringLiteral("1"));
    key(Qt::Key_F10);
    // Booking a second time would make it 8.
    EXPECT_EQ(taken("Dcd", 31, 1), 4);
}

TEST_F(SlipTransferKeys, MarksFillSlotsFromTheScrolledRowWithTheSourcesNumbers) {
    orderLine("Dhd", 40, 1, Pen, Size1, "10", "1300", 0, 1, 20);
    orderLine("Dhd", 40, 2, Pen, Size2, "10", "1350", 0, 1, 20);
    orderLine("Dhd", 40, 3, Note, Size5, "200000", "120.5", 0, 1, 20);
    orderLine("Dhd", 40, 4, Pen, Size1, "3", "1300", 0, 2, 20);  // another office
    orderLine("Dhd", 41, 1, Pen, Size1, "3", "1300", 0, 1, 21);  // another supplier
    exec("INSERT INTO Sir (Code, SbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) VALUES (21, 2, '別', 3, 1, 1, 31)");
    purchaseToFirstLine();
    putLine(0, "3003");
    // Slot 4 becomes the top row, so F7 in row 2 starts filling at slot 6.
    form->grid().Bar->setValue(4);
    settle();
    transfer(2, [&](Posting_frm &p) {
        // The rows of the other office and the other supplier are left out.
        EXPECT_EQ(test::listRows(p.List), 3);
        // The refused answer marks nothing, and the same row can be marked again straight away.
        mark(p, 0, "五");  // no number
        mark(p, 0, "5");
        mark(p, 2, "123,456");
        QTest::keyClick(p.List, Qt::Key_Return);
    });
    EXPECT_TRUE(dialogs.questions.isEmpty());  // a purchase slip takes purchase orders without asking
    EXPECT_EQ(dialogs.alerts, QStringList{"「転記する数」には数値を入力してください。"});
    const SlipLines &l = form->lines();
    EXPECT_EQ(l[6].Source, (LineSource{"Dhd", 40, 1}));
    EXPECT_EQ(l[6].Point, 3);
    EXPECT_EQ(l[7].Source, (LineSource{"Dhd", 40, 3}));  // the row without a quantity leaves no gap
    EXPECT_EQ(l[7].Suu, Currency(123456));
    EXPECT_EQ(l[7].UTanka, Currency::fromRaw(1205000));
    // 123,456 x 120.5 = 14,876,448, and 10% of that, 1,487,644.8, is cut to 1,487,644.
    EXPECT_EQ(l[7].Gaku, Currency(14876448));
    EXPECT_EQ(l[7].ZeiGaku, Currency(1487644));
    EXPECT_FALSE(l[8].hasLine());
    key(Qt::Key_F10);
    ASSERT_EQ(count("Dsd", "Dno=1"), 3) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(taken("Dhd", 40, 3), 123456);
    EXPECT_EQ(scalar("SELECT UTanka FROM Dsd WHERE Dno=1 AND Eda=3").toDouble(), 120.5);
}

TEST_F(SlipTransferKeys, AnotherProductTypedOverATakenLineBooksNothing) {
    orderLine("Dcd", 30, 1, Pen, Size1, "10", "1300");
    orderLine("Dcd", 30, 2, Pen, Size2, "10", "1350");
    toFirstLine();
    dialogs.choices = {true};
    transfer(0, [&](Posting_frm &p) {
        mark(p, 0, "2");
        mark(p, 1, "3");
        QTest::keyClick(p.List, Qt::Key_Return);
    });
    row(0).fHinCode->setFocus();
    row(0).fHinCode->setText("1001");  // the same product again: still the order's line
    key(Qt::Key_Return);
    row(1).fHinCode->setFocus();
    row(1).fHinCode->setText("4004");
    key(Qt::Key_Return);
    ASSERT_EQ(form->lines()[0].Source, (LineSource{"Dcd", 30, 1}));
    EXPECT_FALSE(form->lines()[1].Source.taken());
    key(Qt::Key_F10);
    ASSERT_EQ(count("Dud", "Dno=1"), 2) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(taken("Dcd", 30, 1), 2);
    EXPECT_EQ(taken("Dcd", 30, 2), 0);
}

TEST_F(SlipTransferKeys, PointsOfTakenLinesCountInTheSlip) {
    orderLine("Dcd", 30, 1, Pen, Size1, "10", "1300");
    orderLine("Dcd", 30, 2, Note, Size5, "10", "450");
    toFirstLine();
    dialogs.choices = {true};
    transfer(0, [&](Posting_frm &p) {
        mark(p, 0, "5");
        mark(p, 1, "2");
        QTest::keyClick(p.List, Qt::Key_Return);
    });
    key(Qt::Key_F10);
    // The pens bring 3 points apiece, 5 x 3 = 15; the notes add nothing.
    EXPECT_EQ(scalar("SELECT Point FROM Dur WHERE Dno=1").toInt(), 15);
}

TEST_F(SlipTransferKeys, NothingIsListedWithoutAPartnerOrOnAKindThatTakesNothing) {
    orderLine("Dcd", 30, 1, Pen, Size1, "10", "1300");
    open("Dur");
    int windows = 0;
    {
        // Stays in force for all three attempts and counts any window that opens, closing it so
        // that a failure cannot hang the test.
        test::ModalAnswer answer([&](QWidget *w) {
            ++windows;
            w->close();
        });
        row(0).fKubun->setFocus();
        key(Qt::Key_F7);
        EXPECT_EQ(dialogs.alerts, QStringList{"得意先が記入されていません。"});
        open("Dcr");
        row(0).fKubun->setFocus();
        key(Qt::Key_F7);
        // Set before toFirstLine, which this time supplies a partner, so that the option alone
        // keeps the window away.
        session.gHideSlipTransfer = -1;
        toFirstLine();
        key(Qt::Key_F7);
    }
    EXPECT_EQ(windows, 0);
    // The missing partner is the one case that is told; the other two pass without a message.
    EXPECT_EQ(dialogs.alerts.size(), 1);
    EXPECT_FALSE(form->lines()[0].hasLine());
}

}  // namespace
