// The standard purchase price screens and the supplier price correction
// as the user runs them.

#include "PricesFixture.h"
#include "prices/STanka2_frm.h"
#include "prices/STankaBgr_frm.h"
#include "prices/SizToSka_frm.h"
#include "support/FakeDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace zv;

namespace {

class PriceRunsScreenTest : public test::PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        addProduct("100", "清酒");
        addSize("100", "1", "1.8L", "0", "50");
        addSize("100", "2", "720ml", "0", "123.4567");
        addSupplier(20, "酒造本舗");
        exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka, IFlag) VALUES (20, ?, ?, 40, 1), (20, ?, ?, 123.4567, 1)",
             {code("100"), code("1"), code("100"), code("2")});
    }
    static void setRow(QVector<QLineEdit *> boxes, int first, const char *y, const char *m, const char *d) {
        boxes[first]->setText(y);
        boxes[first + 1]->setText(m);
        boxes[first + 2]->setText(d);
    }
    test::FakeDialogs dialogs;
};

TEST_F(PriceRunsScreenTest, GroupRunWritesThePricesAndSaysSo) {
    exec("INSERT INTO Dsd (Dno, Eda, EigCode, Hizuke, HinCode, SizCode, Suu, UGaku) VALUES "
         "(1, 1, 1, '2024-06-03', ?, ?, 10, 1000), (2, 1, 1, '2024-06-04', ?, ?, 5, 650)",
         {code("100"), code("1"), code("100"), code("1")});
    session.gCalendarMode = 2;
    STankaBgr_frm w(opening());
    setRow(w.dates->ebox, 0, "2024", "6", "1");
    setRow(w.dates->ebox, 3, "2024", "6", "30");
    w.group->setText("0");
    w.RunUpdate();
    EXPECT_EQ(dialogs.alerts, QStringList{"完了しました。"});
    EXPECT_EQ(stanka("100", "1"), Currency(110));
    EXPECT_EQ(w.Bar->text(), "1 / 1");

    // A range without purchases keeps the screen open and says so.
    STankaBgr_frm again(opening());
    setRow(again.dates->ebox, 0, "2024", "7", "1");
    setRow(again.dates->ebox, 3, "2024", "7", "31");
    again.RunUpdate();
    EXPECT_EQ(again.message->text(), "期間内の仕入がありません。");
    setRow(again.dates->ebox, 0, "2024", "x", "1");
    again.RunUpdate();
    EXPECT_EQ(dialogs.alerts.last(), "日付を確認してください。");
}

TEST_F(PriceRunsScreenTest, CorrectionListsMarksAndRewrites) {
    SizToSka_frm w(opening());
    w.cmdDisp_Click();
    ASSERT_EQ(w.List->rowCount(), 1);  // 123.4567 already equal: only size 1
    EXPECT_EQ(w.List->item(0, 0)->text(), "○");
    EXPECT_EQ(w.List->item(0, 7)->text(), "40.00");
    EXPECT_EQ(w.List->item(0, 8)->text(), "50.00");
    w.List->setCurrentCell(0, 3);
    w.List_Click();  // unmarked: nothing written
    w.cmdSave_Click();
    EXPECT_EQ(scalar("SELECT Tanka FROM Ska WHERE SizCode = ?", {code("1")}).toInt(), 40);
    w.List_Click();
    w.cmdSave_Click();
    EXPECT_EQ(w.List->item(0, 0)->text(), "済");
    EXPECT_EQ(scalar("SELECT Tanka FROM Ska WHERE SizCode = ?", {code("1")}).toInt(), 50);
    w.cmdDisp_Click();
    EXPECT_EQ(w.List->rowCount(), 0);
}

TEST_F(PriceRunsScreenTest, ProductRunForTheCurrentMonth) {
    const int month = prices::ledgerMonth(QDate::currentDate(), session.gCompanySime, prices::MonthChoice::Current);
    exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu, STotal) VALUES (?, ?, 1, ?, 10, 1234)",
         {code("100"), code("1"), month});
    auto *w = new STanka2_frm(session, {"Code = ?", {code("100")}});
    ASSERT_EQ(w->List->rowCount(), 1);
    EXPECT_EQ(w->List->item(0, 2)->text(), "清酒");
    w->RunUpdate(prices::MonthChoice::Current);
    EXPECT_EQ(w->Bar->text(), "1 / 1");
    EXPECT_EQ(stanka("100", "1"), Currency::fromRaw(1234000));
    w->Command[0]->click();  // 中止 closes (and deletes) the screen, writing nothing more
}

}  // namespace
