// The delivery destinations screen from the keyboard, and a customer with
// two destinations typed in from scratch.
#include "foundation/Help_frm.h"
#include "foundation/TextBox.h"
#include "foundation/mBureaucrat.h"
#include "masters/partners/Deal_frm.h"
#include "masters/partners/Nou_frm.h"
#include "PartnerFixture.h"
#include "ScreenKeys.h"
#include "support/FakeDialogs.h"
#include "support/LookupLines.h"
#include "support/ModalAnswer.h"

#include <QComboBox>
#include <QLabel>

using namespace zv;
using namespace zv::test;

namespace {

// Drives Nou_frm by keys alone and checks what comes of it in the widgets, in the Nou rows, and in
// the alerts and questions that the fake dialogs collect. SetUp stores the class, titles and
// districts that the customers and combo boxes draw on; each test then adds its own customers and
// destinations before it opens the screen. The keys name no target, so showActive has to come
// first and the run of enter calls has to follow the screen's own focus order.
class NouScreenTest : public PartnerFixture {
protected:
    void SetUp() override {
        PartnerFixture::SetUp();
        exec("INSERT INTO Tbn (Code, Kana, Namae) VALUES (1, 'ｵﾛｼ', '卸')");
        // Two rows here and in Cku, so that a choice has something to be told apart from.
        exec("INSERT INTO Chi (Code, Namae) VALUES (1, '部長'), (2, '課長')");
        exec("INSERT INTO Cku (Code, Namae) VALUES (1, '北'), (2, '南')");
    }
    void addCustomer(qint64 code, const char *name) {
        // The class is fixed at 1, the row SetUp stores, and the closing day at 20; the tests vary
        // only code and name.
        exec("INSERT INTO Tor (Code, TbnCode, Kana, Namae, Sime) VALUES (?, 1, 'ｶﾅ', ?, 20)", {code, QString::fromUtf8(name)});
    }
    // seiFlag 1 stands for 得意先 and 2 for 納入先, as the billing test below shows.
    void addDestination(qint64 tor, qint64 code, const char *name, int seiFlag = 1) {
        exec("INSERT INTO Nou (TorCode, Code, Namae, SeiFlag) VALUES (?, ?, ?, ?)", {tor, code, QString::fromUtf8(name), seiFlag});
    }
    QString nou(qint64 tor, qint64 code, const char *field) {
        // A column name cannot be a bound parameter, so it goes into the SQL text while the two
        // keys are bound. A destination that does not exist reads as empty text, which the
        // deletion test relies on.
        return scalar(QStringLiteral("SELECT %1 FROM Nou WHERE TorCode=? AND Code=?").arg(QLatin1String(field)), {tor, code})
            .toString();
    }
    // Counts over all customers, so a row saved under the wrong customer would show up too.
    int destinations() { return scalar("SELECT COUNT(*) FROM Nou").toInt(); }
    // Types the place 本店 for customer 10 and, before it is saved, the
    // customer code `customer` over 10 (Return not yet pressed).
    void typePlaceThenCustomer(Nou_frm &f, const QString &customer) {
        // The first Return looks customer 10 up, the second takes the free number offered, the
        // third passes the kana box, and the name then lands in ebox[3].
        showActive(f);
        enter(QStringLiteral("10"));
        enter();
        enter();
        enter(QStringLiteral("本店"));
        f.binder()->focusItem(0);
        // The box still holds 10; selecting it lets the typed code replace it instead of joining
        // it.
        f.ebox[0]->selectAll();
        type(customer);
    }
    static QStringList entries(const QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    // Answers go into choices before the key that raises the question, because the question is
    // asked while that key is handled. Alerts and questions pile up over a test, so comparing the
    // whole list also shows that nothing else was said.
    FakeDialogs dialogs;
};

// The customer code box takes every code the customer screen takes, the
// widest of seven figures included: such a customer gets its places.
TEST_F(NouScreenTest, ACustomerOfSevenFiguresGetsItsPlaces) {
    addCustomer(9999999, "最大商事");
    Nou_frm f(opening());
    showActive(f);
    enter(QStringLiteral("9999999"));
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(f.TorLabel->text(), "最大商事");
    enter();  // the next free place
    EXPECT_EQ(f.ebox[1]->text().trimmed(), "1");
    enter();
    enter(QStringLiteral("本店"));
    press(Qt::Key_F10);
    EXPECT_EQ(nou(9999999, 1, "Namae"), "本店");
    EXPECT_EQ(dialogs.alerts, QStringList{});
    // Recalled, the customer's code stands whole in its box.
    enter(QStringLiteral("9999999"));
    enter(QStringLiteral("1"));
    // Seven digits leave no room for padding, so a narrower box would show the code cut short
    // here.
    EXPECT_EQ(f.ebox[0]->text().trimmed(), "9999999");
    EXPECT_EQ(f.ebox[3]->text(), "本店");
}

// The customer screen lives in a block of its own, so it is destroyed before the destination
// screen opens and takes the keys.
TEST_F(NouScreenTest, CustomerWithTwoDestinationsIsTypedInByKeyboardAlone) {
    {
        Deal_frm f(opening(QStringLiteral("Tor")));
        showActive(f);
        // Return on the empty code box takes the next free code, which is 1 in an empty Tor; the
        // assertion after the block depends on it.
        enter();
        keypad(1);
        enter(QStringLiteral("ﾔﾏﾀﾞ"));
        enter(QStringLiteral("山田商店"));
        f.binder()->focusItem(21);
        enter(QStringLiteral("20"));
        enterUntil(f.lines.RecField);
        enter();
    }
    // Everything below looks up customer 1, so the test stops here if that customer was not saved.
    ASSERT_EQ(scalar("SELECT Namae FROM Tor WHERE Code=1").toString(), "山田商店");

    Nou_frm f(opening());
    showActive(f);
    // The same keys are typed twice. The second round passes only if the save emptied the screen,
    // and it must come out as number 2.
    for (const char *name : {"本店倉庫", "第二倉庫"}) {
        enter(QStringLiteral("1"));
        EXPECT_EQ(f.TorLabel->text(), "山田商店");
        EXPECT_EQ(QApplication::focusWidget(), f.ebox[1]);
        enter();  // the next free number, a new destination
        EXPECT_EQ(f.mode->text(), "新規");
        EXPECT_EQ(f.ebox[0]->text(), "      1");  // right in the seven figures of a customer code
        EXPECT_EQ(QApplication::focusWidget(), f.ebox[2]);
        enter(QStringLiteral("ｿｳｺ"));
        enter(QString::fromUtf8(name));
        // Return without typing leaves the short name as it was filled from the name; the Ryaku
        // check below reads it back.
        enter();
        enter(QStringLiteral("駅前"));
        keypad(2);  // 担当者地位: 課長
        enter(QStringLiteral("鈴木"));
        keypad(2);  // 敬称: 御中
        enter(QStringLiteral("332-0001"));
        enter(QStringLiteral("埼玉県川口市"));
        enter();
        enter(QStringLiteral("048-000-0000"));
        enter();
        keypad(2);  // 請求先: 納入先
        keypad(1);  // 地区: 北
        EXPECT_EQ(QApplication::focusWidget(), f.lines.RecField);
        enter();
        EXPECT_EQ(f.ebox[0]->text(), "");
        EXPECT_EQ(f.TorLabel->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
    }
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('|').toStdString();
    EXPECT_EQ(destinations(), 2);
    EXPECT_EQ(nou(1, 1, "Namae"), "本店倉庫");
    EXPECT_EQ(nou(1, 2, "Namae"), "第二倉庫");
    EXPECT_EQ(nou(1, 2, "Ryaku"), "第二倉庫");  // the short name follows the name
    EXPECT_EQ(nou(1, 2, "Kana"), "ｿｳｺ");
    // The fax box was passed over empty, and empty text is stored as one blank.
    EXPECT_EQ(nou(1, 2, "Fax"), " ");
    // Four one-digit codes joined in order: title 2 (課長), honorific 2 (御中), billing 2 (納入先) and
    // district 1 (北) give 2221.
    EXPECT_EQ(nou(1, 2, "ChiCode") + nou(1, 2, "KeishoCode") + nou(1, 2, "SeiFlag") + nou(1, 2, "CkuCode"), "2221");
}

// Nobody chooses an honorific here: the box shows 様 by itself, and the row must carry the matching
// code 1 and not an empty choice.
TEST_F(NouScreenTest, ANewDestinationIsSavedWithTheHonorificItShows) {
    addCustomer(1, "山田商店");
    Nou_frm f(opening());
    showActive(f);
    enter(QStringLiteral("1"));
    enter();  // a new destination
    enter(QStringLiteral("ｿｳｺ"));
    enter(QStringLiteral("本店倉庫"));
    enterUntil(f.cbox[1]);
    EXPECT_EQ(f.cbox[1]->currentText(), "様");
    enterUntil(f.lines.RecField);
    enter();
    ASSERT_EQ(destinations(), 1);
    EXPECT_EQ(nou(1, 1, "KeishoCode"), "1");
}

// Customer 10 has 1, 2 and 3, so 4 is offered. Counting over the whole table would find customer
// 20's number 5 and offer 6.
TEST_F(NouScreenTest, NumbersAreCountedPerCustomer) {
    addCustomer(10, "山田商店");
    addCustomer(20, "川口工業");
    for (int code : {1, 2, 3}) addDestination(10, code, "店");
    addDestination(20, 5, "倉庫");
    Nou_frm f(opening());
    showActive(f);
    enter(QStringLiteral("10"));
    enter();
    EXPECT_EQ(f.ebox[1]->text().trimmed(), "4");
    EXPECT_EQ(f.mode->text(), "新規");
    // A new destination may still be billed either way, so both choices are listed; a stored one
    // lists only its own, as the next test shows.
    EXPECT_EQ(entries(f.cbox[2]), (QStringList{"得意先", "納入先"}));
    EXPECT_EQ(f.cbox[2]->currentText(), "得意先");
    f.binder()->focusItem(1);
    f.ebox[1]->setText(QStringLiteral("5"));
    enter();  // customer 20's number 5 is no destination of customer 10
    EXPECT_EQ(f.mode->text(), "新規");
    // The number box is six figures wide: five blanks and the 5.
    EXPECT_EQ(f.ebox[1]->text(), "     5");
    EXPECT_EQ(f.ebox[3]->text(), "");
}

TEST_F(NouScreenTest, StoredDestinationKeepsItsBillingChoice) {
    addCustomer(10, "山田商店");
    addDestination(10, 1, "本店", 2);
    addDestination(10, 2, "支店", 1);
    Nou_frm f(opening());
    showActive(f);
    enter(QStringLiteral("10"));
    enter(QStringLiteral("1"));
    EXPECT_EQ(f.ebox[3]->text(), "本店");
    EXPECT_EQ(f.mode->text(), "参照");
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[1]);  // the code stays selected
    // With only the stored choice in the list, the operator cannot change who is billed.
    EXPECT_EQ(entries(f.cbox[2]), QStringList{"納入先"});
    enter();
    ASSERT_EQ(QApplication::focusWidget(), f.ebox[2]);
    f.ebox[2]->selectAll();
    type(QStringLiteral("ﾎﾝﾃﾝ"));
    press(Qt::Key_F10);
    EXPECT_EQ(nou(10, 1, "Kana"), "ﾎﾝﾃﾝ");
    EXPECT_EQ(nou(10, 1, "SeiFlag"), "2");
    EXPECT_EQ(destinations(), 2);
    EXPECT_EQ(f.mode->text(), "参照");

    enter(QStringLiteral("10"));
    enter(QStringLiteral("2"));
    EXPECT_EQ(entries(f.cbox[2]), QStringList{"得意先"});
}

// The slip names customer 10 and destination 1, so number 1 is held back while number 2, of the
// same customer, can go.
TEST_F(NouScreenTest, DestinationOnAReceiptIsNotDeleted) {
    addCustomer(10, "山田商店");
    addDestination(10, 1, "本店");
    addDestination(10, 2, "支店");
    slip("Dny", "TorCode", 10, 1);
    Nou_frm f(opening());
    showActive(f);
    // The exact alert list checked further down also shows that this F2 said nothing.
    press(Qt::Key_F2);  // nothing on show
    enter(QStringLiteral("10"));
    enter(QStringLiteral("1"));
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.alerts, QStringList{"この納入先が伝票に存在するので、削除はできません。"});
    EXPECT_TRUE(dialogs.questions.isEmpty());
    // The box now reads 2 while the screen still shows destination 1. F2 must act on neither until
    // Return has looked 2 up.
    f.ebox[1]->setText(QStringLiteral("2"));
    press(Qt::Key_F2);  // typed over, not looked up: not the destination on show
    EXPECT_TRUE(dialogs.questions.isEmpty());
    enter();
    dialogs.choices.push_back(true);
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.questions, QStringList{"この納入先を削除しますか？"});
    EXPECT_EQ(nou(10, 2, "Namae"), "");
    EXPECT_EQ(nou(10, 1, "Namae"), "本店");
    EXPECT_EQ(f.ebox[0]->text(), "");
}

// The screen was offered number 1, then the second connection stores its own row under 1 before
// F10. The save has to move to 2, leave the other row alone and tell the operator the new number.
TEST_F(NouScreenTest, NumberTakenMeanwhileIsRenumberedAndTold) {
    addCustomer(10, "山田商店");
    Nou_frm f(opening());
    showActive(f);
    enter(QStringLiteral("10"));
    enter();
    enter();
    enter(QStringLiteral("本店"));
    other->execute("INSERT INTO Nou (TorCode, Code, Namae) VALUES (10, 1, '倉庫')");
    press(Qt::Key_F10);
    EXPECT_EQ(nou(10, 1, "Namae"), "倉庫");
    EXPECT_EQ(nou(10, 2, "Namae"), "本店");
    EXPECT_EQ(dialogs.alerts, QStringList{"納入先は、No.2で登録しました。"});
}

TEST_F(NouScreenTest, UnknownCustomerEmptiesTheScreenAndSaysWhereCustomersAreRegistered) {
    addCustomer(10, "山田商店");
    Nou_frm f(opening());
    typePlaceThenCustomer(f, QStringLiteral("99"));
    dialogs.choices = {true};  // the name typed may go
    enter();
    EXPECT_EQ(dialogs.questions, QStringList{"入力した内容は保存されていません。画面を消去してもよろしいですか？"});
    EXPECT_EQ(f.ebox[0]->text(), "");
    EXPECT_EQ(f.ebox[3]->text(), "");
    EXPECT_EQ(f.TorLabel->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
    EXPECT_EQ(dialogs.alerts,
              QStringList{"得意先コード 99 の得意先は登録されていません。\nメニューの「得意先」で登録してください。"});
    press(Qt::Key_Return);  // no customer: the focus stays
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
}

// The same answered いいえ: the name typed stays under the customer it was
// typed for, whose code stands in its box again.
TEST_F(NouScreenTest, UnknownCustomerKeepsTheWorkTypedWhenTheOperatorSaysSo) {
    addCustomer(10, "山田商店");
    Nou_frm f(opening());
    typePlaceThenCustomer(f, QStringLiteral("99"));
    dialogs.choices = {false};
    enter();
    EXPECT_EQ(dialogs.questions, QStringList{"入力した内容は保存されていません。画面を消去してもよろしいですか？"});
    EXPECT_EQ(f.ebox[0]->text().trimmed(), "10");
    EXPECT_EQ(f.ebox[3]->text(), "本店");
    EXPECT_EQ(f.TorLabel->text(), "山田商店");
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
    // Code 99 was withdrawn with the answer, so there is nothing left to report about it.
    EXPECT_EQ(dialogs.alerts, QStringList());
    // Saving shows that the screen itself still works on customer 10, beyond the text put back in
    // the box.
    press(Qt::Key_F10);
    EXPECT_EQ(nou(10, 1, "Namae"), "本店");
}

TEST_F(NouScreenTest, CustomerLookupCancelledAtTheClassLeavesTheScreen) {
    addCustomer(10, "山田商店");
    Nou_frm f(opening());
    showActive(f);
    // The answer is set up before F6, because the lookup is modal and the key press does not come
    // back until it is closed.
    ModalAnswer lookup([](QWidget *w) { QTest::keyClick(test::kanaBox(w), Qt::Key_Escape); });
    press(Qt::Key_F6);
    // Proves that the lookup did open; without it, the empty box below could also mean that F6 did
    // nothing.
    EXPECT_EQ(lookup.count(), 1);
    EXPECT_EQ(f.ebox[0]->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
    lookup.setAnswer([](QWidget *w) { QTest::keyClick(test::kanaBox(w), Qt::Key_Return); });
    press(Qt::Key_F6);
    EXPECT_EQ(f.TorLabel->text(), "山田商店");
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[1]);
}

// The code typed with its hyphen, 332-0001, has to find the row stored as the number 3320001.
TEST_F(NouScreenTest, PostalCodeFillsTheAddressOnEnterOnly) {
    session.gZipToAddress = -1;
    exec("INSERT INTO Zip7 (Code, Addr) VALUES (3320001, '埼玉県川口市朝日')");
    Nou_frm f(opening());
    showActive(f);
    f.binder()->focusItem(9);
    type(QStringLiteral("332-0001"));
    // Leaving the box with Down must not fetch the address; the same code, still in the box,
    // fetches it on Return.
    press(Qt::Key_Down);
    EXPECT_EQ(f.ebox[8]->text(), "");
    f.binder()->focusItem(9);
    enter();
    EXPECT_EQ(f.ebox[8]->text(), "埼玉県川口市朝日");
}

}  // namespace
