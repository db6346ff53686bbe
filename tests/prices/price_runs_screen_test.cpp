// The standard purchase price screens and the supplier price correction
// as the user runs them.

#include "PricesFixture.h"
#include "foundation/Help_frm.h"
#include "prices/STanka1_frm.h"
#include "prices/STanka2_frm.h"
#include "prices/STankaBgr_frm.h"
#include "prices/SizToSka_frm.h"
#include "support/FakeDialogs.h"
#include "support/FocusKeys.h"
#include "support/ListCells.h"
#include "support/LookupLines.h"
#include "support/ModalAnswer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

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
}

// A date the run cannot take is refused in the box at fault, named with
// its row, and nothing is priced.
TEST_F(PriceRunsScreenTest, ARefusedDateTakesTheFocusToTheBoxAtFault) {
    exec("INSERT INTO Dsd (Dno, Eda, EigCode, Hizuke, HinCode, SizCode, Suu, UGaku) VALUES "
         "(1, 1, 1, '2024-06-03', ?, ?, 10, 1000)",
         {code("100"), code("1")});
    session.gCalendarMode = 2;
    STankaBgr_frm w(opening());
    w.show();
    QApplication::setActiveWindow(&w);
    struct Case {
        const char *from[3], *to[3];
        int box;
        const char *message;
    } const cases[] = {
        {{"", "6", "1"}, {"2024", "6", "30"}, 0, "「開始日付」の年を確認してください。"},
        {{"2024", "13", "1"}, {"2024", "6", "30"}, 1, "「開始日付」の月を確認してください。"},
        {{"2024", "6", "32"}, {"2024", "6", "30"}, 2, "「開始日付」の日を確認してください。"},
        {{"2024", "6", "x"}, {"2024", "6", "30"}, 2, "「開始日（日）」には数値を入力してください。"},
        {{"2024", "6", "1"}, {"2024", "2", "30"}, 5, "「終了日付」の日を確認してください。"},
        {{"2024", "6", "1"}, {"2024", "0", "30"}, 4, "「終了日付」の月を確認してください。"},
        {{"2024", "6", "30"}, {"2024", "6", "1"}, 3, "「終了日付」が「開始日付」より前です。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        setRow(w.dates->ebox, 0, c.from[0], c.from[1], c.from[2]);
        setRow(w.dates->ebox, 3, c.to[0], c.to[1], c.to[2]);
        w.group->setText("0");
        w.Command[0]->setFocus();
        dialogs.alerts.clear();
        w.RunUpdate();
        EXPECT_EQ(dialogs.alerts, QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(w.dates->ebox[c.box]->hasFocus());
        EXPECT_EQ(w.dates->ebox[c.box]->selectedText(), w.dates->ebox[c.box]->text());
        EXPECT_EQ(stanka("100", "1"), Currency(50)) << "nothing priced";
    }
}

TEST_F(PriceRunsScreenTest, CorrectionListsMarksAndRewrites) {
    SizToSka_frm w(opening());
    w.cmdDisp_Click();
    ASSERT_EQ(test::listRows(w.List), 1);  // 123.4567 already equal: only size 1
    EXPECT_EQ(test::cellText(w.List, 0, 0), "○");
    EXPECT_EQ(test::cellText(w.List, 0, 7), "40.00");
    EXPECT_EQ(test::cellText(w.List, 0, 8), "50.00");
    test::setCurrentCell(w.List, 0, 3);
    w.List_Click();  // unmarked: nothing written
    w.cmdSave_Click();
    EXPECT_EQ(scalar("SELECT Tanka FROM Ska WHERE SizCode = ?", {code("1")}).toInt(), 40);
    w.List_Click();
    w.cmdSave_Click();
    EXPECT_EQ(test::cellText(w.List, 0, 0), "済");
    EXPECT_EQ(scalar("SELECT Tanka FROM Ska WHERE SizCode = ?", {code("1")}).toInt(), 50);
    w.cmdDisp_Click();
    EXPECT_EQ(test::listRows(w.List), 0);
}

// "書換" writes the new price the list shows, to its last decimal, even
// when the standard price was set again meanwhile: never a price the
// operator did not see, never one of 0 over a remembered price.
TEST_F(PriceRunsScreenTest, TheCorrectionWritesThePriceItShows) {
    exec("UPDATE Siz SET STanka = 61.2345 WHERE HinCode = ? AND Code = ?", {code("100"), code("1")});
    for (const char *meanwhile : {"0", "75"}) {
        SCOPED_TRACE(meanwhile);
        exec("UPDATE Ska SET Tanka = 40 WHERE SizCode = ?", {code("1")});
        exec("UPDATE Siz SET STanka = 61.2345 WHERE HinCode = ? AND Code = ?", {code("100"), code("1")});
        SizToSka_frm w(opening());
        w.cmdDisp_Click();
        ASSERT_EQ(test::listRows(w.List), 1);
        EXPECT_EQ(test::cellText(w.List, 0, 8), "61.23");
        exec("UPDATE Siz SET STanka = ? WHERE HinCode = ? AND Code = ?", {money(meanwhile), code("100"), code("1")});
        w.cmdSave_Click();
        EXPECT_EQ(Currency::fromVariant(scalar("SELECT Tanka FROM Ska WHERE SizCode = ?", {code("1")})),
                  Currency::fromRaw(612345));
    }
}

// A filter code of the correction that names no product, size or
// supplier, typed and entered or left for "表示", is refused in its box,
// naming it; one that names something shows its name.
TEST_F(PriceRunsScreenTest, ACorrectionFilterThatNamesNothingIsRefusedInItsBox) {
    SizToSka_frm w(opening());
    test::showActive(w);
    const struct {
        int box;
        const char *typed;
        const char *refusal;  // its first line; "" for none
        const char *name;
    } steps[] = {
        {0, "999", "「商品コード」にコード999はありません。", ""},
        {0, "100", "", "清酒"},
        {1, "9", "商品100の「サイズコード」にコード9はありません。", ""},
        {1, "1", "", "1.8L"},
        {2, "77", "「仕入先コード」にコード77はありません。", ""},
        {2, "20", "", "酒造本舗"},
    };
    QLabel *names[] = {w.sHinNamae, w.sSizNamae, w.sSirNamae};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.typed);
        dialogs.alerts.clear();
        w.ebox[step.box]->setFocus();
        w.ebox[step.box]->setText(QString::fromUtf8(step.typed));
        QTest::keyClick(w.ebox[step.box], Qt::Key_Return);
        EXPECT_EQ(dialogs.alerts.value(0).section(u'\n', 0, 0), QString::fromUtf8(step.refusal));
        EXPECT_EQ(names[step.box]->text(), QString::fromUtf8(step.name));
        EXPECT_EQ(QApplication::focusWidget() == w.ebox[step.box], *step.refusal != '\0');
    }
    w.ebox[2]->setText(QStringLiteral("77"));
    dialogs.alerts.clear();
    w.cmdDisp_Click();
    EXPECT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(test::listRows(w.List), 0);
}

// The run's group code names a department group, 0 every group or -1 the
// sets; another is refused in its box and nothing runs.
TEST_F(PriceRunsScreenTest, AGroupCodeThatNamesNoGroupIsRefused) {
    STankaBgr_frm w(opening());
    w.group->setText(QStringLiteral("9"));
    w.RunUpdate();
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(QStringLiteral("「部門Gr」にコード9はありません。"))) << dialogs.alerts[0].toStdString();
    EXPECT_EQ(w.message->text(), QString());
    EXPECT_EQ(stanka("100", "1"), Currency(50));
}

TEST_F(PriceRunsScreenTest, ProductRunForTheCurrentMonth) {
    const int month = prices::ledgerMonth(session, QDate::currentDate(), prices::MonthChoice::Current);
    exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, SSuu, STotal) VALUES (?, ?, 1, ?, 10, 1234)",
         {code("100"), code("1"), month});
    auto *w = new STanka2_frm(session, prices::ProductSelection().with(prices::ProductKey::Product, code("100")));
    ASSERT_EQ(test::listRows(w->List), 1);
    EXPECT_EQ(test::cellText(w->List, 0, 2), "清酒");
    w->RunUpdate(prices::MonthChoice::Current);
    EXPECT_EQ(w->Bar->text(), "1 / 1");
    EXPECT_EQ(stanka("100", "1"), Currency::fromRaw(1234000));
    w->Command[0]->click();  // 中止 closes (and deletes) the screen, writing nothing more
}

// The product run's first screen: "部門を対象" asks for a department
// group, then for a department of it, and opens the run on the products
// of that department alone.
TEST_F(PriceRunsScreenTest, ADepartmentChosenOpensTheRunOnItsProducts) {
    exec("INSERT INTO Bgr (Code, Kana, Namae) VALUES (1, 'ｻｹ', '酒類')");
    exec("INSERT INTO Bum (BgrCode, Code, Kana, Namae) VALUES (1, 2, 'ｼｮｳﾁｭｳ', '焼酎'), (1, 3, 'ﾋﾞｰﾙ', 'ビール')");
    addProduct("300", "芋焼酎");
    addProduct("301", "生ビール");
    exec("UPDATE Hin SET BgrCode = 1, BumCode = 2 WHERE Code = ?", {code("300")});
    exec("UPDATE Hin SET BgrCode = 1, BumCode = 3 WHERE Code = ?", {code("301")});
    STanka1_frm w(opening());
    test::ModalAnswer lookups([](QWidget *dialog) {
        auto *lookup = qobject_cast<Help_frm *>(dialog);
        ASSERT_NE(lookup, nullptr);
        QTest::keyClick(test::kanaBox(lookup), Qt::Key_Return);  // the first row: group 1, then department 2
    });
    w.Command[2]->click();
    EXPECT_EQ(lookups.count(), 2);
    STanka2_frm *run = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<STanka2_frm *>(window)) run = found;
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(test::listRows(run->List), 1);
    EXPECT_EQ(test::cellText(run->List, 0, 2), "芋焼酎");
    run->Command[0]->click();
}

// A correction of a few hundred differing prices lists them all, chosen;
// a row unmarked far down the list is the one row the rewrite leaves.
TEST_F(PriceRunsScreenTest, CorrectionOfSeveralHundredPricesRewritesTheChosenRows) {
    addProduct("200", "焼酎");
    const int sizes = 300;
    for (int i = 1; i <= sizes; ++i) {
        addSize("200", QString::number(i), QStringLiteral("瓶%1").arg(i), "0", "100");
        exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka, IFlag) VALUES (20, ?, ?, ?, 1)",
             {code("200"), code(QString::number(i)), 90 + i % 7});
    }
    SizToSka_frm w(opening());
    w.ebox[0]->setText("200");
    w.cmdDisp_Click();
    ASSERT_EQ(test::listRows(w.List), sizes);
    EXPECT_EQ(test::cellText(w.List, 0, 6), "瓶1");
    EXPECT_EQ(test::cellText(w.List, sizes - 1, 5), QString::number(sizes));
    EXPECT_EQ(test::cellText(w.List, sizes - 1, 7), QStringLiteral("%1.00").arg(90 + sizes % 7));
    const int far = 233;
    test::setCurrentCell(w.List, far, 4);
    w.List_Click();
    EXPECT_EQ(test::cellText(w.List, far, 0), "");
    w.cmdSave_Click();
    EXPECT_EQ(test::cellText(w.List, far, 0), "");
    EXPECT_EQ(test::cellText(w.List, far + 1, 0), "済");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Ska WHERE HinCode = ? AND Tanka = 100", {code("200")}).toInt(), sizes - 1);
    EXPECT_EQ(scalar("SELECT Tanka FROM Ska WHERE HinCode = ? AND SizCode = ?", {code("200"), code(QString::number(far + 1))})
                  .toInt(),
              90 + (far + 1) % 7);
    w.cmdDisp_Click();
    ASSERT_EQ(test::listRows(w.List), 1) << "only the row left stays to correct";
    EXPECT_EQ(test::cellText(w.List, 0, 6), QStringLiteral("瓶%1").arg(far + 1));
}

// The product run lists each of a few hundred products chosen, numbered.
TEST_F(PriceRunsScreenTest, ProductRunListsSeveralHundredProductsNumbered) {
    constexpr long Maker = 7;
    for (int i = 1; i <= 300; ++i) addProduct(QString::number(1000 + i), QStringLiteral("品%1").arg(i), 1, Maker);
    auto *w = new STanka2_frm(session, prices::ProductSelection().with(prices::ProductKey::Maker, qlonglong(Maker)));
    ASSERT_EQ(test::listRows(w->List), 300);
    for (const int row : {0, 299}) {
        EXPECT_EQ(test::cellText(w->List, row, 0), QString::number(row + 1));
        EXPECT_EQ(test::cellText(w->List, row, 1), code(QString::number(1001 + row)));
        EXPECT_EQ(test::cellText(w->List, row, 2), QStringLiteral("品%1").arg(row + 1));
    }
    w->Command[0]->click();
}

}  // namespace
