// F6 (earlier slips), F5 (the partner's product history) and F8 (product
// information and the suppliers' prices) on the slip screen.
#include "SlipKeyboardFixture.h"
#include "foundation/Help_frm.h"
#include "slips/entry/HinInfo_frm.h"
#include "slips/entry/History_frm.h"
#include "slips/entry/PurchacePrice_frm.h"
#include "slips/entry/SlipList_frm.h"
#include "support/ListCells.h"
#include "support/LookupLines.h"
#include "support/ModalAnswer.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

using namespace zv;
using namespace zv::slips;

namespace {

// The tests fill the tables directly and then work the screen by keys. A modal window holds up the
// key press that opens it, so its answer must be set up beforehand; the product information window
// is not modal and is looked up afterwards.
class SlipPickerKeys : public test::SlipKeyboardFixture {
protected:
    // The product information window on the screen, as the operator sees it.
    static HinInfo_frm *shownInfoWindow() {
        // A window that was closed may still exist, so a hidden one is passed over. The cast gives
        // null for other kinds of window.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *info = qobject_cast<HinInfo_frm *>(w); info && info->isVisible()) return info;
        return nullptr;
    }
    void header(const char *table, long dno, long partner, QDate day, const QString &tekiyo, int office = 1) {
        // A table name cannot be bound as a parameter, so it is put into the text, while the
        // values are bound.
        exec(QStringLiteral("INSERT INTO %1 (Dno, Hizuke, TorCode, Tekiyo, EigCode) VALUES (?, ?, ?, ?, ?)")
                 .arg(QString::fromLatin1(table)),
             {qlonglong(dno), db::dateParam(day), qlonglong(partner), tekiyo, office});
    }
    static QStringList rowsOf(QTableView *list) {
        QStringList rows;
        for (int r = 0; r < test::listRows(list); ++r) {
            QStringList cells;
            // A column one pixel wide or less counts as hidden and is left out, so the expected
            // rows hold just what the operator can read.
            for (int c = 0; c < list->model()->columnCount(); ++c)
                if (list->columnWidth(c) > 1) cells << test::cellText(list, r, c).trimmed();
            rows << cells.join('|');
        }
        return rows;
    }
    // The price is passed as text, so that 115.6 is not changed by a binary fraction on its way.
    // Each purchase is a single line of the pen in size 1.
    void purchase(long dno, long supplier, const QString &price, int qty, QDate day, int office = 1) {
        exec("INSERT INTO Dsd (Dno, Eda, HinCode, SizCode, SirCode, UTanka, Suu, Hizuke, EigCode) "
             "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)",
             {qlonglong(dno), Pen, Size1, qlonglong(supplier), price, qty, db::dateParam(day), office});
    }
};

TEST_F(SlipPickerKeys, F6ListsThePartnersSlipsOfThisOfficeAndLoadsTheOneChosen) {
    // Slips 12, 13 and 5 belong in the list. The others each miss it for one reason: a negative
    // number, another office, another customer, another kind of slip.
    header("Dur", 12, 11, QDate(2024, 4, 5), "四月分");
    header("Dur", 13, 11, QDate(2024, 6, 1), "六月分");
    header("Dur", 5, 11, QDate(2024, 5, 1), "");
    header("Dur", -5, 11, QDate(2024, 5, 2), "取消");
    header("Dur", 14, 11, QDate(2024, 7, 1), "支店", 2);
    header("Dur", 15, 10, QDate(2024, 7, 1), "他の得意先");
    header("Mit", 16, 11, QDate(2024, 7, 1), "見積");
    // Slip 12 alone gets a line, so that the product code on the screen later proves its lines
    // were loaded too.
    exec("INSERT INTO Dud (Dno, Eda, Kubun, HinCode, SizCode, Suu, UTanka, UGaku, ZeiFlag, TorCode, EigCode) "
         "VALUES (12, 1, 0, ?, ?, 2, 1300, 2600, 1, 11, 1)",
         {Pen, Size1});
    open("Dur");
    QStringList listed;
    // F6 opens two windows in turn, first the customer lookup and then the slip list, and the same
    // handler answers both by looking at the type. It returns after the first, since the list is
    // not open yet. The answer object lives until the key press has come back.
    auto pick = [&](int listRow) {
        test::ModalAnswer answers([&](QWidget *w) {
            if (auto *lookup = qobject_cast<Help_frm *>(w)) {
                QTest::keyClick(test::kanaBox(lookup), Qt::Key_Return);  // class 1, then ｶﾜﾑﾗ
                return;
            }
            auto *list = qobject_cast<SlipList_frm *>(w);
            ASSERT_NE(list, nullptr);
            listed = rowsOf(list->List);
            test::setCurrentCell(list->List, listRow, 2);
            QTest::keyClick(list->List, Qt::Key_Return);
        });
        clickInto(ebox(0));
        key(Qt::Key_F6);
    };
    // Rows count from 0 and the newest date comes first, so row 2 is slip 12. Slip 5 stands
    // between 13 and 12, which shows that the order goes by date and not by number.
    pick(2);
    // Slip 5 as it now stands; its negated copy -5, left by a correction
    // until the ledger run, is no slip of the customer's to pick.
    EXPECT_EQ(listed, (QStringList{"13|2024 / 6 / 1 土曜|六月分", "5|2024 / 5 / 1 水曜|", "12|2024 / 4 / 5 金曜|四月分"}));
    EXPECT_EQ(form->slip().shownDno, 12);
    EXPECT_EQ(text(shown("mode")), "参照");
    EXPECT_EQ(form->lines()[0].HinCode, "1001");
    // The second pick starts with slip 12 on the screen and must replace it.
    pick(1);
    EXPECT_EQ(form->slip().shownDno, 5);
}

TEST_F(SlipPickerKeys, F5TakesTheMostUsedProductAsIfItsCodesWereTyped) {
    // The eraser's 1,200 uses must come before the pen's 3. Both rows with 9,999 uses would lead
    // the list if they were let in: one belongs to customer 11, the other to product code 9999.
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka, ICnt) VALUES (10, ?, ?, 1250, 3)", {Pen, Size2});
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka, ICnt) VALUES (10, ?, ?, 88, 1200)", {Eraser, Size6});
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka, ICnt) VALUES (11, ?, ?, 1400, 9999)", {Pen, Size1});
    exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka, ICnt) VALUES (10, '0000000009999', ?, 1, 9999)", {Size1});

    open("Dur");
    row(0).fHinCode->setFocus();
    // No customer is chosen yet, so F5 gives an alert instead of a list.
    key(Qt::Key_F5);
    EXPECT_EQ(dialogs.alerts, QStringList{"得意先が記入されていません。"});

    toFirstLine();
    enter();
    QStringList listed;
    {
        test::ModalAnswer answers([&](QWidget *w) {
            auto *history = qobject_cast<History_frm *>(w);
            ASSERT_NE(history, nullptr);
            listed = rowsOf(history->List);
            // Return is pressed without moving, so the row taken is the one the list opens on.
            QTest::keyClick(history->List, Qt::Key_Return);
        });
        key(Qt::Key_F5);
    }
    // The counts are ordered as numbers; ordered as text, 3 would stand before 1,200.
    EXPECT_EQ(listed, (QStringList{"消しゴム|小|1,200", "ボールペン|赤|3"}));
    const SlipLine &l = form->lines()[0];
    EXPECT_EQ(l.HinCode, "4004");
    EXPECT_EQ(l.SizCode, "6");
    EXPECT_EQ(l.SizNamae, "小");
    EXPECT_EQ(l.UTanka, Currency(88));  // the price remembered for the customer
    // This is still the alert of the first F5: taking the product added none.
    EXPECT_EQ(dialogs.alerts.size(), 1);
}

TEST_F(SlipPickerKeys, F8ShowsTheMarginsStockAndSetOfTheLineAndTheSuppliersPrices) {
    exec("INSERT INTO Sir (Code, SbnCode, Namae) VALUES (21, 2, '大阪文具'), (22, 2, '支店の問屋')");
    // Both suppliers ask 800 but give rebates of 40 and 60; the window shows 50, the mean of the
    // two.
    exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka, Rivate) VALUES (20, ?, ?, 800, 40), (21, ?, ?, 800, 60)",
         {Pen, Size1, Pen, Size1});
    exec("INSERT INTO Thi (HinCode, SizCode, EigCode, Zan) VALUES (?, ?, 1, 37)", {Pen, Size1});
    exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo) VALUES (?, ?, 1, 6)", {Pen, Size1});
    exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode) VALUES (?, ?, ?, ?)", {Pen, Size1, Eraser, Size6});
    // The price list has one row per supplier, with its lowest price and the quantity and day of
    // that purchase. Supplier 20 shows 110 although 120 is more recent, and 115.6 is shown rounded
    // to 116. The 90 was paid at office 2 and stays out.
    purchase(1, 20, "130", 1, QDate(2024, 4, 10));
    purchase(2, 20, "110", 7, QDate(2024, 5, 2));
    purchase(3, 20, "120", 2, QDate(2024, 5, 20));
    purchase(4, 21, "115.6", 3, QDate(2024, 6, 3));
    purchase(5, 22, "90", 9, QDate(2024, 6, 3), 2);
    // Slip 6, posted and then deleted: its negated copy waits for the
    // next ledger run. It is no purchase at a price below nothing.
    purchase(-6, 21, "-100", -4, QDate(2024, 6, 5));

    toFirstLine();
    SlipLine pen = line("1001", 1, 1000);
    pen.SizCode = "1";
    pen.STanka = Currency(800);
    // The lines are written behind the grid's back, so ShowLines has to draw them before a row can
    // take the focus.
    form->lines()[0] = pen;
    SlipLine note = line("2002", 1, 450);
    note.ZaiFlag = 2;
    form->lines()[8] = note;
    form->grid().ShowLines(0);
    row(0).fSuu->setFocus();
    key(Qt::Key_F8);
    HinInfo_frm *info = shownInfoWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->dHinCode->text(), Pen);
    EXPECT_EQ(info->dTeika->text().trimmed(), "1,500.00");
    EXPECT_EQ(info->dTanka[1]->text().trimmed(), "1,300");
    EXPECT_EQ(info->dSiire->text().trimmed(), "800.00");  // as the line shows it
    EXPECT_EQ(info->dRebate->text().trimmed(), "50.00");
    // The line sells at 1,000 and costs 800: a margin of 200, or 20 percent. The rebate of 50
    // raises it to 250, or 25 percent.
    EXPECT_EQ(info->dArari->text().trimmed(), "200.00");
    EXPECT_EQ(info->dArariPer->text().trimmed(), "20.00");
    EXPECT_EQ(info->dArariReb->text().trimmed(), "250.00");
    EXPECT_EQ(info->dArariRebPer->text().trimmed(), "25.00");
    EXPECT_EQ(info->dZaiko->text().trimmed(), "37");
    EXPECT_TRUE(info->dSet->isVisible());
    // The window must not take the focus, or the operator's next key would miss the quantity box.
    EXPECT_EQ(form->focusWidget(), row(0).fSuu);  // the slip stays in use

    QStringList suppliers;
    {
        test::ModalAnswer answers([&](QWidget *w) {
            auto *prices = qobject_cast<PurchacePrice_frm *>(w);
            ASSERT_NE(prices, nullptr);
            suppliers = rowsOf(prices->List);
            QTest::keyClick(prices->List, Qt::Key_Return);
        });
        info->MoreInfo->click();
    }
    EXPECT_EQ(suppliers, (QStringList{"仕入先|110|7|2024/05/02(木)", "大阪文具|116|3|2024/06/03(月)"}));

    // F8 on a scrolled line refills the window with that line alone.
    QApplication::setActiveWindow(form.get());
    form->grid().Bar->setValue(4);
    settle();
    row(4).fHinCode->setFocus();
    key(Qt::Key_F8);
    EXPECT_EQ(shownInfoWindow(), info) << "the window that is open";
    EXPECT_EQ(info->dHinCode->text(), Note);
    // The note's ZaiFlag of 2 keeps its stock from being shown. Fields without a figure are blank
    // and not 0, and nothing of the pen may remain from the first F8.
    EXPECT_EQ(info->dZaiko->text(), "未表示");
    EXPECT_EQ(info->dRebate->text(), "");
    EXPECT_EQ(info->dArariReb->text(), "");
    EXPECT_EQ(info->dTanka[1]->text(), "");
    EXPECT_FALSE(info->dSet->isVisible());
    // The six purchases are still there: looking up prices writes none.
    EXPECT_EQ(count("Dsd"), 6);
}

}  // namespace
