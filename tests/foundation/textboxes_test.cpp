#include "foundation/TextBoxes.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zv;

TEST(TextBoxes, BoxTextIsCutToItsByteLimit) {
    QLineEdit box;
    box.setText(QStringLiteral("日本語"));
    box.setMaxLength(4);
    EXPECT_EQ(Utility::BoxTextByBytes(&box), QStringLiteral("日本"));
    box.setText(QStringLiteral("ｱｲｳ日"));
    box.setMaxLength(4);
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
    EXPECT_EQ(shortName.text(), QStringLiteral("株式会社サ"));
    shortName.setText(QStringLiteral(" 略 "));
    Utility::CopyIntoEmptyBox(&name, &shortName);
    EXPECT_EQ(shortName.text(), QStringLiteral(" 略 "));
}

TEST(TextBoxes, FocusSelectAllLeavesAnInvisibleBoxAlone) {
    QWidget form;
    auto *box = new QLineEdit(QStringLiteral("1234"), &form);
    auto *other = new QLineEdit(&form);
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
