// The company record from the keyboard: the fiscal period derived from its
// first day, saving and reading back, tax rates that apply at once, a
// cleared screen that is never saved, the logo picker.
#include "../foundation/BinderTestForm.h"
#include "foundation/Tax.h"
#include "shell/DispatchRegistry.h"
#include "shell/Kaisya_frm.h"
#include "shell/LogoSetting_frm.h"
#include "support/FakeDialogs.h"
#include "support/ModalAnswer.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

using namespace zv;
using namespace zv::test;

namespace {

// Operates the company screen by keys on a 2024 database and compares what the boxes show with
// what was stored. SetUp gives the Com row and the session matching values; each form is opened
// with that session, whose tax values a save changes together with the row and the UserOP options.
// Tests look at all three places, since a refused save must leave every one of them alone. The
// helpers com and option read the database directly, so they show what was written and not what a
// box holds. The database is opened in SetUp and released in TearDown.
class Kaisya : public ::testing::Test {
protected:
    void SetUp() override {
        td.makeYear(2024);
        session.MasterDB = td.openYear(2024);
        // Values are chosen to be recognisable on the screen: Hsu 2 shows as 四捨五入, Hiz 2 as 西暦,
        // shurui2 2 as 当座. The first day 20240401 and closing day 20 make April the first month.
        session.MasterDB->execute(QStringLiteral("UPDATE Com SET Kaisya='山田酒店', SKai='20240401', EKai='20250331', Sime=20, "
                                         "Ki=12, Hiz=2, Hsu=2, shurui2=2, Kake1=95.5"));
        session.gNendo = 2024;
        session.gCalendarMode = 2;
        session.gTaxChangeDate = QDate(2019, 9, 30);
        session.gTaxRateBefore = Currency(8);
        session.gTaxRateAfter = Currency(10);
        session.gLogoOnForms = 0;
    }
    // Lets go of the database while the data folder it lies in still exists.
    void TearDown() override { session.MasterDB.reset(); }
    // A column name cannot be bound as a parameter, so it is put into the statement as text;
    // option binds its code.
    QVariant com(const char *field) { return session.MasterDB->scalar(QStringLiteral("SELECT %1 FROM Com").arg(QLatin1String(field))); }
    QString option(int code) {
        return session.MasterDB->scalar(QStringLiteral("SELECT contents FROM UserOP WHERE Code = ?"), {code}).toString();
    }
    // Types a new first day of the period and leaves the box with Enter.
    void typeStart(Kaisya_frm &f, const char *first, const char *closingDay = nullptr) {
        // A null closing day leaves the box as it is, while an empty text empties it. The box is
        // set by code, without keys, so that leaving the first day's box is what derives the
        // period.
        if (closingDay) {
            f.ebox[10]->setText(QString::fromLatin1(closingDay));
        }
        // Item 9 of the binder is the box ebox[8]. The two numberings differ throughout this
        // screen: item 11 is ebox[10], item 17 is ebox[12] and item 22 is ebox[31].
        f.binder()->focusItem(9);
        f.ebox[8]->clear();
        type(QString::fromLatin1(first));
        press(Qt::Key_Return);
    }
    TestData td;
    FakeDialogs dialogs;
    // The session the screen opens with, whose tax values a save changes
    // as the menu's.
    Session session;
};

TEST_F(Kaisya, OpensWithTheRowAndTheTaxValuesInForce) {
    Kaisya_frm f(ScreenOpening{session}, &session.company());
    showActive(f);
    EXPECT_EQ(f.ebox[0]->text(), QStringLiteral("山田酒店"));
    // Figures are shown padded on the left to the width of their box, so the comparisons include
    // the blanks.
    EXPECT_EQ(f.ebox[30]->text(), QStringLiteral(" 12"));
    EXPECT_EQ(f.ebox[10]->text(), QStringLiteral("20"));
    EXPECT_EQ(f.ebox[12]->text(), QStringLiteral(" 95.50"));
    EXPECT_EQ(f.start->text(), QStringLiteral("04"));
    EXPECT_EQ(f.fin->text(), QStringLiteral("03"));
    EXPECT_EQ(f.cbox[2]->currentText(), QStringLiteral("四捨五入"));
    EXPECT_EQ(f.cbox[3]->currentText(), QStringLiteral("西暦"));
    EXPECT_EQ(f.cbox[5]->currentText(), QStringLiteral("当座"));
    EXPECT_EQ(f.ebox[31]->text(), QStringLiteral("2019"));
    EXPECT_EQ(f.ebox[32]->text(), QStringLiteral(" 9"));
    EXPECT_EQ(f.ebox[33]->text(), QStringLiteral("30"));
    EXPECT_EQ(f.ebox[17]->text(), QStringLiteral(" 8.00"));
    EXPECT_EQ(f.ebox[34]->text(), QStringLiteral("10.00"));
    EXPECT_FALSE(f.Logo->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
}

TEST_F(Kaisya, PeriodFollowsItsFirstDay) {
    // A first day past the closing day belongs to the next month: the 21st with 20 gives 05, with
    // 99 it gives 04. The last day is a year on, less one day. For 20240229 the year comes first:
    // 2025 has no 29 February, so it falls on the 28th, and the day before is 20250227. The
    // closing month is the month of that last day.
    const struct { const char *first, *closing, *startMonth, *last, *finMonth; } cases[] = {
        {"20240401", "20", "04", "20250331", "03"},
        {"20240421", "20", "05", "20250420", "04"},
        {"20240421", "99", "04", "20250420", "04"},
        {"20241221", "20", "01", "20251220", "12"},
        {"20240229", "20", "03", "20250227", "02"},
        {"20240410", "", "05", "20250409", "04"},  // an empty closing day counts as 0
    };
    Kaisya_frm f(ScreenOpening{session}, &session.company());
    showActive(f);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        typeStart(f, c.first, c.closing);
        EXPECT_EQ(f.start->text(), QString::fromLatin1(c.startMonth));
        EXPECT_EQ(f.ebox[9]->text(), QString::fromLatin1(c.last));
        EXPECT_EQ(f.fin->text(), QString::fromLatin1(c.finMonth));
        // The keys have moved on to the last day, so the date was accepted.
        EXPECT_EQ(QApplication::focusWidget(), f.ebox[9]);
    }
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

// The first accounting month follows a closing day changed after the
// period's first day, whether the box is left with Enter or the screen is
// saved from it.
TEST_F(Kaisya, TheFirstMonthFollowsAClosingDayChangedLater) {
    // The 21st lies past the stored closing day 20, so the row starts consistent, with first month
    // 5.
    session.MasterDB->execute(QStringLiteral("UPDATE Com SET SKai='20240421', EKai='20250420', sTuki=5"));
    // The cases run on one database and each starts from what the one before saved. Closing days
    // 25 and 99 bring the month to 4, 10 moves it back to 5 because the 21st is past it, and 31
    // gives 4 again.
    const struct { const char *closing, *startMonth; int stored; bool saveAtOnce; } cases[] = {
        {"25", "04", 4, false}, {"99", "04", 4, true}, {"10", "05", 5, true}, {"31", "04", 4, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.closing);
        Kaisya_frm f(ScreenOpening{session}, &session.company());
        showActive(f);
        f.binder()->focusItem(11);
        f.ebox[10]->clear();
        type(QString::fromLatin1(c.closing));
        // With saveAtOnce the keys are still in the closing day's box when F10 comes, so the save
        // itself has to work out the month; otherwise Enter has done it already.
        if (!c.saveAtOnce) {
            press(Qt::Key_Return);
            EXPECT_EQ(f.start->text(), QString::fromLatin1(c.startMonth));
        }
        press(Qt::Key_F10);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(com("sTuki").toInt(), c.stored);
        EXPECT_EQ(com("Sime").toInt(), QString::fromLatin1(c.closing).toInt());
    }
}

// A closing day the system cannot read (none, 0, 32 to 98, beyond 99)
// would put every date into another closing period: it is refused in its
// box and the stored day stays.
TEST_F(Kaisya, AClosingDayThatIsNoDayIsRefusedInItsBox) {
    // The values lie just outside what is accepted, 1 to 31 and 99 for the month's end, with 45 in
    // the middle of the gap.
    for (const char *closing : {"", "0", "32", "45", "98"}) {
        SCOPED_TRACE(closing);
        dialogs.alerts.clear();
        Kaisya_frm f(ScreenOpening{session}, &session.company());
        showActive(f);
        f.binder()->focusItem(11);
        f.ebox[10]->clear();
        type(QString::fromLatin1(closing));
        press(Qt::Key_F10);
        ASSERT_FALSE(dialogs.alerts.isEmpty());
        EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("請求締日は 1 から 31 までの日（月末は 99）を入力してください。"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.ebox[10]);
        // SetUp stored 20, and no case of the loop may replace it.
        EXPECT_EQ(com("Sime").toInt(), 20);
    }
}

TEST_F(Kaisya, WrongFirstDayIsRefused) {
    // The first four are no dates: seven digits, month 13, day 0 and 31 April. The last is a real
    // date, but its year is not the 2024 the session works in, so it gets a message of its own.
    const struct { const char *first, *message; } cases[] = {
        {"2024041", "開始会計期間の年度設定が間違ってます。"},
        {"20241301", "開始会計期間の年度設定が間違ってます。"},
        {"20240400", "開始会計期間の年度設定が間違ってます。"},
        {"20240431", "開始会計期間の年度設定が間違ってます。"},
        {"20250401", "ここで、対象年度は変更できません。"},
    };
    Kaisya_frm f(ScreenOpening{session}, &session.company());
    showActive(f);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        typeStart(f, c.first);
        EXPECT_EQ(dialogs.alerts.last(), QString::fromUtf8(c.message));
        EXPECT_EQ(QApplication::focusWidget(), f.ebox[8]);
        // The last day is derived from an accepted first day alone; after a refusal the old one
        // stands.
        EXPECT_EQ(f.ebox[9]->text(), QStringLiteral("20250331"));
    }
}

TEST_F(Kaisya, SavesAndReadsBack) {
    {
        Kaisya_frm f(ScreenOpening{session}, &session.company());
        showActive(f);
        type(QStringLiteral("新"));  // the whole name was selected: typing replaces it
        enter();
        enter(QStringLiteral("本店"));
        f.binder()->focusItem(15);  // 端数処理
        // The keypad digit picks the third entry of the list, stored as Hsu 3.
        press(Qt::Key_3, Qt::KeypadModifier);
        press(Qt::Key_Return);
        f.binder()->focusItem(17);  // ランクＡ
        type(QStringLiteral("87.5"));
        f.binder()->focusItem(27);  // the first bank
        type(QStringLiteral("みずほ銀行"));
        f.binder()->focusItem(0);
        press(Qt::Key_F10);  // saves and closes
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(com("Kaisya").toString(), QStringLiteral("新"));
    EXPECT_EQ(com("Tenmei").toString(), QStringLiteral("本店"));
    EXPECT_EQ(com("Hsu").toInt(), 3);
    EXPECT_EQ(com("Kake1").toDouble(), 87.5);
    EXPECT_EQ(com("Bank1").toString(), QStringLiteral("みずほ銀行"));
    EXPECT_EQ(com("Ryaku").toString(), QStringLiteral(" "));  // empty boxes are kept as one blank
    EXPECT_EQ(com("sTuki").toInt(), 4);
    EXPECT_EQ(com("shurui2").toInt(), 2);
    // The save changed the one row of Com and added none.
    EXPECT_EQ(session.MasterDB->scalar(QStringLiteral("SELECT COUNT(*) FROM Com")).toInt(), 1);
    // Not shown: the constructor already fills the boxes from the row. The first form is gone by
    // now, so what they show was stored.
    Kaisya_frm again(ScreenOpening{session}, &session.company());
    EXPECT_EQ(again.ebox[0]->text(), QStringLiteral("新"));
    EXPECT_EQ(again.ebox[12]->text(), QStringLiteral(" 87.50"));
    EXPECT_EQ(again.ebox[18]->text(), QStringLiteral("みずほ銀行"));
}

TEST_F(Kaisya, TaxRatesApplyAtOnce) {
    Kaisya_frm f(ScreenOpening{session}, &session.company());
    showActive(f);
    f.binder()->focusItem(22);
    // From here each Enter moves on one item: year, month, day, rate up to the change, rate after
    // it.
    type(QStringLiteral("2026"));
    enter();
    type(QStringLiteral("13"));  // out of range: brought into range
    enter();
    type(QStringLiteral("40"));
    enter();
    // On Enter, month 13 becomes 12 and day 40 becomes 31, the last of December. The weekday
    // follows the corrected date: 31 December 2026 is a Thursday.
    EXPECT_EQ(f.ebox[32]->text(), QStringLiteral("12"));
    EXPECT_EQ(f.ebox[33]->text(), QStringLiteral("31"));
    EXPECT_EQ(f.weekday->text(), QStringLiteral("木曜"));
    type(QStringLiteral("10"));
    enter();
    type(QStringLiteral("12"));
    press(Qt::Key_F10);
    EXPECT_EQ(option(725), QStringLiteral("20261231"));
    EXPECT_EQ(option(726), QStringLiteral("12"));
    EXPECT_EQ(com("Zeiritu").toInt(), 10);
    // The session given to the screen is changed by the save, so the tax functions use the new
    // values without the year being opened again.
    EXPECT_EQ(session.gTaxChangeDate, QDate(2026, 12, 31));
    EXPECT_EQ(session.gTaxRateBefore, Currency(10));
    EXPECT_EQ(session.gTaxRateAfter, Currency(12));
    // The change date is the last day of the old rate; the new one applies from the day after.
    EXPECT_FALSE(tax::IsAfterRateChange(session, QDate(2026, 12, 31)));
    // 1000 at the rate after the change, 12 %, is 120.
    EXPECT_EQ(tax::ZeiGaku(session, true, Currency(1000), 1, 1), Currency(120));
}

// An empty rate would untax every later slip, an empty date box would
// move the change to 1 January: each is refused, and nothing is written.
TEST_F(Kaisya, EmptyRateOrChangeDateIsRefused) {
    // Here item is where the keys are put and box the index in ebox of that same box, as the two
    // numberings differ.
    const struct { int item, box; const char *message; } cases[] = {
        {25, 17, "「消費税率」が入力されていません。"},
        {26, 34, "「変更後の消費税率」が入力されていません。"},
        {22, 31, "「税率変更日の年」が入力されていません。"},
        {23, 32, "「税率変更日の月」が入力されていません。"},
        {24, 33, "「税率変更日の日」が入力されていません。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        Kaisya_frm f(ScreenOpening{session}, &session.company());
        showActive(f);
        f.binder()->focusItem(c.item);
        f.ebox[c.box]->clear();
        press(Qt::Key_F10);
        ASSERT_FALSE(dialogs.alerts.isEmpty());
        EXPECT_EQ(dialogs.alerts.last(), QString::fromUtf8(c.message));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.ebox[c.box]);
        EXPECT_EQ(option(726), QStringLiteral("10"));
        EXPECT_EQ(option(725), QStringLiteral("20190930"));
        EXPECT_EQ(com("Zeiritu").toInt(), 8);
        EXPECT_EQ(session.gTaxRateAfter, Currency(10));
        EXPECT_EQ(session.gTaxChangeDate, QDate(2019, 9, 30));
    }
}

// A change date the boxes do not form is refused in the box at fault when
// the screen is saved from another box, never moved to another day
// unseen; a leap day and every month's last day are taken as typed.
TEST_F(Kaisya, AChangeDateThatIsNoDateIsRefusedInItsBox) {
    // The day's upper limit in the message comes from the year and month typed: 28 for February
    // 2025, 30 for April. A wrong month is told first, as it leaves no limit for the day.
    const struct { const char *year, *month, *day, *message; int box; } refused[] = {
        {"2025", "2", "29", "「税率変更日の日」の範囲は１から２８です。", 33},
        {"2024", "4", "31", "「税率変更日の日」の範囲は１から３０です。", 33},
        {"2024", "13", "1", "「税率変更日の月」の範囲は１から１２です。", 32},
        {"2024", "0", "1", "「税率変更日の月」の範囲は１から１２です。", 32},
        {"2024", "9", "0", "「税率変更日の日」の範囲は１から３０です。", 33},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.message);
        Kaisya_frm f(ScreenOpening{session}, &session.company());
        showActive(f);
        // Set by code because Enter in these boxes would bring a wrong figure into range; the save
        // then meets the date exactly as it stands.
        f.ebox[31]->setText(QString::fromLatin1(c.year));
        f.ebox[32]->setText(QString::fromLatin1(c.month));
        f.ebox[33]->setText(QString::fromLatin1(c.day));
        f.binder()->focusItem(26);  // saved from the rate after the change
        press(Qt::Key_F10);
        ASSERT_FALSE(dialogs.alerts.isEmpty());
        EXPECT_EQ(dialogs.alerts.last(), QString::fromUtf8(c.message));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.ebox[c.box]);
        // The whole text is selected, so the next figure typed replaces it.
        EXPECT_EQ(f.ebox[c.box]->selectedText(), f.ebox[c.box]->text());
        EXPECT_EQ(option(725), QStringLiteral("20190930"));
        EXPECT_EQ(session.gTaxChangeDate, QDate(2019, 9, 30));
    }
    // Covers the last day of all twelve months, with February once in a leap year and once in a
    // common one. No two dates are alike, so each save has to change what the case before stored.
    const struct { const char *year, *month, *day, *stored; } taken[] = {
        {"2024", "2", "29", "20240229"}, {"2025", "2", "28", "20250228"}, {"2024", "1", "31", "20240131"},
        {"2024", "3", "31", "20240331"}, {"2024", "4", "30", "20240430"}, {"2024", "5", "31", "20240531"},
        {"2024", "6", "30", "20240630"}, {"2024", "7", "31", "20240731"}, {"2024", "8", "31", "20240831"},
        {"2024", "9", "30", "20240930"}, {"2024", "10", "31", "20241031"}, {"2024", "11", "30", "20241130"},
        {"2024", "12", "31", "20241231"},
    };
    for (const auto &c : taken) {
        SCOPED_TRACE(c.stored);
        dialogs.alerts.clear();
        Kaisya_frm f(ScreenOpening{session}, &session.company());
        showActive(f);
        f.ebox[31]->setText(QString::fromLatin1(c.year));
        f.ebox[32]->setText(QString::fromLatin1(c.month));
        f.ebox[33]->setText(QString::fromLatin1(c.day));
        f.binder()->focusItem(26);
        press(Qt::Key_F10);
        EXPECT_TRUE(dialogs.alerts.isEmpty());
        EXPECT_EQ(option(725), QString::fromLatin1(c.stored));
        EXPECT_EQ(session.gTaxChangeDate, QDate::fromString(QString::fromLatin1(c.stored), QStringLiteral("yyyyMMdd")));
    }
}

TEST_F(Kaisya, ClearedScreenIsNeverSaved) {
    Kaisya_frm f(ScreenOpening{session}, &session.company());
    showActive(f);
    // Enter on the last item leads to the confirmation box, and Enter there saves and empties the
    // screen for further typing instead of closing it.
    f.binder()->moveLastItem();
    enter();  // to the confirmation box
    enter();  // saves, then clears
    EXPECT_EQ(f.ebox[0]->text(), QString());
    EXPECT_EQ(f.start->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
    f.binder()->focusItem(13);
    press(Qt::Key_F10);  // in a list: saving without closing
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("「会社名」が入力されていません。"));
    EXPECT_TRUE(f.isVisible());
    // The row was saved just before with its old values, so finding the name here shows that the
    // emptied boxes did not reach it.
    EXPECT_EQ(com("Kaisya").toString(), QStringLiteral("山田酒店"));
    EXPECT_EQ(com("SKai").toString(), QStringLiteral("20240401"));
    // A name alone is not enough: the period must stay readable.
    f.binder()->focusItem(0);
    type(QStringLiteral("名"));
    press(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("「開始会計期間」が入力されていません。"));
    EXPECT_EQ(com("Kaisya").toString(), QStringLiteral("山田酒店"));
}

TEST_F(Kaisya, BlankNameHoldsEnterAndF2Refuses) {
    Kaisya_frm f(ScreenOpening{session}, &session.company());
    showActive(f);
    // Two blanks count as no name: Enter stays in the box, whereas Down leaves it without asking.
    f.ebox[0]->setText(QStringLiteral("  "));
    enter();
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[1]);
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.errors.last(), QStringLiteral("会社は削除できません｡"));
    EXPECT_EQ(dialogs.errorTitles.last(), QString());
    f.binder()->focusItem(13);
    press(Qt::Key_F2);
    // Still the one error from the box: F2 does nothing while a list has the keys.
    EXPECT_EQ(dialogs.errors.size(), 1);
    press(Qt::Key_F1);  // in a list F1 clears
    EXPECT_EQ(f.ebox[0]->text(), QString());
    // F1 empties the boxes and leaves the stored row alone.
    EXPECT_EQ(com("Kaisya").toString(), QStringLiteral("山田酒店"));
}

TEST_F(Kaisya, LogoPickerKeepsTheChoice) {
    QDir(td.root()).mkpath(QStringLiteral("pics"));
    const QString pics = td.file(QStringLiteral("pics"));
    // The file holds PNG data under a GIF name; Qt can tell an image's format from its content.
    // The capital ending also shows that the *.gif filter finds it whatever its case.
    QImage(20, 10, QImage::Format_RGB32).save(pics + QStringLiteral("/logo.GIF"), "PNG");  // no GIF writer
    QImage(20, 10, QImage::Format_RGB32).save(pics + QStringLiteral("/mark.bmp"), "BMP");
    // Option 9 holds the picture folder and option 10 the file name, so the picker opens with
    // mark.bmp chosen.
    session.MasterDB->execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (9, ?), (10, 'mark.bmp')"), {pics});
    session.gLogoOnForms = 1;
    Kaisya_frm f(ScreenOpening{session}, &session.company());
    showActive(f);
    EXPECT_TRUE(f.Logo->isVisible());
    // Must be in place before Logo is clicked: the picker is modal, and click() returns when it
    // has closed.
    ModalAnswer picker([](QWidget *w) {
        auto *p = static_cast<LogoSetting_frm *>(w);
        EXPECT_EQ(p->fileName(), QStringLiteral("mark.bmp"));
        EXPECT_FALSE(p->LogoPicture->pixmap().isNull());
        p->PicType->setCurrentIndex(1);
        ASSERT_TRUE(p->selectFile(QStringLiteral("logo.GIF")));
        p->ShowPreview();
        EXPECT_EQ(p->PicType->currentText(), QStringLiteral("*.gif"));
        QTest::keyClick(p->FileBox, Qt::Key_F10);
    });
    f.Logo->click();
    // The folder is compared in its absolute form, which is how the picker stores it.
    EXPECT_EQ(option(9), QDir(pics).absolutePath());
    EXPECT_EQ(option(10), QStringLiteral("logo.GIF"));
    // Esc stores nothing; confirming without a file keeps the folder alone.
    picker.setAnswer([](QWidget *w) { QTest::keyClick(static_cast<LogoSetting_frm *>(w)->PicType, Qt::Key_Escape); });
    f.Logo->click();
    EXPECT_EQ(option(10), QStringLiteral("logo.GIF"));
    picker.setAnswer([](QWidget *w) {
        auto *p = static_cast<LogoSetting_frm *>(w);
        // With no file selected the button still confirms: the folder is stored again and the file
        // name from before is dropped.
        p->FileBox->clearSelection();
        p->Command->click();
    });
    f.Logo->click();
    EXPECT_EQ(option(9), QDir(pics).absolutePath());
    EXPECT_EQ(option(10), QString(""));
}

}  // namespace
