// Makers from the keyboard: a new maker, the one whose code another
// workstation took meanwhile, the address from the postal code, and the
// maker a product uses, which stays.

#include "../../foundation/BinderTestForm.h"
#include "MastersFixture.h"
#include "foundation/TextBox.h"
#include "masters/products/Maker_frm.h"
#include "support/FakeDialogs.h"

#include <QComboBox>

using namespace zv;
using namespace zv::test;

namespace {

// The screen's fields in the order Enter walks them. Chi is the one field kept in a combo box
// (`cbox[0]`); the others are text boxes.
enum { Code, Kana, Name, Short, Chi, Tantou, Tel, Fax, Zip, Addr1, Addr2, KakeA };

// `dialogs` records the alerts and questions a screen raises and answers questions from `choices`,
// so no test waits for a person.
class MakerScreen : public MastersFixture {
protected:
    void SetUp() override {
        MastersFixture::SetUp();
        // Codes 1 and 4 are taken, so the next free code is 5; the gap at 2 and 3 is not offered.
        exec("INSERT INTO Mak (Code, Namae, Ryaku, Kake1) VALUES (1, '一番', '一番', 60), (4, '四番', '四番', 0)");
        exec("INSERT INTO Chi (Code, Namae) VALUES (2, '部長')");
        exec("INSERT INTO Zip7 (Code, Addr) VALUES (1000001, '東京都千代田区千代田')");
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
    // The column name is spliced into the SQL because a name cannot be bound as a parameter; the
    // code is bound.
    QVariant mak(long code, const char *field) {
        return scalar(QStringLiteral("SELECT %1 FROM Mak WHERE Code=?").arg(QLatin1String(field)), {qlonglong(code)});
    }
    // `ebox` has no slot for the combo, so items after Chi sit one lower: Tantou is item 5 but
    // `ebox[4]`. Chi itself must not be passed, as it would also give `ebox[4]`.
    TextBox *box(Maker_frm &f, int item) { return static_cast<TextBox *>(f.ebox[item > Chi ? item - 1 : item]); }
    FakeDialogs dialogs;
};

// Walks every field with Enter, so it breaks if the entry order changes. The code is left empty to
// take the offered one.
TEST_F(MakerScreen, NewMakerWithEveryKindOfField) {
    Maker_frm f(opening());
    showActive(f);
    enter();
    // The code is right-aligned to five characters, the width of the largest code.
    EXPECT_EQ(box(f, Code)->text(), QStringLiteral("    5"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    enter(QStringLiteral("ｺﾞﾊﾞﾝ"));
    enter(QStringLiteral("五番メーカー株式会社"));
    // A full-width character counts as two bytes, so ten bytes are the first five of the name's
    // ten characters.
    EXPECT_EQ(box(f, Short)->text(), QStringLiteral("五番メーカ"));  // the name's first 10 bytes
    enter();
    Utility::SelectByItemData(f.cbox[0], 2);
    enter();
    // Six Enters, Tantou to Addr2, leave those fields empty and end in the KakeA box.
    for (int i = Tantou; i < KakeA; ++i) enter();
    enter(QStringLiteral("12.5"));
    EXPECT_EQ(box(f, KakeA)->text(), QStringLiteral(" 12.50"));
    press(Qt::Key_F10);
    EXPECT_EQ(mak(5, "Namae").toString(), QStringLiteral("五番メーカー株式会社"));
    EXPECT_EQ(mak(5, "Ryaku").toString(), QStringLiteral("五番メーカ"));
    EXPECT_EQ(mak(5, "ChiCode").toInt(), 2);
    // A text field left empty is stored as one space, not as an empty string.
    EXPECT_EQ(mak(5, "Tel").toString(), QStringLiteral(" "));
    // The raw value counts ten-thousandths: 12.5 × 10000 = 125000.
    EXPECT_EQ(Currency::fromVariant(mak(5, "Kake1")), Currency::fromRaw(125000));
    EXPECT_EQ(mak(5, "Kake2").toInt(), 0);
    EXPECT_EQ(mak(5, "Tn1Code").toInt(), 0);
    // Once saved, the maker on screen is no longer new, so a further F10 would be an edit.
    EXPECT_EQ(f.mode->text(), QStringLiteral("参照"));
}

TEST_F(MakerScreen, StoredMakerIsShownAndUpdated) {
    Maker_frm f(opening());
    showActive(f);
    enter(QStringLiteral("1"));
    EXPECT_EQ(box(f, Name)->text(), QStringLiteral("一番"));
    EXPECT_EQ(box(f, KakeA)->text(), QStringLiteral(" 60.00"));
    // The first Enter on the code loaded the row; this one moves on to the Kana box.
    enter();
    type(QStringLiteral("ｲﾁﾊﾞﾝ"));
    press(Qt::Key_F10);
    EXPECT_EQ(mak(1, "Kana").toString(), QStringLiteral("ｲﾁﾊﾞﾝ"));
    // Still the two makers of `SetUp`: the save updated row 1 and added none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mak"), 2);
}

// The screen settles that 7 is new when the code is entered, and the row appears only afterwards.
// The save has to notice this by itself, keep the other row and move to 8.
TEST_F(MakerScreen, CodeTakenMeanwhileGoesUnderTheNextAndIsTold) {
    Maker_frm f(opening());
    showActive(f);
    enter(QStringLiteral("7"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    type(QStringLiteral("ｱﾄ"));
    exec("INSERT INTO Mak (Code, Namae) VALUES (7, '先に登録')");
    press(Qt::Key_F10);
    ASSERT_FALSE(dialogs.alerts.isEmpty());
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("メーカーは、No.8 で登録しました。"));
    EXPECT_EQ(mak(7, "Namae").toString(), QStringLiteral("先に登録"));
    EXPECT_EQ(mak(8, "Kana").toString(), QStringLiteral("ｱﾄ"));
}

// The address is filled only when the setting is 1 and the address box is empty. The other two
// cases each break one of these conditions.
TEST_F(MakerScreen, PostalCodeFillsAnEmptyAddressWhenTheSettingIsOn) {
    struct Case {
        int setting;
        const char *typedAddress;
        const char *expected;
    } cases[] = {{1, "", "東京都千代田区千代田"}, {1, "大阪市", "大阪市"}, {0, "", ""}};
    for (const Case &c : cases) {
        session.gZipToAddress = c.setting;
        Maker_frm f(opening());
        showActive(f);
        enter(QStringLiteral("9"));
        // Set directly, without walking the fields between, so that only the postal code's Enter
        // can change the address.
        box(f, Addr1)->setText(QString::fromUtf8(c.typedAddress));
        f.binder().focusItem(Zip);
        // Matches the stored 1000001, so the hyphen is dropped before the lookup.
        enter(QStringLiteral("100-0001"));
        EXPECT_EQ(box(f, Addr1)->text(), QString::fromUtf8(c.expected)) << c.setting << c.typedAddress;
        // The keys go on to the address whether or not it was filled.
        EXPECT_EQ(focus(), box(f, Addr1));
    }
}

// The check for products comes before the question, so the user is never asked about a delete that
// cannot happen.
TEST_F(MakerScreen, MakerUsedByAProductStaysWithoutAQuestion) {
    storeProduct("0000000000001", "りんご", {.mak = 4});
    Maker_frm f(opening());
    showActive(f);
    enter(QStringLiteral("4"));
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("このメーカーが商品マスターに存在するので、削除はできません。"));
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mak WHERE Code=4"), 1);

    // Empties the screen and returns to the code box, so the next code typed is looked up afresh.
    f.binder().Action(mBureaucrat::Command::Clear);
    enter(QStringLiteral("1"));
    dialogs.choices.push_back(false);
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.questions.last(), QStringLiteral("このメーカーを削除しましすか?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mak WHERE Code=1"), 1);
    dialogs.choices.push_back(true);
    // The code is not typed again: after the refused question maker 1 is still on screen and can
    // be deleted at once.
    press(Qt::Key_F2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Mak WHERE Code=1"), 0);
}

}  // namespace
