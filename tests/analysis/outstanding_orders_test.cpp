// Outstanding order lines: the quantity still to deliver or receive and
// its amount, lines of every office by date, slip and line, the texts,
// and the window chosen by class and partner.

#include "AnalysisFixture.h"
#include "analysis/OutstandingOrders.h"
#include "analysis/PartnerBoxes.h"
#include "analysis/RestWork_frm.h"
#include "foundation/comboSetting.h"
#include "masters/products/ScreenKeys.h"
#include "platform/db/Recordset.h"
#include "support/ColumnTexts.h"
#include "support/ListCells.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace zv;
using namespace zv::analysis;

namespace {

class OutstandingTest : public test::AnalysisFixture {
protected:
    void SetUp() override {
        AnalysisFixture::SetUp();
        exec("INSERT INTO Tor (Code, Namae, TbnCode) VALUES (12, '山田商店', 0)");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, '本')");
    }
    void order(const char *table, long partner, QDate day, int dno, int eda, double suu, double transferred,
               double unitPrice, int eig = 1) {
        exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, EigCode, Hizuke, HinNamae, SizNamae, Suu, ThiFlag, UTanka, "
                            "TniCode, %2) VALUES (?, ?, ?, ?, '清酒', '1.8L', ?, ?, ?, 1, ?)")
                 .arg(table, QString(table) == "Dcd" ? "TorCode" : "SirCode"),
             {dno, eda, eig, db::dateParam(day), suu, transferred, unitPrice, qlonglong(partner)});
    }
};

TEST_F(OutstandingTest, RestQuantityAmountAndOrder) {
    order("Dcd", 12, QDate(2024, 4, 2), 7, 1, 10, 4, 100);
    order("Dcd", 12, QDate(2024, 4, 2), 7, 2, 10, 10, 100);   // fully delivered
    order("Dcd", 12, QDate(2024, 4, 1), 9, 1, 10, 12, 50, 2); // over-delivered, another office
    order("Dcd", 13, QDate(2024, 4, 1), 3, 1, 5, 0, 1);       // another customer
    order("Dhd", 12, QDate(2024, 3, 5), 1, 1, 3, 0, 1234.5);  // a purchase order of supplier 12
    const QVector<OutstandingLine> lines = outstandingLines(session.db(), true, 12);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(test::rowTexts(outstandingColumns([](long) { return QStringLiteral("本"); }), lines[0], 0),
              (QStringList{"1", "4/1", "9", "清酒", "1.8L", "    -2", "本", "       50.00", "      -100"}));
    EXPECT_EQ(test::rowTexts(outstandingColumns([](long) { return QStringLiteral("本"); }), lines[1], 1),
              (QStringList{"2", "4/2", "7", "清酒", "1.8L", "     6", "本", "      100.00", "       600"}));
    const QVector<OutstandingLine> purchases = outstandingLines(session.db(), false, 12);
    ASSERT_EQ(purchases.size(), 1);
    const QStringList texts = test::rowTexts(outstandingColumns([](long) { return QString(); }), purchases[0], 0);
    EXPECT_EQ(texts[1], "3/5");
    EXPECT_EQ(texts[7], "    1,234.50");
    EXPECT_EQ(texts[8], "     3,704");  // 3 × 1,234.5 = 3,703.5, rounded by the mask
}

TEST(OutstandingTexts, WholeQuantityAndWideNumbers) {
    OutstandingLine l;
    l.day = QDate(2024, 12, 25);
    l.unitPrice = Currency(2);
    struct Case {
        double rest;
        const char *quantity, *amount;
    } cases[] = {{2.5, "     2", "         4"}, {3.5, "     4", "         8"}, {1234567, "1,234,567", " 2,469,134"}};
    for (const Case &c : cases) {
        l.outstanding = Currency::fromDouble(c.rest);
        const QStringList t = test::rowTexts(outstandingColumns([](long) { return QString(); }), l, 0);
        EXPECT_EQ(t[5], c.quantity) << c.rest;
        EXPECT_EQ(t[8], c.amount) << c.rest;
    }
}

// Where slips take decimal quantities, an outstanding 2.5 stays 2.5 and
// its amount is worked from it, as the order slip works it; with whole
// quantities a half goes to the even neighbour, as before.
TEST_F(OutstandingTest, DecimalQuantitiesKeepTheirTenthInQuantityAndAmount) {
    order("Dcd", 12, QDate(2024, 4, 2), 7, 1, 10.5, 8, 1000);
    for (const bool decimals : {true, false}) {
        SCOPED_TRACE(decimals);
        session.gDecimalQuantities = decimals ? 1 : 0;
        RestWork_frm w(opening("Dcr"));
        w.boxes->fillPartners();
        Utility::SelectByItemData(w.boxes->cbox[1], 12);
        w.Action_Click();
        ASSERT_EQ(test::listRows(w.List), 1);
        EXPECT_EQ(test::cellText(w.List, 0, 5).trimmed(), decimals ? "2.5" : "2");
        EXPECT_EQ(test::cellText(w.List, 0, 8).trimmed(), decimals ? "2,500" : "2,000");
    }
    // The widest quantity keeps every figure and its tenth.
    OutstandingLine l;
    l.outstanding = Currency::fromDouble(-1234567.5);
    l.unitPrice = Currency(2);
    const QStringList t = test::rowTexts(outstandingColumns([](long) { return QString(); }, true), l, 0);
    EXPECT_EQ(t[5], "-1,234,567.5");
    EXPECT_EQ(t[8], "-2,469,135");
}

TEST_F(OutstandingTest, WindowListsTheChosenCustomerOnly) {
    order("Dcd", 12, QDate(2024, 4, 2), 7, 1, 10, 4, 100);
    RestWork_frm w(opening("Dcr"));
    EXPECT_EQ(w.Title->text(), "得意先別未納品一覧");
    w.boxes->fillPartners();
    Utility::SelectByItemData(w.boxes->cbox[1], 12);
    w.Action_Click();
    ASSERT_EQ(test::listRows(w.List), 1);
    EXPECT_EQ(test::cellText(w.List, 0, 6), "本");
    EXPECT_EQ(test::cellText(w.List, 0, 8).trimmed(), "600");
    w.boxes->cbox[1]->setCurrentIndex(-1);  // no partner: nothing listed, nothing left over
    w.Action_Click();
    EXPECT_EQ(test::listRows(w.List), 0);
}

// Up walks back up the list's rows and leaves it for the button only from
// its first row, as on the other list screens.
TEST_F(OutstandingTest, UpLeavesTheListForTheButtonFromItsFirstRowOnly) {
    order("Dcd", 12, QDate(2024, 4, 2), 7, 1, 10, 4, 100);
    order("Dcd", 12, QDate(2024, 4, 3), 8, 1, 10, 4, 100);
    RestWork_frm w(opening("Dcr"));
    test::showActive(w);
    w.boxes->fillPartners();
    Utility::SelectByItemData(w.boxes->cbox[1], 12);
    w.Action_Click();
    ASSERT_EQ(test::listRows(w.List), 2);
    w.List->setCurrentIndex(w.List->model()->index(1, 0));
    w.List->setFocus();
    test::press(Qt::Key_Up);
    EXPECT_EQ(test::focused(), w.List);
    EXPECT_EQ(w.List->currentIndex().row(), 0);
    test::press(Qt::Key_Up);
    EXPECT_EQ(test::focused(), w.Action);
}

}  // namespace
