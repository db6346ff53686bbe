// Alternate product codes: stored numbers, refused duplicates and ranges,
// and what slip entry makes of "*" followed by a number; the screen from
// the keyboard.

#include "../../foundation/BinderTestForm.h"
#include "MastersFixture.h"
#include "masters/products/AlternateCodes.h"
#include "masters/products/OrigCode_frm.h"
#include "support/FakeDialogs.h"


using namespace zv;
using namespace zv::products;

namespace {

// The products the numbers stand for.
class OrigCodeTest : public test::MastersFixture {
protected:
    // Numeric codes are stored padded to 13 digits, those with a letter as they are. The products
    // must exist first, because an alternate number is accepted only for a stored product.
    void SetUp() override {
        MastersFixture::SetUp();
        for (const char *code : {"0000000000001", "0000000000002", "0000000000010", "0000000000020", "0000000000045",
                                 "0000000000099", "AB-9", "AB-1"})
            storeProduct(QString::fromLatin1(code), QStringLiteral("品"));
    }
};

// The typed "45" is stored as 0000000000045, while "AB-9" gets no padding. The table then reads
// the numbers back through the text typed in slip entry.
TEST_F(OrigCodeTest, ProductCodeStoredPaddedAndResolvedFromTheNumber) {
    ASSERT_TRUE(saveAlternateCode(db(), 12345678, "45", true).saved);
    ASSERT_TRUE(saveAlternateCode(db(), 7, "AB-9", true).saved);
    EXPECT_EQ(alternateTarget(db(), 12345678), QStringLiteral("0000000000045"));

    // `number` and `hin` are what must come back beside the kind: an unknown number is still
    // reported, an invalid text gives 0, and only a resolved one has a product code.
    struct Case {
        const char *typed;
        AlternateResolution::Kind kind;
        long number;
        const char *hin;
    } cases[] = {
        {"*12345678", AlternateResolution::Kind::Resolved, 12345678, "0000000000045"},
        {" * 7 ", AlternateResolution::Kind::Resolved, 7, "AB-9"},
        {"*0007", AlternateResolution::Kind::Resolved, 7, "AB-9"},
        {"*8", AlternateResolution::Kind::Unknown, 8, ""},
        {"45", AlternateResolution::Kind::NotAlternate, 0, ""},
        {"*", AlternateResolution::Kind::Invalid, 0, ""},
        {"*12a", AlternateResolution::Kind::Invalid, 0, ""},
        {"*123456789", AlternateResolution::Kind::Invalid, 0, ""},
        {"*0", AlternateResolution::Kind::Invalid, 0, ""},
        {"*-1", AlternateResolution::Kind::Invalid, 0, ""},
    };
    // Blanks around the star and leading zeros do not matter: " * 7 " and "*0007" both mean 7.
    // Nine digits are one too many, and text without a star is left alone as an ordinary product
    // code.
    for (const Case &c : cases) {
        const AlternateResolution r = resolveAlternateCode(db(), QString::fromUtf8(c.typed));
        EXPECT_EQ(r.kind, c.kind) << c.typed;
        EXPECT_EQ(r.number, c.number) << c.typed;
        EXPECT_EQ(r.hinCode, QString::fromUtf8(c.hin)) << c.typed;
    }
}

// A number stands only for a product the masters hold: a code no product
// has is refused, naming the box and where products are registered.
TEST_F(OrigCodeTest, ACodeNoProductHasIsRefused) {
    // One code that gets padded before the lookup and one that does not.
    for (const char *typed : {"46", "AB-8"}) {
        SCOPED_TRACE(typed);
        const AlternateSave s = saveAlternateCode(db(), 5, QString::fromLatin1(typed), true);
        EXPECT_FALSE(s.saved);
        // The index of the box at fault, here the product code (`ebox[1]`), which lets the screen
        // put the keys there.
        EXPECT_EQ(s.box, 1);
        // The message repeats the code as typed, without the padding used for the lookup.
        EXPECT_EQ(s.message, QStringLiteral("「参照コード」にコード%1はありません。\nメニューの「商品」で登録してください。")
                                 .arg(QString::fromLatin1(typed)));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM HinX"), 0);
}

// The last argument tells whether the number was new when it was entered. If so, a row found at
// save time is another workstation's and must stay; with `false` the same call replaces the
// product.
TEST_F(OrigCodeTest, NewNumberStoredMeanwhileIsRefusedNotOverwritten) {
    ASSERT_TRUE(saveAlternateCode(db(), 10, "1", true).saved);
    const AlternateSave s = saveAlternateCode(db(), 10, "2", true);
    EXPECT_FALSE(s.saved);
    EXPECT_EQ(s.message, QStringLiteral("このコードはすでに登録されています。"));
    EXPECT_EQ(alternateTarget(db(), 10), QStringLiteral("0000000000001"));

    // The number shown after a lookup is edited.
    EXPECT_TRUE(saveAlternateCode(db(), 10, "2", false).saved);
    EXPECT_EQ(alternateTarget(db(), 10), QStringLiteral("0000000000002"));
    // The edit changed the row in place, leaving one row for the number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM HinX"), 1);
}

// Numbers run from 1 to 99999999, so 100000000 is the first too large. A product code of blanks
// counts as empty.
TEST_F(OrigCodeTest, OutOfRangeNumbersAndEmptyProductAreRefused) {
    EXPECT_FALSE(saveAlternateCode(db(), 0, "1", true).saved);
    EXPECT_FALSE(saveAlternateCode(db(), 100000000, "1", true).saved);
    EXPECT_FALSE(saveAlternateCode(db(), 5, "  ", true).saved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM HinX"), 0);
}

// The result tells whether a row was really deleted, so the second call for the same number
// returns false.
TEST_F(OrigCodeTest, RemoveDeletesOnlyThatNumber) {
    saveAlternateCode(db(), 1, "1", true);
    saveAlternateCode(db(), 2, "2", true);
    EXPECT_TRUE(removeAlternateCode(db(), 1));
    EXPECT_FALSE(removeAlternateCode(db(), 1));
    EXPECT_TRUE(alternateTarget(db(), 2).has_value());
}

}  // namespace

namespace {

// Built on the fixture above so that the products it stores are there for the screen as well.
class OrigCodeScreen : public OrigCodeTest {
protected:
    QWidget *focus() const { return QApplication::focusWidget(); }
    test::FakeDialogs dialogs;
};

// The first Enter only loads the number and stays, with its text selected, so that typing another
// number replaces it. The second Enter on the unchanged number goes on to the product.
TEST_F(OrigCodeScreen, StoredNumberIsShownAndASecondEnterMovesOn) {
    saveAlternateCode(db(), 12, "45", true);
    OrigCode_frm f(opening());
    test::showActive(f);
    test::enter(QStringLiteral("12"));
    // Shown without the padding that is stored.
    EXPECT_EQ(f.ebox[1]->text(), QStringLiteral("45"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("参照"));
    EXPECT_EQ(focus(), f.ebox[0]);
    EXPECT_EQ(f.ebox[0]->selectedText(), f.ebox[0]->text());
    test::enter();
    EXPECT_EQ(focus(), f.ebox[1]);
    // Changed and saved: the number now stands for the new code.
    f.ebox[1]->setText(QStringLiteral("AB-1"));
    test::press(Qt::Key_F10);
    // The number was loaded from the table, so F10 saves it as an edit and may replace its
    // product.
    EXPECT_EQ(alternateTarget(db(), 12), QStringLiteral("AB-1"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("参照"));
}

// Unlike a stored number, a new one sends the keys straight on to the product box, as there is
// nothing to look at first.
TEST_F(OrigCodeScreen, NewNumberIsStoredWithThePaddedCode) {
    OrigCode_frm f(opening());
    test::showActive(f);
    test::enter(QStringLiteral("7"));
    // Right-aligned to eight characters, the length of the largest number.
    EXPECT_EQ(f.ebox[0]->text(), QStringLiteral("       7"));
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    EXPECT_EQ(focus(), f.ebox[1]);
    test::enter(QStringLiteral("45"));
    // The stop after the last box: Enter here does the saving, so a number can be entered without
    // a function key.
    EXPECT_EQ(focus(), f.lines.RecField);
    test::enter();  // saves and clears
    EXPECT_EQ(alternateTarget(db(), 7), QStringLiteral("0000000000045"));
    EXPECT_EQ(f.ebox[0]->text(), QString());
    // After the clear the same number is looked up again.
    test::enter(QStringLiteral("7"));
    EXPECT_EQ(f.ebox[1]->text(), QStringLiteral("45"));
}

// The number is free when it is entered and taken before F10. A maker would move to the next code
// here; an alternate number is one the user chose, so the save is refused and the typed work stays
// for another try.
TEST_F(OrigCodeScreen, NumberStoredMeanwhileIsRefusedAndTheScreenStays) {
    OrigCode_frm f(opening());
    test::showActive(f);
    test::enter(QStringLiteral("8"));
    // Typed without Enter, so F10 also has to take up text still being edited.
    test::type(QStringLiteral("99"));
    saveAlternateCode(db(), 8, "1", true);
    test::press(Qt::Key_F10);
    ASSERT_FALSE(dialogs.alerts.isEmpty());
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("このコードはすでに登録されています。"));
    // Still marked as new: the refusal must not turn the next F10 into an edit that overwrites the
    // other row.
    EXPECT_EQ(f.mode->text(), QStringLiteral("新規"));
    EXPECT_EQ(f.ebox[1]->text(), QStringLiteral("99"));
    EXPECT_EQ(alternateTarget(db(), 8), QStringLiteral("0000000000001"));
}

// F10 with a product code no product has: refused in the product box,
// its text selected there, nothing stored.
TEST_F(OrigCodeScreen, F10RefusesAProductCodeNoProductHasInItsBox) {
    OrigCode_frm f(opening());
    test::showActive(f);
    test::enter(QStringLiteral("7"));
    test::type(QStringLiteral("46"));
    // Puts the keys in the number box first; otherwise the focus check below would hold even if
    // the refusal moved nothing.
    f.binder().focusItem(0);
    test::press(Qt::Key_F10);
    // Compares the whole list, so a second alert for the same refusal would fail too.
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("「参照コード」にコード46はありません。\nメニューの「商品」で登録してください。")});
    EXPECT_EQ(focus(), f.ebox[1]);
    EXPECT_EQ(f.ebox[1]->selectedText(), QStringLiteral("46"));
    EXPECT_FALSE(alternateTarget(db(), 7).has_value());
}

// F2 acts only on a number that is stored. For a new one it does not even ask.
TEST_F(OrigCodeScreen, DeleteAsksAndRemovesOnlyTheNumberOnShow) {
    saveAlternateCode(db(), 1, "10", true);
    saveAlternateCode(db(), 2, "20", true);
    OrigCode_frm f(opening());
    test::showActive(f);
    test::enter(QStringLiteral("3"));  // new: nothing to delete
    // The queued yes makes the check strict: had F2 asked, the question would have been recorded
    // and agreed to.
    dialogs.choices.push_back(true);
    test::press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    // Number 3 is still on screen; clearing it brings the keys back to an empty number box for the
    // next one.
    f.binder().Action(mBureaucrat::Command::Clear);
    test::enter(QStringLiteral("1"));
    dialogs.choices.push_back(true);
    test::press(Qt::Key_F2);
    EXPECT_EQ(dialogs.questions.last(), QStringLiteral("このデータを削除してよろしいですか？"));
    EXPECT_FALSE(alternateTarget(db(), 1).has_value());
    EXPECT_TRUE(alternateTarget(db(), 2).has_value());
}

}  // namespace
