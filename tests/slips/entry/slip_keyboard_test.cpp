// A whole sales slip typed from the keyboard: header and partner, lines
// by product code, bar code, product search and alternate code, a case
// quantity and price overrides; saved with F10 and brought back by its
// number with every field as it was saved.

#include "SlipKeyboardFixture.h"
#include "foundation/Help_frm.h"
#include "masters/products/HinFnd_frm.h"
#include "masters/products/NestedModals.h"
#include "support/LookupLines.h"

#include <QPushButton>

using namespace zv;
using namespace zv::slips;

namespace {

class SlipKeyboard : public test::SlipKeyboardFixture {
protected:
    // The header of a sales slip for customer 10 up to the first line.
    void typeHeader() {
        ASSERT_EQ(focus(), ebox(0));
        enter();                  // the proposed number
        enter(), enter(), enter();  // the proposed date
        choose(1);                // class
        choose(10);               // customer
        enter();                  // on account
        choose(1);                // delivery place 本社
        choose(3);                // staff
        enter(QStringLiteral("77"));  // invoice number
        choose(1);                // courier
        enter(QStringLiteral("2"));   // parcels
        enter(QStringLiteral("至急"));  // remark, then the first line
    }
    // The product search: plain search, then line `line` of the products.
    void searchAnswers(test::NestedModals &answers, int line) {
        answers.setAnswer([line](QWidget *window) {
            if (auto *chooser = qobject_cast<HinFnd_frm *>(window)) {
                chooser->Command[0]->click();
                return;
            }
            auto *lookup = qobject_cast<Help_frm *>(window);
            ASSERT_NE(lookup, nullptr);
            for (int i = 0; i < line; ++i) QTest::keyClick(test::kanaBox(lookup), Qt::Key_Down);
            QTest::keyClick(test::kanaBox(lookup), Qt::Key_Return);
        });
    }
    QVariant stored(const char *field, int eda) {
        return scalar(QStringLiteral("SELECT %1 FROM Dud WHERE Dno=1 AND EigCode=1 AND Eda=?").arg(field), {eda});
    }
};

TEST_F(SlipKeyboard, AWholeSlipIsTypedSavedAndShownAgainByItsNumber) {
    open("Dur");
    typeHeader();
    ASSERT_EQ(focus(), row(0).fKubun);
    EXPECT_EQ(text(shown("fZeiTuuchi")), "明細毎");
    EXPECT_EQ(text(shown("MSimebi")), "31");

    // Line 1 by its code: size 1 at the customer's rank price B, twelve
    // cases of five at 2,400 a case, tax added with "+".
    enter();
    EXPECT_EQ(text(row(0).fKubun), "売  上");
    enter(QStringLiteral("1001"));
    ASSERT_EQ(focus(), row(0).fSizCode);
    EXPECT_EQ(text(row(0).fHinNamae), "ボールペンBP-1");
    enter(QStringLiteral("1"));
    ASSERT_EQ(focus(), row(0).fHinNamae);
    EXPECT_EQ(text(row(0).fSizNamae), "黒");
    EXPECT_EQ(text(row(0).fTanka).trimmed(), "1,300.00");
    EXPECT_EQ(text(row(0).fSuu).trimmed(), "1");
    enter();  // name
    enter();  // size name
    ASSERT_EQ(focus(), row(0).fSuu);
    enter(QStringLiteral("12*5"));
    ASSERT_EQ(focus(), row(0).fTanni);
    EXPECT_EQ(text(row(0).fTanni), "本");
    enter();
    ASSERT_EQ(focus(), row(0).fTanka);
    enter(QStringLiteral("2400"));
    ASSERT_EQ(focus(), row(0).fGaku);
    EXPECT_EQ(text(row(0).fSuu).trimmed(), "60");
    EXPECT_EQ(text(row(0).fGaku).trimmed(), "12,000");
    key(Qt::Key_End);
    enter(QStringLiteral("+"));
    EXPECT_EQ(text(row(0).ZeiInfo), "外  税");
    EXPECT_EQ(text(row(0).fZei).trimmed(), "1,200");
    ASSERT_EQ(focus(), row(1).fKubun);

    // Line 2 by the bar code of a size: product, size, price and stock at
    // once; the price typed over, tax included with "-".
    enter();
    enter(BarCode);
    ASSERT_EQ(focus(), row(1).fSizCode);
    EXPECT_EQ(text(row(1).fHinCode), "4004");
    EXPECT_EQ(text(row(1).fSizNamae), "大");
    EXPECT_EQ(text(row(1).fTanka).trimmed(), "125.00");
    EXPECT_EQ(label(24), "42");
    enter();  // the size again
    enter(), enter();
    ASSERT_EQ(focus(), row(1).fSuu);
    enter(QStringLiteral("3"));
    enter();
    enter(QStringLiteral("120"));
    EXPECT_EQ(text(row(1).fGaku).trimmed(), "360");
    key(Qt::Key_End);
    enter(QStringLiteral("-"));
    EXPECT_EQ(text(row(1).ZeiInfo), "内  税");
    ASSERT_EQ(focus(), row(2).fKubun);

    // Line 3 through the product search: the note, whose one size follows
    // without another key; the offered price kept.
    enter();
    {
        test::NestedModals answers([](QWidget *) {});
        searchAnswers(answers, 1);
        enter();  // blank code: the search
        EXPECT_EQ(answers.count(), 2);
    }
    QApplication::setActiveWindow(form.get());
    settle();
    EXPECT_EQ(text(row(2).fHinCode), "2002");
    EXPECT_EQ(text(row(2).fSizCode), "5");
    EXPECT_EQ(text(row(2).fTanka).trimmed(), "450.00");
    ASSERT_EQ(focus(), row(2).fHinNamae);
    enter(), enter();
    enter(QStringLiteral("2"));
    enter();
    enter();  // the price as offered
    EXPECT_EQ(text(row(2).fGaku).trimmed(), "900");
    enter();
    ASSERT_EQ(focus(), row(3).fKubun);

    // Line 4 by the pen's alternate code, size 2, the price typed over.
    enter();
    enter(QStringLiteral("*12"));
    ASSERT_EQ(focus(), row(3).fSizCode);
    EXPECT_EQ(text(row(3).fHinCode), "1001");
    enter(QStringLiteral("2"));
    enter(), enter();
    enter(QStringLiteral("4"));
    enter();
    enter(QStringLiteral("1,234.5"));
    EXPECT_EQ(text(row(3).fGaku).trimmed(), "4,938");
    enter();

    EXPECT_EQ(label(30), "18,083");  // 12,000 + 327 + 818 + 4,938: tax-included lines net
    EXPECT_EQ(label(31), "1,808");
    key(Qt::Key_F10);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();

    // What was stored.
    EXPECT_EQ(count("Dur"), 1);
    EXPECT_EQ(scalar("SELECT TorCode FROM Dur WHERE Dno=1").toInt(), 10);
    EXPECT_EQ(scalar("SELECT NouCode FROM Dur WHERE Dno=1").toInt(), 1);
    EXPECT_EQ(scalar("SELECT TanCode FROM Dur WHERE Dno=1").toInt(), 3);
    EXPECT_EQ(scalar("SELECT TakCode FROM Dur WHERE Dno=1").toInt(), 1);
    EXPECT_EQ(scalar("SELECT SNo FROM Dur WHERE Dno=1").toInt(), 77);
    EXPECT_EQ(scalar("SELECT Koguchi FROM Dur WHERE Dno=1").toInt(), 2);
    EXPECT_EQ(scalar("SELECT Tekiyo FROM Dur WHERE Dno=1").toString(), "至急");
    EXPECT_EQ(scalar("SELECT Point FROM Dur WHERE Dno=1").toInt(), 60 * 3 + 4 * 3);
    EXPECT_EQ(count("Dud", "Dno=1"), 4);
    EXPECT_EQ(stored("HinCode", 1).toString(), Pen);
    EXPECT_EQ(stored("SizCode", 1).toString(), Size1);
    EXPECT_EQ(stored("Suu", 1).toInt(), 60);
    EXPECT_EQ(stored("UTanka", 1).toInt(), 200);
    EXPECT_EQ(stored("UGaku", 1).toInt(), 12000);
    EXPECT_EQ(stored("ZeiGaku", 1).toInt(), 1200);
    EXPECT_EQ(stored("TniCode", 1).toInt(), 2);
    EXPECT_EQ(stored("SizCode", 2).toString(), BarCode);
    EXPECT_EQ(stored("UGaku", 2).toInt(), 327);
    EXPECT_EQ(stored("ZeiGaku", 2).toInt(), 33);
    EXPECT_EQ(stored("ZeiFlag", 2).toInt(), 2);
    EXPECT_EQ(stored("HinCode", 3).toString(), Note);
    EXPECT_EQ(stored("UTanka", 4).toDouble(), 1234.5);
    EXPECT_EQ(stored("SizCode", 4).toString(), Size2);

    // The screen is ready for the next slip; the first comes back by its number.
    ASSERT_EQ(focus(), ebox(0));
    EXPECT_EQ(ebox(0)->text().trimmed(), "2");
    selectText();
    enter(QStringLiteral("1"));
    EXPECT_EQ(text(shown("mode")), "参照");
    EXPECT_EQ(ebox(1)->text().trimmed(), "2024");
    EXPECT_EQ(ebox(2)->text().trimmed(), "6");
    EXPECT_EQ(ebox(3)->text().trimmed(), "10");
    EXPECT_EQ(text(cbox(0)), "小売");
    EXPECT_EQ(text(cbox(1)), "山田商店･本店");
    EXPECT_EQ(text(cbox(2)), "売掛");
    EXPECT_EQ(text(cbox(3)).trimmed(), "本社");
    EXPECT_EQ(text(cbox(4)), "鈴木");
    EXPECT_EQ(text(cbox(5)), "宅配");
    EXPECT_EQ(ebox(6)->text().trimmed(), "77");
    EXPECT_EQ(ebox(5)->text().trimmed(), "2");
    EXPECT_EQ(ebox(4)->text(), "至急");
    EXPECT_EQ(text(shown("fZeiTuuchi")), "明細毎");
    const struct {
        const char *code, *size, *name, *sizeName, *qty, *unit, *price, *amount, *taxKind;
    } shown[] = {
        {"1001", "1", "ボールペンBP-1", "黒", "60", "本", "200.00", "12,000", "外  税"},
        {"4004", "4901234567894", "消しゴム", "大", "3", "個", "120.00", "360", "内  税"},
        {"2002", "5", "ノートA5", "A5", "2", "冊", "450.00", "900", "内  税"},
        {"1001", "2", "ボールペンBP-1", "赤", "4", "本", "1,234.50", "4,938", "外  税"},
    };
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(text(row(r).fKubun), "売  上");
        EXPECT_EQ(text(row(r).fHinCode), QString::fromUtf8(shown[r].code));
        EXPECT_EQ(text(row(r).fSizCode), QString::fromUtf8(shown[r].size));
        EXPECT_EQ(text(row(r).fHinNamae), QString::fromUtf8(shown[r].name));
        EXPECT_EQ(text(row(r).fSizNamae), QString::fromUtf8(shown[r].sizeName));
        EXPECT_EQ(text(row(r).fSuu).trimmed(), QString::fromUtf8(shown[r].qty));
        EXPECT_EQ(text(row(r).fTanni), QString::fromUtf8(shown[r].unit));
        EXPECT_EQ(text(row(r).fTanka).trimmed(), QString::fromUtf8(shown[r].price));
        EXPECT_EQ(text(row(r).fGaku).trimmed(), QString::fromUtf8(shown[r].amount));
        EXPECT_EQ(text(row(r).ZeiInfo), QString::fromUtf8(shown[r].taxKind));
    }
    EXPECT_TRUE(text(row(4).fHinCode).isEmpty());
    EXPECT_EQ(label(30), "18,083");
}

}  // namespace

namespace {

TEST_F(SlipKeyboard, APurchaseSlipTakesTheSupplierSidePrices) {
    exec("INSERT INTO Ska (SirCode, HinCode, SizCode, Tanka) VALUES (20, ?, ?, 880)", {Pen, Size1});
    purchaseToFirstLine();
    ASSERT_EQ(focus(), row(0).fKubun);
    enter();
    EXPECT_EQ(text(row(0).fKubun), "仕  入");
    enter(QStringLiteral("1001"));
    enter(QStringLiteral("1"));
    EXPECT_EQ(text(row(0).fTanka).trimmed(), "880.00");   // the remembered price
    EXPECT_EQ(text(row(0).fSTanka).trimmed(), "1,500.00");  // the list price for reference
    while (focus() != row(0).fGaku) enter();
    enter();
    enter();
    enter(QStringLiteral("4004"));
    enter(QStringLiteral("6"));
    EXPECT_EQ(text(row(1).fTanka).trimmed(), "40.00");  // no remembered price: the standard purchase price
    while (focus() != row(1).fGaku) enter();
    enter();
    key(Qt::Key_F10);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT SirCode FROM Dsr WHERE Dno=1").toInt(), 20);
    EXPECT_EQ(count("Dsd", "Dno=1"), 2);
}

TEST_F(SlipKeyboard, AProductCodeTypedBeforeTheLineKindIsKeptUnderTheFirstKind) {
    purchaseToFirstLine();
    ASSERT_EQ(focus(), row(0).fKubun);
    ASSERT_EQ(row(0).fKubun->currentIndex(), -1);
    row(0).fHinCode->setFocus();  // clicked past the kind
    settle();
    enter(QStringLiteral("1001"));
    EXPECT_EQ(text(row(0).fKubun), "仕  入");
    EXPECT_EQ(text(row(0).fHinCode).trimmed(), "1001");
    EXPECT_FALSE(text(row(0).fHinNamae).isEmpty());
    EXPECT_EQ(focus(), row(0).fSizCode);
}

TEST_F(SlipKeyboard, LineRemarksFollowTheAmountAndComeBackWithTheSlip) {
    session.gLineRemarks = -1;
    toFirstLine();
    enter();
    enter(QStringLiteral("2002"));
    while (focus() != row(0).fGaku) enter();
    type(QStringLiteral("+"));  // no tax kind while remarks share the row
    enter();
    ASSERT_EQ(focus(), row(0).fBikou);
    EXPECT_EQ(form->lines()[0].ZeiFlag, 2);
    enter(QStringLiteral("赤い表紙"));
    EXPECT_EQ(focus(), row(1).fKubun);
    key(Qt::Key_F10);
    EXPECT_EQ(scalar("SELECT Bikou FROM DudB WHERE Dno=1 AND Eda=1").toString(), "赤い表紙");
    selectText();
    enter(QStringLiteral("1"));
    EXPECT_EQ(text(row(0).fBikou), "赤い表紙");
}

TEST_F(SlipKeyboard, F6ChoosesThePartnerInTheLookup) {
    open("Dur");
    enter();
    enter(), enter(), enter();
    enter();  // no class
    {
        test::NestedModals answers([](QWidget *w) {
            auto *lookup = qobject_cast<Help_frm *>(w);
            ASSERT_NE(lookup, nullptr);
            // Customers of every class, by reading.
            EXPECT_EQ(lookup->windowTitle().trimmed(), "一覧 - 得意先");
            EXPECT_EQ(lookup->lineText(0, 1), "ｶﾜﾑﾗ");
            EXPECT_EQ(lookup->lineText(1, 3), "山田商店");
            QTest::keyClick(test::kanaBox(lookup), Qt::Key_Return);  // the first by reading: ｶﾜﾑﾗ
        });
        key(Qt::Key_F6);
        EXPECT_EQ(answers.count(), 1);
    }
    QApplication::setActiveWindow(form.get());
    EXPECT_EQ(text(cbox(1)), "川村商会");
    enter();
    EXPECT_EQ(text(shown("MSimebi")), "20");
}

}  // namespace

namespace {

TEST_F(SlipKeyboard, ACorrectedOrderKeepsWhatWasAlreadyDelivered) {
    headerToFirstLine(open("Dcr"));
    enter();
    enter(QStringLiteral("1001"));
    enter(QStringLiteral("1"));
    enter(), enter();
    enter(QStringLiteral("10"));
    while (focus() != row(0).fGaku) enter();
    enter();
    key(Qt::Key_F10);
    ASSERT_EQ(count("Dcd", "Dno=1"), 1) << dialogs.alerts.join('\n').toStdString();
    exec("UPDATE Dcd SET ThiFlag=4 WHERE Dno=1");  // four carried into a sales slip

    selectText();
    enter(QStringLiteral("1"));
    ASSERT_EQ(text(shown("mode")), "参照");
    row(0).fSuu->setFocus();
    settle();
    form->grid().row(0).fSuu->selectAll();
    enter(QStringLiteral("12"));
    key(Qt::Key_F10);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT Suu FROM Dcd WHERE Dno=1").toInt(), 12);
    EXPECT_EQ(scalar("SELECT ThiFlag FROM Dcd WHERE Dno=1").toInt(), 4);  // eight are still open
}

}  // namespace
