#include "slips/entry/SlipHeaderEntry.h"

#include "foundation/ChoiceLists.h"
#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/Help_frm.h"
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
#include "shell/MenuOffices.h"
#include "shell/MenuSession.h"
#include "shell/main_menu.h"
#include "slips/entry/Ichigen_frm.h"
#include "slips/entry/SlipFieldBytes.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLoader.h"
#include "slips/entry/SlipNumberBox.h"
#include "slips/entry/SlipPickers.h"
#include "slips/entry/SlipStamp.h"
#include "slips/entry/StoredSlipScreen.h"
#include "slips/entry/Slip_frm.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <utility>

namespace zv::slips {

namespace {

// The binder's items of the header, in entry order.
enum Item {
    Number = 0, Year, Month, Day, ClassItem, PartnerItem, SettlementItem, DeliveryItem, StaffItem,
    InvoiceItem, CourierItem, ParcelsItem, RemarkItem,
};
// The text boxes by their index in ebox.
enum Box { NumberBox = 0, YearBox, MonthBox, DayBox, RemarkBox, ParcelsBox, InvoiceBox };
// The combos by their index in cbox.
enum Combo { ClassBox = 0, PartnerBox, SettlementBox, DeliveryBox, StaffBox, CourierBox };

constexpr long CashEntry = 2;  // item data of "現金"

// Keys that would change the class, partner, settlement or delivery place
// of a stored slip on show.
bool changesLoadedChoice(int key) {
    switch (key) {
    case Qt::Key_Right: case Qt::Key_Left: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Delete: case Qt::Key_Help: case Qt::Key_Home: case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool enterOrDown(int key) { return key == Qt::Key_Return || key == Qt::Key_Down; }

}  // namespace

SlipHeaderEntry::SlipHeaderEntry(Slip_frm &form) : QObject(&form), f_(form), opener_(Utility::WindowAtWork(&form)) {
    f_.EigName->installEventFilter(this);
}

bool SlipHeaderEntry::customerSide() const { return f_.kind().customerSide(); }

long SlipHeaderEntry::chosen(int combo) const { return Utility::SelectedItemData(f_.cbox[combo]); }

// ---- keys ------------------------------------------------------------------

bool SlipHeaderEntry::keyDown(int item, int &key, Qt::KeyboardModifiers) {
    enterOnPartner_ = false;
    switch (item) {
    case Number:
        if (key == Qt::Key_F6) {
            f_.pickers().PickEarlierSlip();
            return true;
        }
        return key == Qt::Key_Return && enterSlipNumber();
    case Year:
    case Month:
    case Day:
        if (enterOrDown(key)) normaliseDate();
        return false;
    case RemarkItem:
        if (!enterOrDown(key)) return false;
        enterLines();
        return true;
    case ClassItem:
    case PartnerItem:
    case SettlementItem:
    case DeliveryItem:
        if (key == Qt::Key_F6 && item != SettlementItem && item != DeliveryItem) {
            lookUp(item == ClassItem ? ClassBox : PartnerBox);
            return true;
        }
        if (f_.slipMode == SlipMode::Edit && changesLoadedChoice(key)) return true;
        if (item == ClassItem && key == Qt::Key_Return && f_.session().gIchigenCustomers && chosen(ClassBox) == OneTimeClass)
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
    const bool enterOnPartner = std::exchange(enterOnPartner_, false);
    switch (item) {
    case ClassItem: leaveClass(); break;
    case PartnerItem:
        if (enterOnPartner && f_.cbox[PartnerBox]->currentIndex() < 0) {
            QApplication::beep();  // Enter without a partner stays
            return false;
        }
        leavePartner();
        break;
    case SettlementItem: leaveSettlement(); break;
    case Year:
    case Month:
    case Day: f_.RecomputeShownTaxes(); break;  // the rate follows the date
    default: break;
    }
    return true;
}

// ---- the slip-number box ---------------------------------------------------

bool SlipHeaderEntry::openSlip(long number) {
    return OpenThroughNumberBox(f_.binder(), *f_.ebox[NumberBox], f_.ProposedDno, number,
                                [this] { return enterSlipNumber(Entry::StoredOnly); });
}

// Enter in the slip-number box: a stored slip typed is shown, any other
// number starts a new slip (a proposal taken meanwhile, the next free
// one, saying so). True when the key is spent (a refused number). Asked
// for a stored slip only, any number that would start a new slip is refused.
bool SlipHeaderEntry::enterSlipNumber(Entry entry) {
    const long next = Utility::LastSlipNo(f_.session().db(), f_.kind().slipTable, f_.session().gEigCode);
    const SlipNumberEntry e = EnterSlipNumber(f_.session().db(), f_.ebox[NumberBox]->text(), f_.kind().slipTable,
                                              f_.session().gEigCode, next, f_.ProposedDno);
    if (e.outcome == SlipNumberEntry::Refused) {
        Utility::Alert(BadSlipNumberMessage());
        Utility::FocusSelectAll(f_.ebox[NumberBox]);
        return true;
    }
    if (entry == Entry::StoredOnly && e.outcome != SlipNumberEntry::Stored) {
        Utility::Alert(MissingSlipMessage(SlipNameOf(f_.kind().title), e.number));
        Utility::FocusSelectAll(f_.ebox[NumberBox]);
        return true;
    }
    if (e.outcome == SlipNumberEntry::Stored && !showStoredSlip(e.number)) {
        Utility::FocusSelectAll(f_.ebox[NumberBox]);
        return true;
    }
    if (e.outcome == SlipNumberEntry::New) startNewSlip(e.number, e.outOfSequence);
    f_.ShownDno = e.number;
    f_.ProposedDno = e.proposed && e.outcome == SlipNumberEntry::New ? e.number : 0;
    f_.ebox[NumberBox]->setText(Utility::RightFormat(Currency(static_cast<long long>(e.number)), QStringLiteral("#####0")));
    f_.MarkUnchanged();
    if (e.proposalTaken) Utility::Alert(ProposalTakenMessage(e.proposalTaken, e.number));
    return false;
}

void SlipHeaderEntry::startNewSlip(long number, bool outOfSequence) {
    f_.binder().clearDisplay();  // the header, the lines and the slip state
    f_.slipMode = SlipMode::New;
    f_.mode->setText(QStringLiteral("新規"));
    const QDate date = f_.session().gSlipDate.isValid() ? f_.session().gSlipDate.date() : QDate::currentDate();
    Utility::ShowDateBoxes(f_.session().gCalendarMode, date, f_.ebox[YearBox], f_.ebox[MonthBox], f_.ebox[DayBox], f_.weekday);
    f_.cbox[SettlementBox]->setCurrentIndex(0);
    f_.Ichigen = {};
    f_.ebox[NumberBox]->setText(QString::number(number));
    if (outOfSequence) Utility::Alert(OutOfSequenceMessage());
}

bool SlipHeaderEntry::showStoredSlip(long number) {
    SlipDraft draft;
    const LoadResult loaded = LoadSlip(f_.session().db(), f_.kind(), number, f_.session().gEigCode, draft, f_.lines(), LoadOptions::fromSettings(f_.session()));
    if (loaded.outcome != LoadResult::Loaded) {
        if (!loaded.message.isEmpty()) Utility::Alert(loaded.message);
        return false;
    }
    f_.slipMode = SlipMode::Edit;
    f_.ShownDno = number;
    f_.ShownStamp = draft.readStamp;
    f_.Transfers.clear();
    showLoadedHeader(draft, loaded);
    SlipGrid &grid = f_.grid();
    {
        const QSignalBlocker quiet(grid.Bar);
        grid.Bar->setValue(0);
    }
    grid.ShowLines(0);
    f_.Label(24)->clear();
    f_.ShowTotals(false);  // the taxes as they were stored
    f_.mode->setText(QStringLiteral("参照"));
    f_.ebox[NumberBox]->selectAll();
    return true;
}

void SlipHeaderEntry::showLoadedHeader(const SlipDraft &d, const LoadResult &loaded) {
    Utility::ShowDateBoxes(f_.session().gCalendarMode, d.date, f_.ebox[YearBox], f_.ebox[MonthBox], f_.ebox[DayBox], f_.weekday);
    Utility::SelectByItemData(f_.cbox[StaffBox], qlonglong(d.tanCode));
    Utility::SetComboToCode(f_.session().db(), f_.cbox[ClassBox], f_.kind().classTable(), qlonglong(d.classCode));
    if (customerSide()) Utility::SetComboToTor(f_.session().db(), f_.cbox[PartnerBox], qlonglong(d.partnerCode));
    else Utility::SetComboToCode(f_.session().db(), f_.cbox[PartnerBox], f_.kind().partnerTable(), qlonglong(d.partnerCode));
    if (f_.cbox[PartnerBox]->currentIndex() >= 0) {
        const PartnerTerms terms = ReadPartnerTerms(f_.session(), customerSide(), d.partnerCode);
        if (terms.found) takeOverPartner(d.partnerCode, terms);
    }
    f_.Ichigen = {};
    if (d.partnerCode == OneTimePartnerCode && loaded.oneTimeFound) {
        f_.Ichigen = d.oneTime;
        comboSetting::AddItemData(f_.cbox[PartnerBox], d.oneTime.namae, OneTimePartnerCode);
        f_.cbox[PartnerBox]->setCurrentIndex(f_.cbox[PartnerBox]->count() - 1);
    }
    f_.ebox[RemarkBox]->setText(d.tekiyo);
    f_.ebox[InvoiceBox]->setText(Utility::RightFormat(Currency(static_cast<long long>(d.sNo)), QStringLiteral("#####0")));
    f_.cbox[SettlementBox]->setCurrentIndex(d.settlement);
    paintSettlement(d.settlement == 1);
    if (customerSide()) {
        Utility::SelectByItemData(f_.cbox[DeliveryBox], qlonglong(d.nouCode));
        Utility::SelectByItemData(f_.cbox[CourierBox], qlonglong(d.takCode));
        f_.ebox[ParcelsBox]->setText(Utility::RightFormat(Currency(d.koguchi), QStringLiteral("#0")));
    }
}

// ---- partner ---------------------------------------------------------------

void SlipHeaderEntry::takeOverPartner(long code, const PartnerTerms &terms) {
    f_.ApplyPartner(terms.tax(), terms.closingDay);
    carried_ = code;
    if (!customerSide()) return;
    loadCredit(terms);
    options::FillNouCombo(f_.session().db(), f_.cbox[DeliveryBox], code);
}

void SlipHeaderEntry::loadCredit(const PartnerTerms &terms) {
    credit_ = {};
    if (terms.creditLimit <= Currency(0)) return;
    // A stored customer order on show counts with its lines on screen.
    const bool editedOrder = f_.kind().slipTable == QLatin1String("Dcr") && f_.slipMode == SlipMode::Edit;
    credit_ = LoadCreditData(f_.session(), terms.code, terms.creditLimit, terms.closingDay,
                             Utility::DateFromBoxes(f_.session().gCalendarMode, f_.ebox[YearBox], f_.ebox[MonthBox], f_.ebox[DayBox]), f_.session().gEigCode,
                             editedOrder ? f_.ShownDno : 0);
}

void SlipHeaderEntry::CheckCreditLimit() {
    Currency net;
    const SlipLines &lines = f_.lines();
    for (int s = 0; s < lines.size(); ++s)
        if (lines[s].hasLine()) net += lines[s].UGaku;
    if (CreditLimitPassed(credit_, net)) Utility::Alert(CreditLimitMessage());
}

void SlipHeaderEntry::leaveClass() {
    if (f_.cbox[PartnerBox]->currentIndex() >= 0) return;
    const int classCode = int(chosen(ClassBox));
    if (customerSide()) options::FillTorTenmeiCombo(f_.session().db(), classCode, f_.cbox[PartnerBox]);
    else options::FillSirCombo(f_.session().db(), classCode, f_.cbox[PartnerBox]);
}

void SlipHeaderEntry::leavePartner() {
    if (f_.cbox[PartnerBox]->currentIndex() < 0) return;
    const long code = chosen(PartnerBox);
    const PartnerTerms terms = ReadPartnerTerms(f_.session(), customerSide(), code);
    const bool placeChosen = customerSide() && f_.cbox[DeliveryBox]->currentIndex() >= 0;
    if (terms.found && TakesOverPartner(code, carried_, placeChosen)) {
        takeOverPartner(code, terms);
        f_.RecomputeShownTaxes();  // under the partner's tax unit and rounding
        if (f_.cbox[ClassBox]->currentIndex() < 0) Utility::SelectByItemData(f_.cbox[ClassBox], qlonglong(terms.classCode));
    }
    if (f_.cbox[StaffBox]->currentIndex() < 0 && code != 0)
        Utility::SelectByItemData(f_.cbox[StaffBox], qlonglong(terms.tanCode));
    if (!f_.CheckSlipMonth()) {
        // After the binder has moved on: the date must be mended first.
        QTimer::singleShot(0, this, [this] { Utility::FocusSelectAll(f_.ebox[YearBox]); });
    }
}

void SlipHeaderEntry::leaveSettlement() {
    const bool cash = chosen(SettlementBox) == CashEntry;
    const QString warning = CashSettlementWarning(cash, f_.Partner.zeituuchi);
    if (!warning.isEmpty()) Utility::Alert(warning);
    paintSettlement(cash);
}

void SlipHeaderEntry::paintSettlement(bool cash) {
    f_.cbox[SettlementBox]->setStyleSheet(cash ? QStringLiteral("QComboBox { background-color: #FFE0C0; }") : QString());
}

void SlipHeaderEntry::EnterOneTimePartner() {
    if (!StandardOneTimePartnerExists(f_.session().db(), customerSide())) {
        Utility::Alert(MissingOneTimePartnerMessage(customerSide()));
        return;
    }
    Ichigen_frm dialog(&f_);
    SysFunc::ScaleForm(&dialog, f_.session().gScreenScale);
    dialog.exec();
    if (!dialog.pFlg) return;
    f_.Ichigen = dialog.typed();
    comboSetting::AddItemData(f_.cbox[PartnerBox], f_.Ichigen.namae, OneTimePartnerCode);
    f_.cbox[PartnerBox]->setCurrentIndex(f_.cbox[PartnerBox]->count() - 1);
}

void SlipHeaderEntry::lookUp(int combo) {
    const bool classBox = combo == ClassBox;
    QString table = classBox ? f_.kind().classTable() : f_.kind().partnerTable();
    QString sup1;
    if (!classBox) sup1 = f_.cbox[ClassBox]->currentIndex() >= 0 ? QString::number(chosen(ClassBox)) : QStringLiteral("ALL");
    const auto value = Help_frm::choose(&f_, f_.session(), table, sup1, {}, true);
    if (!value) return;
    if (!classBox && f_.cbox[ClassBox]->currentIndex() < 0) {
        if (customerSide()) options::FillTorCombo(f_.session().db(), 0, f_.cbox[PartnerBox]);
        else options::FillSirCombo(f_.session().db(), 0, f_.cbox[PartnerBox]);
    }
    ChoiceLists::choose(f_.cbox[combo], value->trimmed().toLongLong());
}

// ---- dates, remark, office -------------------------------------------------

void SlipHeaderEntry::normaliseDate() {
    const QDate date = Utility::DateFromBoxes(f_.session().gCalendarMode, f_.ebox[YearBox], f_.ebox[MonthBox], f_.ebox[DayBox]);
    Utility::ShowDateBoxes(f_.session().gCalendarMode, date, f_.ebox[YearBox], f_.ebox[MonthBox], f_.ebox[DayBox], f_.weekday);
}

void SlipHeaderEntry::enterLines() {
    f_.ebox[RemarkBox]->setText(Utility::LeftBytes(f_.ebox[RemarkBox]->text(), RemarkBytes));
    f_.grid().row(0).fKubun->setFocus();
}

bool SlipHeaderEntry::eventFilter(QObject *watched, QEvent *event) {
    if (watched == f_.EigName && event->type() == QEvent::MouseButtonPress &&
        (static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier)) {
        switchOffice();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void SlipHeaderEntry::switchOffice() {
    // The label turns the menu's office to the next one, as the menu's
    // key does, and the screen goes on in that office. Opened without a
    // menu, the screen turns its own office.
    Session *menuSession = f_.menuSession();
    Session &turned = menuSession ? *menuSession : f_.session();
    if (Utility::NextOffice(turned) && menuSession && f_.openingMenu())
        f_.openingMenu()->menu().SetOffice(turned.gEigName, true);
    f_.session().gEigCode = turned.gEigCode;
    f_.session().gEigName = turned.gEigName;
    f_.binder().Action(mBureaucrat::Command::Clear);
    f_.EigName->setText(f_.session().gEigName);
    Utility::FocusSelectAll(f_.ebox[NumberBox]);
}

// ---- closing ---------------------------------------------------------------

void SlipHeaderEntry::closing(const QSize &loadedSize, const QSize &size) {
    // The scale is the menu's: screens opened later are drawn at it.
    if (Session *menu = f_.menuSession()) menu->gScreenScale = RaisedScreenScale(menu->gScreenScale, loadedSize, size);
    QWidget *back = nullptr;
    if (f_.openedFrom() == QLatin1String("LstDaichou")) {
        back = opener_;
    } else if (f_.openingMenu()) {
        back = &f_.openingMenu()->menu();
    }
    if (!back || back == &f_) return;
    back->show();
    back->raise();
    back->activateWindow();
}

}  // namespace zv::slips
