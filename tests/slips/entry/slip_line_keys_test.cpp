// The line boxes from the keyboard: codes refused and completed, "=" from
// the line above, sizes not of the product, the tax typed by hand, the
// case-price notice, the row check, moving between rows and the save at
// the last line.

#include "SlipKeyboardFixture.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/SlipKind.h"
#include "foundation/Help_frm.h"
#include "support/LookupLines.h"
#include "support/ModalAnswer.h"

#include <QScrollBar>

using namespace zv;
using namespace zv::slips;

namespace {

class SlipLineKeys : public test::SlipKeyboardFixture {
protected:
    // A new sales slip for customer 10 with delivery place 1, the focus on
    // the first line's kind.
    void startSlip() {
        toFirstLine();
        ASSERT_EQ(focus(), row(0).fKubun);
    }
    // The black pen, one piece at the offered price, up to the amount.
    void penUpToAmount(int r) {
        penUpToQuantity();
        while (focus() != row(r).fGaku) enter();
    }
    // A new slip of `kind` on account for `partner` (a customer's with its
    // delivery place 1 when it has places), the pen on its first line with
    // 30 typed by hand as its tax.
    void penWithTaxTypedByHand(const SlipKind &kind, long partner) {
        open(qPrintable(kind.slipTable));
        enter();
        enter(), enter(), enter();
        choose(kind.customerSide() ? 1 : 2);
        choose(partner);
        if (kind.customerSide()) {
            enter();
            if (cbox(3)->count() > 0) choose(1);
        }
        while (focus() != ebox(4)) enter();
        enter();
        penUpToAmount(0);
        key(Qt::Key_End);
        enter(QStringLiteral("@"));
        ASSERT_EQ(focus(), row(0).fZei);
        form->grid().row(0).fZei->selectAll();
        enter(QStringLiteral("30"));
    }
};

TEST_F(SlipLineKeys, AnUnknownCodeIsToldKeptSelectedAndNeverSaved) {
    startSlip();
    enter();
    enter(QStringLiteral("9999"));
    EXPECT_EQ(dialogs.alerts, QStringList{"商品コード「9999」の商品はありません。\nメニューの「商品」で登録してください。"});
    EXPECT_EQ(focus(), row(0).fHinCode);
    EXPECT_EQ(text(row(0).fHinCode), "9999");
    EXPECT_EQ(row(0).fHinCode->selectedText(), "9999");
    EXPECT_FALSE(form->lines()[0].hasLine());
    // Nor is it saved: the save names it again.
    dialogs.alerts.clear();
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{"商品コード「9999」の商品はありません。\nメニューの「商品」で登録してください。"});
    EXPECT_EQ(count("Dur"), 0);
    // A product without sizes cannot be entered either.
    dialogs.alerts.clear();
    enter(QStringLiteral("3003"));
    EXPECT_EQ(dialogs.alerts, QStringList{"商品「3003」にはサイズが登録されていません。\nメニューの「商品」で登録してください。"});
    EXPECT_EQ(text(row(0).fHinCode), "3003");
    // Mended, the line goes on.
    enter(QStringLiteral("1001"));
    EXPECT_EQ(focus(), row(0).fSizCode);
}

// A product or size code typed over a line and saved there with F10,
// without Enter: taken as Enter takes it, never stored beside the name,
// size and price of what the line held before.
TEST_F(SlipLineKeys, ACodeTypedOverALineIsTakenOnF10AsOnEnter) {
    startSlip();
    penUpToAmount(0);
    enter();
    ASSERT_EQ(form->lines()[0].HinNamae, "ボールペンBP-1");

    // The size: 赤 of the pen in place of 黒.
    clickInto(row(0).fSizCode);
    selectText();
    type(QStringLiteral("2"));
    key(Qt::Key_F10);
    EXPECT_EQ(count("Dur"), 0);
    EXPECT_EQ(dialogs.alerts, QStringList{"1行目のコードを読み込みました。明細を確かめてから、もう一度保存してください。"});
    EXPECT_EQ(form->lines()[0].SizCode, "2");
    EXPECT_EQ(form->lines()[0].SizNamae, "赤");

    // The product: the eraser in place of the pen, its size to be chosen.
    dialogs.alerts.clear();
    clickInto(row(0).fHinCode);
    selectText();
    type(QStringLiteral("4004"));
    key(Qt::Key_F10);
    EXPECT_EQ(count("Dur"), 0);
    EXPECT_EQ(dialogs.alerts, QStringList{"1行目のコードを読み込みました。明細を確かめてから、もう一度保存してください。"});
    EXPECT_EQ(form->lines()[0].HinCode, "4004");
    EXPECT_EQ(form->lines()[0].HinNamae, "消しゴム");
    EXPECT_EQ(focus(), row(0).fSizCode);
    // Typed and saved with a click on 保存(F10): taken all the same.
    dialogs.alerts.clear();
    type(QStringLiteral("6"));
    button("Command2")->click();
    EXPECT_EQ(count("Dur"), 0);
    EXPECT_EQ(dialogs.alerts, QStringList{"1行目のコードを読み込みました。明細を確かめてから、もう一度保存してください。"});
    EXPECT_EQ(form->lines()[0].SizCode, "6");
    key(Qt::Key_F10);
    ASSERT_EQ(count("Dur"), 1) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT HinCode FROM Dud").toString(), Eraser);
    EXPECT_EQ(scalar("SELECT HinNamae FROM Dud").toString(), "消しゴム");
    EXPECT_EQ(scalar("SELECT SizCode FROM Dud").toString(), Size6);
}

TEST_F(SlipLineKeys, CheckDigitIsCompletedAndEqualsCopiesTheLineAbove) {
    startSlip();
    enter();
    enter(QStringLiteral("490123456789*"));  // the eraser's bar code
    EXPECT_EQ(text(row(0).fHinCode), "4004");
    EXPECT_EQ(text(row(0).fSizCode), "4901234567894");
    while (focus() != row(0).fGaku) enter();
    enter();
    ASSERT_EQ(focus(), row(1).fKubun);
    enter();
    enter(QStringLiteral("="));
    EXPECT_EQ(text(row(1).fHinCode), "4004");
    EXPECT_EQ(text(row(1).fHinNamae), "消しゴム");
    EXPECT_EQ(focus(), row(1).fSizCode);
}

TEST_F(SlipLineKeys, ASizeTheProductDoesNotHaveSendsTheFocusBackToTheCode) {
    startSlip();
    enter();
    enter(QStringLiteral("1001"));
    enter(QStringLiteral("6"));  // a size of the eraser
    EXPECT_EQ(focus(), row(0).fHinCode);
    EXPECT_TRUE(text(row(0).fTanka).trimmed().isEmpty() || text(row(0).fTanka).trimmed() == "0.00");
    key(Qt::Key_Return);
    enter(QStringLiteral("2"));
    EXPECT_EQ(text(row(0).fSizNamae), "赤");
    EXPECT_EQ(text(row(0).fTanka).trimmed(), "1,350.00");
}

TEST_F(SlipLineKeys, BlankSizeOfAProductWithSeveralSizesOpensTheSizeLookup) {
    startSlip();
    enter();
    enter(QStringLiteral("1001"));
    {
        test::ModalAnswer answer([](QWidget *w) {
            auto *lookup = qobject_cast<Help_frm *>(w);
            ASSERT_NE(lookup, nullptr);
            EXPECT_EQ(lookup->windowTitle().trimmed(), "一覧 - サイズ");
            QTest::keyClick(test::kanaBox(lookup), Qt::Key_Down);
            QTest::keyClick(test::kanaBox(lookup), Qt::Key_Return);
        });
        enter();
        EXPECT_EQ(answer.count(), 1);
    }
    QApplication::setActiveWindow(form.get());
    EXPECT_EQ(text(row(0).fSizCode), "2");
    enter();
    EXPECT_EQ(text(row(0).fSizNamae), "赤");
}

TEST_F(SlipLineKeys, AtSignLeadsToTheTaxTypedByHand) {
    startSlip();
    penUpToAmount(0);
    key(Qt::Key_End);
    enter(QStringLiteral("@"));
    ASSERT_EQ(focus(), row(0).fZei);
    EXPECT_EQ(text(row(0).fGaku).trimmed(), "1,300");
    form->grid().row(0).fZei->selectAll();
    enter(QStringLiteral("100"));
    EXPECT_EQ(focus(), row(0).fGaku);
    EXPECT_EQ(text(row(0).ZeiInfo), "別計算");
    EXPECT_EQ(form->lines()[0].ZeiGaku, Currency(100));
    EXPECT_EQ(label(31), "100");
    // A leading minus is a negative amount and changes no tax kind.
    form->grid().row(0).fGaku->selectAll();
    enter(QStringLiteral("-1200"));
    EXPECT_EQ(form->lines()[0].Gaku, Currency(-1200));
    EXPECT_EQ(form->lines()[0].ZeiFlag, 4);
}

// On every kind of slip, a tax typed by hand on a line on account of a
// partner taxed per invoice is kept off the line, as the save stores it:
// the box and the slip's tax show none at once, the operator is told, and
// the save stores what the screen shows without a word.
TEST_F(SlipLineKeys, ATaxTypedByHandThePartnersRuleKeepsOffIsShownAsStoredOnEveryKind) {
    exec("INSERT INTO Sir (Code, SbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) VALUES (21, 2, '大阪文具', 1, 1, 1, 31)");
    for (const char *kind : {"Dur", "Dsr", "Mit", "Dcr", "Dhr"}) {
        SCOPED_TRACE(kind);
        const SlipKind &k = *SlipKind::of(QString::fromLatin1(kind));
        dialogs.alerts.clear();
        ASSERT_NO_FATAL_FAILURE(penWithTaxTypedByHand(k, k.customerSide() ? 11 : 21));  // taxed per invoice
        EXPECT_EQ(dialogs.alerts, QStringList{TypedTaxNotKeptMessage(k.partnerCaption(), PerInvoice)});
        EXPECT_EQ(text(row(0).fZei).trimmed(), "0");
        EXPECT_EQ(label(31), "0");
        dialogs.alerts.clear();
        key(Qt::Key_F10);
        EXPECT_EQ(dialogs.alerts, QStringList{});
        EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT ZeiGaku FROM %1").arg(k.lineTable))), Currency());
        EXPECT_EQ(scalar(QStringLiteral("SELECT ZeiFlag FROM %1").arg(k.lineTable)).toInt(), TaxByHand);
    }
}

// On every kind of slip, a partner taxed per invoice typed into the
// partner box over one taxed per line and saved there with F9 (which
// prints what it saves): the save stops once and shows the taxes it would
// store, the tax typed by hand dropped, before anything is stored or
// printed; saved again, it stores what is shown.
TEST_F(SlipLineKeys, APartnerTakenAtTheSaveShowsItsTaxesBeforeTheyAreStoredOnEveryKind) {
    exec("INSERT INTO Tor (Code, TbnCode, Namae, Kana, Zeituuchi, HsuType, Hsu, Sime) "
         "VALUES (13, 1, '海野商店', 'ｳﾐﾉ', 1, 1, 1, 31)");  // per invoice, no delivery places
    exec("INSERT INTO Sir (Code, SbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) VALUES (21, 2, '大阪文具', 1, 1, 1, 31)");
    for (const char *kind : {"Dur", "Dsr", "Mit", "Dcr", "Dhr"}) {
        SCOPED_TRACE(kind);
        const SlipKind &k = *SlipKind::of(QString::fromLatin1(kind));
        ASSERT_NO_FATAL_FAILURE(penWithTaxTypedByHand(k, k.customerSide() ? 10 : 20));  // taxed per line
        ASSERT_EQ(label(31), "30");
        clickInto(cbox(1));
        for (QChar c : k.customerSide() ? QStringLiteral("13") : QStringLiteral("21"))
            QTest::keyClick(focus(), Qt::Key(c.unicode()), Qt::KeypadModifier);
        dialogs.alerts.clear();
        key(Qt::Key_F9);
        EXPECT_EQ(dialogs.alerts, QStringList{TaxesWorkedOutAgainMessage()});
        EXPECT_EQ(count(QString::fromLatin1(kind)), 0);
        EXPECT_EQ(text(row(0).fZei).trimmed(), "0");
        EXPECT_EQ(label(31), "0");
        dialogs.alerts.clear();
        key(Qt::Key_F10);
        EXPECT_EQ(dialogs.alerts, QStringList{});
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2").arg(k.customerSide() ? "TorCode" : "SirCode", kind)).toInt(),
                  k.customerSide() ? 13 : 21);
        EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT ZeiGaku FROM %1").arg(k.lineTable))), Currency());
    }
}

// A tax typed by hand beside the amount of 1,300 that the line cannot
// hold is refused when entered, named with the value typed; the box keeps
// it for mending and the line keeps its tax. Slip receiving refuses the
// same taxes (slips/entry/SlipLineFigures.h).
TEST_F(SlipLineKeys, ATaxTypedByHandTheLineCannotHoldIsRefused) {
    startSlip();
    penUpToAmount(0);
    key(Qt::Key_End);
    enter(QStringLiteral("@"));
    ASSERT_EQ(focus(), row(0).fZei);
    const Currency before = form->lines()[0].ZeiGaku;
    const struct {
        const char *typed, *told;
    } refused[] = {
        {"99999999999", "消費税「99999999999」は 999,999,999 までです"},
        {"12345.678", "消費税「12345.678」は整数ではありません"},
        {"-500", "消費税「-500」は金額 1300 と符号が違います"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.typed);
        dialogs.alerts.clear();
        form->grid().row(0).fZei->selectAll();
        enter(QString::fromLatin1(r.typed));
        EXPECT_EQ(dialogs.alerts, QStringList{QString::fromUtf8(r.told)});
        EXPECT_EQ(focus(), row(0).fZei);
        EXPECT_EQ(text(row(0).fZei), QString::fromLatin1(r.typed));
        EXPECT_EQ(form->lines()[0].ZeiGaku, before);
    }
    dialogs.alerts.clear();
    form->grid().row(0).fZei->selectAll();
    enter(QStringLiteral("130"));
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(form->lines()[0].ZeiGaku, Currency(130));
    EXPECT_EQ(focus(), row(0).fGaku);
}

// The amount and the tax of a line read what is typed as every figure box
// does, as slip receiving reads them: text that is no number is refused
// naming the box and nothing of it is taken (never read as 12 or as 0);
// full-width digits, as an input method gives them, are the digits they
// show, and are what the slip stores.
TEST_F(SlipLineKeys, AnAmountOrTaxThatIsNoNumberIsRefusedAndFullWidthDigitsAreTaken) {
    startSlip();
    penUpToAmount(0);
    const SlipLine before = form->lines()[0];
    // Each text typed over the box and Enter: told, and the line as it was.
    const auto refusedIn = [&](QLineEdit *box, const QStringList &texts, const QString &told) {
        for (const QString &typed : texts) {
            SCOPED_TRACE(typed.toStdString());
            dialogs.alerts.clear();
            box->selectAll();
            enter(typed);
            EXPECT_EQ(dialogs.alerts, QStringList{told});
            EXPECT_EQ(focus(), box);
            EXPECT_EQ(text(box), typed);
            EXPECT_EQ(form->lines()[0], before);
        }
    };
    refusedIn(row(0).fGaku, {"1a2", "12-3", "abc", "1a2+"}, QStringLiteral("「金額」には数値を入力してください。"));
    form->grid().row(0).fGaku->selectAll();
    enter(QStringLiteral("１３００＠"));
    ASSERT_EQ(focus(), row(0).fZei);
    refusedIn(row(0).fZei, {"1a2", "12-3", "abc"}, QStringLiteral("「消費税」には数値を入力してください。"));
    dialogs.alerts.clear();
    form->grid().row(0).fZei->selectAll();
    enter(QStringLiteral("１２"));
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(focus(), row(0).fGaku);
    EXPECT_EQ(form->lines()[0].Gaku, Currency(1300));
    EXPECT_EQ(form->lines()[0].ZeiGaku, Currency(12));
    EXPECT_EQ(form->lines()[0].ZeiFlag, 4);
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZeiGaku FROM Dud WHERE Eda=1")).toInt(), 12);
}

TEST_F(SlipLineKeys, ShiftEnterInACaseQuantityTellsThePriceOfACase) {
    startSlip();
    enter();
    enter(QStringLiteral("1001"));
    enter(QStringLiteral("1"));
    enter(), enter();
    ASSERT_EQ(focus(), row(0).fSuu);
    type(QStringLiteral("12*5"));
    key(Qt::Key_Tab);  // Tab follows the tab order in the line boxes
    EXPECT_NE(focus(), row(0).fSuu);
    row(0).fTanka->setFocus();
    row(0).fTanka->selectAll();
    type(QStringLiteral("200"));
    row(0).fSuu->setFocus();
    EXPECT_EQ(text(row(0).fSuu), "12*5");
    key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(dialogs.alerts, QStringList{"ケース単価は,     2,400"});
    EXPECT_EQ(text(row(0).fGaku).trimmed(), "1,300");  // the case form takes part in no computation
}

TEST_F(SlipLineKeys, KeysOfARowWithoutAKindGoToItsKind) {
    startSlip();
    row(0).fSuu->setFocus();
    enter(QStringLiteral("5"));
    EXPECT_EQ(focus(), row(0).fKubun);
    EXPECT_EQ(form->grid().row(0).fKubun->currentIndex(), -1);
    // Up from the first row goes back to the header's remark.
    key(Qt::Key_Up);
    EXPECT_EQ(focus(), ebox(4));
}

TEST_F(SlipLineKeys, ReturnKindShowsItsHint) {
    startSlip();
    key(Qt::Key_Down);  // no kind chosen: the row below
    ASSERT_EQ(focus(), row(1).fKubun);
    key(Qt::Key_Up);
    row(0).fKubun->setCurrentIndex(1);
    key(Qt::Key_Shift);  // any key released shows the hint
    EXPECT_TRUE(form->findChild<QLabel *>("ToolTipTextBox")->isVisible());
    EXPECT_EQ(text(form->findChild<QLabel *>("ToolTipTextBox")), "数量をマイナスで入力");
}

TEST_F(SlipLineKeys, TheLastLineSavesTheSlip) {
    session.gSlipLineCount = 7;
    startSlip();
    for (int line = 0; line < 7; ++line) {
        const int r = std::min(line, 5);
        ASSERT_EQ(focus(), row(r).fKubun) << line;
        penUpToAmount(r);
        enter();
    }
    EXPECT_EQ(form->grid().Bar->value(), 0);  // cleared for the next slip
    EXPECT_TRUE(dialogs.alerts.contains("伝票を保存します。"));
    EXPECT_EQ(count("Dud", "Dno=1"), 7);
    EXPECT_EQ(focus(), ebox(0));
}

}  // namespace

namespace {

TEST_F(SlipLineKeys, AFailingLookupIsToldAndTheScreenGoesOn) {
    startSlip();
    exec("DROP TABLE HinX");
    enter();
    enter(QStringLiteral("*12"));
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].startsWith("エラー：")) << dialogs.alerts[0].toStdString();
    EXPECT_EQ(focus(), row(0).fHinCode);
    form->grid().row(0).fHinCode->selectAll();
    enter(QStringLiteral("1001"));
    EXPECT_EQ(focus(), row(0).fSizCode);
}

}  // namespace
