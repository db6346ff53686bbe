#include "ledgers/posting/LedgerFixture.h"
#include "ledgers/posting/TipsMenu_frm.h"
#include "shell/DispatchRegistry.h"
#include "support/FakeDialogs.h"

#include <QLabel>
#include <QLineEdit>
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
        screen.show();
        QApplication::setActiveWindow(&screen);
    }
    void type(QLineEdit *box, const QString &text) {
        box->setFocus();
        box->setText(text);
    }
    FakeDialogs dialogs;
    TipsMenu_frm screen;
};

// Run on both engines.
class TipsMenuScreenTest : public OnBothEngines<TipsMenuScreenBase> {};
ZV_ON_BOTH_ENGINES(TipsMenuScreenTest);

TEST_P(TipsMenuScreenTest, TheMenuOpensItByItsName) {
    ASSERT_TRUE(ScreenRegistry::find("TipsMenu_frm"));
    std::unique_ptr<QWidget> opened(ScreenRegistry::find("TipsMenu_frm")());
    EXPECT_EQ(opened->windowTitle(), "データ復旧メニュー");
    EXPECT_EQ(screen.Information->text(), "選択してください。");
}

TEST_P(TipsMenuScreenTest, AMonthBoxThatHoldsNoMonthTakesTheFocusBackAndNothingRuns) {
    for (const char *bad : {"0", "13", "", "abc", "１２"}) {
        SCOPED_TRACE(bad);
        type(screen.Text1, QString::fromUtf8(bad));
        type(screen.Text2, "6");
        screen.Command[2]->click();
        EXPECT_TRUE(screen.Text1->hasFocus());
        type(screen.Text1, "6");
        type(screen.Text2, QString::fromUtf8(bad));
        screen.Command[2]->click();
        EXPECT_TRUE(screen.Text2->hasFocus());
    }
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(1));
}

TEST_P(TipsMenuScreenTest, ARangeRebuildTellsWhenItIsDoneOrWhyItStopped) {
    type(screen.Text1, "6月");
    type(screen.Text2, "5.5");
    screen.Command[2]->click();
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(200));
    EXPECT_EQ(dialogs.alerts, QStringList{"終了しました。"});
    EXPECT_EQ(screen.Information->text(), "終了しました．");
    EXPECT_TRUE(screen.isEnabled());

    exec("UPDATE TtoD SET Gaku = 1 WHERE Getudo = 6");
    failWrites("UPDATE OF Gaku", "slip.TtoD");
    screen.Command[0]->click();
    ASSERT_EQ(dialogs.alerts.size(), 2);
    EXPECT_TRUE(dialogs.alerts[1].startsWith("エラー：")) << qPrintable(dialogs.alerts[1]);
    EXPECT_EQ(ttoD(10, 0, 1, 6, "Gaku"), Currency(1));
    EXPECT_TRUE(screen.isEnabled());
}

TEST_P(TipsMenuScreenTest, AtSignAndEnterRepairEmptyFiguresAndEscCloses) {
    exec("UPDATE TtoD SET KTotal = NULL");
    type(screen.Text1, "@");
    QTest::keyClick(screen.Text1, Qt::Key_Return);
    EXPECT_EQ(count("TtoD", "KTotal IS NULL"), 0);
    EXPECT_TRUE(screen.Text1->text().isEmpty());
    type(screen.Text1, "4");
    QTest::keyClick(screen.Text1, Qt::Key_Return);
    EXPECT_TRUE(screen.Text2->hasFocus());
    QTest::keyClick(screen.Text2, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
}

}  // namespace
}  // namespace zv::test
