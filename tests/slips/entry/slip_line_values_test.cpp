// Quantities and prices of a slip line from the keyboard: only a number
// its box can show is taken (no letters, no decimals the mask does not
// show, nothing wider than the mask), money beyond the range of a
// currency value is refused, what is stored is what the box shows, and a
// wide amount or tax is shown whole.

#include "SlipKeyboardFixture.h"

#include <QFontMetrics>

using namespace zv;
using namespace zv::slips;

namespace {

class SlipLineValues : public test::SlipKeyboardFixture {
protected:
    // A new sales slip for customer 10 (tax per line, 10 %) with the black
    // pen on line 1 at 1,300, the focus on its quantity box.
    void penOnLineOne() {
        toFirstLine();
        penUpToQuantity();
        ASSERT_EQ(focus(), row(0).fSuu);
    }
    // Types `text` over the box and presses Enter.
    void typeInto(QLineEdit *box, const QString &text) {
        box->setFocus();
        settle();
        box->selectAll();
        enter(text);
    }
    QVariant stored(const char *field) {
        return scalar(QStringLiteral("SELECT %1 FROM Dud WHERE Dno=1 AND Eda=1").arg(field));
    }
};

TEST_F(SlipLineValues, WhatABoxCannotShowIsRefusedAndNeverSaved) {
    penOnLineOne();
    const SlipLine before = form->lines()[0];
    const QString overflow = QStringLiteral("金額が計算できる範囲を超えています。");
    const struct {
        bool quantity;
        const char *typed;
        QString message;
    } cases[] = {
        {true, "abc", QStringLiteral("「数量」には数値を入力してください。")},
        {true, "1x5", QStringLiteral("「数量」には数値を入力してください。")},
        {true, "1.5", QStringLiteral("「数量」には整数を入力してください。")},
        {true, "1234567", QStringLiteral("「数量」は999999までの数値で入力してください。")},
        {false, "12O0", QStringLiteral("「単価」には数値を入力してください。")},
        {false, "333.335", QStringLiteral("「単価」は小数点以下2桁までで入力してください。")},
        {false, "1234567890", QStringLiteral("「単価」は999,999,999.99までの数値で入力してください。")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit *box = c.quantity ? row(0).fSuu : row(0).fTanka;
        dialogs.alerts.clear();
        typeInto(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(dialogs.alerts, QStringList{c.message});
        EXPECT_EQ(focus(), box);
        EXPECT_EQ(box->selectedText(), box->text());
        EXPECT_EQ(form->lines()[0], before);  // nothing of it was taken

        // Saving straight from the box is refused with the same message.
        dialogs.alerts.clear();
        key(Qt::Key_F10);
        EXPECT_EQ(dialogs.alerts, QStringList{c.message});
        EXPECT_EQ(count("Dur"), 0);
        box->setText(QString::fromLatin1(c.quantity ? "1" : "1300"));  // mended
    }

    // 999,999 pieces at 999,999,999: an amount no currency value holds.
    typeInto(row(0).fSuu, QStringLiteral("999999"));
    ASSERT_EQ(focus(), row(0).fTanni);
    dialogs.alerts.clear();
    typeInto(row(0).fTanka, QStringLiteral("999999999"));
    EXPECT_EQ(dialogs.alerts, QStringList{overflow});
    EXPECT_EQ(form->lines()[0].UTanka, Currency(1300));
    EXPECT_EQ(form->lines()[0].Gaku, Currency(999999) * Currency(1300));
    dialogs.alerts.clear();
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{overflow});
    EXPECT_EQ(count("Dur"), 0);
}

TEST_F(SlipLineValues, LeavingABoxWithARefusedValueIsToldAndComesBack) {
    penOnLineOne();
    type(QStringLiteral("abc"));
    row(0).fTanka->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(dialogs.alerts, QStringList{"「数量」には数値を入力してください。"});
    EXPECT_EQ(focus(), row(0).fSuu);
    EXPECT_EQ(form->lines()[0].Suu, Currency(1));
    EXPECT_EQ(text(row(0).fGaku).trimmed(), "1,300");
}

TEST_F(SlipLineValues, TheQuantityStoredIsTheQuantityShown) {
    const struct {
        bool decimalQuantities;
        const char *typed;
        const char *shown;
        const char *amount;
        Currency suu;
        Currency uGaku;
    } cases[] = {
        {true, "1.5", "1.5", "500", Currency::fromRaw(15000), Currency(500)},   // 499.5 rounded
        {true, "2.5", "2.5", "833", Currency::fromRaw(25000), Currency(833)},   // 832.5
        {false, "2", "2", "666", Currency(2), Currency(666)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        session.gDecimalQuantities = c.decimalQuantities ? -1 : 0;
        exec("DELETE FROM Dur");
        exec("DELETE FROM Dud");
        exec("UPDATE Eig SET DurNo=1");
        penOnLineOne();
        enter(QString::fromLatin1(c.typed));
        enter();
        typeInto(row(0).fTanka, QStringLiteral("333"));
        EXPECT_EQ(text(row(0).fSuu).trimmed(), c.shown);
        EXPECT_EQ(text(row(0).fGaku).trimmed(), c.amount);
        key(Qt::Key_F10);
        ASSERT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('|').toStdString();
        EXPECT_EQ(Currency::fromVariant(stored("Suu")), c.suu);
        EXPECT_EQ(Currency::fromVariant(stored("UGaku")), c.uGaku);

        // Enter on the quantity of the slip brought back changes nothing.
        selectText();
        enter(QStringLiteral("1"));
        typeInto(row(0).fSuu, text(row(0).fSuu).trimmed());
        EXPECT_EQ(text(row(0).fGaku).trimmed(), c.amount);
    }
    EXPECT_EQ(dialogs.alerts, QStringList{});
}

TEST_F(SlipLineValues, AWideAmountAndTaxAreShownWhole) {
    open("Dur");
    SlipLine wide;
    wide.Kubun = 0;
    wide.HinCode = QStringLiteral("1001");
    wide.Suu = Currency(1);
    wide.UTanka = Currency(999899000);
    wide.Gaku = wide.UGaku = Currency(999899000);
    wide.ZeiFlag = TaxByHand;
    wide.ZeiGaku = Currency(999899000);
    form->lines()[0] = wide;
    form->lines()[1] = wide;
    form->lines()[1].Gaku = form->lines()[1].ZeiGaku = Currency(1000);
    form->grid().ShowLines(0);
    for (QLineEdit *box : {row(0).fGaku, row(0).fZei}) {
        EXPECT_EQ(box->text().trimmed(), "999,899,000");
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text().trimmed()), box->width() - 4);
    }
    // A value that fits keeps the box's own font.
    EXPECT_EQ(row(1).fZei->font().pointSizeF(), row(2).fZei->font().pointSizeF());
    EXPECT_LT(row(0).fZei->font().pointSizeF(), row(2).fZei->font().pointSizeF());
}

TEST_F(SlipLineValues, APricePutInByALookupBeyondTheRangeIsToldAndRefusedOnSave) {
    penOnLineOne();
    typeInto(row(0).fSuu, QStringLiteral("999999"));
    // As a price lookup puts it in, without the box's check.
    form->lines()[0].UTanka = Currency::fromRaw(9999999999900LL);
    form->grid().ShowRow(0);
    dialogs.alerts.clear();
    form->figures().LineAmounts(0);
    EXPECT_EQ(dialogs.alerts, QStringList{"金額が計算できる範囲を超えています。"});
    EXPECT_EQ(form->lines()[0].Gaku, Currency(999999) * Currency(1300)) << "the line keeps its amounts";
    dialogs.alerts.clear();
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{"金額が計算できる範囲を超えています。"});
    EXPECT_EQ(count("Dur"), 0);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(SlipLineValues, WideTotalsAreShownWhole) {
    penOnLineOne();
    SlipLine wide = form->lines()[0];
    wide.Gaku = wide.UGaku = Currency(9998999990001LL);
    wide.SGaku = Currency();
    wide.ZeiFlag = TaxByHand;
    wide.ZeiGaku = Currency(999899000);
    form->lines()[0] = wide;
    form->figures().ShowTotals(false);
    const struct {
        int label;
        const char *text;
    } totals[] = {{30, "9,998,999,990,001"}, {31, "999,899,000"}, {32, "9,999,999,889,001"}, {25, "9,998,999,990,001"}};
    for (const auto &t : totals) {
        SCOPED_TRACE(t.label);
        QLabel *shown = labelOf(t.label);
        EXPECT_EQ(shown->text().trimmed(), t.text);
        EXPECT_LE(QFontMetrics(shown->font()).horizontalAdvance(shown->text()), shown->contentsRect().width());
    }
    // A total that fits keeps the label's own font.
    form->lines()[0].Gaku = form->lines()[0].UGaku = Currency(1000);
    form->figures().ShowTotals(false);
    EXPECT_EQ(labelOf(30)->font().pointSizeF(), labelOf(24)->font().pointSizeF());
}

}  // namespace
