#include "ledgers/posting/LedgerFixture.h"
#include "ledgers/posting/LedgerSnapshot.h"
#include "ledgers/screens/TipsMenu_frm.h"
#include "shell/DispatchRegistry.h"
#include "shell/Dispatcher.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "stock/Stocktaking.h"
#include "support/FakeDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace zv::test {
namespace {

class TipsMenuScreenBase : public LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        if (!ready()) return;
        addSlip({.dno = 1}, {{.suu = 2}});
        run();
        exec("UPDATE TtoD SET Gaku = 1 WHERE Getudo = 6");
        screen = std::make_unique<TipsMenu_frm>(ScreenOpening{session, {}, {}});
        screen->show();
        QApplication::setActiveWindow(screen.get());
    }
    void type(QLineEdit *box, const QString &text) {
        box->setFocus();
        box->setText(text);
    }
    FakeDialogs dialogs;
    std::unique_ptr<TipsMenu_frm> screen;
};

// Run on both engines.
class TipsMenuScreenTest : public OnBothEngines<TipsMenuScreenBase> {};
ZV_ON_BOTH_ENGINES(TipsMenuScreenTest);

TEST_P(TipsMenuScreenTest, TheMenuOpensItByItsName) {
    ASSERT_TRUE(ScreenRegistry::find("TipsMenu_frm"));
    std::unique_ptr<QWidget> opened(ScreenRegistry::find("TipsMenu_frm")(ScreenOpening{session, {}, {}}));
    EXPECT_EQ(opened->windowTitle(), "データ復旧メニュー");
    EXPECT_EQ(screen->Information->text(), "選択してください。");
}

// A month out of 1 to 12 takes the focus back without a word; text that
// is no number ("6月", "abc") is refused naming its box, never read as
// another month.
TEST_P(TipsMenuScreenTest, AMonthBoxThatHoldsNoMonthTakesTheFocusBackAndNothingRuns) {
    const struct {
        const char *bad, *told;
    } cases[] = {{"0", nullptr}, {"13", nullptr}, {"", nullptr}, {"1.5", nullptr}, {"abc", "数値を入力"}, {"6月", "数値を入力"}};
    for (const auto &[bad, told] : cases) {
        SCOPED_TRACE(bad);
        dialogs.alerts.clear();
        type(screen->Text1, QString::fromUtf8(bad));
        type(screen->Text2, "6");
        screen->Command[2]->click();
        EXPECT_TRUE(screen->Text1->hasFocus());
        type(screen->Text1, "6");
        type(screen->Text2, QString::fromUtf8(bad));
        screen->Command[2]->click();
        EXPECT_TRUE(screen->Text2->hasFocus());
        const QStringList refused{QStringLiteral("「月度（から）」には数値を入力してください。"),
                                  QStringLiteral("「月度（まで）」には数値を入力してください。")};
        EXPECT_EQ(dialogs.alerts, told ? refused : QStringList{});
    }
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(1));
}

TEST_P(TipsMenuScreenTest, ARangeRebuildTellsWhenItIsDoneOrWhyItStopped) {
    type(screen->Text1, "６");  // full-width digits are the digits they show
    type(screen->Text2, "6");
    screen->Command[2]->click();
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(200));
    EXPECT_EQ(dialogs.alerts, QStringList{"終了しました。"});
    EXPECT_EQ(screen->Information->text(), "終了しました．");
    EXPECT_TRUE(screen->isEnabled());

    exec("UPDATE TtoD SET Gaku = 1 WHERE Getudo = 6");
    failWrites("UPDATE OF Gaku", "slip.TtoD");
    screen->Command[0]->click();
    ASSERT_EQ(dialogs.alerts.size(), 2);
    EXPECT_TRUE(dialogs.alerts[1].startsWith("エラー：")) << qPrintable(dialogs.alerts[1]);
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(1));
    EXPECT_TRUE(screen->isEnabled());
}

TEST_P(TipsMenuScreenTest, AtSignAndEnterRepairEmptyFiguresAndEscCloses) {
    exec("UPDATE TtoD SET KTotal = NULL");
    type(screen->Text1, "@");
    QTest::keyClick(screen->Text1, Qt::Key_Return);
    EXPECT_EQ(count("TtoD", "KTotal IS NULL"), 0);
    EXPECT_TRUE(screen->Text1->text().isEmpty());
    type(screen->Text1, "4");
    QTest::keyClick(screen->Text1, Qt::Key_Return);
    EXPECT_TRUE(screen->Text2->hasFocus());
    QTest::keyClick(screen->Text2, Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
}

// The recovery of every ledger from the menu, over a year with a posted
// stock count.
class RecoveryFromTheMenuBase : public LedgerFixture {
protected:
    // Opens データ復旧 from the menu, answers that no ledger run comes
    // first, types the months April to March and rebuilds every ledger
    // from the slips by keys; gives the alerts shown.
    QStringList recoverTheYearByKeys() {
        FakeDialogs dialogs;
        dialogs.choices = {false};
        main_menu menu{session};
        menu.Session().dispatcher().DispatchMenu(QStringLiteral("データ復旧"));
        std::unique_ptr<TipsMenu_frm> screen{
            qobject_cast<TipsMenu_frm *>(menu.Session().workForms().find("TipsMenu_frm", ""))};
        if (!screen) return {QStringLiteral("データ復旧 did not open")};
        QApplication::setActiveWindow(screen.get());
        QTest::keyClicks(screen->Text1, "4");
        QTest::keyClick(screen->Text1, Qt::Key_Return);
        QTest::keyClicks(screen->Text2, "3");
        QTest::keyClick(screen->Text2, Qt::Key_Return);
        if (!screen->Command[0]->hasFocus()) return {QStringLiteral("the rebuild's button has no focus")};
        QTest::keyClick(screen->Command[0], Qt::Key_Space);  // 伝票より全ての台帳を再作成する
        return dialogs.alerts;
    }
};
class RecoveryFromTheMenuTest : public OnBothEngines<RecoveryFromTheMenuBase> {};
ZV_ON_BOTH_ENGINES(RecoveryFromTheMenuTest);

TEST_P(RecoveryFromTheMenuTest, AFullRecoveryLeavesACountedStockAsCountedAndRepairsADamagedOne) {
    // Bought 10 and sold 4 in May; 5 counted at the end of May, one short;
    // 3 sold in June.
    addSlip({.sales = false, .dno = 1, .partner = 20, .date = "2024-05-10", .getudo = 5}, {{.suu = 10}});
    addSlip({.dno = 1, .date = "2024-05-20", .getudo = 5}, {{.suu = 4}});
    run();
    stock::Stocktaking::StoreCount(session.db(), session.gEigCode, "A", "1", Currency(5), 5,
                                   stock::Stocktaking::Mode::Replace);
    stock::Stocktaking::Post(session, session.gEigCode, QDate(2024, 5, 31), 5, [](const QString &) {});
    addSlip({.dno = 2, .date = "2024-06-15", .getudo = 6}, {{.suu = 3}});
    run();
    ASSERT_EQ(thiD("A", "1", 1, 5, "KSuu"), Currency(-1));
    ASSERT_EQ(thiD("A", "1", 1, 6, "TSuu"), Currency(2));
    const auto counted = dump(session.db(), LedgerTables);
    exec("UPDATE ThiD SET ZSuu = 77, TSuu = 77 WHERE HinCode = 'A' AND Getudo = 9");

    EXPECT_EQ(recoverTheYearByKeys(), QStringList{"終了しました。"});

    EXPECT_EQ(thiD("A", "1", 1, 5, "ZSuu"), Currency(6));
    EXPECT_EQ(thiD("A", "1", 1, 5, "TSuu"), Currency(5));
    EXPECT_EQ(thiD("A", "1", 1, 5, "KSuu"), Currency(-1));
    for (int month : {6, 9, 12, 3}) EXPECT_EQ(thiD("A", "1", 1, month, "TSuu"), Currency(2)) << month;
    EXPECT_EQ(value("SELECT Zan FROM Thi WHERE HinCode = 'A' AND SizCode = '1' AND EigCode = 1", {}), Currency(2));
    EXPECT_EQ(dump(session.db(), LedgerTables), counted);
}

// Month code 13 holds the slips and receipts dated after the year's last
// closing (the 21st to the 31st of March for a closing day of 20): a
// recovery of the year's months rebuilds it after March, as it rebuilds
// July, from the receipts stored whether or not their posting reached the
// ledger.
TEST_P(RecoveryFromTheMenuTest, AFullRecoveryTakesTheReceiptsOfEveryMonthCodeThirteenIncluded) {
    addSlip({.dno = 1, .date = "2025-03-25", .getudo = 13}, {{.suu = 10, .price = 120}});
    run();
    for (const auto &[dno, getudo] : {std::pair{1, 7}, std::pair{2, 13}})
        exec("INSERT INTO Dny (Dno, Eda, TorCode, NouCode, Kubun, NGaku, Getudo, EigCode, Hizuke) "
             "VALUES (?, 1, 10, 0, 1, 500, ?, 1, ?)",
             {dno, getudo, getudo == 7 ? "2024-07-10" : "2025-03-28"});

    EXPECT_EQ(recoverTheYearByKeys(), QStringList{"終了しました。"});

    // July: 500 received; month 13: 1,200 sold and 500 received, brought
    // forward March's -500.
    EXPECT_EQ(ttoD(10, 0, 1, 7, "Genkin"), Currency(500));
    EXPECT_EQ(ttoD(10, 0, 1, 7, "NTotal"), Currency(500));
    EXPECT_EQ(ttoD(10, 0, 1, 13, "Gaku"), Currency(1200));
    EXPECT_EQ(ttoD(10, 0, 1, 13, "Genkin"), Currency(500));
    EXPECT_EQ(ttoD(10, 0, 1, 13, "NTotal"), Currency(500));
    EXPECT_EQ(ttoD(10, 0, 1, 13, "Zenkaigaku"), Currency(-500));
}

// The rebuild changes what the product screen shows: the menu's product
// screen closes when the recovery menu opens; a product screen of another
// menu is not this screen's to close.
TEST_P(RecoveryFromTheMenuTest, OpeningClosesTheMenusProductScreen) {
    if (!ready()) return;
    FakeDialogs dialogs;
    dialogs.choices = {false};  // no ledger run first
    main_menu menu{session};
    Session otherSession = session;
    main_menu other{otherSession};
    menu.Session().dispatcher().DispatchMenu(QStringLiteral("商品"));
    other.Session().dispatcher().DispatchMenu(QStringLiteral("商品"));
    QPointer<QWidget> products = menu.Session().workForms().find("Hin_frm", "Hin");
    QPointer<QWidget> othersProducts = other.Session().workForms().find("Hin_frm", "Hin");
    ASSERT_TRUE(products && othersProducts);
    ASSERT_TRUE(products->isVisible());

    menu.Session().dispatcher().DispatchMenu(QStringLiteral("データ復旧"));
    QWidget *screen = menu.Session().workForms().find("TipsMenu_frm", "");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(products.isNull() || !products->isVisible());
    ASSERT_TRUE(othersProducts);
    EXPECT_TRUE(othersProducts->isVisible());
    for (MenuSession *m : {&menu.Session(), &other.Session()})
        for (QWidget *w : m->workForms().openForms()) delete w;
}

}  // namespace
}  // namespace zv::test
