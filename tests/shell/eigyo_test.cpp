// The office screen from the keyboard: new office, counters, short name,
// lookup, deletion.
#include "../foundation/BinderTestForm.h"
#include "foundation/Help_frm.h"
#include "foundation/SlipCounters.h"
#include "shell/Dispatcher.h"
#include "shell/DispatchRegistry.h"
#include "shell/Eigyo_frm.h"
#include "shell/MenuScreen.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/Slip_frm.h"
#include "support/FakeDialogs.h"
#include "support/KeyTyping.h"
#include "support/LookupLines.h"
#include "support/MenuSessionTest.h"
#include "support/ModalAnswer.h"
#include "support/ScreenControls.h"

#include <QPushButton>

using namespace zv;
using namespace zv::test;

namespace {

// Runs the office screen on its own, without the menu, on a fresh 2026 database. The fake dialogs
// record alerts and questions, and choices sets the answers in advance.
class Eigyo : public ::testing::Test {
protected:
    void SetUp() override {
        td.makeYear(2026);
        session.MasterDB = td.openYear(2026);
        // Office 1 is the current one, which the deletion test relies on.
        session.gEigCode = 1;
    }
    // Lets go of the session's database before the fixture's members are destroyed.
    void TearDown() override { session.MasterDB.reset(); }
    // Stores the short name as one blank and leaves the counters other than DurNo to the table's
    // defaults.
    void addOffice(int code, const char *name, int durNo = 1) {
        session.MasterDB->execute(QStringLiteral("INSERT INTO Eig (Code, kana, Namae, Ryaku, DurNo) VALUES (?, 'ｶﾅ', ?, ' ', ?)"),
                          {code, QString::fromUtf8(name), durNo});
    }
    // A column name cannot be bound as a parameter, so it is put into the text, while the code is
    // bound. An office without a row gives an invalid QVariant.
    QVariant office(int code, const char *field) {
        return session.MasterDB->scalar(QStringLiteral("SELECT %1 FROM Eig WHERE Code = ?").arg(QLatin1String(field)), {code});
    }
    int offices() { return session.MasterDB->scalar(QStringLiteral("SELECT COUNT(*) FROM Eig")).toInt(); }
    TestData td;
    FakeDialogs dialogs;
    Session session;  // the one the screen opens with
};

TEST_F(Eigyo, NewOfficeTakesTheNextCodeAndItsCounters) {
    addOffice(1, "本店");
    addOffice(2, "支店");
    addOffice(5, "倉庫");
    Eigyo_frm f(ScreenOpening{session});
    showActive(f);
    enter();
    // The proposal is the highest code plus one: with 1, 2 and 5 stored it is 6, and the gap at 3
    // is not filled. The box pads it to two places.
    EXPECT_EQ(f.ebox[0]->text(), QStringLiteral(" 6"));
    EXPECT_EQ(f.lines.mode->text(), QStringLiteral("新規"));
    enter(QStringLiteral("ｷﾀ"));
    enter(QStringLiteral("北営業所"));
    EXPECT_EQ(f.ebox[3]->text(), QStringLiteral("北営業所"));  // the short name follows the name
    // Six times Enter leads from the short name in box 3 to the first counter in box 9.
    for (int i = 3; i < 9; ++i) enter();
    enter(QStringLiteral("100"));  // 見積伝票No
    EXPECT_EQ(f.ebox[9]->text(), QStringLiteral("   100"));
    while (QApplication::focusWidget() != f.lines.RecField) enter();
    // Enter on RecField is what saves the new office.
    enter();
    EXPECT_EQ(office(6, "Namae").toString(), QStringLiteral("北営業所"));
    EXPECT_EQ(office(6, "Ryaku").toString(), QStringLiteral("北営業所"));
    EXPECT_EQ(office(6, "Tel").toString(), QStringLiteral(" "));  // an empty box is kept as one blank
    EXPECT_EQ(office(6, "MitNo").toInt(), 100);
    EXPECT_EQ(office(6, "DurNo").toInt(), 1);  // a counter left empty starts at 1
    // After saving, the screen is empty and back in its 参照 mode, ready for the next code.
    EXPECT_EQ(f.ebox[0]->text(), QString());
    EXPECT_EQ(f.lines.mode->text(), QStringLiteral("参照"));
}

TEST_F(Eigyo, CounterMayBeLoweredHere) {
    addOffice(1, "本店");
    addOffice(2, "支店", 1200);
    Eigyo_frm f(ScreenOpening{session});
    showActive(f);
    enter(QStringLiteral("2"));
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("支店"));
    // Box 13 shows DurNo, padded to six places; box 10 shows a counter that addOffice did not set.
    EXPECT_EQ(f.ebox[13]->text(), QStringLiteral("  1200"));
    EXPECT_EQ(f.ebox[10]->text(), QStringLiteral("     1"));
    f.binder()->focusItem(13);
    type(QStringLiteral("900"));
    press(Qt::Key_F10);
    EXPECT_EQ(office(2, "DurNo").toInt(), 900);
    // The lowered value is also what the slip side reads, not just what the office row holds.
    EXPECT_EQ(Utility::LastSlipNo(session.db(), QStringLiteral("Dur"), 2), 900);
    EXPECT_EQ(offices(), 2);
}

// A counter set below a number a stored slip of its kind has is asked
// about first, as on the slip-number screen; いいえ keeps what was typed
// and writes nothing.
TEST_F(Eigyo, ACounterOverlappingStoredSlipsIsAskedAboutFirst) {
    addOffice(1, "本店");
    addOffice(2, "支店", 1200);
    // Slip 950 of office 2 lies above the 900 typed below, so new slips counted from 900 would run
    // into it.
    session.MasterDB->execute(QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TorCode, EigCode) VALUES (950, '2026-05-01', 1, 2)"));
    Eigyo_frm f(ScreenOpening{session});
    showActive(f);
    enter(QStringLiteral("2"));
    f.binder()->focusItem(13);
    type(QStringLiteral("900"));
    dialogs.choices = {false};
    press(Qt::Key_F10);
    EXPECT_EQ(dialogs.questions,
              QStringList{"「売上伝票No」の900は登録済みの伝票番号(950まで)と重なります。保存してよろしいですか？"});
    EXPECT_EQ(office(2, "DurNo").toInt(), 1200) << "nothing written";
    EXPECT_EQ(f.ebox[13]->number(), Currency(900)) << "what was typed stays";

    // The typed 900 is still in its box, so pressing F10 again is enough; this time the answer is
    // yes and the row changes.
    dialogs.choices = {true};
    press(Qt::Key_F10);
    EXPECT_EQ(office(2, "DurNo").toInt(), 900);
}

// Another workstation raised a counter while the office was on show: a
// save that did not retype it keeps the raise; one that retyped it is
// refused, naming the counter, and nothing is written.
TEST_F(Eigyo, ACounterRaisedElsewhereIsNeverWrittenBack) {
    addOffice(1, "本店");
    addOffice(2, "支店", 1200);
    Eigyo_frm f(ScreenOpening{session});
    showActive(f);
    enter(QStringLiteral("2"));
    session.MasterDB->execute(QStringLiteral("UPDATE Eig SET DurNo = 1300 WHERE Code = 2"));  // a sale saved elsewhere
    // Only the name is retyped. The screen still shows 1200, so writing back all its boxes would
    // undo the 1300 stored meanwhile.
    f.binder()->focusItem(2);
    type(QStringLiteral("西支店"));
    press(Qt::Key_F10);
    EXPECT_EQ(office(2, "Namae").toString(), QStringLiteral("西支店"));
    EXPECT_EQ(office(2, "DurNo").toInt(), 1300);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();

    // Calls the office up again, so the screen now starts from 1300 before the row changes a
    // second time.
    enter(QStringLiteral("2"));
    session.MasterDB->execute(QStringLiteral("UPDATE Eig SET DurNo = 1400 WHERE Code = 2"));
    f.binder()->focusItem(13);
    // 2000 is higher than the stored 1400 and is refused all the same: what counts is that the row
    // changed since it was shown, not which number is larger.
    type(QStringLiteral("2000"));
    press(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts,
              QStringList{"「売上伝票No」がほかの端末で 1400 に変更されました。確かめてから入力し直して下さい。"});
    EXPECT_EQ(office(2, "DurNo").toInt(), 1400) << "nothing written";
}

TEST_F(Eigyo, ShortNameAlreadyTypedStays) {
    Eigyo_frm f(ScreenOpening{session});
    showActive(f);
    enter();
    enter();
    type(QStringLiteral("とても長い営業所の名前"));  // 22 bytes
    // Leaving the name box upwards must cut the text and fill the short name just as Enter does.
    press(Qt::Key_Up);
    // A full-width character counts as 2 bytes, so 10 of the 11 characters fit into 20 bytes and 5
    // of them into the short name's 10.
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("とても長い営業所の名"));  // cut to 20 bytes
    EXPECT_EQ(f.ebox[3]->text(), QStringLiteral("とても長い"));           // cut to the short name's 10
    // The short name now has a text of its own, so the change of name that follows must not
    // overwrite it.
    f.ebox[3]->setText(QStringLiteral("略"));
    f.binder()->focusItem(2);
    enter(QStringLiteral("別名"));
    EXPECT_EQ(f.ebox[3]->text(), QStringLiteral("略"));
}

TEST_F(Eigyo, CodeWiderThanItsMaskIsRefused) {
    Eigyo_frm f(ScreenOpening{session});
    showActive(f);
    // The code has two places, so 123 is over the limit of 99. The focus stays in the box, and F10
    // cannot save around the refusal either.
    enter(QStringLiteral("123"));
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("「コード」は99までの数値で入力してください。"));
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
    press(Qt::Key_F10);
    EXPECT_EQ(offices(), 0);
}

TEST_F(Eigyo, LookupShowsTheChosenOffice) {
    addOffice(1, "本店");
    addOffice(3, "支店");
    Eigyo_frm f(ScreenOpening{session});
    showActive(f);
    // The answer is prepared before F6, because the lookup window is modal and the key press
    // returns only once it has closed. Down moves from 本店 to 支店 and Return takes it.
    ModalAnswer lookup([](QWidget *w) {
        auto *h = static_cast<Help_frm *>(w);
        QTest::keyClick(test::kanaBox(h), Qt::Key_Down);
        QTest::keyClick(test::kanaBox(h), Qt::Key_Return);
    });
    press(Qt::Key_F6);
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("支店"));
    // Escape closes the lookup without a choice, and the office on show must stay.
    lookup.setAnswer([](QWidget *w) { QTest::keyClick(test::kanaBox(w), Qt::Key_Escape); });
    press(Qt::Key_F6);
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("支店"));
}

TEST_F(Eigyo, DeleteAsksFirst) {
    addOffice(1, "本店");
    addOffice(2, "支店");
    Eigyo_frm f(ScreenOpening{session});
    showActive(f);
    enter(QStringLiteral("2"));
    dialogs.choices = {false};  // "いいえ"
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.questions.last(), QStringLiteral("支店を削除してよろしいですか？"));
    EXPECT_EQ(offices(), 2);
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("支店"));
    dialogs.choices = {true};  // "削除"
    press(Qt::Key_F2);
    EXPECT_EQ(offices(), 1);
    // An invalid value means that no row was found, so the deleted office really is 2 and not the
    // other one.
    EXPECT_FALSE(office(2, "Namae").isValid());
    EXPECT_EQ(f.ebox[2]->text(), QString());
}

// Two separate refusals: office 1 is the session's current office, and office 2 owns the slip
// inserted into Dny.
TEST_F(Eigyo, CurrentOfficeOrOfficeWithSlipsStays) {
    addOffice(1, "本店");
    addOffice(2, "支店");
    session.MasterDB->execute(QStringLiteral("INSERT INTO Dny (EigCode, Dno, Eda, TorCode, Getudo) VALUES (2, 1, 1, 1, 4)"));
    Eigyo_frm f(ScreenOpening{session});
    showActive(f);
    enter(QStringLiteral("1"));
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("現在の営業所は削除できません。"));
    // The code box still holds 1 and is emptied, so that 2 is typed into an empty box.
    f.ebox[0]->clear();
    enter(QStringLiteral("2"));
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("伝票が登録されている営業所は削除できません。"));
    EXPECT_EQ(offices(), 2);
}

// A new year keeps an office's balances and stock without its slips: an
// office whose customer, supplier or product ledger rows stand stays, or
// its carried receivables and stock would hang on no office.
TEST_F(Eigyo, AnOfficeWithLedgerRowsButNoSlipsStays) {
    // One row for each of the three ledger tables, all for office 2, so each table is shown to
    // block the deletion by itself.
    const char *rows[] = {
        "INSERT INTO Tto (TorCode, NouCode, EigCode, Nendo, Zan) VALUES (1, 0, 2, 2026, 50000)",
        "INSERT INTO Tsi (SirCode, EigCode, Nendo, Zan) VALUES (1, 2, 2026, 30000)",
        "INSERT INTO Thi (HinCode, SizCode, EigCode, Nendo, Zan) VALUES ('0000000000001', '0000000000001', 2, 2026, 12)",
    };
    for (const char *row : rows) {
        SCOPED_TRACE(row);
        // Every pass starts from empty tables. A ledger row left by the pass before would block
        // the deletion and hide that the current table is not looked at.
        session.MasterDB->execute(QStringLiteral("DELETE FROM Eig"));
        for (const char *table : {"Tto", "Tsi", "Thi"}) session.MasterDB->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        addOffice(1, "本店");
        addOffice(2, "支店");
        session.MasterDB->execute(QString::fromLatin1(row));
        dialogs.alerts.clear();
        dialogs.questions.clear();
        // With yes prepared, a question that did come up would lead to the deletion, and the count
        // of offices below would show it.
        dialogs.choices = {true};
        Eigyo_frm f(ScreenOpening{session});
        showActive(f);
        enter(QStringLiteral("2"));
        press(Qt::Key_F2);
        // Stops here if there was no alert, because last() must not be called on an empty list.
        ASSERT_FALSE(dialogs.alerts.isEmpty());
        EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("台帳が残っている営業所は削除できません。"));
        // The refusal comes before the question, so the operator is not asked about something that
        // cannot be done.
        EXPECT_TRUE(dialogs.questions.isEmpty());
        EXPECT_EQ(offices(), 2);
        EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("支店"));
    }
}

TEST_F(Eigyo, ButtonsOnlyNameTheKeys) {
    addOffice(1, "本店");
    Eigyo_frm f(ScreenOpening{session});
    showActive(f);
    enter(QStringLiteral("1"));
    // Clicks each command button in turn. The window must stay open and the office, the row and
    // the dialogs untouched: the work is done by the keys themselves.
    for (QPushButton *b : f.lines.Command) b->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("本店"));
    EXPECT_EQ(offices(), 1);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

// An office added from the menu with its counter boxes left empty, made
// current with the menu's Space key: its first sales slip, typed in
// through the menu's slip screen, is saved under number 1.
class NewOfficeFromTheMenu : public MenuSessionTest {};

TEST_F(NewOfficeFromTheMenu, ItsFirstSlipIsNumberOne) {
    // The master rows the slip needs: a customer with its class, and a product with its unit and
    // one size.
    running().MasterDB->execute("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
    running().MasterDB->execute("INSERT INTO Tni (Code, Namae) VALUES (1, '本')");
    running().MasterDB->execute("INSERT INTO Tor (Code, TbnCode, Namae, Kana, Sime, Zeituuchi) VALUES (100, 1, '山田商店', 'ﾔﾏﾀﾞ', 20, 1)");
    running().MasterDB->execute("INSERT INTO Hin (Code, Namae, TniCode, ZeiFlag) VALUES ('0000000001001', 'ボールペン', 1, 1)");
    running().MasterDB->execute("INSERT INTO Siz (HinCode, Code, Namae, Teika, Uri1) VALUES ('0000000001001', '0000000000001', '黒', 150, 120)");
    running().gEigCode = 1;
    // The business year runs from April 2026 to March 2027, so the slip date of 10 June 2026 lies
    // inside it.
    running().gNendo = 2026;
    running().gFiscalStartMonth = 4;
    running().gFiscalEndMonth = 3;
    running().gSlipDate = QDateTime(QDate(2026, 6, 10), QTime());

    session.dispatcher().DispatchMenu(QStringLiteral("営業所"));
    auto *offices = qobject_cast<Eigyo_frm *>(session.workForms().find("Eigyo_frm", "Eig"));
    ASSERT_NE(offices, nullptr);
    showActive(*offices);
    offices->ebox[0]->setFocus();
    enter();  // the next free code, 2
    enter(QStringLiteral("ｷﾀ"));
    enter(QStringLiteral("北営業所"));
    // The limit of 20 steps keeps the loop from running forever if the focus never arrives; the
    // assertion after it reports that case.
    for (int box = 0; box < 20 && QApplication::focusWidget() != offices->lines.RecField; ++box)
        enter();  // every counter left empty
    ASSERT_EQ(QApplication::focusWidget(), offices->lines.RecField);
    enter();
    // All eight counters are checked, because an empty box has to be stored as 1 for each kind of
    // slip.
    for (const char *counter : {"MitNo", "DcrNo", "DhrNo", "DsrNo", "DurNo", "DshNo", "DnyNo", "SeikyuNo"})
        EXPECT_EQ(running().MasterDB->scalar(QStringLiteral("SELECT %1 FROM Eig WHERE Code = 2").arg(QLatin1String(counter))).toInt(), 1)
            << counter;
    offices->close();

    // Space on the menu moves on to the next office. The slip screen opened afterwards must work
    // for office 2, hence the assertion before going on.
    QTest::keyClick(&menu.Screen(), Qt::Key_Space);
    ASSERT_EQ(running().gEigCode, 2);
    session.dispatcher().DispatchMenu(QStringLiteral("売上伝票処理"));
    auto *slip = dynamic_cast<slips::Slip_frm *>(session.workForms().find("Slip_frm", "Dur"));
    ASSERT_NE(slip, nullptr);
    showActive(*slip);
    ASSERT_EQ(QApplication::focusWidget(), zv::test::control<TextBox>(*slip, QStringLiteral("ebox0")));
    enter();  // the proposed number
    enter(), enter(), enter();  // the proposed date
    KeyTyping::choose(1);       // class
    KeyTyping::choose(100);     // customer
    for (int box = 0; box < 20 && QApplication::focusWidget() != zv::test::control<TextBox>(*slip, QStringLiteral("ebox4")); ++box)
        enter();  // the header's proposals
    ASSERT_EQ(QApplication::focusWidget(), zv::test::control<TextBox>(*slip, QStringLiteral("ebox4")));
    enter();  // no remark: the first line
    ASSERT_EQ(QApplication::focusWidget(), slip->grid().row(0).fKubun);
    enter();  // 売上
    // Typed without the leading zeros of the stored code 0000000001001.
    enter(QStringLiteral("1001"));
    enter(), enter();  // name, size name
    ASSERT_EQ(QApplication::focusWidget(), slip->grid().row(0).fSuu);
    enter(QStringLiteral("10"));
    enter();  // unit
    enter(QStringLiteral("100"));
    press(Qt::Key_F10);
    // An alert would mean that the slip was refused, so the list must be empty before the stored
    // number says anything.
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(running().MasterDB->scalar("SELECT Dno FROM Dur WHERE EigCode = 2").toInt(), 1);
    // The counter holds the number the next slip will take: it stood at 1, the slip was saved as
    // 1, and it now stands at 2.
    EXPECT_EQ(Utility::LastSlipNo(running().db(), QStringLiteral("Dur"), 2), 2);
}

}  // namespace
