// The slip screen driven by keys: set-up per kind, typing and saving a
// slip, the checks that refuse a save, deleting, lines and printing.
// Choosing the partner and entering products on a line are done here the
// way those steps hand their results to the screen (ApplyPartner,
// SetTaxKind).

#include "slips/entry/Slip_frm.h"
#include "slips/print/SlipPrintHandOff.h"

#include "SlipFixture.h"
#include "foundation/TextBox.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "shell/DispatchRegistry.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/SlipHeaderEntry.h"
#include "slips/entry/SlipPrinting.h"
#include "slips/entry/SlipPrns_frm.h"
#include "print/PrintTestSupport.h"
#include "print/Prt_frm.h"
#include "support/PrinterChoice.h"
#include "support/FakeDialogs.h"
#include "support/KeyTyping.h"
#include "support/ScreenControls.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using namespace zv;
using namespace zv::slips;

namespace {

// Fixture for the tests that drive one slip screen at a time. It seeds the master rows and number
// counters, opens the screen on a copy of the test's session, and fakes the dialogs and the print
// hand-offs so that a test can read back what was told, asked or printed. Keys go to whichever box
// has the focus, so the helpers and tests place the focus before they press anything.
class SlipScreen : public zv::test::SlipFixture {
protected:
    void SetUp() override {
        SlipFixture::SetUp();
        // These master rows are what later expectations lean on: staff 3 is picked by typing 3,
        // and the unit 本 is the first entry of the unit combos in the grid.
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
        exec("INSERT INTO Sbn (Code, Namae) VALUES (2, '問屋')");
        exec("INSERT INTO Tan (Code, Namae) VALUES (3, '鈴木')");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, '本')");
        // The proposed slip numbers come from here: a new sales slip shows 21 and a new estimate
        // 5. The purchase-order counter is not set, and that screen shows 1.
        exec("UPDATE Eig SET DurNo=21, MitNo=5");
    }
    void TearDown() override {
        // The screen goes first, while the things the base fixture is about to take down are still
        // there.
        form.reset();
        SlipFixture::TearDown();
    }

    // The old screen is destroyed before menu is overwritten, because it was given a pointer to
    // menu. The session is copied at this moment, so an option must be set on session before the
    // call; a later change needs another open. The returned reference ends with the next open.
    Slip_frm &open(const char *kind) {
        form.reset();
        menu = session;
        form = std::make_unique<Slip_frm>(ScreenOpening{session, QString::fromLatin1(kind), {}}, &menu);
        form->show();
        // Without an active window Qt reports no focus widget, and key() as well as the focus
        // checks depend on one.
        QApplication::setActiveWindow(form.get());
        return *form;
    }
    // What the partner choice hands the screen: the partner in its combo,
    // its rounding, tax-notice unit and closing day.
    void choosePartner(long code, int zeituuchi, int hsu = 1) {
        // The partner combo is emptied and given a single entry carrying the code as its data, so
        // choosing index 0 selects that partner whatever was listed before. With hsu left at 1 the
        // tax is cut off, not rounded: 301.5 becomes 301.
        cbox(0)->setCurrentIndex(0);
        cbox(1)->clear();
        cbox(1)->addItem(QStringLiteral("得意先"), qlonglong(code));
        cbox(1)->setCurrentIndex(0);
        form->header().ApplyPartner(PartnerTax{1, hsu, zeituuchi}, 31);
    }
    // Each box is cleared first, since a date already standing there would otherwise run together
    // with the typed digits. The keys are sent to the boxes directly and the focus stays where it
    // was, which the tests that check the focus after a refused save rely on.
    void typeDate(const char *y, const char *m, const char *d) {
        for (auto [box, text] : {std::pair{ebox(1), y}, {ebox(2), m}, {ebox(3), d}}) {
            box->clear();
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
    }
    // Types a line into a grid row and leaves its boxes as the user would.
    void typeLine(int row, const QString &code, const char *qty, const char *price, int taxKind) {
        // row counts rows in the window, not slots of the slip. The two are the same while the
        // scroll bar stands at 0.
        SlipGrid::Row &w = form->grid().row(row);
        w.fKubun->setFocus();
        w.fKubun->setCurrentIndex(0);
        for (auto [box, text] : {std::pair{w.fHinCode, code},
                                 {w.fSuu, QString::fromLatin1(qty)},
                                 {w.fTanka, QString::fromLatin1(price)}}) {
            // Taking the focus box by box makes the previous box lose it, so its entry is finished
            // the way it is for a user moving on.
            box->setFocus();
            QTest::keyClicks(box, text);
        }
        w.fHinNamae->setText(QStringLiteral("品") + code);  // typed through the input method
        w.fGaku->setFocus();                                // leaves the price: amounts worked out
        // The tax kind comes last, when the row already has an amount for the tax to be worked out
        // from.
        form->figures().SetTaxKind(row, taxKind);
    }
    // Falls back to the form when nothing has the focus, so that a function key still reaches the
    // screen.
    void key(int k) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key(k));
    }
    static void selectText() { zv::test::KeyTyping::selectText(); }
    static void type(const QString &text) { zv::test::KeyTyping::type(text); }
    // The screen's controls by their names.
    TextBox *ebox(int i) const { return zv::test::control<TextBox>(*form, QStringLiteral("ebox%1").arg(i)); }
    QComboBox *cbox(int i) const { return zv::test::control<QComboBox>(*form, QStringLiteral("cbox%1").arg(i)); }
    // The lookups in this group go through form, so a screen must be open, and what they return
    // dies with it.
    QWidget *shown(const char *name) const { return zv::test::control(*form, QLatin1String(name)); }
    QPushButton *button(const char *name) const { return zv::test::control<QPushButton>(*form, QLatin1String(name)); }
    QLabel *labelOf(int i) const { return zv::test::control<QLabel>(*form, QStringLiteral("Label%1").arg(i)); }
    // Trimmed, so that tests compare figures without any padding; labelOf gives the label itself
    // where the exact text or the visibility matters.
    QString label(int i) const { return labelOf(i)->text().trimmed(); }

    // Alerts and questions pile up here until a test clears them, and choices holds the replies to
    // coming yes/no questions. A test comparing the whole list of alerts therefore clears it
    // between its steps.
    zv::test::FakeDialogs dialogs;
    // The slip printing's services, replaced member by member.
    const std::shared_ptr<SlipPrintServices> handOffs = std::make_shared<SlipPrintServices>();
    // Declared after handOffs because it is built from it. Both share the one object, so a test
    // may replace single functions later, even with the screen already open.
    const zv::test::TestServices printing{{.slipPrinting = handOffs}};
    // Every printer choice answered with a printer; the numbers of the
    // slips printed, in turn.
    const QList<long> &printEachSlipChosen() {
        // A filled optional stands for a chosen printer; an empty one would be a cancelled choice,
        // and nothing would be printed.
        handOffs->choosePrinter = [](QWidget *, const DeliveryLayout &) { return std::optional<PrinterChoice>(PrinterChoice{}); };
        handOffs->printSlip = [this](const Session &, const DeliveryNotePrint &p) { slipsPrinted << p.dno; };
        // Handed out by reference, so a test can take the list before it prints and read the
        // numbers afterwards.
        return slipsPrinted;
    }
    QList<long> slipsPrinted;
    // Must stay declared before form: members are destroyed in reverse order, and the screen holds
    // a pointer to this session.
    Session menu;  // the menu's session, a copy of the test's as the screen opens
    std::unique_ptr<Slip_frm> form;
};

}  // namespace

TEST_F(SlipScreen, EachKindShowsItsCaptionsAndControls) {
    // The delivery column stands for the customer side as a whole: it also decides between 売掛 and
    // 買掛 and between the sale and purchase line kinds. Posting is offered on the two kinds that
    // are actual sales or purchases, not on estimates or orders.
    const struct {
        const char *kind, *title, *partner, *history;
        bool posting, delivery;
    } cases[] = {
        {"Dur", "売上伝票処理", "得意先", "販売歴(F5)", true, true},
        {"Dsr", "仕入伝票処理", "仕入先", "仕入歴(F5)", true, false},
        {"Mit", "見積伝票処理", "得意先", "販売歴(F5)", false, true},
        {"Dcr", "注文伝票処理", "得意先", "販売歴(F5)", false, true},
        {"Dhr", "発注伝票処理", "仕入先", "仕入歴(F5)", false, false},
    };
    for (const auto &c : cases) {
        Slip_frm &f = open(c.kind);
        EXPECT_EQ(zv::test::shownText(shown("Title")), QString::fromUtf8(c.title));
        EXPECT_EQ(labelOf(9)->text(), QString::fromUtf8(c.partner));
        EXPECT_EQ(button("History")->text(), QString::fromUtf8(c.history));
        EXPECT_EQ(button("Posting")->isVisible(), c.posting) << c.kind;
        EXPECT_EQ(cbox(3)->isVisible(), c.delivery) << c.kind;
        EXPECT_EQ(ebox(5)->isVisible(), c.delivery) << c.kind;
        EXPECT_EQ(labelOf(13)->isVisible(), c.delivery) << c.kind;
        EXPECT_EQ(cbox(2)->itemText(0), c.delivery ? "売掛" : "買掛");
        EXPECT_EQ(f.grid().row(0).fKubun->itemText(0), c.delivery ? "売  上" : "仕  入");
        EXPECT_EQ(f.grid().row(3).fTanni->itemText(0), "本");
        // The unit list is filled but nothing is selected, so an untouched row does not silently
        // carry the first unit.
        EXPECT_EQ(f.grid().row(3).fTanni->currentIndex(), -1);
    }
    // The loop ends with the purchase-order screen open, so this reads its number.
    EXPECT_EQ(ebox(0)->text(), "1");  // Dhr counter
    open("Mit");
    EXPECT_EQ(ebox(0)->text(), "5");
}

TEST_F(SlipScreen, ASupplierSlipSkipsDeliveryCourierAndParcels) {
    Slip_frm &f = open("Dsr");
    // The click puts the real focus into the form first; focusItem then moves it to the staff
    // item.
    zv::test::clickInto(ebox(4));
    f.binder().focusItem(8);  // staff
    key(Qt::Key_Return);      // invoice number next: courier is skipped
    EXPECT_EQ(QApplication::focusWidget(), ebox(6));
    // From the invoice number the next Return goes on to the remark box, again without stopping at
    // a hidden control.
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ebox(4));
}

TEST_F(SlipScreen, OptionsChangeTheScreen) {
    // Options are switched on with -1. All of them are set before open, which copies the session
    // for the screen.
    session.gIchigenCustomers = -1;
    session.gHideSlipTransfer = -1;
    session.gDotPrinterOption = -1;
    session.gInvoiceLayout = 12;
    session.gLineImport = -1;
    session.gSlipLineCount = 6;
    Slip_frm &f = open("Dur");
    EXPECT_EQ(cbox(0)->itemText(cbox(0)->count() - 1), "一見");
    // The extra entry is recognised by its data, -1, and stands behind the customer classes read
    // from the table.
    EXPECT_EQ(cbox(0)->itemData(cbox(0)->count() - 1).toInt(), -1);
    EXPECT_FALSE(button("Posting")->isVisible());
    EXPECT_FALSE(shown("chkPrt")->isVisible());
    EXPECT_TRUE(button("Mitumoro")->isVisible());
    EXPECT_FALSE(f.grid().row(0).fSizCode->isVisible());
    // With six lines to a slip there is nothing to scroll to, so the bar has no range.
    EXPECT_EQ(f.grid().Bar->maximum(), 0);
    // F1 must not lose the additional entry.
    key(Qt::Key_F1);
    EXPECT_EQ(cbox(0)->itemText(cbox(0)->count() - 1), "一見");
    // Just the invoice layout is changed, with the dot printer option still on, so the check box
    // coming back is due to the layout alone.
    session.gInvoiceLayout = 0;
    open("Dur");
    EXPECT_TRUE(shown("chkPrt")->isVisible());
}

// Three lines of 1,005 (tax added), 1,100 (tax included) and 300 (not
// taxable) at 10% with truncation, under each tax-notice unit.
TEST_F(SlipScreen, ATypedSlipIsStoredToTheYenUnderEveryTaxNoticeUnit) {
    // The tax-included line keeps its 100 under every unit, since 1,100 already contains it. The
    // units differ on the tax-added line: 10% of 1,005 is 100.5, cut to 100, when the note or the
    // line carries the tax, and 0 when it is left to the invoice or the partner is exempt. The net
    // is 1,005 + 1,000 + 300 = 2,305 throughout.
    const struct {
        int unit;
        int taxes[3];
        const char *net, *tax, *grand;
    } cases[] = {
        {PerInvoice, {0, 100, 0}, "2,305", "100", "2,405"},
        {PerDeliveryNote, {100, 100, 0}, "2,305", "200", "2,505"},
        {PerLine, {100, 100, 0}, "2,305", "200", "2,505"},
        {Exempt, {0, 100, 0}, "2,305", "100", "2,405"},
    };
    // The four rounds share one database, so each saved slip moves the counter on by one: 21, 22,
    // 23, 24.
    long number = 21;
    for (const auto &c : cases) {
        Slip_frm &f = open("Dur");
        EXPECT_EQ(ebox(0)->text(), QString::number(number));
        typeDate("2024", "6", "10");
        choosePartner(10, c.unit);
        zv::test::clickInto(cbox(4));
        key(Qt::Key_3);  // staff 3
        zv::test::clickInto(ebox(4));
        type(QStringLiteral("店頭"));
        typeLine(0, QStringLiteral("11"), "1", "1005", TaxAdded);
        typeLine(1, QStringLiteral("12"), "2", "550", TaxIncluded);
        typeLine(2, QStringLiteral("13"), "3", "100", NonTaxable);
        // Read before F10, because a successful save empties these labels.
        EXPECT_EQ(label(30), QString::fromLatin1(c.net)) << c.unit;
        EXPECT_EQ(label(31), QString::fromLatin1(c.tax)) << c.unit;
        EXPECT_EQ(label(32), QString::fromLatin1(c.grand)) << c.unit;

        key(Qt::Key_F10);
        // Stops here with the alert texts if the save was refused; the queries below would
        // otherwise fail without saying why.
        ASSERT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('|').toStdString();
        auto h = rows("SELECT * FROM Dur WHERE Dno=? AND EigCode=1", {qlonglong(number)});
        ASSERT_FALSE(h.eof()) << c.unit;
        EXPECT_EQ(h.date("Hizuke"), QDate(2024, 6, 10));
        EXPECT_EQ(h.integer("TorCode"), 10);
        EXPECT_EQ(h.integer("TbnCode"), 1);
        EXPECT_EQ(h.integer("TanCode"), 3);
        EXPECT_EQ(h.text("Tekiyo"), "店頭");
        // Ordered by line number, so that record i belongs to the i-th entry of the expected
        // arrays.
        auto l = rows("SELECT * FROM Dud WHERE Dno=? ORDER BY Eda", {qlonglong(number)});
        ASSERT_EQ(l.recordCount(), 3);
        // Amounts are stored without tax for all three kinds, so the line of 2 x 550 is kept as
        // 1,000 with a tax of 100.
        const int nets[] = {1005, 1000, 300};
        const int kinds[] = {TaxAdded, TaxIncluded, NonTaxable};
        for (int i = 0; i < 3; ++i, l.moveNext()) {
            EXPECT_EQ(l.currency("UGaku"), Currency(nets[i])) << c.unit << " line " << i;
            EXPECT_EQ(l.currency("ZeiGaku"), Currency(c.taxes[i])) << c.unit << " line " << i;
            EXPECT_EQ(l.integer("ZeiFlag"), kinds[i]);
            // The month belongs to the slip's date, 10 June, for a partner closing on the 31st.
            EXPECT_EQ(l.integer("Getudo"), 6);
        }
        // Ties the stored slip to the screen: the grand total shown must equal the sum of the
        // stored amounts and taxes, for instance 2,305 + 200 = 2,505. The comma is removed because
        // the database returns a bare number.
        EXPECT_EQ(scalar("SELECT SUM(UGaku) + SUM(ZeiGaku) FROM Dud WHERE Dno=?", {qlonglong(number)}).toString(),
                  QString::fromLatin1(c.grand).remove(','));
        // the screen is clear for the next slip
        EXPECT_EQ(ebox(0)->text(), QString::number(number + 1));
        EXPECT_TRUE(f.grid().row(0).fHinCode->text().isEmpty());
        EXPECT_EQ(f.lines().lineCount(), 0);
        EXPECT_TRUE(label(30).isEmpty());
        ++number;
    }
}

// The tax is worked out once on the sum: 3 x 1,005 = 3,015, 10% is 301.5, cut to 301. Line by line
// it would be 3 x 100 = 300, so the figure shows which way was taken.
TEST_F(SlipScreen, TheDeliveryNoteUnitCarriesTheRoundedTaxOnItsFirstTaxAddedLine) {
    open("Dur");
    typeDate("2024", "6", "10");
    choosePartner(10, PerDeliveryNote);
    for (int r = 0; r < 3; ++r) typeLine(r, QString::number(r + 1), "1", "1005", TaxAdded);
    EXPECT_EQ(form->grid().row(0).fZei->text().trimmed(), "301");
    EXPECT_EQ(form->grid().row(1).fZei->text().trimmed(), "0");
    EXPECT_EQ(label(31), "301");
}

TEST_F(SlipScreen, GrossProfitAndRate) {
    open("Dur");
    typeDate("2024", "6", "10");
    choosePartner(10, PerLine);
    typeLine(0, QStringLiteral("1"), "10", "1000", NonTaxable);
    SlipGrid::Row &w = form->grid().row(0);
    // The cost price is entered apart from typeLine, which does not fill it. Moving to the amount
    // box afterwards makes the screen take the cost over.
    w.fSTanka->setFocus();
    QTest::keyClicks(w.fSTanka, QStringLiteral("700"));
    w.fGaku->setFocus();
    // Asks for the totals with the gross profit: (1,000 - 700) x 10 = 3,000, which is 30.00% of
    // the 10,000 sold.
    form->figures().ShowTotals(true);
    EXPECT_EQ(label(25), "3,000");
    EXPECT_EQ(label(26), "30.00");
    w.fSTanka->setFocus();
    w.fSTanka->clear();
    w.fGaku->setFocus();
    // With no cost the rate is starred out; a profit reckoned against a cost of nothing would read
    // as 100%. The label follows the cleared box without another call to ShowTotals.
    EXPECT_EQ(label(26), "***.**");
}

// Walks through the checks in the order the save makes them. A bad number or date stops the save
// at once and takes the focus to its box, while a missing partner and missing lines are told
// together.
TEST_F(SlipScreen, HeaderFaultsAreReportedAndNothingIsSaved) {
    open("Dur");
    // A freshly opened screen has the focus in the number box, so this empties the proposed
    // number.
    selectText();
    key(Qt::Key_Backspace);
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, (QStringList{"伝票番号が不正です。"}));
    EXPECT_EQ(QApplication::focusWidget(), ebox(0));

    dialogs.alerts.clear();
    // The refused save left the focus in the number box, which is why the typing lands there.
    selectText();
    type(QStringLiteral("21"));
    // June has 30 days, so all three boxes hold plausible numbers and yet form no date.
    typeDate("2024", "6", "31");
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, (QStringList{"日付が不正です。"}));
    EXPECT_EQ(QApplication::focusWidget(), ebox(1));

    dialogs.alerts.clear();
    typeDate("2024", "6", "30");
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, (QStringList{"得意先が記入されていません。", "明細が記入されていません｡"}));

    dialogs.alerts.clear();
    choosePartner(10, PerLine);
    // Lines have to start in the first slot: one standing in the second counts as no lines at all.
    typeLine(1, QStringLiteral("5"), "1", "100", TaxAdded);  // the first slot is empty
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, (QStringList{"明細が記入されていません｡"}));
    EXPECT_EQ(count("Dur"), 0);
    // Refused saves use up no number; the counter still stands at 21.
    EXPECT_EQ(counter("Dur"), 21);
}

TEST_F(SlipScreen, ADateOutsideTheFiscalYearKeepsTheSlipOnScreen) {
    open("Dur");
    // A real date, so it passes the check that refuses 31 June, but it lies outside the year the
    // slips are kept for. The screen keeps the typed line, so the user has to mend the date and
    // nothing else.
    typeDate("2025", "4", "1");
    choosePartner(10, PerLine);
    typeLine(0, QStringLiteral("1"), "2", "300", TaxAdded);
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, (QStringList{"「日付」が対象年度の範囲内ではありません。"}));
    EXPECT_EQ(QApplication::focusWidget(), ebox(1));
    EXPECT_EQ(form->grid().row(0).fHinCode->text(), "1");
    EXPECT_EQ(count("Dur"), 0);
}

TEST_F(SlipScreen, AFailedSaveSaysWhyAndKeepsTheSlip) {
    // Lets the first line through and fails on the second, so the save breaks off halfway. The
    // counts further down then prove that what had been written before the failure was taken back.
    exec(
        "CREATE TEMP TRIGGER fail_line BEFORE INSERT ON slip.Dud WHEN NEW.Eda = 2 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    open("Dur");
    typeDate("2024", "6", "10");
    choosePartner(10, PerLine);
    typeLine(0, QStringLiteral("1"), "2", "300", TaxAdded);
    typeLine(1, QStringLiteral("2"), "1", "100", TaxAdded);
    key(Qt::Key_F10);
    // An ASSERT, because the next statement reads the first alert and must not run on an empty
    // list.
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].contains("disk full"));
    EXPECT_EQ(ebox(0)->text(), "21");
    EXPECT_EQ(form->lines().lineCount(), 2);
    // 2 x 300 + 1 x 100, still without tax.
    EXPECT_EQ(label(30), "700");
    EXPECT_EQ(count("Dur") + count("Dud"), 0);

    // With the cause gone, the same screen is saved again without retyping and still gets number
    // 21, so the failed attempt did not spend it.
    exec("DROP TRIGGER fail_line");
    dialogs.alerts.clear();
    key(Qt::Key_F10);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_EQ(count("Dud", "Dno=21"), 2);
    EXPECT_EQ(form->lines().lineCount(), 0);
}

TEST_F(SlipScreen, ANumberTakenMeanwhileIsToldAndTheNextOneUsed) {
    open("Dur");
    // Stored after the screen had proposed 21 but before its save, so the number is taken when F10
    // comes.
    ASSERT_TRUE(store(draft("Dur", 21)).saved);  // another workstation
    typeDate("2024", "6", "10");
    choosePartner(10, PerLine);
    typeLine(0, QStringLiteral("1"), "2", "300", TaxAdded);
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, (QStringList{"伝票は、No.22で登録されました。"}));
    // The product code typed as 1 is stored padded with leading zeros, so a query has to use the
    // padded form.
    EXPECT_EQ(count("Dud", "Dno=22 AND HinCode='0000000000001'"), 1);
    EXPECT_EQ(ebox(0)->text(), "23");
}

TEST_F(SlipScreen, DeletingAPostedSlipLeavesItsNegatedCopy) {
    ASSERT_TRUE(store(draft("Dur", 12, {"1", "2"})).saved);
    // Marks both stored lines as posted, the state in which a deletion must leave a trace and may
    // not simply remove the rows.
    exec("UPDATE Dud SET ThiFlag=0");
    open("Dur");
    ASSERT_TRUE(form->openSlip(12));

    // The first F2 is answered with no and must leave the slip as it was.
    dialogs.choices = {false};  // 取消
    key(Qt::Key_F2);
    EXPECT_EQ(dialogs.questions, (QStringList{"この伝票を削除してもよろしいですか？"}));
    EXPECT_EQ(count("Dur", "Dno=12"), 1);

    dialogs.choices = {true};
    key(Qt::Key_F2);
    EXPECT_EQ(count("Dur", "Dno=12"), 0);
    // The copies stand under the negated number and carry -1, so they are themselves waiting to be
    // posted.
    EXPECT_EQ(count("Dud", "Dno=-12 AND ThiFlag=-1"), 2);
    EXPECT_EQ(ebox(0)->text(), "21");  // cleared, next number proposed

    // the negated copy may be looked at but neither saved nor deleted
    form->slip().shownDno = -12;
    selectText();
    type(QStringLiteral("-12"));
    dialogs.alerts.clear();
    // Both keys are refused with the same message, hence two equal alerts and not one.
    key(Qt::Key_F2);
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts,
              (QStringList{"取消済みの伝票は修正・削除できません。", "取消済みの伝票は修正・削除できません。"}));
    EXPECT_EQ(count("Dud", "Dno=-12"), 2);
}

TEST_F(SlipScreen, F3AndF4DeleteAndInsertLinesAtTheRowInTheWindow) {
    open("Dur");
    typeDate("2024", "6", "10");
    choosePartner(10, PerLine);
    // The slots are filled directly, past the grid, with codes 1 to 15 at 100 each. Slot s
    // therefore holds code s + 1 until a line is deleted or inserted.
    for (int s = 0; s < 15; ++s) {
        form->lines()[s] = SlipFixture::line(QString::number(s + 1), 1, 100);
    }
    // Slot 5 becomes the top row, so a window row r stands for slot 5 + r.
    form->grid().Bar->setValue(5);
    form->grid().row(4).fSuu->setFocus();
    key(Qt::Key_F3);  // line 10
    EXPECT_EQ(form->lines()[9].HinCode, "11");
    // The lines behind the deleted one move up and free the last slot; 14 lines of 100 remain,
    // 1,400.
    EXPECT_FALSE(form->lines()[14].hasLine());
    EXPECT_EQ(form->grid().row(4).fHinCode->text(), "11");
    EXPECT_EQ(label(30), "1,400");

    // Row 1 is slot 6, which holds code 7. Inserting pushes it to slot 7, and code 15 returns to
    // the last slot.
    form->grid().row(1).fSuu->setFocus();
    key(Qt::Key_F4);  // an empty line at slot 6
    EXPECT_FALSE(form->lines()[6].hasLine());
    EXPECT_EQ(form->lines()[7].HinCode, "7");
    EXPECT_EQ(form->lines()[14].HinCode, "15");
    // The last slot is now taken, so another insert would push a line off the slip. It is refused,
    // although the slot just inserted is still empty.
    key(Qt::Key_F4);
    EXPECT_EQ(dialogs.alerts, (QStringList{"行がいっぱいです。"}));
}

TEST_F(SlipScreen, F9PrintsASalesSlipAndShowsTheQuotationOfAnEstimate) {
    QStringList printed;
    SlipPrintServices &s = *handOffs;
    // A printer is chosen for any kind that asks, so a kind missing from the list did not print
    // and was not merely cancelled.
    s.choosePrinter = [](QWidget *, const DeliveryLayout &) { return std::optional<PrinterChoice>(PrinterChoice{}); };
    s.printSlip = [&](const Session &, const DeliveryNotePrint &p) { printed << QStringLiteral("slip %1").arg(p.dno); };
    s.showQuotation = [&](const Session &, long dno, QWidget *) { printed << QStringLiteral("quotation %1").arg(dno); };

    for (const char *kind : {"Dur", "Dsr", "Mit"}) {
        open(kind);
        typeDate("2024", "6", "10");
        // Supplier 20 for the purchase slip, customer 10 for the others.
        choosePartner(QString::fromLatin1(kind) == "Dsr" ? 20 : 10, PerLine);
        typeLine(0, QStringLiteral("1"), "1", "100", TaxAdded);
        key(Qt::Key_F9);
    }
    // The purchase slip is absent from the list, yet it was saved: F9 stores the slip whether or
    // not something is printed for its kind.
    EXPECT_EQ(printed, (QStringList{"slip 21", "quotation 5"}));
    EXPECT_EQ(count("Dsr"), 1);
}

TEST_F(SlipScreen, CtrlOnThePrintButtonOpensTheRangePrint) {
    const QList<long> &printed = printEachSlipChosen();
    open("Dsr");
    // Queued before the click, because the click does not return while the dialog is open; the
    // timer fires inside the dialog's own event loop and works it from there.
    QTimer::singleShot(0, [] {
        auto *range = qobject_cast<SlipPrns_frm *>(QApplication::activeModalWidget());
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->windowTitle().trimmed(), "連続発行");
        range->ebox[0]->setText(QStringLiteral("10"));
        range->ebox[1]->setText(QStringLiteral("12"));
        range->printButton->click();
    });
    QTest::mouseClick(button("PrintOut"), Qt::RightButton, Qt::ControlModifier);
    // Both ends of the range are included, and each number is handed on separately.
    EXPECT_EQ(printed, (QList<long>{10, 11, 12}));
    EXPECT_EQ(count("Dsr"), 0);  // nothing saved
}

// Tab (with Ctrl too) moves through the range dialog as Enter does,
// Shift+Tab back as Up.
TEST_F(SlipScreen, TabMovesThroughTheRangeDialogAsEnterDoes) {
    const QList<long> &printed = printEachSlipChosen();
    open("Dsr");
    QTimer::singleShot(0, [] {
        using Keys = zv::test::KeyTyping;
        auto *range = qobject_cast<SlipPrns_frm *>(QApplication::activeModalWidget());
        ASSERT_NE(range, nullptr);
        // The dialog has to be the active window before focus can be followed in it.
        QApplication::setActiveWindow(range);
        QTest::mouseClick(range->ebox[0], Qt::LeftButton);
        ASSERT_EQ(Keys::focus(), range->ebox[0]);
        Keys::type(QStringLiteral("10"));
        Keys::key(Qt::Key_Tab);
        EXPECT_EQ(Keys::focus(), range->ebox[1]);
        Keys::type(QStringLiteral("12"));
        Keys::key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Keys::focus(), range->ebox[0]);
        Keys::key(Qt::Key_Tab, Qt::ControlModifier);  // Tab with Ctrl is Enter too
        EXPECT_EQ(Keys::focus(), range->ebox[1]);
        Keys::key(Qt::Key_Tab);
        EXPECT_EQ(Keys::focus(), range->printButton);
        // Return on the print button starts the run and ends the dialog; left open, it would keep
        // the click below from returning.
        Keys::key(Qt::Key_Return);
    });
    QTest::mouseClick(button("PrintOut"), Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(printed, (QList<long>{10, 11, 12}));
}

TEST_F(SlipScreen, TheRangeDialogKeepsItsNumbersAfterACancelledChoiceOnly) {
    bool printerAnswer = false;
    QList<long> printed;
    SlipPrintServices &s = *handOffs;
    s.choosePrinter = [&](QWidget *, const DeliveryLayout &) -> std::optional<PrinterChoice> {
        // Plays the user who cancels the printer choice, until the test turns printerAnswer on.
        if (!printerAnswer) return std::nullopt;
        return PrinterChoice{};
    };
    s.printSlip = [&](const Session &, const DeliveryNotePrint &p) { printed << p.dno; };
    open("Dur");
    QStringList shown;
    // Opens the range dialog, notes in shown the numbers it came up with, replaces those given and
    // presses print. A null pointer leaves its box as it was, which is how the test sees whether
    // numbers were kept.
    const auto rangeRun = [&](const char *first, const char *last) {
        QTimer::singleShot(0, [&, first, last] {
            auto *range = qobject_cast<SlipPrns_frm *>(QApplication::activeModalWidget());
            ASSERT_NE(range, nullptr);
            shown = QStringList{range->ebox[0]->text(), range->ebox[1]->text()};
            if (first) range->ebox[0]->setText(QString::fromLatin1(first));
            if (last) range->ebox[1]->setText(QString::fromLatin1(last));
            range->printButton->click();
        });
        QTest::mouseClick(button("PrintOut"), Qt::LeftButton, Qt::ControlModifier);
    };
    rangeRun("7", "8");  // the printer choice is cancelled
    // Opened again untouched: 7 and 8 are still there, and this choice is cancelled as well.
    rangeRun(nullptr, nullptr);
    EXPECT_EQ(shown, (QStringList{"7", "8"}));
    EXPECT_TRUE(printed.isEmpty());
    printerAnswer = true;
    rangeRun(nullptr, nullptr);
    EXPECT_EQ(printed, (QList<long>{7, 8}));
    rangeRun(nullptr, nullptr);  // printed: a new dialog, its empty boxes count as 0
    EXPECT_EQ(shown, (QStringList{"", ""}));
    EXPECT_EQ(dialogs.alerts, QStringList{"終了の伝票番号 0 までに印刷できる伝票はありません。"});
    EXPECT_EQ(printed, (QList<long>{7, 8}));
    dialogs.alerts.clear();
    // A first number above the last is told, and the numbers stay for mending.
    rangeRun("120", "118");
    EXPECT_EQ(dialogs.alerts, QStringList{"開始の伝票番号 120 が終了の伝票番号 118 より大きいため、印刷しません。"});
    // Just the last number is corrected, so printing 120 and 121 shows that the first was kept
    // from the refused run.
    rangeRun(nullptr, "121");
    EXPECT_EQ(shown, (QStringList{"120", "118"}));
    EXPECT_EQ(printed, (QList<long>{7, 8, 120, 121}));
}

TEST_F(SlipScreen, TheMenuOpensTheScreenForTheKindItChose) {
    const ScreenFactory factory = ScreenRegistry::find(QStringLiteral("Slip_frm"));
    ASSERT_TRUE(factory);
    for (const char *kind : {"Dur", "Dhr"}) {
        // The factory returns a bare pointer, and the test takes ownership so that each screen is
        // gone before the next is made.
        std::unique_ptr<QWidget> w(factory(ScreenOpening{session, QString::fromLatin1(kind), {}}));
        auto *f = qobject_cast<Slip_frm *>(w.get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->kind().slipTable, kind);
    }
}

TEST_F(SlipScreen, ThePrinterChoiceOffersTheDeliveryNoteCopyWithLayoutSeven) {
    auto printers = std::make_shared<zv::test::FakePrinters>();
    // One printer, also the system default, gives the real choice dialog something to select
    // without depending on the machine.
    printers->printers = {zv::test::laserPrinter()};
    printers->systemDefault = zv::test::laserPrinter().name;
    // Held in an optional so that it can be ended before the test does. It names the printers
    // only; slip printing still goes through the fixture's handOffs.
    std::optional<zv::test::TestServices> services(std::in_place, Services{.printers = printers});
    QList<long> printed;
    bool copyAsked = false;
    handOffs->choosePrinter = slipprint::ChoosePrinter;  // the program's printer choice
    handOffs->printSlip = [&](const Session &, const DeliveryNotePrint &p) {
        printed << p.dno;
        copyAsked = p.printer.saveCopy;
    };
    session.gSlipLayout = 7;
    open("Dur");
    typeDate("2024", "6", "10");
    choosePartner(10, PerLine);
    typeLine(0, QStringLiteral("1"), "1", "100", TaxAdded);
    bool offered = false;
    QTimer::singleShot(0, [&] {
        auto *choice = qobject_cast<Prt_frm *>(QApplication::activeModalWidget());
        ASSERT_NE(choice, nullptr);
        auto *saveCopy = test::control<QCheckBox>(*choice, "excelsave");
        // Read while the dialog is up, since a control of a closed dialog is not visible in any
        // case.
        offered = saveCopy->isVisible();
        // Ticks the box; the tick has to arrive in printSlip as saveCopy, which is checked below.
        saveCopy->click();
        test::pressOk(*choice);
    });
    key(Qt::Key_F9);
    services.reset();
    EXPECT_TRUE(offered);
    EXPECT_TRUE(copyAsked);
    EXPECT_EQ(printed, (QList<long>{21}));
}

// F10 takes the focus from no box, so the save itself must finish the pending entry. The new price
// gives 2 x 150 = 300 with a tax of 30; the old one would have left 200 and 20.
TEST_F(SlipScreen, APriceStillBeingTypedIsWorkedOutBeforeTheSave) {
    open("Dur");
    typeDate("2024", "6", "10");
    choosePartner(10, PerLine);
    typeLine(0, QStringLiteral("1"), "2", "100", TaxAdded);
    SlipGrid::Row &w = form->grid().row(0);
    w.fTanka->setFocus();
    w.fTanka->clear();
    QTest::keyClicks(w.fTanka, QStringLiteral("150"));
    key(Qt::Key_F10);  // straight from the price box
    ASSERT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('|').toStdString();
    auto l = rows("SELECT UTanka, UGaku, ZeiGaku FROM Dud WHERE Dno=21");
    EXPECT_EQ(l.currency("UTanka"), Currency(150));
    EXPECT_EQ(l.currency("UGaku"), Currency(300));
    EXPECT_EQ(l.currency("ZeiGaku"), Currency(30));
}
