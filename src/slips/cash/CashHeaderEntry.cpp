#include "slips/cash/CashHeaderEntry.h"

#include "foundation/BoxRefusal.h"
#include "foundation/ChoiceLists.h"
#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/Help_frm.h"
#include "foundation/Lookups.h"
#include "foundation/SlipCounters.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "slips/cash/CashLineEntry.h"
#include "slips/cash/CashPanel.h"
#include "slips/cash/CashRegister.h"
#include "slips/cash/CashResultsPanel.h"
#include "slips/cash/CashSlipQueries.h"
#include "slips/cash/CasherList_frm.h"
#include "slips/cash/EditedCashSlip.h"
#include "slips/entry/HeaderKeys.h"
#include "slips/entry/SlipMonth.h"
#include "slips/entry/SlipNumberBox.h"
#include "slips/entry/SlipStamp.h"
#include "slips/entry/StoredSlipScreen.h"
#include "slips/entry/UnsavedSlipGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <exception>
#include <utility>

namespace zv::cash {

namespace {

// The binder's items of the header, in entry order.
enum Item { NumberItem = 0, YearItem, MonthItem, DayItem, ClassItem, PartnerItem, NouItem, StaffItem, InvoiceItem };
// The combos by their index in cbox.
enum Combo { ClassBox = 0, PartnerBox, StaffBox, NouBox };
// The invoice number box's mask, as the binder reads the box.
const QString InvoiceMask = QStringLiteral("#####0");

}  // namespace

CashHeaderEntry::CashHeaderEntry(const CashScreenContext &screen, const CashHeaderBoxes &boxes, CashLineEntry &lines,
                                 CashResultsPanel &panel, std::function<void(int &)> commandKey,
                                 std::function<void()> markUnchanged)
    : QObject(screen.window),
      s_(screen),
      b_(boxes),
      lines_(lines),
      panel_(panel),
      commandKey_(std::move(commandKey)),
      markUnchanged_(std::move(markUnchanged)) {
    // A number typed is the operator's, not the screen's proposal.
    connect(b_.ebox[0], &QLineEdit::textEdited, this, [this] { s_.slip->proposedDno = 0; });
}

long CashHeaderEntry::chosen(int combo) const { return Utility::SelectedItemData(b_.cbox[combo]); }

long CashHeaderEntry::partner() const { return chosen(PartnerBox); }

long CashHeaderEntry::deliveryPlace() const { return s_.kind->receipts ? chosen(NouBox) : 0; }

// ---- keys --------------------------------------------------------------------

bool CashHeaderEntry::keyDown(int item, int &key) {
    enterOn_ = -1;
    if (item == NumberItem && key == Qt::Key_Return) return enterSlipNumber();
    // Every function key is the screen's (F6 lists the slips), but F6 in a
    // list box: it looks a class or partner up and opens the other lists.
    const bool listBox = item == ClassItem || item == PartnerItem || item == NouItem || item == StaffItem;
    if (IsFunctionKey(key) && !(key == Qt::Key_F6 && listBox)) {
        commandKey_(key);
        return true;
    }
    switch (item) {
    case YearItem:
    case MonthItem:
    case DayItem:
        if (slips::enterOrDown(key)) normaliseDate();
        return false;
    case InvoiceItem: {
        if (!slips::enterOrDown(key)) return false;
        bool ok = false;
        const Currency n = b_.ebox[4]->number(&ok);
        if (!ok || !b_.ebox[4]->numberFits()) return false;  // the binder says why
        b_.ebox[4]->setNumber(n);
        lines_.focusFirstLine();
        return true;
    }
    case ClassItem:
    case PartnerItem:
    case NouItem:
    case StaffItem:
        if (s_.slip->mode == CashMode::Edit && slips::changesLoadedChoice(key)) return true;
        if (key == Qt::Key_F6) {
            lookUp(item == ClassItem ? ClassBox : PartnerBox);
            return true;
        }
        // Enter is acted on once the binder has applied a code typed on the keypad.
        if (key == Qt::Key_Return) enterOn_ = item;
        return false;
    default:
        return false;
    }
}

bool CashHeaderEntry::itemLeft(int item) {
    const bool byEnter = std::exchange(enterOn_, -1) == item;
    switch (item) {
    case ClassItem:
        if (b_.cbox[PartnerBox]->currentIndex() < 0) fillPartnerList();
        return true;
    case PartnerItem:
        if (byEnter && b_.cbox[PartnerBox]->currentIndex() < 0) {
            QApplication::beep();  // the header is not left forward without a partner
            return false;
        }
        leavePartner(byEnter);
        return true;
    case NouItem:
        if (byEnter) ShowPartnerResults(chosen(PartnerBox), chosen(NouBox));
        return true;
    default:
        return true;
    }
}

void CashHeaderEntry::fillPartnerList() {
    const int classCode = int(chosen(ClassBox));
    if (s_.kind->receipts) options::FillTorTenmeiCombo(s_.session->db(), classCode, b_.cbox[PartnerBox]);
    else options::FillSirCombo(s_.session->db(), classCode, b_.cbox[PartnerBox]);
}

void CashHeaderEntry::leavePartner(bool byEnter) {
    const long partner = chosen(PartnerBox);
    takenPartner_ = partner;
    const CashKind &kind = *s_.kind;
    if (partner != 0) {
        const std::optional<long> staff = PartnerStaff(s_.session->db(), kind, partner);
        if (staff && b_.cbox[StaffBox]->currentIndex() < 0) Utility::SelectByItemData(b_.cbox[StaffBox], qlonglong(*staff));
        if (b_.cbox[ClassBox]->currentIndex() < 0)
            Utility::SelectByItemData(b_.cbox[ClassBox], qlonglong(kind.receipts ? Utility::TorTbnCode(s_.session->db(), partner)
                                                                                  : Utility::SirSbnCode(s_.session->db(), partner)));
    }
    // The delivery places always belong to the customer chosen.
    const bool separatePlaces = kind.receipts && FillSeparateNou(partner);
    if (byEnter && !separatePlaces) ShowPartnerResults(partner, 0);
}

bool CashHeaderEntry::takeTypedHeader() {
    if (!takePartnerChosenInTheBox()) return false;
    // A figure the box's Enter refuses is not stored as another number.
    Currency invoice;
    const QString why = numberRefusal(QStringLiteral("「請求No」"), b_.ebox[4]->text(), InvoiceMask, &invoice);
    if (why.isEmpty()) return true;
    Utility::RefuseBox(b_.ebox[4], why);
    return false;
}

bool CashHeaderEntry::takePartnerChosenInTheBox() {
    const long listedFor = nouListFor_;
    const long partner = chosen(PartnerBox);
    // None chosen: the save names the partner box. The partner taken over
    // already keeps the staff and place chosen (or cleared) since.
    if (partner == 0 || partner == takenPartner_) return true;
    leavePartner(false);
    if (!s_.kind->receipts || partner == listedFor || b_.cbox[NouBox]->count() == 0) return true;
    Utility::RefuseBox(b_.cbox[NouBox], PlaceToChooseMessage());
    return false;
}

bool CashHeaderEntry::FillSeparateNou(long torCode) {
    QComboBox *places = b_.cbox[NouBox];
    if (torCode == nouListFor_) return places->count() > 0;
    nouListFor_ = torCode;
    options::ClearCombo(places);
    const QVector<SeparatePlace> separate = SeparatelyBilledPlaces(s_.session->db(), torCode);
    if (separate.isEmpty()) return false;
    comboSetting::AddItemData(places, s_.kind->partnerCaption(), 0);
    for (const SeparatePlace &p : separate) comboSetting::AddItemData(places, p.name, p.code);
    places->setCurrentIndex(-1);
    return true;
}

void CashHeaderEntry::lookUp(int combo) {
    const bool classBox = combo == ClassBox;
    const QString sup1 = classBox ? QString()
                         : b_.cbox[ClassBox]->currentIndex() >= 0 ? QString::number(chosen(ClassBox))
                                                                  : QStringLiteral("ALL");
    const auto value =
        Help_frm::choose(s_.window, *s_.session, classBox ? s_.kind->classTable : s_.kind->partnerTable, sup1);
    if (value) ChoiceLists::choose(b_.cbox[combo], value->trimmed().toLongLong());
}

void CashHeaderEntry::normaliseDate() {
    Utility::NormaliseDateBoxes(s_.session->gCalendarMode, b_.ebox[1], b_.ebox[2], b_.ebox[3], b_.weekDay);
}

// ---- the slip shown ------------------------------------------------------------

void CashHeaderEntry::proposeNextNumber() {
    s_.slip->proposedDno = Utility::LastSlipNo(s_.session->db(), s_.kind->slipTable, s_.session->gEigCode);
    b_.ebox[0]->setText(QString::number(s_.slip->proposedDno));
}

void CashHeaderEntry::clear() { b_.weekDay->clear(); }

bool CashHeaderEntry::openSlip(long number) {
    return slips::OpenThroughNumberBox(*s_.binder, *b_.ebox[0], s_.slip->proposedDno, number,
                                       [this] { return enterSlipNumber(Entry::StoredOnly); });
}

// Enter in the slip-number box: a stored slip typed is shown, any other
// number starts a new slip under it (a proposal taken meanwhile, the next
// free one, saying so). True when the key is spent (a refused number, or
// the slip on screen kept). Asked for a stored slip only, any number that
// would start a new slip is refused.
bool CashHeaderEntry::enterSlipNumber(Entry entry) {
    Session &session = *s_.session;
    const CashKind &kind = *s_.kind;
    EditedCashSlip &slip = *s_.slip;
    TextBox *number = b_.ebox[0];
    const long next = Utility::LastSlipNo(session.db(), kind.slipTable, session.gEigCode);
    const slips::SlipNumberEntry e = slips::EnterSlipNumber(session, number->text(), kind.slipTable, next, slip.proposedDno);
    if (e.outcome == slips::SlipNumberEntry::Refused || e.number <= 0) {
        Utility::Alert(slips::BadSlipNumberMessage());
        Utility::FocusSelectAll(number);
        return true;
    }
    EditedCashSlip stored;
    long storedClass = 0;
    const bool found = e.outcome == slips::SlipNumberEntry::Stored && stored.read(session, kind, e.number, &storedClass);
    if (!found && entry == Entry::StoredOnly) {
        Utility::Alert(slips::MissingSlipMessage(slips::SlipNameOf(kind.title), e.number));
        Utility::FocusSelectAll(number);
        return true;
    }
    // Another slip, or this one started afresh, takes the place of what is on screen.
    if (!s_.guard->mayDrop(slips::Dropping::ByClearing)) {
        Utility::FocusSelectAll(number);
        return true;
    }
    if (found) {
        s_.binder->clearDisplay();
        slip = stored;
        b_.mode->setText(QStringLiteral("参照"));
        showStoredSlip(slip.slip, storedClass);
        // The panel of the partner stored, whether or not its list shows it.
        if (CheckGetudo()) ShowPartnerResults(stored.slip.partnerCode, stored.slip.nouCode);
    } else {
        startNewSlip(e.number);
    }
    number->setText(QString::number(e.number));
    slip.proposedDno = e.proposed && slip.mode == CashMode::New ? e.number : 0;
    markUnchanged_();
    if (e.proposalTaken) Utility::Alert(slips::ProposalTakenMessage(e.proposalTaken, e.number));
    if (e.deletedHere) Utility::Alert(slips::DeletedHereMessage(slips::SlipNameOf(kind.title), e.number));
    return false;
}

void CashHeaderEntry::startNewSlip(long number) {
    Session &session = *s_.session;
    s_.binder->clearDisplay();  // the header, the lines and the panel
    s_.slip->mode = CashMode::New;
    b_.mode->setText(QStringLiteral("新規"));
    const QDate date = session.gCashSlipDate.isValid() ? session.gCashSlipDate.date() : QDate::currentDate();
    Utility::ShowDateBoxes(session.gCalendarMode, date, b_.ebox[1], b_.ebox[2], b_.ebox[3], b_.weekDay);
    b_.ebox[0]->setText(QString::number(number));
}

void CashHeaderEntry::showStoredSlip(const CashSlip &s, long storedClass) {
    Session &session = *s_.session;
    const bool receipts = s_.kind->receipts;
    Utility::ShowDateBoxes(session.gCalendarMode, s.date, b_.ebox[1], b_.ebox[2], b_.ebox[3], b_.weekDay);
    Utility::SelectByItemData(b_.cbox[StaffBox], qlonglong(s.tanCode));
    long classCode = storedClass;
    if (s_.screen == CashScreen::Menu)
        classCode = receipts ? Utility::TorTbnCode(session.db(), s.partnerCode) : Utility::SirSbnCode(session.db(), s.partnerCode);
    Utility::SelectByItemData(b_.cbox[ClassBox], qlonglong(classCode));
    fillPartnerList();
    Utility::SelectByItemData(b_.cbox[PartnerBox], qlonglong(s.partnerCode));
    takenPartner_ = s.partnerCode;
    b_.ebox[4]->setNumber(Currency(s.invoiceNo));
    if (receipts) showStoredPlace(s.partnerCode, s.nouCode);
    lines_.show(s);
}

// The stored slip's delivery place selected. A place billed through the
// customer is not among those billed on their own: it is listed for this
// slip, so that saving it again keeps its place (and the place's rows).
void CashHeaderEntry::showStoredPlace(long customer, long place) {
    QComboBox *places = b_.cbox[NouBox];
    const bool separate = FillSeparateNou(customer);
    bool listed = false;
    for (int i = 0; i < places->count(); ++i) listed = listed || places->itemData(i).toLongLong() == place;
    if (place != 0 && !listed) {
        if (!separate) comboSetting::AddItemData(places, s_.kind->partnerCaption(), 0);
        const SeparatePlace p = DeliveryPlaceOf(s_.session->db(), customer, place);
        comboSetting::AddItemData(places, p.name, p.code);
    }
    if (places->count() > 0) Utility::SelectByItemData(places, qlonglong(place));
}

bool CashHeaderEntry::CheckGetudo() {
    const CashSlip &s = takeSlip().slip;
    if (slips::SlipMonth{SlipGetudo(*s_.session, *s_.kind, s.partnerCode, s.date)}.inFiscalYear()) return true;
    Utility::Alert(slips::SlipMonth::outOfYearMessage());
    return false;
}

void CashHeaderEntry::ShowPartnerResults(long partner, long nou) {
    if (CheckGetudo()) panel_.show(partner, nou);
}

EditedCashSlip &CashHeaderEntry::takeSlip() {
    CashSlip &s = s_.slip->slip;
    s.kind = s_.kind;
    s.number = long(b_.ebox[0]->number().toLong());
    s.date = Utility::DateFromBoxes(s_.session->gCalendarMode, b_.ebox[1], b_.ebox[2], b_.ebox[3]);
    s.tanCode = chosen(StaffBox);
    s.classCode = chosen(ClassBox);
    s.partnerCode = chosen(PartnerBox);
    s.nouCode = deliveryPlace();
    s.invoiceNo = long(b_.ebox[4]->number().toLong());
    lines_.take(s);
    return *s_.slip;
}

void CashHeaderEntry::addTypedState(QStringList &state) const {
    for (int i = 1; i < b_.ebox.size(); ++i) state << b_.ebox[i]->text().trimmed();
    for (const QComboBox *c : b_.cbox) state << QString::number(c->currentIndex()) << c->currentText();
}

QWidget *CashHeaderEntry::box(CashBox which) const {
    switch (which) {
    case CashBox::Number: return b_.ebox[0];
    case CashBox::Date: return b_.ebox[1];
    case CashBox::Partner: return b_.cbox[PartnerBox];
    case CashBox::Kind:
    case CashBox::Amount:
    case CashBox::None: break;
    }
    return nullptr;
}

// ---- the list of a partner's slips ---------------------------------------------

void CashHeaderEntry::ListSlips() {
    // A failing lookup is told as the binder tells it; the slip stays.
    try {
        const QString picked = PickSlip();
        if (!picked.isEmpty()) openSlip(picked.toLong());
    } catch (const std::exception &e) {
        mBureaucrat::report(e);
    }
}

QString CashHeaderEntry::PickSlip() {
    Session &session = *s_.session;
    const CashKind &kind = *s_.kind;
    const auto classCode = Help_frm::choose(s_.window, session, kind.classTable);
    if (!classCode) return {};
    const auto partner = Help_frm::choose(s_.window, session, kind.partnerTable, classCode->trimmed());
    if (!partner) return {};
    CasherList_frm list(PartnerSlips(session.db(), kind, partner->trimmed().toLong(), session.gEigCode), session, s_.window);
    SysFunc::ScaleForm(&list, session.gScreenScale);
    list.exec();
    return list.slipStr;
}

}  // namespace zv::cash
