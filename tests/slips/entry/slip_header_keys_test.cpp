// The slip header from the keyboard: what a partner choice takes over, a
// changed customer after a delivery place, the credit-limit warning, the
// one-time customer, the cash warning, the slip-number box, the date, a
// stored slip's choices, the office switch and closing.

#include "SlipKeyboardFixture.h"
#include "foundation/WorkAtHand.h"
#include "foundation/mBureaucrat.h"
#include "slips/entry/Ichigen_frm.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/SlipHeaderEntry.h"
#include "support/ModalAnswer.h"

#include <QMouseEvent>

using namespace zv;
using namespace zv::slips;

namespace {

class SlipHeaderKeys : public test::SlipKeyboardFixture {
protected:
    // From the slip-number box to the partner box of a new slip.
    void toPartner() {
        enter();                    // the proposed number
        enter(), enter(), enter();  // the proposed date
        choose(1);                  // class
    }
    // From the partner box (partner chosen) to the first line.
    void toLines() {
        while (focus() != ebox(4)) enter();
        enter();
    }
    // From a new slip's number box: customer 10, its first delivery place,
    // one line of 1 at 100, saved with F10.
    void saveOneLineSlip() {
        toPartner();
        choose(10);
        enter();
        choose(1);  // its delivery place
        toLines();
        typeLine(0, "1", "100");
        key(Qt::Key_F10);
        ASSERT_EQ(count("Dur"), 1) << dialogs.alerts.join('\n').toStdString();
    }
    // One line of the black pen (tax added) at `price` for `qty` pieces.
    void typeLine(int r, const char *qty, const char *price) {
        ASSERT_EQ(focus(), row(r).fKubun);
        enter();
        enter(QStringLiteral("1001"));
        enter(QStringLiteral("1"));
        enter(), enter();
        enter(QString::fromLatin1(qty));
        enter();
        enter(QString::fromLatin1(price));
        enter();
    }
};

TEST_F(SlipHeaderKeys, ChoosingACustomerTakesOverItsTermsClassStaffAndPlaces) {
    open("Dur");
    enter();
    enter(), enter(), enter();
    enter();  // no class: every customer is offered
    EXPECT_EQ(cbox(1)->count(), 2);
    choose(11);
    EXPECT_EQ(text(shown("fZeiTuuchi")), "請求書毎");
    EXPECT_EQ(text(shown("MSimebi")), "20");
    EXPECT_EQ(text(cbox(0)), "小売");  // its class
    EXPECT_EQ(text(cbox(4)), "佐藤");  // its staff
    EXPECT_EQ(cbox(3)->count(), 1);
    EXPECT_EQ(cbox(3)->currentIndex(), -1);
    EXPECT_EQ(form->slip().partnerTax.hsu, 3);
}

TEST_F(SlipHeaderKeys, AnotherCustomerAfterADeliveryPlaceBringsItsOwnTermsAndPlaces) {
    open("Dur");
    toPartner();
    choose(10);
    enter();
    choose(2);  // delivery place 倉庫 of customer 10
    ASSERT_EQ(text(cbox(3)).trimmed(), "倉庫");
    key(Qt::Key_Up), key(Qt::Key_Up), key(Qt::Key_Up);
    ASSERT_EQ(focus(), cbox(1));
    choose(11);
    EXPECT_EQ(text(shown("fZeiTuuchi")), "請求書毎");
    EXPECT_EQ(text(shown("MSimebi")), "20");
    EXPECT_EQ(form->slip().partnerTax.zeituuchi, 1);
    EXPECT_EQ(cbox(3)->count(), 1);      // customer 11's place only
    EXPECT_EQ(cbox(3)->currentIndex(), -1);  // the old place is gone

    // The same customer left again keeps the place chosen for it.
    enter();
    choose(1);
    key(Qt::Key_Up), key(Qt::Key_Up), key(Qt::Key_Up);
    enter();
    EXPECT_EQ(text(cbox(3)).trimmed(), "支店");
}

// Another customer typed into the partner box and saved there with F10
// (or F9), without leaving the box: the slip is the new customer's, with
// its terms and one of its own delivery places, as after Enter. The taxes
// its terms give are shown before anything is saved: the save stops once
// to show them.
TEST_F(SlipHeaderKeys, AnotherCustomerSavedFromThePartnerBoxBringsItsOwnTermsAndPlaces) {
    open("Dur");
    toPartner();
    choose(10);  // tax per line, truncated
    enter();
    choose(2);  // its place 倉庫, which customer 11 has not
    toLines();
    typeLine(0, "2", "1005");
    ASSERT_EQ(row(0).fZei->text().trimmed(), "201");
    clickInto(cbox(1));
    settle();
    for (QChar c : QStringLiteral("11")) QTest::keyClick(focus(), Qt::Key(c.unicode()), Qt::KeypadModifier);
    key(Qt::Key_F10);
    EXPECT_EQ(count("Dur"), 0);
    EXPECT_EQ(dialogs.alerts, QStringList{slips::TaxesWorkedOutAgainMessage()});
    EXPECT_EQ(row(0).fZei->text().trimmed(), "0") << "taxed per invoice";
    dialogs.alerts.clear();
    key(Qt::Key_F10);
    EXPECT_EQ(count("Dur"), 0) << "customer 11 has a place of its own to choose";
    EXPECT_EQ(dialogs.alerts, QStringList{"納入先が記入されていません。"});
    EXPECT_EQ(focus(), cbox(3));
    EXPECT_EQ(text(shown("fZeiTuuchi")), "請求書毎");
    EXPECT_EQ(row(0).fZei->text().trimmed(), "0") << "taxed per invoice";
    choose(1);  // 支店
    key(Qt::Key_F10);
    ASSERT_EQ(count("Dur"), 1) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT TorCode FROM Dur").toLongLong(), 11);
    EXPECT_EQ(scalar("SELECT NouCode FROM Dur").toLongLong(), 1);
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT ZeiGaku FROM Dud")), Currency());

    // A purchase slip alike: the supplier saved from its box brings its terms.
    exec("INSERT INTO Sir (Code, SbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) VALUES (21, 2, '大阪文具', 1, 1, 3, 31)");
    open("Dsr");
    enter();
    enter(), enter(), enter();
    choose(2);
    choose(20);  // tax per line
    toLines();
    typeLine(0, "2", "1005");
    ASSERT_EQ(row(0).fZei->text().trimmed(), "201");
    clickInto(cbox(1));
    settle();
    for (QChar c : QStringLiteral("21")) QTest::keyClick(focus(), Qt::Key(c.unicode()), Qt::KeypadModifier);
    dialogs.alerts.clear();
    key(Qt::Key_F10);
    EXPECT_EQ(count("Dsr"), 0);
    EXPECT_EQ(dialogs.alerts, QStringList{slips::TaxesWorkedOutAgainMessage()});
    EXPECT_EQ(row(0).fZei->text().trimmed(), "0");
    key(Qt::Key_F10);
    ASSERT_EQ(count("Dsr"), 1) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT SirCode FROM Dsr").toLongLong(), 21);
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT ZeiGaku FROM Dsd")), Currency()) << "taxed per invoice";
}

TEST_F(SlipHeaderKeys, TheShownTaxesFollowTheDateAndThePartner) {
    session.gTaxChangeDate = QDate(2024, 6, 15);  // the proposed June 10 is still at 8 %
    open("Dur");
    toPartner();
    choose(10);
    toLines();
    typeLine(0, "2", "1000");
    ASSERT_EQ(label(31), "160");

    clickInto(ebox(3));
    selectText();
    enter(QStringLiteral("20"));
    EXPECT_EQ(label(31), "200") << "June 20 is taxed at 10 %";
    EXPECT_EQ(row(0).fZei->text().trimmed(), "200");

    clickInto(cbox(1));
    settle();
    choose(11);  // taxed per invoice: no tax on the slip
    EXPECT_EQ(label(31), "0");
    EXPECT_EQ(row(0).fZei->text().trimmed(), "0");
}

TEST_F(SlipHeaderKeys, EnterWithoutAPartnerStaysInThePartnerBox) {
    open("Dur");
    toPartner();
    enter();
    EXPECT_EQ(focus(), cbox(1));
    key(Qt::Key_Up);  // going back needs no partner
    EXPECT_EQ(focus(), cbox(0));
}

// The receivable is the balance at the end of the slip's month: what the
// month brought in from before as well as its own sales, tax and receipts.
TEST_F(SlipHeaderKeys, CreditLimitWarnsOnlyAboveTheLimit) {
    exec("UPDATE Tor SET UMax=10000 WHERE Code=11");
    exec("INSERT INTO Dcd (Dno, Eda, TorCode, Suu, UGaku, ThiFlag, Getudo, EigCode) VALUES (3, 1, 11, 2, 2000, 1, 6, 1)");
    struct Month {
        int broughtIn, sales, tax, receipts;  // a balance of 5,500 at the end of June
    } const months[] = {{0, 5000, 500, 0}, {3000, 2500, 500, 500}};
    for (const Month &m : months) {
        SCOPED_TRACE(m.broughtIn);
        dialogs.alerts.clear();
        exec("DELETE FROM TtoD");
        exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, KTotal, Zeigaku, NTotal) "
             "VALUES (11, 0, 1, 6, ?, ?, ?, ?)",
             {m.broughtIn, m.sales, m.tax, m.receipts});
        open("Dur");
        toPartner();
        choose(11);
        toLines();
        typeLine(0, "10", "350");  // 5,500 + 1,000 open + 3,500 = the limit
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
        typeLine(1, "1", "1");
        EXPECT_EQ(dialogs.alerts, QStringList{"最大売掛金額を越えました。"});
        EXPECT_EQ(focus(), row(2).fKubun);  // a warning only
    }
}

TEST_F(SlipHeaderKeys, OneTimeCustomerIsTypedSavedAndShownAgain) {
    session.gIchigenCustomers = -1;
    exec("INSERT INTO Tor (Code, TbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) VALUES (-1, 0, '一見客', 2, 1, 1, 31)");
    open("Dur");
    enter();
    enter(), enter(), enter();
    EXPECT_EQ(text(cbox(0)), "");
    key(Qt::Key_End);
    ASSERT_EQ(text(cbox(0)), "一見");
    {
        test::ModalAnswer answer([](QWidget *w) {
            auto *d = qobject_cast<Ichigen_frm *>(w);
            ASSERT_NE(d, nullptr);
            d->ebox[0]->setText(QStringLiteral("田中一郎"));
            QTest::keyClick(d->ebox[0], Qt::Key_Return);
            d->ebox[1]->setText(QStringLiteral("様"));
            QTest::keyClick(d->ebox[1], Qt::Key_Return);
            d->ebox[2]->setText(QStringLiteral("東京都千代田区一丁目一番地一号一見ビル十階"));  // 42 bytes
            QTest::keyClick(d->ebox[2], Qt::Key_F10);
        });
        enter();
        EXPECT_EQ(answer.count(), 1);
    }
    QApplication::setActiveWindow(form.get());
    settle();
    ASSERT_EQ(focus(), cbox(1));
    EXPECT_EQ(text(cbox(1)), "田中一郎");
    enter();
    EXPECT_EQ(text(shown("fZeiTuuchi")), "納品書毎");  // the standard one-time customer's terms
    toLines();
    typeLine(0, "2", "100");
    key(Qt::Key_F10);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT TorCode FROM Dur WHERE Dno=1").toInt(), -1);
    EXPECT_EQ(scalar("SELECT Namae FROM TempTor WHERE Kind='Dur' AND Dno=1").toString(), "田中一郎");
    EXPECT_EQ(scalar("SELECT Addr1 FROM TempTor WHERE Kind='Dur' AND Dno=1").toString(),
              "東京都千代田区一丁目一番地一号");  // 30 bytes
    EXPECT_EQ(scalar("SELECT Addr2 FROM TempTor WHERE Kind='Dur' AND Dno=1").toString(), " ");

    selectText();
    enter(QStringLiteral("1"));
    EXPECT_EQ(text(cbox(1)), "田中一郎");
    EXPECT_EQ(form->slip().oneTime.keisho, "様");
    EXPECT_EQ(text(shown("fZeiTuuchi")), "納品書毎");
}

TEST_F(SlipHeaderKeys, OneTimeCustomerNeedsTheStandardOneTimeCustomer) {
    session.gIchigenCustomers = -1;
    open("Dur");
    enter();
    enter(), enter(), enter();
    key(Qt::Key_End);
    enter();
    EXPECT_EQ(dialogs.alerts, QStringList{"得意先マスターに、標準一見客の設定をｺｰﾄﾞ-1で入力してください。"});
    EXPECT_EQ(cbox(1)->currentIndex(), -1);
}

TEST_F(SlipHeaderKeys, CashForACustomerTaxedPerInvoiceWarnsAndIsPainted) {
    open("Dur");
    toPartner();
    choose(11);
    key(Qt::Key_End);  // 現金
    enter();
    EXPECT_EQ(dialogs.alerts, QStringList{"現金取引は、消費税区分が納品書毎,明細行毎のみです。"});
    EXPECT_TRUE(cbox(2)->styleSheet().contains("#FFE0C0"));
    key(Qt::Key_Up);
    key(Qt::Key_Home);  // back on account
    enter();
    EXPECT_TRUE(cbox(2)->styleSheet().isEmpty());
    EXPECT_EQ(dialogs.alerts.size(), 1);
}

// A customer taxed per invoice keeps no tax on a slip's lines, in cash as
// on account: the settlement changed to 現金, the slip still shows none,
// and the save stores what it shows without a word.
TEST_F(SlipHeaderKeys, ACashSlipOfACustomerTaxedPerInvoiceKeepsNoLineTax) {
    open("Dur");
    toPartner();
    choose(11);  // taxed per invoice, rounded up
    enter();     // on account
    choose(1);   // its delivery place
    toLines();
    typeLine(0, "2", "1005");
    ASSERT_EQ(label(31), "0");
    clickInto(cbox(2));
    settle();
    key(Qt::Key_End);  // 現金
    enter();
    EXPECT_EQ(label(31), "0");
    EXPECT_EQ(row(0).fZei->text().trimmed(), "0");
    dialogs.alerts.clear();
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(Currency::fromVariant(scalar("SELECT ZeiGaku FROM Dud")), Currency(0));
    EXPECT_EQ(scalar("SELECT Kubun FROM Dur").toInt(), 1) << "saved in cash";
}

TEST_F(SlipHeaderKeys, SlipNumberBoxTellsNumbersOutOfSequenceAndRefusesFractions) {
    open("Dur");
    selectText();
    // Text that is no number is refused, never read as another number.
    const QString modeBefore = text(shown("mode"));
    enter(QStringLiteral("1a2"));
    EXPECT_EQ(dialogs.alerts, QStringList{"「伝票Ｎｏ」には数値を入力してください。"});
    EXPECT_EQ(focus(), ebox(0));
    EXPECT_EQ(text(shown("mode")), modeBefore);
    dialogs.alerts.clear();
    selectText();
    enter(QStringLiteral("１２"));  // full-width digits are the digits they show
    EXPECT_EQ(dialogs.alerts, QStringList{"伝票番号が連番でないですが、よろしいですか？"});
    EXPECT_EQ(ebox(0)->text().trimmed(), "12");
    EXPECT_EQ(text(shown("mode")), "新規");
    EXPECT_EQ(focus(), ebox(1));
    EXPECT_EQ(ebox(2)->text().trimmed(), "6");  // the date proposed
    key(Qt::Key_Up);
    selectText();
    enter(QStringLiteral("3.5"));
    EXPECT_EQ(dialogs.alerts.last(), "伝票番号が不正です。");
    EXPECT_EQ(focus(), ebox(0));
}

TEST_F(SlipHeaderKeys, DateBoxesAreCompletedOnEnter) {
    open("Dur");
    enter();
    selectText();
    enter(QStringLiteral("2024"));
    selectText();
    key(Qt::Key_Backspace);
    enter();
    EXPECT_EQ(ebox(2)->text().trimmed(), "1");
    key(Qt::Key_Up);
    selectText();
    enter(QStringLiteral("6"));
    selectText();
    enter(QStringLiteral("45"));
    EXPECT_EQ(ebox(3)->text().trimmed(), "30");
    EXPECT_EQ(text(shown("weekday")), "日曜");
}

TEST_F(SlipHeaderKeys, AFourDigitYearTypedInEraModeIsAWesternYear) {
    session.gCalendarMode = 1;
    long number = 1;
    for (const char *year : {"2024", "6"}) {  // the Western year, then the same year as 令和6
        SCOPED_TRACE(year);
        open("Dur");
        selectText();
        enter(QString::number(number));
        selectText();
        enter(QString::fromLatin1(year));
        selectText();
        enter(QStringLiteral("6"));
        selectText();
        enter(QStringLiteral("12"));
        EXPECT_EQ(text(shown("weekday")), "水曜");
        choose(1);
        choose(10);
        enter();
        choose(1);
        while (focus() != ebox(4)) enter();
        enter();
        penUpToQuantity();
        while (focus() != row(1).fKubun) enter();
        key(Qt::Key_F10);
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('|').toStdString();
        EXPECT_EQ(scalar("SELECT Hizuke FROM Dur WHERE Dno=?", {qlonglong(number)}).toString(), "2024-06-12");
        dialogs.alerts.clear();
        ++number;
    }
}

TEST_F(SlipHeaderKeys, AStoredSlipKeepsItsPartnerAgainstKeysThatWouldChangeIt) {
    open("Dur");
    ASSERT_NO_FATAL_FAILURE(saveOneLineSlip());
    selectText();
    enter(QStringLiteral("1"));
    ASSERT_EQ(text(shown("mode")), "参照");
    enter(), enter(), enter();
    ASSERT_EQ(focus(), cbox(0));
    key(Qt::Key_Down);
    ASSERT_EQ(focus(), cbox(1));
    EXPECT_EQ(cbox(1)->count(), 2);  // the customers of its class
    for (int k : {Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Left}) {
        key(k);
        EXPECT_EQ(text(cbox(1)), "山田商店･本店") << k;
    }
}

TEST_F(SlipHeaderKeys, CtrlOnTheOfficeLabelSwitchesToTheNextOffice) {
    exec("UPDATE Eig SET DurNo=7 WHERE Code=2");
    open("Dur");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton,
                      Qt::ControlModifier);
    QCoreApplication::sendEvent(shown("EigName"), &press);
    EXPECT_EQ(menu.gEigCode, 2);
    EXPECT_EQ(text(shown("EigName")), "支店");
    EXPECT_EQ(ebox(0)->text().trimmed(), "7");
    QMouseEvent plain(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(shown("EigName"), &plain);
    EXPECT_EQ(menu.gEigCode, 2);
}

TEST_F(SlipHeaderKeys, ASavedSlipLeavesItsDateToTheMenusNextScreens) {
    open("Dur");
    menu.gSlipDate = QDateTime();
    ASSERT_NO_FATAL_FAILURE(saveOneLineSlip());
    EXPECT_EQ(menu.gSlipDate.date(), QDate(2024, 6, 10));
}

TEST_F(SlipHeaderKeys, OpenedWithoutAMenuTheOfficeSwitchTurnsTheScreensOwnOffice) {
    exec("UPDATE Eig SET DurNo=7 WHERE Code=2");
    form = std::make_unique<Slip_frm>(ScreenOpening{session, QStringLiteral("Dur"), {}});
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    QApplication::setActiveWindow(form.get());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton,
                      Qt::ControlModifier);
    QCoreApplication::sendEvent(shown("EigName"), &press);
    EXPECT_EQ(form->session().gEigCode, 2);
    EXPECT_EQ(text(shown("EigName")), "支店");
    EXPECT_EQ(ebox(0)->text().trimmed(), "7");
    EXPECT_EQ(session.gEigCode, 1) << "the test's session is not the screen's";
}

TEST_F(SlipHeaderKeys, ClosingAnEnlargedScreenRaisesTheScreenScale) {
    session.gScreenScale = Currency(1);
    open("Dur");
    const QSize loaded = form->size();
    form->resize(loaded.width() * 5 / 4, loaded.height());
    form->close();
    EXPECT_EQ(menu.gScreenScale, Currency::fromRaw(12500));
    session.gScreenScale = menu.gScreenScale;
    open("Dur");
    form->close();
    EXPECT_EQ(menu.gScreenScale, Currency::fromRaw(12500));
}

}  // namespace

namespace {

TEST_F(SlipHeaderKeys, TheLedgerListOpensASlipByItsNumberAndComesBackWhenItCloses) {
    open("Dur");
    ASSERT_NO_FATAL_FAILURE(saveOneLineSlip());
    form.reset();

    QWidget ledger;
    ledger.show();
    {
        const Utility::AtWork ledgersWork(&ledger);  // a key of the ledger list opens the slip screen
        form = std::make_unique<Slip_frm>(ScreenOpening{session, QStringLiteral("Dur"), QStringLiteral("LstDaichou")});
    }
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    ledger.hide();
    form->show();
    QApplication::setActiveWindow(form.get());
    form->openSlip(1);
    EXPECT_EQ(form->focusWidget(), ebox(1)) << "the number taken, the date is next";
    EXPECT_EQ(text(shown("mode")), "参照");
    EXPECT_EQ(text(cbox(1)), "山田商店･本店");
    EXPECT_EQ(text(row(0).fHinCode), "1001");
    form->close();
    EXPECT_TRUE(ledger.isVisible());
}

}  // namespace
