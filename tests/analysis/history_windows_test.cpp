// The chooser "選択" and the product and partner history windows it opens:
// one window of each, the code boxes' stored forms, the keys and the
// partner lists with their delivery places.

#include "analysis/DealRltListDeal_frm.h"
#include "analysis/DealRltListHin_frm.h"
#include "analysis/DealRltListSlct_frm.h"
#include "analysis/PartnerBoxes.h"
#include "AnalysisFixture.h"
#include "foundation/comboSetting.h"
#include "masters/products/ScreenKeys.h"
#include "platform/db/Recordset.h"
#include "support/ListCells.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

using namespace zv;

namespace {

// Drives the chooser and the two history windows through their key handling, boxes and buttons,
// and reads the results from the grids. The chooser opens windows that no test variable owns, so
// TearDown finds and deletes them among the application's top-level widgets. Windows built
// directly in a test skip the chooser; where the sales list is wanted, the test sets pState and
// calls init() itself.
class HistoryWindowsTest : public test::AnalysisFixture {
protected:
    void SetUp() override {
        AnalysisFixture::SetUp();
        // The readings put 20 before 10, the reverse of the code order. Only customer 10 has
        // delivery places.
        exec("INSERT INTO Tor (Code, Namae, Ryaku, Kana, TbnCode) VALUES (10, '山田商店', '山田', 'ﾔﾏﾀﾞ', 1), "
             "(20, '鈴木酒店', '鈴木', 'ｽｽﾞｷ', 2)");
        exec("INSERT INTO Nou (TorCode, Code, Ryaku, Tenmei) VALUES (10, 1, '本店', ''), (10, 2, '駅前', '店')");
    }
    // The windows are gathered first and deleted afterwards, because deleting changes the widget
    // list. QPointer turns null if a window goes together with another, and deleting null does
    // nothing. This comes before the base TearDown, while the session is still there.
    void TearDown() override {
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith("DealRltList")) windows << w;
        for (const QPointer<QWidget> &w : windows) delete w.data();
        AnalysisFixture::TearDown();
    }
    // Stores a single line of office 1 without a slip head; a test that filters by delivery place
    // adds the heads itself.
    void sale(long dno, const QString &hin, const QString &siz = "0000000000000", long tor = 10) {
        exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinCode, SizCode, UTanka, Suu, UGaku, TorCode) "
             "VALUES (?, 1, 1, '2024-04-10', ?, ?, 100, 1, 100, ?)",
             {qlonglong(dno), hin, siz, qlonglong(tor)});
    }
    // Returns the first top-level window of the type, or null. Hidden windows are found too, so
    // null means the window was deleted and not just closed.
    template <class Window>
    static Window *openWindow() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<Window *>(w)) return found;
        return nullptr;
    }
};

TEST_F(HistoryWindowsTest, ChooserOpensOneWindowOfEachAndCloses) {
    auto *chooser = new DealRltListSlct_frm(opening());
    // Such a window deletes itself when closed, so it has to be made with new.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    test::showActive(*chooser);
    EXPECT_EQ(chooser->windowTitle().trimmed(), "選択");
    test::press(Qt::Key_Down);  // from 商品別仕入歴 to 商品別販売歴
    test::press(Qt::Key_Return);
    auto *product = openWindow<DealRltListHin_frm>();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->windowTitle().trimmed(), "商品別販売歴");
    EXPECT_EQ(product->pState, 1);
    // The deletion on closing goes through the event queue, so the chooser is gone only after the
    // events have been processed.
    QApplication::processEvents();
    EXPECT_FALSE(openWindow<DealRltListSlct_frm>());

    DealRltListSlct_frm again(opening());
    // The numbers follow the buttons: 0 product purchases, 1 product sales, 2 partner purchases, 3
    // partner sales.
    again.Command_Click(0);
    EXPECT_EQ(openWindow<DealRltListHin_frm>(), product);  // the open one, now the purchases
    EXPECT_EQ(product->windowTitle().trimmed(), "商品別仕入歴");
    again.Command_Click(2);
    auto *partner = openWindow<DealRltListDeal_frm>();
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->windowTitle().trimmed(), "仕入別仕入歴");
    // isHidden() tells whether the box itself was hidden, whatever the state of its window.
    // Suppliers have no delivery places, so the third box goes and comes back with the customers.
    EXPECT_TRUE(partner->boxes->cbox[2]->isHidden());
    EXPECT_EQ(partner->boxes->Label[0]->text(), "仕入先分類");
    again.Command_Click(3);
    EXPECT_EQ(openWindow<DealRltListDeal_frm>(), partner);
    EXPECT_EQ(partner->windowTitle().trimmed(), "得意先別販売歴");
    EXPECT_FALSE(partner->boxes->cbox[2]->isHidden());
    EXPECT_EQ(partner->boxes->Label[2]->text(), "納入先");
}

TEST_F(HistoryWindowsTest, ProductBoxesSearchTheStoredFormOfTheCode) {
    // Digits are filled with zeros to 13 places, blanks inside are dropped (" 4 5" becomes 45
    // before the filling), and a code that is not a number stays as typed.
    const struct {
        const char *typed, *stored;
    } cases[] = {{"", "0000000000000"}, {"00123", "0000000000123"}, {"A-1", "A-1"}, {" 4 5", "0000000000045"}};
    long dno = 0;
    // Line n belongs to case n, so the slip number in the grid tells which code was searched.
    for (const auto &c : cases) sale(++dno, c.stored);
    sale(++dno, "123");  // not the stored form of "00123"
    DealRltListHin_frm w(opening());
    // pState 1 selects the sales history and has to be set before init().
    w.pState = 1;
    w.init();
    // Counts again from the start, in step with the slip numbers given above.
    dno = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        w.ebox[0]->setText(c.typed);
        w.Action_Click();
        ASSERT_EQ(test::listRows(w.List), 1);
        EXPECT_EQ(test::cellText(w.List, 0, 0).trimmed(), QString::number(++dno));
        EXPECT_EQ(test::cellText(w.List, 0, 2), "山田");
    }
    // The product box still holds the last case, so only the size changes. The grid must be
    // emptied, not left with the row found before.
    w.ebox[1]->setText("9");  // a size without lines
    w.Action_Click();
    EXPECT_EQ(test::listRows(w.List), 0);
}

// Where slips take decimal quantities, a history shows a line's 2.5 as
// 2.5 beside its amount, not rounded to a whole number.
TEST_F(HistoryWindowsTest, DecimalQuantitiesShowTheirTenth) {
    exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, HinCode, SizCode, UTanka, Suu, UGaku, TorCode) "
         "VALUES (1, 1, 1, '2024-04-10', '0000000000000', '0000000000000', 100, 2.5, 250, 10)");
    // Set before the window is created, so that its columns are laid out for decimals.
    session.gDecimalQuantities = 1;
    DealRltListHin_frm w(opening());
    w.pState = 1;
    w.init();
    w.Action_Click();
    ASSERT_EQ(test::listRows(w.List), 1);
    EXPECT_EQ(test::cellText(w.List, 0, 4).trimmed(), "2.5");
    EXPECT_EQ(test::cellText(w.List, 0, 5).trimmed(), "250");
}

TEST_F(HistoryWindowsTest, ProductBoxKeysShowNamesAndMove) {
    exec("INSERT INTO Hin (Code, Namae) VALUES ('0000000000123', '純米酒')");
    // A size belongs to its product, so its name can be found only with both codes.
    exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES ('0000000000123', '0000000000002', '720ml')");
    DealRltListHin_frm w(opening());
    test::showActive(w);
    w.ebox[0]->setFocus();
    test::type("123");
    // Leaving the box by a key looks up the name; Tab and Return both move on, Up goes back.
    test::press(Qt::Key_Tab);
    EXPECT_EQ(w.dHinNamae->text(), "純米酒");
    EXPECT_EQ(test::focused(), w.ebox[1]);
    test::type("2");
    test::press(Qt::Key_Return);
    EXPECT_EQ(w.dSizNamae->text(), "720ml");
    EXPECT_EQ(test::focused(), w.Action);
    w.ebox[1]->setFocus();
    test::press(Qt::Key_Up);
    EXPECT_EQ(test::focused(), w.ebox[0]);
    // An unknown code shows "NoMatch" in place of the name when the box is left.
    w.ebox[0]->setText("999");
    test::press(Qt::Key_Down);
    EXPECT_EQ(w.dHinNamae->text(), "NoMatch");
    test::press(Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// Codes typed over and the list run by a click, without Enter: the names
// beside the boxes are those of the product and size listed, not those
// shown before.
TEST_F(HistoryWindowsTest, ListRunByAClickNamesTheProductListed) {
    exec("INSERT INTO Hin (Code, Namae) VALUES ('0000000000123', '純米酒'), ('0000000000456', '本醸造')");
    // Both products have a size 2 under different names, so the size name must change although its
    // box is never touched again.
    exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES ('0000000000123', '0000000000002', '720ml'), "
         "('0000000000456', '0000000000002', '1.8L')");
    sale(1, "0000000000123", "0000000000002");
    sale(2, "0000000000456", "0000000000002");
    DealRltListHin_frm w(opening());
    w.pState = 1;
    w.init();
    test::showActive(w);
    w.ebox[0]->setFocus();
    test::type("123");
    test::press(Qt::Key_Return);
    test::type("2");
    test::press(Qt::Key_Return);
    ASSERT_EQ(w.dHinNamae->text(), "純米酒");
    w.ebox[0]->setFocus();
    // setText() sends no key, and click() runs the button without moving the focus. The box is
    // therefore never left, and the names can only come from running the list itself.
    w.ebox[0]->setText("456");
    w.Action->click();
    ASSERT_EQ(test::listRows(w.List), 1);
    EXPECT_EQ(test::cellText(w.List, 0, 0).trimmed(), "2");
    EXPECT_EQ(w.dHinNamae->text(), "本醸造");
    EXPECT_EQ(w.dSizNamae->text(), "1.8L");
}

TEST_F(HistoryWindowsTest, PartnerListsCascadeToTheDeliveryPlaces) {
    // The place is stored on the head: slip 1 goes to place 2, slip 2 to none.
    exec("INSERT INTO Dur (Dno, EigCode, TorCode, NouCode) VALUES (1, 1, 10, 2), (2, 1, 10, 0)");
    sale(1, "0000000000001");
    sale(2, "0000000000001");
    DealRltListDeal_frm w(opening());
    analysis::PartnerBoxes &b = *w.boxes;
    ASSERT_EQ(b.cbox[0]->count(), 0);  // no customer class in the master
    // With no class chosen, the customers of both classes are listed.
    b.fillPartners();
    EXPECT_EQ(b.cbox[1]->count(), 2);
    EXPECT_EQ(b.cbox[1]->itemText(0), "鈴木酒店");  // by reading
    // Filling the list selects nobody; the customer is set next by code, not by position.
    EXPECT_EQ(b.cbox[1]->currentIndex(), -1);
    Utility::SelectByItemData(b.cbox[1], 10);
    // Reads the places of the customer chosen, so it must follow the selection.
    b.fillPlaces();
    ASSERT_EQ(b.cbox[2]->count(), 2);
    // The text is Ryaku and Tenmei with a blank between.
    EXPECT_EQ(b.cbox[2]->itemText(1), "駅前 店");
    w.Action_Click();  // no place: every line of the customer
    EXPECT_EQ(test::listRows(w.List), 2);
    // Place 2 leaves only slip 1, since the head of slip 2 names no place.
    Utility::SelectByItemData(b.cbox[2], 2);
    w.Action_Click();
    ASSERT_EQ(test::listRows(w.List), 1);
    EXPECT_EQ(test::cellText(w.List, 0, 0).trimmed(), "1");
    EXPECT_EQ(test::cellText(w.List, 0, 1), "4/10");
    b.fillPartners();  // leaving the class list again drops the customer chosen
    // 0 stands for no customer chosen.
    EXPECT_EQ(b.partner(), 0);
}

}  // namespace
