// The slip on screen is the one the keys act on: F10 and F2 save and
// delete the slip that was brought up, whatever number was typed over it
// since; a number whose slip was deleted here is told so; the save works
// every tax out from the header as it then stands; closing or clearing a
// slip with unsaved changes asks first.

#include "SlipKeyboardFixture.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/SlipHeaderEntry.h"
#include "foundation/DateBox.h"

using namespace zv;
using namespace zv::slips;

namespace {

class SlipOnScreen : public test::SlipKeyboardFixture {
protected:
    // The pen, one piece at 1,300, on the first line, the focus on line 2.
    void penOnFirstLine() {
        toFirstLine();
        penUpToQuantity();
        while (focus() != row(1).fKubun) enter();
    }
    void bringUp(long number) {
        clickInto(ebox(0));
        selectText();
        enter(QString::number(number));
        ASSERT_EQ(text(shown("mode")), "参照");
    }
    void typeOverNumber(const char *number) {
        clickInto(ebox(0));
        selectText();
        type(QString::fromLatin1(number));
    }
    QStringList codesOf(long dno) {
        QStringList codes;
        auto rs = rows(QStringLiteral("SELECT HinCode FROM Dud WHERE Dno=? ORDER BY Eda"), {qlonglong(dno)});
        for (; !rs.eof(); rs.moveNext()) codes << rs.text(QStringLiteral("HinCode")).right(1);
        return codes;
    }
};

TEST_F(SlipOnScreen, ANumberTypedOverAStoredSlipIsNeitherSavedNorDeleted) {
    ASSERT_TRUE(store(draft("Dur", 1, {"1", "2"})).saved);
    ASSERT_TRUE(store(draft("Dur", 2, {"3"})).saved);
    open("Dur");
    bringUp(1);
    for (int k : {Qt::Key_F10, Qt::Key_F2, Qt::Key_F9}) {
        SCOPED_TRACE(k);
        typeOverNumber("2");
        dialogs.alerts.clear();
        dialogs.choices = {true};
        key(k);
        EXPECT_EQ(dialogs.alerts, QStringList{"伝票番号 2 は呼び出されていません。表示中の伝票 No.1 に戻します。"});
        EXPECT_EQ(ebox(0)->text(), "1");
        EXPECT_EQ(text(shown("mode")), "参照");
    }
    EXPECT_EQ(codesOf(1), (QStringList{"1", "2"}));
    EXPECT_EQ(codesOf(2), QStringList{"3"});

    // With its own number the slip on screen is the one deleted.
    dialogs.choices = {true};
    key(Qt::Key_F2);
    EXPECT_EQ(count("Dur", "Dno=1"), 0);
    EXPECT_EQ(codesOf(2), QStringList{"3"});
}

TEST_F(SlipOnScreen, F2OnANewSlipDeletesNothing) {
    ASSERT_TRUE(store(draft("Dur", 2, {"3"})).saved);
    for (bool entered : {false, true}) {
        SCOPED_TRACE(entered);
        open("Dur");
        if (entered) enter();  // a new slip started under the proposed number
        typeOverNumber("2");
        dialogs.alerts.clear();
        dialogs.choices = {true};
        key(Qt::Key_F2);
        EXPECT_FALSE(dialogs.alerts.isEmpty());
        EXPECT_TRUE(dialogs.questions.isEmpty());
        EXPECT_EQ(codesOf(2), QStringList{"3"});
    }
}

// A slip deleted here and its number typed again starts a new slip told as
// deleted on this workstation, not as a number out of sequence; another
// number out of sequence is still told so.
TEST_F(SlipOnScreen, ANumberWhoseSlipWasDeletedHereIsToldSo) {
    ASSERT_TRUE(store(draft("Dur", 1, {"1"})).saved);
    ASSERT_TRUE(store(draft("Dur", 2, {"3"})).saved);
    open("Dur");
    bringUp(2);
    dialogs.choices = {true};
    key(Qt::Key_F2);
    ASSERT_EQ(count("Dur", "Dno=2"), 0);
    const struct {
        const char *typed;
        const char *told;
    } cases[] = {
        {"2", "売上伝票 No.2 は、この端末で削除済みです。\n番号 2 で新しい伝票を始めます。"},
        {"7", "伝票番号が連番でないですが、よろしいですか？"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        typeOverNumber(c.typed);
        dialogs.alerts.clear();
        enter();
        EXPECT_EQ(dialogs.alerts, QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(text(shown("mode")), "新規");
    }
}

// The pen at 1,300 tax added, typed on one date and saved after the date or
// the partner's terms changed: the stored tax is the one due at the save.
TEST_F(SlipOnScreen, TheSaveWorksEveryTaxOutFromTheHeaderAsItStands) {
    session.gTaxChangeDate = QDate(2024, 9, 30);
    const struct {
        QDate typedOn, savedOn;
        int noticeAtSave;  // 0: unchanged (per line)
        const char *shown;
        int stored;
    } cases[] = {
        {QDate(2024, 9, 10), QDate(2024, 10, 1), 0, "104", 130},
        {QDate(2024, 10, 1), QDate(2024, 9, 10), 0, "130", 104},
        {QDate(2024, 10, 1), QDate(2024, 10, 1), PerInvoice, "130", 0},
    };
    long number = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(number);
        session.gSlipDate = QDateTime(c.typedOn, QTime());
        penOnFirstLine();
        EXPECT_EQ(text(row(0).fZei).trimmed(), c.shown);
        // The date changed behind the screen's back: the save alone must
        // see it, and shows what it would store before it stores it.
        Utility::ShowDateBoxes(form->session().gCalendarMode, c.savedOn, ebox(1), ebox(2), ebox(3),
                               test::control<QLabel>(*form, QStringLiteral("weekday")));
        if (c.noticeAtSave) form->header().ApplyPartner(PartnerTax{1, 1, c.noticeAtSave}, 31);
        key(Qt::Key_F10);
        EXPECT_EQ(dialogs.alerts, QStringList{TaxesWorkedOutAgainMessage()});
        EXPECT_EQ(text(row(0).fZei).trimmed(), QString::number(c.stored));
        EXPECT_FALSE(scalar("SELECT ZeiGaku FROM Dud WHERE Dno=?", {qlonglong(number)}).isValid());
        dialogs.alerts.clear();
        key(Qt::Key_F10);
        ASSERT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('|').toStdString();
        EXPECT_EQ(scalar("SELECT ZeiGaku FROM Dud WHERE Dno=? AND Eda=1", {qlonglong(number)}).toInt(), c.stored);
        ++number;
    }
}

TEST_F(SlipOnScreen, ClosingOrClearingUnsavedChangesAsksFirst) {
    const QString askClose = QStringLiteral("この伝票は保存されていません。閉じてもよろしいですか？");
    const QString askClear = QStringLiteral("この伝票は保存されていません。画面を消去してもよろしいですか？");

    // Nothing typed: closes without a word.
    open("Dur");
    form->close();
    EXPECT_FALSE(form->isVisible());

    penOnFirstLine();
    dialogs.choices = {false};
    key(Qt::Key_F1);
    EXPECT_EQ(dialogs.questions, QStringList{askClear});
    EXPECT_EQ(form->lines().lineCount(), 1);
    dialogs.choices = {false};
    form->close();
    EXPECT_TRUE(form->isVisible());
    // Esc in the header, agreed this time.
    clickInto(ebox(4));
    dialogs.choices = {true};
    key(Qt::Key_Escape);
    EXPECT_EQ(dialogs.questions, (QStringList{askClear, askClose, askClose}));
    EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions);  // discarding is never the default
    EXPECT_FALSE(form->isVisible());

    // A quantity typed but not yet entered counts as a change.
    dialogs.questions.clear();
    penOnFirstLine();
    key(Qt::Key_F10);
    ASSERT_EQ(count("Dud", "Dno=1"), 1);
    bringUp(1);
    row(0).fSuu->setFocus();
    type(QStringLiteral("7"));
    dialogs.choices = {false};
    key(Qt::Key_F1);
    EXPECT_EQ(dialogs.questions, QStringList{askClear});
    EXPECT_EQ(text(row(0).fGaku).trimmed(), "9,100");  // kept, and worked out
    dialogs.choices = {true};
    key(Qt::Key_F1);
    EXPECT_EQ(dialogs.questions, (QStringList{askClear, askClear}));
    EXPECT_EQ(form->lines().lineCount(), 0);

    // A stored slip brought up, and a slip just saved, close without a word.
    dialogs.questions.clear();
    bringUp(1);
    form->close();
    EXPECT_FALSE(form->isVisible());
    penOnFirstLine();
    key(Qt::Key_F10);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

}  // namespace
