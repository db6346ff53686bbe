/*
 * Checks the helpers that read, fill and select text boxes, and the test of a typed figure against
 * the mask of its box. The length limit of a box is counted in bytes, two for a full-width
 * character and one for half-width kana, so fewer characters may fit than Qt itself would let in.
 */
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zv;

TEST(TextBoxes, BoxTextIsCutToItsByteLimit) {
    QLineEdit box;
    box.setText(QStringLiteral("日本語"));
    // Three characters pass Qt's own limit of 4, but they take six bytes, so only two are
    // returned.
    box.setMaxLength(4);
    EXPECT_EQ(Utility::BoxTextByBytes(&box), QStringLiteral("日本"));
    box.setText(QStringLiteral("ｱｲｳ日"));
    box.setMaxLength(4);
    // Three bytes of kana leave one free, too little for the last character.
    EXPECT_EQ(Utility::BoxTextByBytes(&box), QStringLiteral("ｱｲｳ"));  // never half a character
    box.setMaxLength(0);
    EXPECT_EQ(Utility::BoxTextByBytes(&box), QString(""));
}

TEST(TextBoxes, CopyIntoEmptyBoxFillsOnlyABlankTarget) {
    QLineEdit name, shortName;
    name.setText(QStringLiteral("株式会社サンプル商事"));
    shortName.setMaxLength(10);
    shortName.setText(QStringLiteral("   "));
    Utility::CopyIntoEmptyBox(&name, &shortName);
    // Blanks alone count as empty. The copy obeys the target's limit: ten bytes hold five
    // full-width characters.
    EXPECT_EQ(shortName.text(), QStringLiteral("株式会社サ"));
    shortName.setText(QStringLiteral(" 略 "));
    Utility::CopyIntoEmptyBox(&name, &shortName);
    EXPECT_EQ(shortName.text(), QStringLiteral(" 略 "));
}

TEST(TextBoxes, FocusSelectAllLeavesAnInvisibleBoxAlone) {
    QWidget form;
    auto *box = new QLineEdit(QStringLiteral("1234"), &form);
    auto *other = new QLineEdit(&form);
    // A child counts as visible only while its form is shown, so without this the second half
    // would fail too.
    form.show();
    other->setFocus();
    box->hide();
    Utility::FocusSelectAll(box);
    EXPECT_FALSE(box->hasSelectedText());
    box->show();
    Utility::FocusSelectAll(box);
    EXPECT_EQ(box->selectedText(), QStringLiteral("1234"));
    Utility::FocusSelectAll(nullptr);  // never fails
}

// A figure is refused when it carries more decimals than its box shows,
// also past the four a figure is read with (which would round the fifth
// away unseen); zeros after the last figure add no decimal.
TEST(TextBoxes, AFigureWithMoreDecimalsThanItsBoxIsRefused) {
    const struct {
        const char *mask;
        const char *typed;
        bool taken;
    } cases[] = {
        {"#,###,##0.0000", "1.2345", true},   {"#,###,##0.0000", "1.23456", false},
        {"#,###,##0.0000", "0.00005", false}, {"#,###,##0.0000", "１．５００００", true},
        {"#,###,##0.0000", "2.50000", true},  {"#,##0.0", "2.55", false},
        {"#,##0", "3.0", true},               {"#,##0", "3.00001", false},
    };
    for (const auto &c : cases) {
        zv::Currency value;
        // An empty answer means the figure is accepted; otherwise it holds the reason. Full-width
        // digits are read like plain ones.
        const QString why = zv::numberRefusal(QStringLiteral("「数」"), QString::fromUtf8(c.typed), QLatin1String(c.mask), &value);
        EXPECT_EQ(why.isEmpty(), c.taken) << c.mask << " " << c.typed << " " << why.toStdString();
    }
}
