// The customer and supplier screen from the keyboard.
#include "foundation/Help_frm.h"
#include "foundation/TextBox.h"
#include "foundation/mBureaucrat.h"
#include "masters/partners/Deal_frm.h"
#include "PartnerFixture.h"
#include "ScreenKeys.h"
#include "support/FakeDialogs.h"
#include "support/LookupLines.h"
#include "support/ModalAnswer.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace zv;
using namespace zv::test;

namespace {

// Works the shared customer and supplier screen from the keyboard, with the kind, Tor or Sir,
// chosen by the argument to opening(). SetUp() registers the classes and staff that the screen's
// combos offer, and tests add partners straight into the tables when they need stored ones. Keys
// then go through enter(), keypad(), type() and press(), or focusItem() jumps to a field, and the
// outcome is read from the widgets, from FakeDialogs and through tor() and sir(). Alerts and
// questions are mostly compared as whole lists, so an extra or missing dialog fails the test too.
class DealScreenTest : public PartnerFixture {
protected:
    // The base SetUp() has to run first, as exec() needs the database it prepares. Class 1 exists
    // for both kinds because the helpers below file their partners under it and keypad(1) selects
    // it.
    void SetUp() override {
        PartnerFixture::SetUp();
        exec("INSERT INTO Tbn (Code, Kana, Namae) VALUES (1, 'ｵﾛｼ', '卸'), (2, 'ｺｳﾘ', '小売')");
        exec("INSERT INTO Sbn (Code, Kana, Namae) VALUES (1, 'ﾒｰｶｰ', 'メーカー')");
        exec("INSERT INTO Tan (Code, Namae) VALUES (1, '佐藤'), (2, '鈴木')");
    }
    // The column name is spliced in while the code is bound. With no such row the result is an
    // invalid QVariant, which the tests use to tell a missing partner from an empty field.
    QVariant tor(qint64 code, const char *field) {
        return scalar(QStringLiteral("SELECT %1 FROM Tor WHERE Code=?").arg(QLatin1String(field)), {code});
    }
    QVariant sir(qint64 code, const char *field) {
        return scalar(QStringLiteral("SELECT %1 FROM Sir WHERE Code=?").arg(QLatin1String(field)), {code});
    }
    // Fills the class, the closing day and the tax and rounding codes, so that the stored customer
    // can be loaded and saved again without meeting a refusal. The name doubles as the short name.
    void addCustomer(qint64 code, int sime = 20, const char *name = "山田商店") {
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Ryaku, Sime, Zeituuchi, HsuType, Hsu) VALUES (?, 1, ?, ?, ?, 1, 1, 1)",
             {code, QString::fromUtf8(name), QString::fromUtf8(name), sime});
    }
    // SimeFlag 1 means the supplier follows the company's closing day, so no day of its own is
    // given.
    void addSupplier(qint64 code, const char *name = "大阪物産") {
        exec("INSERT INTO Sir (Code, SbnCode, Namae, Ryaku, SimeFlag) VALUES (?, 1, ?, ?, 1)",
             {code, QString::fromUtf8(name), QString::fromUtf8(name)});
    }
    FakeDialogs dialogs;
};

// A class of the screen's kind must be registered before a partner is
// saved: the screen opens with the word where, and waits in 分類コード.
TEST_F(DealScreenTest, WithoutAClassOfItsKindTheScreenSaysWhereToRegisterOne) {
    // Just the supplier classes go; the customer classes from SetUp() stay, so the first screen
    // must open silently and the second must complain.
    exec("DELETE FROM Sbn");
    Deal_frm customers(opening(QStringLiteral("Tor")));
    showActive(customers);
    // Lets work queued during opening run, so that an alert raised late would be recorded before
    // the list is read.
    QApplication::processEvents();
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(QApplication::focusWidget(), customers.ebox[0]);
    customers.close();

    Deal_frm suppliers(opening(QStringLiteral("Sir")));
    showActive(suppliers);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.alerts, QStringList{"仕入先分類が登録されていません。\nメニューの「仕入先別分類」で登録してください。"});
    EXPECT_EQ(QApplication::focusWidget(), suppliers.cbox[0]);
}

TEST_F(DealScreenTest, CustomerIsTypedInByKeyboardAlone) {
    // With customer 7 on file, the code offered below is 8, which shows that the number comes from
    // the table.
    addCustomer(7);
    Deal_frm f(opening(QStringLiteral("Tor")));
    showActive(f);
    EXPECT_EQ(f.title->text(), "得意先マスター登録");
    enter();
    EXPECT_EQ(f.ebox[0]->text().trimmed(), "8");
    EXPECT_EQ(f.mode->text(), "新規");
    // keypad() picks the combo entry with that code and moves on to the next field, so no Enter
    // follows it. An Enter by itself leaves a combo as it is.
    keypad(2);  // 分類コード: 小売
    enter(QStringLiteral("ｶﾜｸﾞﾁ"));
    enter(QStringLiteral("川口工業株式会社"));
    // Five full-width characters make ten bytes, the length the short name is cut to.
    EXPECT_EQ(f.ebox[3]->text(), "川口工業株");  // the short name follows the name
    enter();
    enter(QStringLiteral("本店"));
    enter(QStringLiteral("332-0001"));
    enter(QStringLiteral("埼玉県川口市"));
    enter();
    enter(QStringLiteral("048-111-2222"));
    enter();
    enter(QStringLiteral("田中"));
    enter();                     // 地位コード: none
    keypad(2);                   // 敬称: 御中
    enter();                     // 地区コード: none
    keypad(2);                   // 税額通知: 納品書毎
    // Nothing is chosen here, yet HsuType is expected as 1 below: the screen starts a new customer
    // with 円未満 already selected.
    enter();                     // 端数処理ﾀｲﾌﾟ: 円未満
    keypad(2);                   // 端数処理: 四捨五入
    keypad(3);                   // 支払コード: 振込
    keypad(1);                   // 担当者: 佐藤
    enter(QStringLiteral("3"));  // ランク
    enter(QStringLiteral("25")); // 請求締日
    keypad(2);                   // 回収月: 翌月
    enter(QStringLiteral("10")); // 回収日
    enter(QStringLiteral("5000000"));
    // The amount is typed as bare digits; leaving the box adds the separators and pads it on the
    // left.
    EXPECT_EQ(f.ebox[14]->text(), "  5,000,000");
    // These two pass the bank account and the customer invoiced in this one's place, both left
    // empty; seikyu is then stored as 0.
    enter();
    enter();
    EXPECT_EQ(QApplication::focusWidget(), f.lines.RecField);
    enter();
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('|').toStdString();
    EXPECT_EQ(tor(8, "Namae").toString(), "川口工業株式会社");
    EXPECT_EQ(tor(8, "Ryaku").toString(), "川口工業株");
    EXPECT_EQ(tor(8, "Kana").toString(), "ｶﾜｸﾞﾁ");
    // The fax number was passed over with Enter, and an empty text is stored as one blank.
    EXPECT_EQ(tor(8, "Fax").toString(), " ");
    // Spelling out std::pair in the first element fixes the type of the list, so the others can be
    // plain braces.
    for (const auto &[field, value] : {std::pair{"TbnCode", 2}, {"ChiCode", 0}, {"KeishoCode", 2}, {"Zeituuchi", 2},
                                       {"HsuType", 1}, {"Hsu", 2}, {"Shicode", 3}, {"TanCode", 1}, {"RCode", 3},
                                       {"Sime", 25}, {"KTuki", 2}, {"KHi", 10}, {"UMax", 5000000}, {"seikyu", 0}})
        EXPECT_EQ(tor(8, field).toLongLong(), value) << field;
    EXPECT_EQ(f.ebox[0]->text(), "");
    EXPECT_EQ(f.mode->text(), "参照");
}

TEST_F(DealScreenTest, SupplierScreenShowsItsOwnBlockAfterTheCommonOne) {
    Deal_frm f(opening(QStringLiteral("Sir")));
    showActive(f);
    EXPECT_EQ(f.title->text(), "仕入先マスター登録");
    // Item numbers run through boxes and combos together and so differ from the indexes of ebox
    // and cbox: item 3 is ebox[2], and item 21 is ebox[12]. Fields of the customer block have
    // neither a visible control nor a caption here.
    for (int item : {18, 21, 26}) {
        EXPECT_FALSE(f.control(item)->isVisible()) << item;
        EXPECT_EQ(f.caption(item), nullptr);
    }
    for (int item : {27, 30, 40}) EXPECT_TRUE(f.control(item)->isVisible()) << item;
    // Item 17 closes the common block. Enter goes from there to 27, so the focus does not stop on
    // the hidden customer items in between.
    f.binder()->focusItem(17);
    enter();
    EXPECT_EQ(QApplication::focusWidget(), f.control(27));
}

// A supplier typed and not saved is kept: Esc asks, with いいえ chosen,
// and the screen stays with what was typed; はい closes it, saving nothing.
TEST_F(DealScreenTest, EscOnATypedSupplierAsksAndNoKeepsIt) {
    Deal_frm f(opening(QStringLiteral("Sir")));
    showActive(f);
    enter();  // the next free code
    keypad(1);
    // Jumping by item skips the reading, which is not needed for this check.
    f.binder()->focusItem(3);
    enter(QStringLiteral("京都商会"));
    f.binder()->focusItem(7);
    enter(QStringLiteral("京都市下京区"));
    press(Qt::Key_Escape);
    EXPECT_EQ(dialogs.questions, QStringList{"入力した内容は保存されていません。閉じてもよろしいですか？"});
    // The same question must also be listed as risky, the kind that opens with いいえ selected, so
    // that a stray Enter does not throw the entry away.
    EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.ebox[2]->text(), "京都商会");
    EXPECT_EQ(f.ebox[6]->text(), "京都市下京区");
    // The first Esc found no queued answer and got a no. This yes is for the second one.
    dialogs.choices = {true};
    press(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Sir").toInt(), 0);
}

TEST_F(DealScreenTest, SupplierUnderACodeTakenMeanwhileByAnotherConnectionIsRenumbered) {
    // Supplier 1 makes the screen offer 2, the code the other connection then takes.
    addSupplier(1);
    Deal_frm f(opening(QStringLiteral("Sir")));
    showActive(f);
    enter();
    EXPECT_EQ(f.ebox[0]->text().trimmed(), "2");
    keypad(1);
    enter();
    enter(QStringLiteral("京都商会"));
    // Another workstation saves its new supplier under the same code first.
    other->execute("INSERT INTO Sir (Code, SbnCode, Namae) VALUES (2, 1, '名古屋商店')");
    press(Qt::Key_F10);
    // The row saved first keeps code 2, and the one typed here goes to 3 with an alert naming the
    // new number.
    EXPECT_EQ(sir(2, "Namae").toString(), "名古屋商店");
    EXPECT_EQ(sir(3, "Namae").toString(), "京都商会");
    EXPECT_EQ(dialogs.alerts, QStringList{"マスターは、No.3で登録しました。"});
}

TEST_F(DealScreenTest, EachGuardedDeletionIsRefusedWithItsMessage) {
    addCustomer(1);
    addCustomer(2, 20, "川口工業");
    addCustomer(3, 20, "東西商事");
    addSupplier(5);
    // Each partner has at most one obstacle: customer 1 is on a slip, customer 2 has a delivery
    // place, customer 3 has neither, and supplier 5 is on a purchase-side slip.
    slip("Dny", "TorCode", 1);
    exec("INSERT INTO Nou (TorCode, Code, Namae) VALUES (2, 1, '倉庫')");
    slip("Dsh", "SirCode", 5);
    // Two yeses are queued so that a refusal cannot be mistaken for a question answered no.
    // Customer 3 uses one, and the other is still waiting when supplier 5 is refused.
    dialogs.choices = {true, true};
    {
        Deal_frm f(opening(QStringLiteral("Tor")));
        showActive(f);
        enter(QStringLiteral("1"));
        press(Qt::Key_F2);
        enter(QStringLiteral("2"));
        press(Qt::Key_F2);
        EXPECT_EQ(dialogs.alerts, (QStringList{"この得意先が伝票に存在するので、削除は出来ません。",
                                               "この得意先に納入先が登録されているので、削除は出来ません。"}));
        // The guards act before the confirmation: both refusals came as alerts and no question was
        // put.
        EXPECT_TRUE(dialogs.questions.isEmpty());
        EXPECT_EQ(f.ebox[2]->text(), "川口工業");  // the refused partner stays on screen
        enter(QStringLiteral("3"));
        press(Qt::Key_F2);
        EXPECT_EQ(dialogs.questions, QStringList{"この得意先を削除しますか？"});
    }
    EXPECT_TRUE(tor(1, "Code").isValid());
    EXPECT_TRUE(tor(2, "Code").isValid());
    EXPECT_FALSE(tor(3, "Code").isValid());
    {
        Deal_frm f(opening(QStringLiteral("Sir")));
        showActive(f);
        enter(QStringLiteral("5"));
        press(Qt::Key_F2);
        EXPECT_EQ(dialogs.alerts.last(), "この仕入先が伝票に存在するので、削除は出来ません。");
    }
    EXPECT_TRUE(sir(5, "Code").isValid());
}

TEST_F(DealScreenTest, DeletingWithNothingOnShowAsksNothing) {
    addCustomer(1);
    Deal_frm f(opening(QStringLiteral("Tor")));
    showActive(f);
    // First F2 with an empty screen, then F2 on a code that is not on file; neither has a stored
    // row to delete, so no question may appear.
    press(Qt::Key_F2);
    enter(QStringLiteral("9"));  // not on file: a new customer
    press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(tor(1, "Code").isValid());
}

TEST_F(DealScreenTest, StoredClosingDayCannotBeChanged) {
    addCustomer(4, 20);
    Deal_frm f(opening(QStringLiteral("Tor")));
    showActive(f);
    enter(QStringLiteral("4"));
    f.binder()->focusItem(21);
    TextBox *sime = f.ebox[12];
    EXPECT_EQ(sime->text(), "20");
    sime->selectAll();
    type(QStringLiteral("25"));
    enter();
    // Leaving the box puts the stored day back and tells the user; the save that follows therefore
    // writes 20 again.
    EXPECT_EQ(sime->text(), "20");
    EXPECT_EQ(dialogs.alerts, QStringList{"締日は変更できません｡"});
    press(Qt::Key_F10);
    EXPECT_EQ(tor(4, "Sime").toInt(), 20);
}

TEST_F(DealScreenTest, EverySavePathRequiresTheClosingDayAndTheClass) {
    Deal_frm f(opening(QStringLiteral("Tor")));
    showActive(f);
    enter();
    keypad(1);
    enter();
    enter(QStringLiteral("山田商店"));
    press(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{"締日が記入されてません。"});
    // The refusal moves the focus to the closing day, and type() further down relies on that to
    // fill the right box.
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[12]);
    f.Command[2]->click();  // the 保存 button tests the same
    EXPECT_EQ(dialogs.alerts.size(), 2);
    type(QStringLiteral("20"));
    f.binder()->focusItem(1);
    // Delete empties the class combo. As the closing day is now filled in, the next save gets as
    // far as the check on the class.
    press(Qt::Key_Delete);  // no class
    press(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts.last(), "分類コードが設定されていません。");
    EXPECT_EQ(QApplication::focusWidget(), f.cbox[0]);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Tor").toInt(), 0);
    // The refusal left the focus on the class combo, so this key press selects class 1 there and
    // the last save goes through.
    keypad(1);
    press(Qt::Key_F10);
    EXPECT_EQ(tor(1, "Sime").toInt(), 20);
}

TEST_F(DealScreenTest, ClosingDayWithAWordIsRefusedAndTheScreenKept) {
    Deal_frm f(opening(QStringLiteral("Tor")));
    showActive(f);
    enter();
    keypad(1);
    f.binder()->focusItem(21);
    // The text starts with a valid number, so taking its leading digits would pass it. The whole
    // text has to be numeric, and it stays in the box for correction.
    type(QStringLiteral("20日"));
    press(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{"「請求締日」には数値を入力してください。"});
    EXPECT_EQ(f.ebox[12]->text(), "20日");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Tor").toInt(), 0);
}

// A closing day typed to be stored is a day of the month or 99: a typo
// such as 255 would leave the customer out of every invoice run, and a
// customer's day cannot be changed once stored. The save is refused in
// that box, with nothing written; a supplier's own day likewise, while one
// that takes the company's day stores that.
TEST_F(DealScreenTest, ClosingDayThatIsNoDayOfTheMonthIsRefusedInItsBox) {
    const QString refusal = QStringLiteral("請求締日は 1 から 31 までの日（月末は 99）を入力してください。");
    const struct {
        const char *kind;
        const char *typed;
        int simeFlag;  // suppliers: 2 the supplier's own day
        int stored;    // 0: refused
    } cases[] = {
        {"Tor", "255", 0, 0}, {"Tor", "32", 0, 0}, {"Tor", "-5", 0, 0},  {"Tor", "31", 0, 31},
        {"Tor", "99", 0, 99}, {"Sir", "45", 2, 0}, {"Sir", "15", 2, 15}, {"Sir", "45", 1, 20},
    };
    // This is the day expected in the last case: a supplier with flag 1 stores 20 although 45 was
    // typed, and no refusal appears.
    session.gCompanySime = 20;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.typed);
        const bool customer = QLatin1String(c.kind) == QLatin1String("Tor");
        // Emptying both tables makes the next free code 1 on each pass, the code that tor() and
        // sir() read below.
        exec("DELETE FROM Tor");
        exec("DELETE FROM Sir");
        // The alerts are compared as a whole list, so those of the previous case must go.
        dialogs.alerts.clear();
        Deal_frm f(opening(QString::fromLatin1(c.kind)));
        showActive(f);
        enter();  // the next free code
        keypad(1);
        // The flag is set directly by its item value instead of by keys. It has to be in place
        // before the save, as it decides whether the typed day counts.
        if (!customer) Utility::SelectByItemData(f.cbox[11], c.simeFlag);
        TextBox *sime = f.ebox[customer ? 12 : 17];
        f.binder()->focusItem(customer ? 21 : 30);
        type(QString::fromLatin1(c.typed));
        // Moves away from the closing day before saving, so finding the focus back in that box
        // proves that the refusal put it there.
        f.binder()->focusItem(3);
        press(Qt::Key_F10);
        const QVariant stored = customer ? tor(1, "Sime") : sir(1, "Sime");
        if (c.stored == 0) {
            EXPECT_EQ(dialogs.alerts, QStringList{refusal});
            EXPECT_EQ(QApplication::focusWidget(), sime);
            EXPECT_EQ(sime->text(), QString::fromLatin1(c.typed));
            EXPECT_FALSE(stored.isValid());
        } else {
            EXPECT_EQ(dialogs.alerts, QStringList{});
            EXPECT_EQ(stored.toInt(), c.stored);
        }
    }
}

// The bank account a customer pays into is one of the company's four, or
// none: another figure is refused in its box on saving, nothing written,
// rather than leaving the customer out of the bank-transfer requests.
TEST_F(DealScreenTest, ABankAccountBeyondTheCompanysFourIsRefusedInItsBox) {
    const QString refusal = QStringLiteral("振込先銀行コードは 1 から 4 まで（なしは 0）で入力してください。");
    // A stored value of -1 marks a refusal, because 0 is a legitimate result: an empty box saves
    // as no account. The cases sit on both sides of the limit, 4 accepted and 5 refused.
    for (const auto &[typed, stored] : {std::pair{"5", -1}, std::pair{"9", -1}, std::pair{"4", 4}, std::pair{"", 0}}) {
        SCOPED_TRACE(typed);
        exec("DELETE FROM Tor");
        dialogs.alerts.clear();
        Deal_frm f(opening(QStringLiteral("Tor")));
        showActive(f);
        enter();
        keypad(1);
        f.binder()->focusItem(21);
        // Without a valid closing day the save would be refused for that reason and the account
        // check would go untested.
        type(QStringLiteral("20"));
        f.binder()->focusItem(25);
        type(QString::fromLatin1(typed));
        f.binder()->focusItem(3);
        press(Qt::Key_F10);
        if (stored < 0) {
            EXPECT_EQ(dialogs.alerts, QStringList{refusal});
            EXPECT_EQ(QApplication::focusWidget(), f.ebox[15]);
            EXPECT_FALSE(tor(1, "BankCode").isValid());
        } else {
            EXPECT_EQ(dialogs.alerts, QStringList{});
            EXPECT_EQ(tor(1, "BankCode").toInt(), stored);
        }
    }
}

TEST_F(DealScreenTest, NameLabelsFollowTheirCodesAndAreClearedWithTheScreen) {
    exec("DELETE FROM Com");
    // The two account numbers differ, so the label shows which column was read: code 2 gives koza2
    // and code 1 gives koza1.
    exec("INSERT INTO Com (koza1, koza2) VALUES ('1234567', '7654321')");
    addCustomer(123456, 20, "本社");
    // A short name unlike the full name shows which of the two the label takes.
    exec("UPDATE Tor SET Ryaku='ﾎﾝｼｬ' WHERE Code=123456");
    addCustomer(2);
    // Customer 2 points at account 2 and is invoiced through customer 123456, so both labels must
    // fill as soon as it is loaded.
    exec("UPDATE Tor SET BankCode=2, seikyu=123456 WHERE Code=2");
    Deal_frm f(opening(QStringLiteral("Tor")));
    showActive(f);
    enter(QStringLiteral("2"));
    EXPECT_EQ(f.ebox[16]->text(), "123456");  // six digits shown whole
    EXPECT_EQ(f.sBank->text(), "7654321");
    EXPECT_EQ(f.sTor->text(), "ﾎﾝｼｬ");
    f.binder()->focusItem(25);
    f.ebox[15]->selectAll();
    type(QStringLiteral("1"));
    enter();
    EXPECT_EQ(f.sBank->text(), "1234567");
    f.ebox[16]->selectAll();
    type(QStringLiteral("999"));
    enter();
    EXPECT_EQ(f.sTor->text(), "");  // no such customer
    f.binder()->focusItem(3);
    // Typed codes are unsaved changes, so F1 asks first. Without the queued yes the screen would
    // keep its contents and the labels would not be cleared.
    dialogs.choices = {true};  // the codes typed may go
    press(Qt::Key_F1);
    EXPECT_EQ(f.sBank->text(), "");
    EXPECT_EQ(f.ebox[0]->text(), "");
}

TEST_F(DealScreenTest, PartnerIsLookedUpByClassThenByName) {
    addCustomer(11, 20, "山田商店");
    // Puts the customer in the second class, so the lookup must go by the class chosen in the
    // first list.
    exec("UPDATE Tor SET TbnCode=2, Kana='ﾔﾏﾀﾞ' WHERE Code=11");
    Deal_frm f(opening(QStringLiteral("Tor")));
    showActive(f);
    // Esc in the class list ends the whole search. A count of one shows that the partner list was
    // not opened after it.
    ModalAnswer cancelled([](QWidget *w) { QTest::keyClick(test::kanaBox(w), Qt::Key_Escape); });
    press(Qt::Key_F6);
    EXPECT_EQ(cancelled.count(), 1);  // no class chosen: no second lookup
    EXPECT_EQ(f.ebox[0]->text(), "");
    // One answer serves both lists and tells them apart by the window title. In the class list it
    // steps down to 小売 before Return; in the partner list Return takes the first line.
    cancelled.setAnswer([](QWidget *w) {
        auto *h = static_cast<Help_frm *>(w);
        if (h->windowTitle().trimmed() == QStringLiteral("一覧 - 得意先分類")) QTest::keyClick(test::kanaBox(h), Qt::Key_Down);
        QTest::keyClick(test::kanaBox(h), Qt::Key_Return);
    });
    press(Qt::Key_F6);
    EXPECT_EQ(f.ebox[2]->text(), "山田商店");
    EXPECT_EQ(f.mode->text(), "参照");
}

TEST_F(DealScreenTest, OptionsRenameCaptions) {
    // The options are set before the screens are built and the captions are read without showing
    // them, so the renaming must be finished by the end of construction. The value -1 means
    // switched on.
    session.gCustomerNameLabels = -1;
    session.gInvoiceByCollectionDay = -1;
    Deal_frm customers(opening(QStringLiteral("Tor")));
    EXPECT_EQ(customers.caption(3)->text(), "得意先名１");
    EXPECT_EQ(customers.caption(5)->text(), "得意先名２");
    EXPECT_EQ(customers.caption(23)->text(), "得意先締日");
    Deal_frm suppliers(opening(QStringLiteral("Sir")));
    EXPECT_EQ(suppliers.caption(3)->text(), "得意先名１");
}

TEST_F(DealScreenTest, PostalCodeFillsAnEmptyFirstAddressLine) {
    session.gZipToAddress = -1;
    // The postal code is stored as a number, so the 332-0001 typed below has to lose its hyphen
    // before it matches 3320001.
    exec("INSERT INTO Zip7 (Code, Addr) VALUES (3320001, '埼玉県川口市朝日')");
    Deal_frm f(opening(QStringLiteral("Tor")));
    showActive(f);
    f.binder()->focusItem(6);
    type(QStringLiteral("332-0001"));
    enter();
    EXPECT_EQ(f.ebox[6]->text(), "埼玉県川口市朝日");
    // With the address line already filled, passing the same postal code again must not overwrite
    // it.
    f.ebox[6]->setText(QStringLiteral("別の住所"));
    f.binder()->focusItem(6);
    enter();
    EXPECT_EQ(f.ebox[6]->text(), "別の住所");
}

// A code several addresses share opens the lookup on them; the address
// taken fills the line, and a lookup left with Esc leaves it empty.
TEST_F(DealScreenTest, PostalCodeOfSeveralAddressesIsChosenInTheLookup) {
    session.gZipToAddress = -1;
    exec("INSERT INTO Zip7 (Code, Addr) VALUES (3320001, '埼玉県川口市朝日'), (3320001, '埼玉県川口市本町')");
    Deal_frm f(opening(QStringLiteral("Tor")));
    showActive(f);
    // Collected inside the lookup and checked after it has closed, since the list can be read only
    // while the dialog exists.
    QStringList listed;
    ModalAnswer lookup([&](QWidget *w) {
        auto *h = static_cast<Help_frm *>(w);
        // Takes the title, the code on the first line and the address column of three lines. The
        // third line is read to show that nothing follows the two matches.
        listed = {h->windowTitle().trimmed(), h->lineText(0, 0).trimmed(), h->lineText(0, 3), h->lineText(1, 3), h->lineText(2, 3)};
        QTest::keyClick(test::kanaBox(h), Qt::Key_Down);
        QTest::keyClick(test::kanaBox(h), Qt::Key_Return);
    });
    f.binder()->focusItem(6);
    type(QStringLiteral("332-0001"));
    enter();
    ASSERT_EQ(lookup.count(), 1);
    // Stops the test here if the answer did not run, because the lines below index into the list.
    ASSERT_EQ(listed.size(), 5);
    EXPECT_EQ(listed.mid(0, 2), (QStringList{"一覧 - 郵便番号", "3320001"}));
    // The order of two addresses under one code is not part of the check, so they are sorted
    // before comparing. The address taken is compared with whatever stood on the second line.
    QStringList both{listed[2], listed[3]};
    both.sort();
    EXPECT_EQ(both, (QStringList{"埼玉県川口市朝日", "埼玉県川口市本町"}));
    EXPECT_TRUE(listed[4].isEmpty()) << "only the code's addresses are listed";
    EXPECT_EQ(f.ebox[6]->text(), listed[3]) << "the second line was taken";

    // The line must be empty again, or the postal code would not open the lookup a second time.
    // The count of 2 below includes the first opening.
    f.ebox[6]->clear();
    lookup.setAnswer([](QWidget *w) { QTest::keyClick(test::kanaBox(w), Qt::Key_Escape); });
    f.binder()->focusItem(6);
    enter();
    EXPECT_EQ(lookup.count(), 2);
    EXPECT_EQ(f.ebox[6]->text(), "");
}

}  // namespace
