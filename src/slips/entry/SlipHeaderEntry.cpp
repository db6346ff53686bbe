/*
 * Carries the slip screen's header from a typed slip number to a header ready for the lines. The
 * binder offers keys to keyDown before it acts on them and reports a field being left to itemLeft;
 * a true answer from keyDown spends the key, a false one from itemLeft holds the focus.
 * enterSlipNumber either loads a stored slip or clears the screen for a new one, and both end by
 * marking the slip unchanged. Choosing a partner copies its tax rules, closing day, credit figures
 * and delivery places into the shared slip and boxes, with carried_ remembering whose terms are in
 * force. Changes that affect tax make the figures recompute the taxes shown.
 */
#include "slips/entry/SlipHeaderEntry.h"

#include "foundation/ChoiceLists.h"
#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/Help_frm.h"
#include "foundation/MasterChoices.h"
#include "foundation/NumberMask.h"
#include "foundation/SlipCounters.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/WorkAtHand.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "shell/MenuSession.h"
#include "shell/main_menu.h"
#include "slips/entry/EditedSlip.h"
#include "slips/entry/HeaderKeys.h"
#include "slips/entry/Ichigen_frm.h"
#include "slips/entry/SlipFieldBytes.h"
#include "slips/entry/SlipEntryHost.h"
#include "slips/entry/SlipFigures.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLoader.h"
#include "slips/entry/SlipMonth.h"
#include "slips/entry/SlipNumberBox.h"
#include "slips/entry/SlipPickers.h"
#include "slips/entry/SlipStamp.h"
#include "slips/entry/StoredSlipScreen.h"
#include "slips/entry/UnsavedSlipGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <utility>

namespace zv::slips {

namespace {

// The binder's items of the header, in entry order.
enum Item {
    // Three numberings exist side by side and must not be mixed: the delivery place is item 7 here
    // but index 3 in cbox, and the remark is item 12 but index 4 in ebox. Inserting an item shifts
    // all that follow, so the binder's order must change with it.
    Number = 0, Year, Month, Day, ClassItem, PartnerItem, SettlementItem, DeliveryItem, StaffItem,
    InvoiceItem, CourierItem, ParcelsItem, RemarkItem,
};
// The text boxes by their index in ebox.
enum Box { NumberBox = 0, YearBox, MonthBox, DayBox, RemarkBox, ParcelsBox, InvoiceBox };
// The combos by their index in cbox.
enum Combo { ClassBox = 0, PartnerBox, SettlementBox, DeliveryBox, StaffBox, CourierBox };

// This is item data, not a list position. A stored settlement is a position, where cash is 1 (see
// showLoadedHeader).
constexpr long CashEntry = 2;  // item data of "現金"

}  // namespace

// The object is a child of the dialog and is deleted with it. The host, slip and boxes are held by
// reference and must outlive it. The opening window is noted now because closing needs it much
// later; its QPointer turns null if that window is destroyed meanwhile.
SlipHeaderEntry::SlipHeaderEntry(SlipEntryHost &host, EditedSlip &slip)
    : QObject(&host.dialogParent()),
      h_(host),
      slip_(slip),
      boxes_(host.boxes()),
      kind_(slip.kind()),
      opener_(Utility::WindowAtWork(&host.dialogParent())) {}

bool SlipHeaderEntry::customerSide() const { return kind_.customerSide(); }

long SlipHeaderEntry::chosen(int combo) const { return Utility::SelectedItemData(boxes_.cbox[combo]); }

// ---- keys ------------------------------------------------------------------

bool SlipHeaderEntry::keyDown(int item, int &key, Qt::KeyboardModifiers) {
    // Cleared on each key, so that an Enter pressed earlier on the partner box cannot affect a
    // later departure by another key.
    enterOnPartner_ = false;
    switch (item) {
    case Number:
        if (key == Qt::Key_F6) {
            h_.pickers().PickEarlierSlip();
            return true;
        }
        // A false answer from enterSlipNumber means the slip is on screen, and the binder then
        // acts on Enter as usual.
        return key == Qt::Key_Return && enterSlipNumber();
    case Year:
    case Month:
    case Day:
        // The date is tidied but the key is not spent, so the binder still acts on it.
        if (enterOrDown(key)) normaliseDate();
        return false;
    case RemarkItem:
        // The key is spent because enterLines moves the focus into the grid itself; the binder
        // must not move it again.
        if (!enterOrDown(key)) return false;
        enterLines();
        return true;
    case ClassItem:
    case PartnerItem:
    case SettlementItem:
    case DeliveryItem:
        // F6 on the settlement and delivery boxes opens no lookup and goes on through the checks
        // below.
        if (key == Qt::Key_F6 && item != SettlementItem && item != DeliveryItem) {
            lookUp(item == ClassItem ? ClassBox : PartnerBox);
            return true;
        }
        // This comes before the one-time partner dialog, so a key stopped here on a slip in Edit
        // mode cannot open it.
        if (h_.slip().mode == SlipMode::Edit && changesLoadedChoice(key)) return true;
        // The dialog leaves the typed partner selected in the partner box. When the binder then
        // leaves the class box, leaveClass sees a selection and does not refill the list, which
        // keeps the entry.
        if (item == ClassItem && key == Qt::Key_Return && h_.session().gIchigenCustomers && chosen(ClassBox) == OneTimeClass)
            EnterOneTimePartner();
        // Enter on the partner box is checked once the binder has applied
        // a code typed on the keypad.
        enterOnPartner_ = item == PartnerItem && key == Qt::Key_Return;
        return false;
    default:
        return false;
    }
}

bool SlipHeaderEntry::itemLeft(int item) {
    // Read and reset in one step, whichever item is left, so the flag serves one departure only.
    const bool enterOnPartner = std::exchange(enterOnPartner_, false);
    switch (item) {
    case ClassItem: leaveClass(); break;
    case PartnerItem:
        // Only Enter is held back here. Leaving an empty partner box by mouse or another key is
        // allowed, and leavePartner then does nothing.
        if (enterOnPartner && boxes_.cbox[PartnerBox]->currentIndex() < 0) {
            QApplication::beep();  // Enter without a partner stays
            return false;
        }
        leavePartner();
        break;
    case SettlementItem: leaveSettlement(); break;
    case Year:
    case Month:
    case Day: h_.figures().RecomputeShownTaxes(); break;  // the rate follows the date
    default: break;
    }
    return true;
}

// ---- the slip-number box ---------------------------------------------------

void SlipHeaderEntry::proposeNextNumber() {
    // The number is kept beside the text so that enterSlipNumber can tell an untouched proposal
    // from a number the user typed.
    slip_.proposedDno = Utility::LastSlipNo(h_.session().db(), kind_.slipTable, h_.session().gEigCode);
    boxes_.ebox[NumberBox]->setText(QString::number(slip_.proposedDno));
}

// The callback answers true when the number was refused, the reverse of what openSlip itself
// reports.
bool SlipHeaderEntry::openSlip(long number) {
    return OpenThroughNumberBox(h_.binder(), *boxes_.ebox[NumberBox], h_.slip().proposedDno, number,
                                [this] { return enterSlipNumber(Entry::StoredOnly); });
}

// Enter in the slip-number box: a stored slip typed is shown, any other
// number starts a new slip (a proposal taken meanwhile, the next free
// one, saying so). True when the key is spent (a refused number, or the
// slip on screen kept). Asked for a stored slip only, any number that
// would start a new slip is refused.
bool SlipHeaderEntry::enterSlipNumber(Entry entry) {
    // The next number is read afresh on each entry, as it may have moved on since the proposal was
    // put in the box.
    const long next = Utility::LastSlipNo(h_.session().db(), kind_.slipTable, h_.session().gEigCode);
    const SlipNumberEntry e =
        EnterSlipNumber(h_.session(), boxes_.ebox[NumberBox]->text(), kind_.slipTable, next, h_.slip().proposedDno);
    if (e.outcome == SlipNumberEntry::Refused) {
        Utility::Alert(BadSlipNumberMessage());
        Utility::FocusSelectAll(boxes_.ebox[NumberBox]);
        return true;
    }
    // Checked before the guard is asked, so a request for a slip that does not exist never puts
    // the work on screen at stake.
    if (entry == Entry::StoredOnly && e.outcome != SlipNumberEntry::Stored) {
        Utility::Alert(MissingSlipMessage(SlipNameOf(kind_.title), e.number));
        Utility::FocusSelectAll(boxes_.ebox[NumberBox]);
        return true;
    }
    // Another slip, or this one started afresh, takes the place of what is on screen.
    if (!h_.guard().mayDrop(Dropping::ByClearing)) {
        Utility::FocusSelectAll(boxes_.ebox[NumberBox]);
        return true;
    }
    // Loading is tried only for a stored number. showStoredSlip has already told the user of a
    // failure, so only the focus is put back here.
    if (e.outcome == SlipNumberEntry::Stored && !showStoredSlip(e.number)) {
        Utility::FocusSelectAll(boxes_.ebox[NumberBox]);
        return true;
    }
    if (e.outcome == SlipNumberEntry::New) startNewSlip(e.number, e.outOfSequence);
    // The numbers are set after startNewSlip, because its clearDisplay also resets the slip state
    // and would wipe them.
    EditedSlip &slip = h_.slip();
    slip.shownDno = e.number;
    // Only a new slip under a proposed number stays a proposal. New slip 1201 taken from the
    // proposal keeps 1201; opening stored slip 1150 gives 0.
    slip.proposedDno = e.proposed && e.outcome == SlipNumberEntry::New ? e.number : 0;
    boxes_.ebox[NumberBox]->setText(Utility::RightFormat(Currency(static_cast<long long>(e.number)), QStringLiteral("#####0")));
    // Must follow the filling of the boxes, so that what was just shown is the state later changes
    // are measured against. The messages come after it, over a finished screen.
    h_.MarkUnchanged();
    if (e.proposalTaken) Utility::Alert(ProposalTakenMessage(e.proposalTaken, e.number));
    if (e.deletedHere) Utility::Alert(DeletedHereMessage(SlipNameOf(kind_.title), e.number));
    return false;
}

void SlipHeaderEntry::startNewSlip(long number, bool outOfSequence) {
    // Clearing comes first; the mode, date, settlement and number set below would otherwise be
    // lost.
    h_.binder().clearDisplay();  // the header, the lines and the slip state
    h_.slip().mode = SlipMode::New;
    boxes_.mode->setText(QStringLiteral("新規"));
    // The session's slip date is used when it is valid, otherwise today's date.
    const QDate date = h_.session().gSlipDate.isValid() ? h_.session().gSlipDate.date() : QDate::currentDate();
    Utility::ShowDateBoxes(h_.session().gCalendarMode, date, boxes_.ebox[YearBox], boxes_.ebox[MonthBox], boxes_.ebox[DayBox], boxes_.weekday);
    boxes_.cbox[SettlementBox]->setCurrentIndex(0);
    h_.slip().oneTime = {};
    boxes_.ebox[NumberBox]->setText(QString::number(number));
    if (outOfSequence) Utility::Alert(OutOfSequenceMessage());
}

bool SlipHeaderEntry::showStoredSlip(long number) {
    EditedSlip &slip = h_.slip();
    // Reads straight into the screen's slip, so the boxes, grid and totals below all show this one
    // object.
    const LoadResult loaded = slip.read(h_.session(), number);
    if (loaded.outcome != LoadResult::Loaded) {
        if (!loaded.message.isEmpty()) Utility::Alert(loaded.message);
        return false;
    }
    showLoadedHeader(slip, loaded.oneTimeFound);
    SlipGrid &grid = h_.grid();
    {
        // With signals on, setting the bar would announce a move while the rows still show the
        // previous slip. ShowLines(0) below does the display instead.
        const QSignalBlocker quiet(grid.Bar);
        grid.Bar->setValue(0);
    }
    grid.ShowLines(0);
    boxes_.stock->clear();
    h_.figures().ShowTotals(false);  // the taxes as they were stored
    boxes_.mode->setText(QStringLiteral("参照"));
    boxes_.ebox[NumberBox]->selectAll();
    return true;
}

// The order matters: the class decides the partner list, the list must be filled before a partner
// is selected, and taking over the partner fills the delivery list before the stored place is
// selected in it.
void SlipHeaderEntry::showLoadedHeader(const EditedSlip &slip, bool oneTimeFound) {
    const SlipHeader &h = slip.header;
    const int calendar = h_.session().gCalendarMode;
    db::Database &db = h_.session().db();
    Utility::ShowDateBoxes(calendar, h.date, boxes_.ebox[YearBox], boxes_.ebox[MonthBox], boxes_.ebox[DayBox], boxes_.weekday);
    Utility::SelectByItemData(boxes_.cbox[StaffBox], qlonglong(h.tanCode));
    // The lists offer what a new slip's do: the classes, and the partners
    // of the slip's class, so that another partner is chosen as on a new
    // slip. A partner filed under another class since is listed too.
    QComboBox *partners = boxes_.cbox[PartnerBox];
    Utility::SelectByItemData(boxes_.cbox[ClassBox], qlonglong(h.classCode));
    fillPartnerList(h.classCode);
    if (h.partnerCode == OneTimePartnerCode && oneTimeFound) {
        // The slip's own typed name is listed under the shared one-time code and chosen by
        // position, since the code alone does not tell one such entry from another.
        comboSetting::AddItemData(partners, slip.oneTime.namae, OneTimePartnerCode);
        partners->setCurrentIndex(partners->count() - 1);
    } else {
        // If the partner's row cannot be found either, nothing is added, the box stays without a
        // choice and no terms are taken over below.
        if (Utility::IndexOfItemData(partners, qlonglong(h.partnerCode)) < 0) {
            if (const auto entry = MasterChoices::oneRow(db, kind_.partnerTable(), h.partnerCode))
                partners->addItem(entry->text, QVariant(entry->code));
        }
        Utility::SelectByItemData(partners, qlonglong(h.partnerCode));
    }
    if (partners->currentIndex() >= 0) {
        const PartnerTerms terms = ReadPartnerTerms(h_.session(), customerSide(), h.partnerCode);
        if (terms.found) takeOverPartner(h.partnerCode, terms);
    }
    boxes_.ebox[RemarkBox]->setText(h.tekiyo);
    boxes_.ebox[InvoiceBox]->setText(Utility::RightFormat(Currency(static_cast<long long>(h.sNo)), QStringLiteral("#####0")));
    // The stored value is the position in the list: 1 selects the second entry and gets the cash
    // colour, while leaveSettlement recognises the same entry by its item data, 2.
    boxes_.cbox[SettlementBox]->setCurrentIndex(h.settlement);
    paintSettlement(h.settlement == 1);
    if (customerSide()) {
        // Selected only now, because takeOverPartner has just rebuilt the delivery list and left
        // no place chosen.
        Utility::SelectByItemData(boxes_.cbox[DeliveryBox], qlonglong(h.nouCode));
        Utility::SelectByItemData(boxes_.cbox[CourierBox], qlonglong(h.takCode));
        boxes_.ebox[ParcelsBox]->setText(Utility::RightFormat(Currency(h.koguchi), QStringLiteral("#0")));
    }
}

// ---- partner ---------------------------------------------------------------

void SlipHeaderEntry::ApplyPartner(const PartnerTax &tax, int closingDay) {
    // Takes the code from the box; takeOverPartner overwrites it with the code it was given, which
    // holds even if the box shows something else.
    carried_ = chosen(PartnerBox);
    slip_.partnerTax = tax;
    slip_.closingDay = closingDay;
    boxes_.taxNotice->setText(taxNoticeCaption(tax.zeituuchi));
    boxes_.closingDay->setText(QString::number(closingDay));
}

void SlipHeaderEntry::takeOverPartner(long code, const PartnerTerms &terms) {
    ApplyPartner(terms.tax(), terms.closingDay);
    carried_ = code;
    // Credit figures and delivery places exist on the customer side only, so a supplier's takeover
    // ends here.
    if (!customerSide()) return;
    loadCredit(terms);
    options::FillNouCombo(h_.session().db(), boxes_.cbox[DeliveryBox], code);
}

void SlipHeaderEntry::loadCredit(const PartnerTerms &terms) {
    // Emptied first, so that a customer with a limit of 0 or below does not inherit the figures of
    // the one before.
    credit_ = {};
    if (terms.creditLimit <= Currency(0)) return;
    // A stored customer order on show counts with its lines on screen.
    const EditedSlip &slip = h_.slip();
    const bool editedOrder = kind_.slipTable == QLatin1String("Dcr") && slip.mode == SlipMode::Edit;
    credit_ = LoadCreditData(h_.session(), terms.code, terms.creditLimit, terms.closingDay, slip.header.date,
                             h_.session().gEigCode, editedOrder ? slip.shownDno : 0);
}

void SlipHeaderEntry::CheckCreditLimit() {
    Currency net;
    const SlipLines &lines = h_.slip().lines;
    // Runs over the whole line buffer, not just the six visible rows, and skips slots without a
    // line.
    for (int s = 0; s < lines.size(); ++s)
        if (lines[s].hasLine()) net += lines[s].UGaku;
    // The order lines the slip takes over count once, as the slip's own.
    CreditFigures figures = credit_;
    // Subtracted from a copy, so repeated checks do not reduce credit_ again. With 50,000 of open
    // orders, 20,000 of them taken into this slip, openOrders becomes 30,000 and the 20,000 counts
    // through net alone.
    figures.openOrders -= TakenOrderValue(credit_, lines);
    if (CreditLimitPassed(figures, net)) Utility::Alert(CreditLimitMessage());
}

void SlipHeaderEntry::leaveClass() {
    // A partner already chosen is kept: the list is refilled only while none is selected, so
    // changing the class alone does not drop the partner.
    if (boxes_.cbox[PartnerBox]->currentIndex() < 0) fillPartnerList(chosen(ClassBox));
}

void SlipHeaderEntry::fillPartnerList(long classCode) {
    if (customerSide()) options::FillTorTenmeiCombo(h_.session().db(), int(classCode), boxes_.cbox[PartnerBox]);
    else options::FillSirCombo(h_.session().db(), int(classCode), boxes_.cbox[PartnerBox]);
}

void SlipHeaderEntry::codeNotListed(int item, long code) {
    // Other lists get no help here, and their unknown codes stay unlisted.
    if (item == PartnerItem) listPartner(code);
}

// Only makes the code available in the list; selecting it is left to the caller, as lookUp does
// with a second choose.
bool SlipHeaderEntry::listPartner(long code) {
    QComboBox *partners = boxes_.cbox[PartnerBox];
    if (Utility::IndexOfItemData(partners, qlonglong(code)) >= 0) return true;
    const PartnerTerms terms = ReadPartnerTerms(h_.session(), customerSide(), code);
    // Left before the class or the list is touched, so an unregistered code changes nothing on
    // screen.
    if (!terms.found) return false;
    // With a class chosen, the partner's own class; with none, every partner.
    if (boxes_.cbox[ClassBox]->currentIndex() >= 0)
        Utility::SelectByItemData(boxes_.cbox[ClassBox], qlonglong(terms.classCode));
    fillPartnerList(chosen(ClassBox));
    // Looked up again because being registered does not prove that the refilled list offers the
    // partner.
    return Utility::IndexOfItemData(partners, qlonglong(code)) >= 0;
}

void SlipHeaderEntry::leavePartner() {
    if (boxes_.cbox[PartnerBox]->currentIndex() < 0) return;
    const long code = chosen(PartnerBox);
    // Whether a delivery place is already chosen goes into the decision, since a takeover rebuilds
    // that list and loses the choice.
    const bool placeChosen = customerSide() && boxes_.cbox[DeliveryBox]->currentIndex() >= 0;
    takeChosenPartner(code, TakesOverPartner(code, carried_, placeChosen));
    if (!CheckSlipMonth()) {
        // After the binder has moved on: the date must be mended first.
        QTimer::singleShot(0, this, [this] { Utility::FocusSelectAll(boxes_.ebox[YearBox]); });
    }
}

// The partner chosen: with `takeOver` its terms, credit and delivery
// places (none chosen) and its class where none is chosen; its staff
// where none is chosen.
void SlipHeaderEntry::takeChosenPartner(long code, bool takeOver) {
    // Read even without a takeover, because the staff choice below needs the partner's staff code.
    const PartnerTerms terms = ReadPartnerTerms(h_.session(), customerSide(), code);
    if (terms.found && takeOver) {
        takeOverPartner(code, terms);
        // Must follow takeOverPartner, which puts the new tax rules into the slip.
        h_.figures().RecomputeShownTaxes();  // under the partner's tax unit and rounding
        if (boxes_.cbox[ClassBox]->currentIndex() < 0) Utility::SelectByItemData(boxes_.cbox[ClassBox], qlonglong(terms.classCode));
    }
    if (boxes_.cbox[StaffBox]->currentIndex() < 0 && code != 0)
        Utility::SelectByItemData(boxes_.cbox[StaffBox], qlonglong(terms.tanCode));
}

void SlipHeaderEntry::TakePartnerChosenInTheBox() {
    if (boxes_.cbox[PartnerBox]->currentIndex() < 0) return;
    const long code = chosen(PartnerBox);
    // With 120 carried and 135 in the box, 135 is taken over. With 120 in both nothing happens, so
    // a delivery place already chosen survives.
    if (code != carried_) takeChosenPartner(code, true);
}

void SlipHeaderEntry::leaveSettlement() {
    // The warning depends on the tax-notice unit of the partner last applied. It only informs; the
    // settlement chosen stands.
    const bool cash = chosen(SettlementBox) == CashEntry;
    const QString warning = CashSettlementWarning(cash, h_.slip().partnerTax.zeituuchi);
    if (!warning.isEmpty()) Utility::Alert(warning);
    paintSettlement(cash);
    h_.figures().RecomputeShownTaxes();  // a cash slip stores the tax of lines an invoice would tax
}

void SlipHeaderEntry::paintSettlement(bool cash) {
    // An empty style sheet takes the colour off again when the settlement is not cash.
    boxes_.cbox[SettlementBox]->setStyleSheet(cash ? QStringLiteral("QComboBox { background-color: #FFE0C0; }") : QString());
}

void SlipHeaderEntry::EnterOneTimePartner() {
    // Checked before the dialog opens, so nobody types in a partner that could not be used.
    if (!StandardOneTimePartnerExists(h_.session().db(), customerSide())) {
        Utility::Alert(MissingOneTimePartnerMessage(customerSide()));
        return;
    }
    Ichigen_frm dialog(&h_.dialogParent());
    SysFunc::ScaleForm(&dialog, h_.session().gScreenScale);
    dialog.exec();
    // Without pFlg the slip's one-time partner and the partner list stay as they were.
    if (!dialog.pFlg) return;
    const OneTimePartner typed = dialog.typed();
    h_.slip().oneTime = typed;
    comboSetting::AddItemData(boxes_.cbox[PartnerBox], typed.namae, OneTimePartnerCode);
    boxes_.cbox[PartnerBox]->setCurrentIndex(boxes_.cbox[PartnerBox]->count() - 1);
}

void SlipHeaderEntry::lookUp(int combo) {
    const bool classBox = combo == ClassBox;
    QString table = classBox ? kind_.classTable() : kind_.partnerTable();
    QString sup1;
    // The partner lookup is narrowed to the chosen class, or told "ALL" when none is chosen; for
    // the class lookup this argument stays empty.
    if (!classBox) sup1 = boxes_.cbox[ClassBox]->currentIndex() >= 0 ? QString::number(chosen(ClassBox)) : QStringLiteral("ALL");
    const auto value = Help_frm::choose(&h_.dialogParent(), h_.session(), table, sup1, {}, true);
    if (!value) return;
    const long code = long(value->trimmed().toLongLong());
    QComboBox *list = boxes_.cbox[combo];
    // A partner the list does not offer (of another class) is listed first.
    if (!ChoiceLists::choose(list, qlonglong(code)) && !classBox && listPartner(code))
        ChoiceLists::choose(list, qlonglong(code));
}

// ---- dates, remark, office -------------------------------------------------

bool SlipHeaderEntry::CheckSlipMonth() {
    const SlipMonth month = h_.slip().month(h_.session());
    if (month.inFiscalYear()) return true;
    Utility::Alert(SlipMonth::outOfYearMessage());
    return false;
}

void SlipHeaderEntry::normaliseDate() {
    // All three boxes and the weekday are handled together, whichever of them the key was pressed
    // in.
    Utility::NormaliseDateBoxes(h_.session().gCalendarMode, boxes_.ebox[YearBox], boxes_.ebox[MonthBox], boxes_.ebox[DayBox],
                                boxes_.weekday);
}

void SlipHeaderEntry::enterLines() {
    // The limit counts bytes, not characters, so a Japanese remark reaches it with fewer
    // characters than a plain ASCII one.
    boxes_.ebox[RemarkBox]->setText(Utility::LeftBytes(boxes_.ebox[RemarkBox]->text(), RemarkBytes));
    // Row 0 is the first visible row, not always the first line: with the bar at 3, entry begins
    // at slot 3.
    h_.grid().row(0).fKubun->setFocus();
}

// ---- closing ---------------------------------------------------------------

void SlipHeaderEntry::closing(const QSize &loadedSize, const QSize &size) {
    // The scale is the menu's: screens opened later are drawn at it.
    if (Session *menu = h_.menuSession()) menu->gScreenScale = RaisedScreenScale(menu->gScreenScale, loadedSize, size);
    QWidget *back = nullptr;
    // A screen opened from LstDaichou returns to the window noted at construction, any other to
    // its opening menu if there is one.
    if (h_.openedFrom() == QLatin1String("LstDaichou")) {
        back = opener_;
    } else if (h_.openingMenu()) {
        back = &h_.openingMenu()->menu();
    }
    // Nothing is raised when there is no window to return to, or when it would be the very dialog
    // that is closing.
    if (!back || back == &h_.dialogParent()) return;
    back->show();
    back->raise();
    back->activateWindow();
}

}  // namespace zv::slips
