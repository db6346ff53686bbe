// The product search chooser: each search's lookups, the product list it
// ends in (shared or extended) and its narrowing, and every way of
// leaving it without a product.
#include "masters/products/HinFnd_frm.h"

#include "NestedModals.h"
#include "ProductFixture.h"
#include "foundation/Help_frm.h"
#include "masters/products/HelpE_frm.h"
#include "support/LookupLines.h"
#include "support/ScreenControls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zv;
using namespace zv::test;

namespace {

enum Button { Plain = 0, ByGroup = 1, ByDepartment = 2, ByMaker = 6, GoBack = 7 };

class HinFndFrmTest : public ProductFixture {
protected:
    void SetUp() override {
        ProductFixture::SetUp();
        exec("INSERT INTO Bgr (Code, Namae) VALUES (1, '文具'), (2, '家具')");
        exec("INSERT INTO Bum (BgrCode, Code, Namae) VALUES (1, 1, 'ペン'), (2, 5, '机'), (2, 6, '椅子')");
        exec("INSERT INTO Mak (Code, Namae) VALUES (3, '三社'), (4, '四社')");
        exec("INSERT INTO Hin (Code, Namae, Kana, BgrCode, BumCode, MakCode) VALUES "
             "('0000000000011', 'ペン', 'ﾍﾟﾝ', 1, 1, 4), ('0000000000022', '机', 'ﾂｸｴ', 2, 5, 3), "
             "('0000000000033', '椅子', 'ｲｽ', 2, 6, 4), ('X-9', '箱', 'ﾊｺ', 2, 6, 3)");
        exec("INSERT INTO Siz (HinCode, Code) SELECT Code, '0000000000001' FROM Hin");
    }
    // Runs the chooser: `button` is pressed, each lookup takes its line
    // `lines[i]` (from 0; -1 leaves it with Esc). Returns the tables and
    // the line counts of the lookups in the order they came.
    QStringList search(Button button, QList<int> lines) {
        QStringList seen;
        NestedModals answer([&](QWidget *dialog) {
            if (auto *chooser = qobject_cast<HinFnd_frm *>(dialog)) {
                chooser->Command[button]->click();
                return;
            }
            QLineEdit *kana = nullptr;
            if (auto *lookup = qobject_cast<Help_frm *>(dialog)) {
                seen << QStringLiteral("%1:%2").arg(lookup->windowTitle().section(QStringLiteral(" - "), 1)).arg(lookup->rowTotal());
                kana = test::kanaBox(lookup);
            } else if (auto *list = qobject_cast<HelpE_frm *>(dialog)) {
                seen << QStringLiteral("HelpE:%1").arg(shownLines(*list));
                kana = control<QLineEdit>(*list, "kana");
            }
            ASSERT_NE(kana, nullptr);
            const int line = lines.isEmpty() ? 0 : lines.takeFirst();
            if (line < 0) {
                QTest::keyClick(kana, Qt::Key_Escape);
                return;
            }
            for (int i = 0; i < line; ++i) QTest::keyClick(kana, Qt::Key_Down);
            QTest::keyClick(kana, Qt::Key_Return);
        });
        HinFnd_frm::instance().ShowWindow(nullptr, session);
        return seen;
    }
    HinFnd_frm &chooser() { return HinFnd_frm::instance(); }
};

}  // namespace

TEST_F(HinFndFrmTest, PlainSearchAfterANarrowedOneListsEveryProduct) {
    EXPECT_EQ(search(ByMaker, {0, 1}), (QStringList{"メーカー:2", "商品:2"}));
    EXPECT_TRUE(chooser().receiveFlg);
    EXPECT_EQ(chooser().receiveValue, QStringLiteral("X-9"));  // a code with a letter comes back as stored
    EXPECT_EQ(search(Plain, {2}), (QStringList{"商品:4"}));
    EXPECT_EQ(chooser().receiveValue, QStringLiteral("33"));  // digits without their leading zeros
    EXPECT_FALSE(chooser().isVisible());
}

TEST_F(HinFndFrmTest, DepartmentLookupFollowsTheChosenGroup) {
    EXPECT_EQ(search(ByDepartment, {1, 1}), (QStringList{"部門グループ:2", "部門:2", "商品:2"}));
    EXPECT_TRUE(chooser().receiveFlg);
    EXPECT_EQ(search(ByGroup, {0}), (QStringList{"部門グループ:2", "商品:1"}));
    EXPECT_EQ(chooser().receiveValue, QStringLiteral("11"));
}

TEST_F(HinFndFrmTest, EveryWayOutWithoutAProductLeavesNone) {
    search(Plain, {0});
    ASSERT_TRUE(chooser().receiveFlg);
    // Esc in the group lookup: no department lookup follows.
    EXPECT_EQ(search(ByDepartment, {-1}), QStringList{"部門グループ:2"});
    EXPECT_FALSE(chooser().receiveFlg);
    search(Plain, {0});
    EXPECT_EQ(search(Plain, {-1}), QStringList{"商品:4"});  // Esc in the product list
    EXPECT_FALSE(chooser().receiveFlg);
    search(Plain, {0});
    EXPECT_TRUE(search(GoBack, {}).isEmpty());
    EXPECT_FALSE(chooser().receiveFlg);
    EXPECT_TRUE(chooser().receiveValue.isEmpty());
    search(Plain, {0});
    {
        NestedModals closeIt([](QWidget *dialog) { dialog->close(); });  // the frame's close box
        chooser().ShowWindow(nullptr, session);
    }
    EXPECT_FALSE(chooser().receiveFlg);
}

TEST_F(HinFndFrmTest, ExtendedListTakesTheProductStepNarrowedByMaker) {
    session.gExtendedProductList = 1;
    EXPECT_EQ(search(ByMaker, {1, 0}), (QStringList{"メーカー:2", "HelpE:2"}));
    EXPECT_TRUE(chooser().receiveFlg);
    EXPECT_EQ(chooser().receiveValue, QStringLiteral("11"));
    // The shared lookup on products keeps no narrowing of the search.
    Help_frm::instance().init(session, QStringLiteral("Hin"));
    EXPECT_EQ(Help_frm::instance().rowTotal(), 4);
}
