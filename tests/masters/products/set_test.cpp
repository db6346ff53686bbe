// Set products: the ten-row component grid saved and read back, the rows
// dropped, the set refused as its own component, one transaction; the
// screen from the keyboard.

#include "../../foundation/BinderTestForm.h"
#include "MastersFixture.h"
#include "masters/products/SetComponents.h"
#include "masters/products/Set_frm.h"
#include "support/FakeDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace zv;
using namespace zv::products;

namespace {

class SetTest : public test::MastersFixture {
protected:
    int components() { return count("SELECT COUNT(*) FROM Mas WHERE HinCode='0000000000100' AND SizCode='0000000000001'"); }
};

TEST_F(SetTest, GridRoundTripKeepsRowsInOrderWithStoredCodes) {
    const QVector<ComponentEntry> grid{
        {"123", "1", "2"},
        {"", "", ""},           // empty row
        {"AB-1", "L", "1.5"},   // letters stored as typed, quantity with decimals
        {"77", "2", "0"},       // quantity 0: dropped
        {"", "3", "4"},         // no component code: dropped
        {"78", "2", "-1"},      // negative: dropped
        {"9", "", "10"},
    };
    const ComponentSave s = saveComponents(db(), "100", "1", grid);
    ASSERT_TRUE(s.saved) << s.message.toStdString();
    EXPECT_EQ(s.stored, 3);

    const QVector<SetComponent> back = componentsOf(db(), "100", "1");
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0].hinCode, QStringLiteral("0000000000123"));
    EXPECT_EQ(back[0].sizCode, QStringLiteral("0000000000001"));
    EXPECT_EQ(back[0].irisu, Currency(2));
    EXPECT_EQ(back[1].hinCode, QStringLiteral("AB-1"));
    EXPECT_EQ(back[1].sizCode, QStringLiteral("L"));
    EXPECT_EQ(back[1].irisu, Currency::fromRaw(15000));
    EXPECT_EQ(back[2].hinCode, QStringLiteral("0000000000009"));
    EXPECT_EQ(back[2].sizCode, QStringLiteral("0000000000000"));

    // Shown again and saved unchanged, the set keeps the same rows.
    QVector<ComponentEntry> shown;
    for (const SetComponent &c : back) shown.push_back({c.hinCode, c.sizCode, irisuText(c.irisu)});
    ASSERT_TRUE(saveComponents(db(), "100", "1", shown).saved);
    const QVector<SetComponent> again = componentsOf(db(), "100", "1");
    ASSERT_EQ(again.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(again[i].hinCode, back[i].hinCode);
        EXPECT_EQ(again[i].irisu, back[i].irisu);
    }
}

TEST_F(SetTest, QuantityShownWithoutLosingDecimals) {
    EXPECT_EQ(irisuText(Currency(12)), QStringLiteral("  12"));
    EXPECT_EQ(irisuText(Currency::fromRaw(2500)), QStringLiteral("0.25"));
    EXPECT_EQ(irisuText(Currency(123456)), QStringLiteral("123456"));
}

TEST_F(SetTest, SavingWithoutValidRowsRemovesAllComponentsOfThatSetOnly) {
    saveComponents(db(), "100", "1", {{"5", "1", "1"}, {"6", "1", "2"}});
    saveComponents(db(), "100", "2", {{"5", "1", "1"}});
    ASSERT_TRUE(saveComponents(db(), "100", "1", {{"5", "1", ""}, {"", "", ""}}).saved);
    EXPECT_EQ(components(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mas"), 1);
}

TEST_F(SetTest, RefusalsWriteNothing) {
    saveComponents(db(), "100", "1", {{"5", "1", "1"}});
    struct Case {
        const char *hin, *siz;
        QVector<ComponentEntry> rows;
        int refusedRow;
    } cases[] = {
        {"100", "1", {{"5", "1", "1"}, {"0100", " 1", "2"}}, 1},  // the set itself, typed another way
        {"100", "1", {{"5", "1", "1"}, {"6", "1", "1"}, {"05", " 1", "2"}}, 2},  // a component twice
        {"", "1", {{"5", "1", "1"}}, -1},                           // no set product
        {"100", " ", {{"5", "1", "1"}}, -1},                        // no set size
        {"100", "1", QVector<ComponentEntry>(SetGridRows + 1, {"5", "1", "1"}), -1},
    };
    for (const Case &c : cases) {
        const ComponentSave s = saveComponents(db(), c.hin, c.siz, c.rows);
        EXPECT_FALSE(s.saved);
        EXPECT_FALSE(s.message.isEmpty());
        EXPECT_EQ(s.refusedRow, c.refusedRow);
    }
    EXPECT_EQ(components(), 1);
}

// A quantity is stored as the figure typed or refused naming its row and
// box: "1/2" is no twelve, a full-width figure no empty box, five decimals
// are not rounded away; the set keeps what it had.
TEST_F(SetTest, QuantityIsStoredAsTypedOrRefused) {
    const struct {
        const char *typed;
        qint64 storedRaw;  // -1: refused; 0: the row dropped
        const char *refusal;
    } cases[] = {
        {"1/2", -1, "1行目：「入り数」には数値を入力してください。"},
        {"abc", -1, "1行目：「入り数」には数値を入力してください。"},
        {"1.23456", -1, "1行目：「入り数」は小数点以下4桁までで入力してください。"},
        {"10000000", -1, "1行目：「入り数」は9,999,999.9999までの数値で入力してください。"},
        {"２", 20000, ""},
        {" 1,000 ", 10000000, ""},
        {"0.0001", 1, ""},
        {"9,999,999.9999", 99999999999, ""},
        {"", 0, ""},
        {"0", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        saveComponents(db(), "100", "1", {{"5", "1", "3"}});
        const ComponentSave s = saveComponents(db(), "100", "1", {{"123", "1", QString::fromUtf8(c.typed)}, {"", "", "abc"}});
        EXPECT_EQ(s.saved, c.storedRaw >= 0);
        EXPECT_EQ(s.message, QString::fromUtf8(c.refusal));
        EXPECT_EQ(s.refusedRow, c.storedRaw < 0 ? 0 : -1);
        EXPECT_EQ(s.refusedQuantity, c.storedRaw < 0);
        const QVector<SetComponent> back = componentsOf(db(), "100", "1");
        if (c.storedRaw < 0) {
            ASSERT_EQ(back.size(), 1);
            EXPECT_EQ(back[0].hinCode, QStringLiteral("0000000000005"));
            EXPECT_EQ(back[0].irisu, Currency(3));
        } else if (c.storedRaw == 0) {
            EXPECT_TRUE(back.isEmpty());
        } else {
            ASSERT_EQ(back.size(), 1);
            EXPECT_EQ(back[0].irisu, Currency::fromRaw(c.storedRaw));
        }
    }
}

TEST_F(SetTest, FailedInsertLeavesTheStoredComponents) {
    saveComponents(db(), "100", "1", {{"5", "1", "1"}, {"6", "1", "2"}});
    // A write that fails half-way (the third insert) must not leave the set
    // with its old rows deleted.
    exec("CREATE TRIGGER failing BEFORE INSERT ON Mas WHEN NEW.SetHinCode='0000000000009' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(saveComponents(db(), "100", "1", {{"7", "1", "1"}, {"8", "1", "1"}, {"9", "1", "1"}}),
                 db::DbError);
    const QVector<SetComponent> kept = componentsOf(db(), "100", "1");
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].hinCode, QStringLiteral("0000000000005"));
}

}  // namespace

namespace {

class SetScreen : public SetTest {
protected:
    void SetUp() override {
        SetTest::SetUp();
        for (const char *code : {"0000000000100", "0000000000123", "0000000000124"}) {
            storeProduct(code, QStringLiteral("商品%1").arg(QString::fromLatin1(code).right(3)));
            exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, '0000000000001', '単品')", {code});
        }
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
    test::FakeDialogs dialogs;
};

TEST_F(SetScreen, ComponentsTypedIntoTheGridAreSavedAndShownAgain) {
    Set_frm f(opening(QStringLiteral("Set")));
    test::showActive(f);
    EXPECT_EQ(f.Title->text(), QStringLiteral("セット商品マスター登録"));
    test::enter(QStringLiteral("100"));
    EXPECT_EQ(f.HinLabel->text(), QStringLiteral("商品100"));
    test::enter(QStringLiteral("1"));
    EXPECT_EQ(f.SizLabel->text(), QStringLiteral("単品"));
    EXPECT_EQ(focus(), f.cell(0, Set_frm::fHinCode));
    test::enter(QStringLiteral("123"));
    EXPECT_EQ(f.cell(0, Set_frm::fHinNamae)->text(), QStringLiteral("商品123"));
    EXPECT_EQ(focus(), f.cell(0, Set_frm::fSizCode));
    test::enter(QStringLiteral("1"));
    EXPECT_EQ(f.cell(0, Set_frm::fSizNamae)->text(), QStringLiteral("単品"));
    test::enter(QStringLiteral("2"));
    EXPECT_EQ(focus(), f.cell(1, Set_frm::fHinCode));
    test::enter(QStringLiteral("999"));  // no such product: refused, the cursor stays
    EXPECT_EQ(focus(), f.cell(1, Set_frm::fHinCode));
    EXPECT_EQ(f.cell(1, Set_frm::fHinNamae)->text(), QString());
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith(QStringLiteral("「セット商品コード」にコード999はありません。")))
        << dialogs.alerts[0].toStdString();
    f.cell(1, Set_frm::fHinCode)->setText(QStringLiteral("124"));
    f.cell(1, Set_frm::fSizCode)->setText(QStringLiteral("1"));
    f.cell(1, Set_frm::fIrisu)->setText(QStringLiteral("0.5"));
    test::press(Qt::Key_F10);
    EXPECT_EQ(components(), 2);
    EXPECT_EQ(f.cell(0, Set_frm::fHinCode)->text(), QString());
    EXPECT_EQ(f.ebox[0]->text(), QString());

    // The same set from "部材管理" shows the stored rows, quantities whole.
    Set_frm g(opening(QStringLiteral("Buzai")));
    test::showActive(g);
    EXPECT_EQ(g.Title->text(), QStringLiteral("部材マスター登録"));
    test::enter(QStringLiteral("100"));
    test::enter(QStringLiteral("1"));
    EXPECT_EQ(g.cell(0, Set_frm::fHinCode)->text(), QStringLiteral("123"));
    EXPECT_EQ(g.cell(0, Set_frm::fSizNamae)->text(), QStringLiteral("単品"));
    EXPECT_EQ(g.cell(0, Set_frm::fIrisu)->text(), QStringLiteral("   2"));
    EXPECT_EQ(g.cell(1, Set_frm::fIrisu)->text(), QStringLiteral(" 0.5"));
    EXPECT_EQ(g.cell(2, Set_frm::fHinCode)->text(), QString());
}

TEST_F(SetScreen, GridMovesAroundItsTenRows) {
    Set_frm f(opening(QStringLiteral("Set")));
    test::showActive(f);
    test::enter(QStringLiteral("100"));
    test::enter(QStringLiteral("1"));
    f.cell(9, Set_frm::fIrisu)->setFocus();
    test::press(Qt::Key_Return);
    EXPECT_EQ(focus(), f.cell(0, Set_frm::fHinCode));
    test::press(Qt::Key_Up);
    EXPECT_EQ(focus(), f.ebox[1]);
    f.cell(3, Set_frm::fHinCode)->setFocus();
    test::press(Qt::Key_Up);
    EXPECT_EQ(focus(), f.cell(2, Set_frm::fIrisu));
    test::press(Qt::Key_Up);
    EXPECT_EQ(focus(), f.cell(2, Set_frm::fSizCode));
}

TEST_F(SetScreen, TheSetAsItsOwnComponentIsRefused) {
    saveComponents(db(), "100", "1", {{"123", "1", "3"}});
    Set_frm f(opening(QStringLiteral("Set")));
    test::showActive(f);
    test::enter(QStringLiteral("100"));
    test::enter(QStringLiteral("1"));
    f.cell(1, Set_frm::fHinCode)->setText(QStringLiteral("100"));
    f.cell(1, Set_frm::fSizCode)->setText(QStringLiteral("1"));
    f.cell(1, Set_frm::fIrisu)->setText(QStringLiteral("1"));
    f.cell(1, Set_frm::fIrisu)->setFocus();
    test::press(Qt::Key_F10);
    ASSERT_FALSE(dialogs.alerts.isEmpty());
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("2行目：セット商品自身は部材にできません。"));
    EXPECT_EQ(focus(), f.cell(1, Set_frm::fHinCode));
    EXPECT_EQ(f.cell(1, Set_frm::fHinCode)->text(), QStringLiteral("100"));
    EXPECT_EQ(f.ebox[0]->text(), QStringLiteral("100"));
    ASSERT_EQ(componentsOf(db(), "100", "1").size(), 1);
}

// A code no product or size has is refused with Return, naming its box
// (the set's codes and the grid's alike) and where products are
// registered; the focus stays there, its text selected.
TEST_F(SetScreen, AnUnknownCodeIsRefusedNamingItsBox) {
    const QString where = QStringLiteral("\nメニューの「商品」で登録してください。");
    Set_frm f(opening(QStringLiteral("Set")));
    test::showActive(f);
    const struct {
        const char *typed;
        QString refusal;  // "" for none
        std::function<QWidget *()> keysAfter;
    } steps[] = {
        {"2001", QStringLiteral("「商品コード」にコード2001はありません。") + where, [&] { return f.ebox[0]; }},
        {"100", QString(), [&] { return f.ebox[1]; }},
        {"0", QStringLiteral("商品100の「サイズコード」にコード0はありません。") + where, [&] { return f.ebox[1]; }},
        {"1", QString(), [&] { return f.cell(0, Set_frm::fHinCode); }},
        {"2001", QStringLiteral("「セット商品コード」にコード2001はありません。") + where, [&] { return f.cell(0, Set_frm::fHinCode); }},
        {"123", QString(), [&] { return f.cell(0, Set_frm::fSizCode); }},
        {"7", QStringLiteral("商品123の「サイズコード」にコード7はありません。") + where, [&] { return f.cell(0, Set_frm::fSizCode); }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.typed);
        dialogs.alerts.clear();
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
        test::enter(QString::fromLatin1(step.typed));
        EXPECT_EQ(dialogs.alerts, step.refusal.isEmpty() ? QStringList{} : QStringList{step.refusal});
        EXPECT_EQ(focus(), step.keysAfter());
    }
    EXPECT_EQ(f.HinLabel->text(), QStringLiteral("商品100"));
    EXPECT_EQ(f.SizLabel->text(), QStringLiteral("単品"));
}

// F10 with a component typed but never taken with Enter: a product or
// size no master holds is refused on its row, naming its box, the focus
// there, and the set keeps the components it had; the posting would
// otherwise count a set's sales against a product that is not there.
TEST_F(SetScreen, F10RefusesAComponentNoProductOrSizeHas) {
    const QString where = QStringLiteral("\nメニューの「商品」で登録してください。");
    const struct {
        const char *hin, *siz;
        QString refusal;
        Set_frm::Column box;
    } cases[] = {
        {"2001", "1", QStringLiteral("2行目：「セット商品コード」にコード2001はありません。") + where, Set_frm::fHinCode},
        {"123", "7", QStringLiteral("2行目：商品123の「サイズコード」にコード7はありません。") + where, Set_frm::fSizCode},
    };
    saveComponents(db(), "100", "1", {{"123", "1", "2"}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hin);
        Set_frm f(opening(QStringLiteral("Set")));
        test::showActive(f);
        test::enter(QStringLiteral("100"));
        test::enter(QStringLiteral("1"));
        f.cell(1, Set_frm::fHinCode)->setText(QString::fromLatin1(c.hin));
        f.cell(1, Set_frm::fSizCode)->setText(QString::fromLatin1(c.siz));
        f.cell(1, Set_frm::fIrisu)->setText(QStringLiteral("1"));
        f.cell(1, Set_frm::fIrisu)->setFocus();
        dialogs.alerts.clear();
        test::press(Qt::Key_F10);
        EXPECT_EQ(dialogs.alerts, QStringList{c.refusal});
        EXPECT_EQ(focus(), f.cell(1, c.box));
        const QVector<SetComponent> kept = componentsOf(db(), "100", "1");
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept[0].irisu, Currency(2));
        // The row put right, the set is saved.
        f.cell(1, Set_frm::fHinCode)->setText(QStringLiteral("124"));
        f.cell(1, Set_frm::fSizCode)->setText(QStringLiteral("1"));
        f.cell(1, Set_frm::fIrisu)->setFocus();
        test::press(Qt::Key_F10);
        EXPECT_EQ(componentsOf(db(), "100", "1").size(), 2);
        saveComponents(db(), "100", "1", {{"123", "1", "2"}});
    }
}

// A quantity that is no figure the set keeps is refused in its box on
// Return and on F10 from anywhere, naming its row and box, the focus there;
// the set keeps its components.
TEST_F(SetScreen, AQuantityThatIsNoFigureIsRefusedInItsBox) {
    saveComponents(db(), "100", "1", {{"123", "1", "2"}});
    Set_frm f(opening(QStringLiteral("Set")));
    test::showActive(f);
    test::enter(QStringLiteral("100"));
    test::enter(QStringLiteral("1"));
    QLineEdit *quantity = f.cell(1, Set_frm::fIrisu);
    f.cell(1, Set_frm::fHinCode)->setText(QStringLiteral("124"));
    f.cell(1, Set_frm::fSizCode)->setText(QStringLiteral("1"));
    quantity->setText(QStringLiteral("1/2"));
    quantity->setFocus();
    test::press(Qt::Key_Return);
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("「入り数」には数値を入力してください。")});
    EXPECT_EQ(focus(), quantity);
    EXPECT_EQ(quantity->selectedText(), QStringLiteral("1/2"));

    f.cell(0, Set_frm::fSizCode)->setFocus();
    dialogs.alerts.clear();
    test::press(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("2行目：「入り数」には数値を入力してください。")});
    EXPECT_EQ(focus(), quantity);
    QVector<SetComponent> kept = componentsOf(db(), "100", "1");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].irisu, Currency(2));

    // Put right, with a full-width figure, the row is saved as typed.
    quantity->setText(QStringLiteral("０．５"));
    test::press(Qt::Key_Return);
    EXPECT_EQ(focus(), f.cell(2, Set_frm::fHinCode));
    test::press(Qt::Key_F10);
    kept = componentsOf(db(), "100", "1");
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[1].irisu, Currency::fromRaw(5000));
}

// Another set's product code brings that product with no size and no
// rows (its size code then shows its set), never its name beside the
// other set's size and rows; with rows typed, the question comes first
// and いいえ keeps the set shown whole.
TEST_F(SetScreen, AnotherSetsProductCodeSwitchesTheHeaderWhole) {
    saveComponents(db(), "100", "1", {{"123", "1", "2"}});
    saveComponents(db(), "124", "1", {{"123", "1", "5"}});
    Set_frm f(opening(QStringLiteral("Set")));
    test::showActive(f);
    test::enter(QStringLiteral("100"));
    test::enter(QStringLiteral("1"));
    ASSERT_EQ(f.cell(0, Set_frm::fIrisu)->text(), QStringLiteral("   2"));
    f.ebox[0]->setFocus();
    test::enter(QStringLiteral("124"));
    EXPECT_EQ(f.HinLabel->text(), QStringLiteral("商品124"));
    EXPECT_EQ(f.ebox[1]->text(), QString());
    EXPECT_EQ(f.SizLabel->text(), QString());
    EXPECT_EQ(f.cell(0, Set_frm::fHinCode)->text(), QString());
    EXPECT_EQ(focus(), f.ebox[1]);
    test::enter(QStringLiteral("1"));
    EXPECT_EQ(f.SizLabel->text(), QStringLiteral("単品"));
    EXPECT_EQ(f.cell(0, Set_frm::fIrisu)->text(), QStringLiteral("   5"));

    f.cell(1, Set_frm::fHinCode)->setText(QStringLiteral("100"));  // a row typed
    dialogs.choices = {false};
    f.ebox[0]->setFocus();
    test::enter(QStringLiteral("123"));
    EXPECT_EQ(dialogs.questions,
              QStringList{QStringLiteral("入力した内容は保存されていません。画面を消去してもよろしいですか？")});
    const QStringList header{f.ebox[0]->text(), f.HinLabel->text(), f.ebox[1]->text(), f.SizLabel->text()};
    EXPECT_EQ(header, (QStringList{"124", "商品124", "1", "単品"}));
    EXPECT_EQ(f.cell(1, Set_frm::fHinCode)->text(), QStringLiteral("100"));
    EXPECT_EQ(focus(), f.ebox[0]);
}

// F10 over a product code typed and not entered saves no rows under it:
// the code is taken as Return takes it, and the set it names has no size
// entered yet.
TEST_F(SetScreen, F10SavesTheRowsOnlyUnderTheSetTheyWereShownFor) {
    saveComponents(db(), "100", "1", {{"123", "1", "2"}});
    Set_frm f(opening(QStringLiteral("Set")));
    test::showActive(f);
    test::enter(QStringLiteral("100"));
    test::enter(QStringLiteral("1"));
    f.ebox[0]->setFocus();
    test::type(QStringLiteral("124"));
    test::press(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("「サイズコード」が入力されていません。")});
    EXPECT_EQ(focus(), f.ebox[1]);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mas WHERE HinCode='0000000000124'"), 0);
    EXPECT_EQ(components(), 1);
}

}  // namespace
