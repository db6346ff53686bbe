// The ledger window: month amounts, fifteen rows at a time, opening a
// line's slip (for the ledger's office), another year.

#include "ListsFixture.h"

#include "ledgers/lists/ListDaichou_frm.h"
#include "shell/MenuSession.h"
#include "support/ModalAnswer.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <optional>

namespace zv::test {
namespace {

using lists::LedgerRange;
using lists::ListDaichou_frm;

class LedgerWindowTest : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        addCustomer(100, QStringLiteral("山田商店"));
        addPlace(100, 1, QStringLiteral("北店"), 1);
        addPlace(100, 2, QStringLiteral("南店"), 2);
        window = std::make_unique<ListDaichou_frm>(opening("Tdc"), &session);
    }
    // The window as the menu's ledger screen opens it.
    void openFromMenu(MenuSession &menu) {
        ScreenOpening fromMenu = opening("Tdc");
        fromMenu.menu = &menu;
        window = std::make_unique<ListDaichou_frm>(fromMenu, &session);
    }
    static LedgerRange month(long tor, long nou = 0) {
        LedgerRange r;
        r.month = 6;
        r.torCode = tor;
        r.nouCode = nou;
        return r;
    }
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
    EXPECT_EQ(amounts(), (QStringList{"50,000", "30,000", "20,000", "40,000", "-2,500", "1,875", "59,375"}));
    EXPECT_FALSE(window->LabelHValue[0]->isHidden());
    EXPECT_EQ(window->LabelHeader[0]->text(), "前回請求額");
    EXPECT_EQ(window->TorName->text(), "山田商店");
    EXPECT_EQ(window->tukiBox->text(), "2024年度6月度");
}

TEST_F(LedgerWindowTest, AmountsShowADashWithoutAMonthRowAndOnlyForAccounts) {
    customerMonth(100, 1, 6, {0, 0, 900}, 1);
    customerMonth(100, 2, 6, {0, 0, 700}, 2);
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    sale(2, 100, 1, QDate(2024, 6, 5), 6, 900);
    sale(3, 100, 2, QDate(2024, 6, 5), 6, 700);
    ASSERT_TRUE(window->init(month(100)));
    EXPECT_EQ(amounts(), QStringList(7, "-"));
    ASSERT_TRUE(window->init(month(100, 1)));
    EXPECT_TRUE(window->LabelHValue[3]->isHidden()) << "a place billed with its customer has no account";
    EXPECT_EQ(window->TorName->text(), "山田商店 北店");
    ASSERT_TRUE(window->init(month(100, 2)));
    EXPECT_FALSE(window->LabelHValue[3]->isHidden());
    EXPECT_EQ(window->LabelHValue[3]->text().trimmed(), "700");
}

TEST_F(LedgerWindowTest, FifteenRowsAtATime) {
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

    sale(2, 100, 0, QDate(2024, 6, 4), 6, 2000);
    ASSERT_TRUE(window->init(month(100)));
    EXPECT_EQ(window->Bar->maximum(), 1);
    EXPECT_EQ(cell(14, 7), "1,000");
    window->Bar->setValue(1);
    EXPECT_EQ(cell(0, 0), "06月05日") << "the first row of a screen shows its date";
    EXPECT_EQ(cell(14, 0), "06月04日");
    EXPECT_EQ(cell(14, 7), "2,000");
}

TEST_F(LedgerWindowTest, AReceiptRowShowsItsKindRemarkAndAmount) {
    receipt(11, 100, 0, QDate(2024, 6, 10), 6, 1500, 3, QStringLiteral("6月分"));
    ASSERT_TRUE(window->init(month(100)));
    EXPECT_EQ(cell(0, 1), "振込");
    EXPECT_EQ(cell(0, 2), "6月分");
    EXPECT_EQ(cell(0, 4), "");
    EXPECT_EQ(cell(0, 7), "1,500");
}

TEST_F(LedgerWindowTest, ALedgerWithoutLinesSaysSo) {
    ASSERT_TRUE(window->init(month(100)));
    EXPECT_EQ(dialogs.alerts, QStringList{"対象がありません。"});
    EXPECT_FALSE(window->HasLines());
    window->DoAction();
    window->DoExcel_Click();
    EXPECT_EQ(dialogs.alerts.size(), 3);
}

TEST_F(LedgerWindowTest, ADoubleClickOpensTheLinesSlipThroughTheMenu) {
    main_menu menu{session};
    openFromMenu(menu.Session());
    MenuSession &session = menu.Session();
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    receipt(11, 100, 0, QDate(2024, 6, 10), 6, 1500);
    ASSERT_TRUE(window->init(month(100)));
    const ScreenFactory cashier = ScreenRegistry::find("Cashier_frm");
    QString cashOpenedFrom;
    ScreenRegistry::add("Cashier_frm", [&](const ScreenOpening &o) {
        cashOpenedFrom = o.openedFrom;
        return cashier(o);
    });
    window->Hizuke_DblClick(0);  // the receipt, newest first
    ScreenRegistry::add("Cashier_frm", cashier);
    QWidget *cash = session.workForms().find("Cashier_frm", "Dny");
    ASSERT_NE(cash, nullptr);
    EXPECT_TRUE(cash->isVisible());
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_EQ(cashOpenedFrom, "LstDaichou");

    window->Hizuke_DblClick(1);
    QWidget *slip = session.workForms().find("Slip_frm", "Dur");
    ASSERT_NE(slip, nullptr);
    EXPECT_TRUE(slip->isVisible());
    window->Hizuke_DblClick(5);  // a row without a line opens nothing
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    for (QWidget *w : session.workForms().openForms()) delete w;
}

TEST_F(LedgerWindowTest, AnotherYearsLineNeverOpensTheWorkingYearsSlip) {
    data.makeYear(2023, false);
    auto previous = db::Database::open(data.file("2023/SLIP.MDB"));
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
    running.nextOffice();  // the Space key on the menu
    ASSERT_EQ(session.gEigCode, 2);
    const ScreenFactory cashier = ScreenRegistry::find("Cashier_frm");
    std::optional<ScreenOpening> opened;
    ScreenRegistry::add("Cashier_frm", [&opened](const ScreenOpening &o) {
        opened = o;
        return new QWidget;
    });
    window->Hizuke_DblClick(0);
    ScreenRegistry::add("Cashier_frm", cashier);
    for (QWidget *w : running.workForms().openForms()) delete w;
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->session.gEigCode, 1);
    EXPECT_EQ(opened->kind, "Dny");
    EXPECT_EQ(opened->openedFrom, "LstDaichou");
}

TEST_F(LedgerWindowTest, AYearWithoutItsSlipFileIsNamedAndTheLedgerShownStays) {
    sale(1, 100, 0, QDate(2024, 6, 5), 6, 1000);
    ASSERT_TRUE(window->init(month(100)));
    LedgerRange r = month(100);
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
    EXPECT_EQ(filesStarting("印刷", "PDF").size(), 1);
}

}  // namespace
}  // namespace zv::test
