/*
 * Builds the cash slip screen in code and hands its events to the parts that do the work. The
 * constructor lays out the boxes, binds the header to Binder, then creates the panel, the guard,
 * the line entry, the header entry and the commands, several of which need those made before them.
 * They share one slip, slip_, through CashScreenContext. Unsaved input is found by comparing the
 * typed texts with a snapshot taken by MarkUnchanged, and closing the window depends on it.
 * Receipts and payments use the same layout, with CashKind supplying captions and tables.
 */
#include "slips/cash/newCashier_frm.h"

#include "foundation/ListBoxKeys.h"
#include "foundation/MasterChoices.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "masters/partners/MasterScreenStyle.h"
#include "shell/DispatchRegistry.h"
#include "shell/MenuSession.h"
#include "slips/cash/CashCommands.h"
#include "slips/cash/CashLineEntry.h"
#include "slips/cash/CashPanel.h"
#include "slips/cash/CashResultsPanel.h"
#include "slips/entry/HeaderFields.h"
#include "slips/entry/UnsavedSlipGuard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <stdexcept>

namespace zv::cash {

namespace {

// Design layout in twips.
constexpr int FormWidth = 12300;
constexpr int FormHeight = 7700;
// The column captions stand one LinePitch above this. Eight lines of 340 end at 4820, and the
// total row follows at 4880.
constexpr int LinesTop = 2100;
constexpr int LinePitch = 340;
constexpr int PanelLeft = 7700;
constexpr int PanelTop = 2200;  // its heading under the header rows
// The panel's headings stand at 2560, so the twelve months run from 2830 to 5800 and the balance
// stands at 6130, clear of the message row at 6290.
constexpr int PanelPitch = 270;
constexpr int ButtonsTop = 7050;

// The menu's session, when the screen is opened from a menu.
Session *menuSession(const ScreenOpening &o) { return o.menu ? &o.menu->session() : nullptr; }

// The variable exists for its initialiser, which registers the screen's name and opener when the
// program starts. An opening without a menu passes a null menu session.
const bool newCashierRegistered = ScreenRegistry::add(
    QStringLiteral("newCashier_frm"), [](const ScreenOpening &o) { return new newCashier_frm(o, menuSession(o)); });
// A second name for the same screen, opened as CashScreen::Ledger.
const bool registeredTwin = ScreenRegistry::add(
    QStringLiteral("Cashier_frm"), [](const ScreenOpening &o) { return new Cashier_frm(o, menuSession(o)); });

// Right-aligned and in a fixed-width font so that figures line up below each other. Callers that
// show text in it set their own alignment.
QLabel *valueLabel(QWidget *parent, int x, int y, int w) {
    auto *l = new QLabel(parent);
    l->setGeometry(TwipsRect(x, y, w, BoxHeight));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(QFont(QStringLiteral("Monospace")));
    return l;
}

// Returns the pointer it was given, with its own type, so a control can be created, named and
// assigned in one expression.
template <class Control>
Control *named(Control *control, const QString &name) {
    control->setObjectName(name);
    return control;
}
QString indexed(const char *name, int index) { return QStringLiteral("%1%2").arg(QLatin1String(name)).arg(index); }

QLabel *caption(QWidget *parent, const QString &text, int x, int y, int w) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(TwipsRect(x, y, w, BoxHeight));
    masterStyle::caption(l);
    return l;
}

void place(QWidget *w, int x, int y, int width) { w->setGeometry(TwipsRect(x, y, width, BoxHeight)); }

}  // namespace

newCashier_frm::newCashier_frm(const ScreenOpening &opening, Session *menu, QWidget *parent)
    : newCashier_frm(opening, CashScreen::Menu, menu, parent) {}

newCashier_frm::newCashier_frm(const ScreenOpening &opening, CashScreen screen, Session *menu, QWidget *parent)
    : QWidget(parent), session_(opening.session), menu_(menu), openingMenu_(opening.menu), kind_(CashKind::of(opening.kind)), screen_(screen) {
    // Checked before any box is made, as the layout and the parts dereference kind_ freely.
    if (!kind_) throw std::invalid_argument("the cash slip screen is opened for Dny or Dsh");
    setObjectName(screen == CashScreen::Menu ? QStringLiteral("newCashier_frm") : QStringLiteral("Cashier_frm"));
    masterStyle::window(this, QStringLiteral("入出金伝票"));
    resize(Twips(FormWidth), Twips(FormHeight));
    const CashHeaderBoxes header = layOutHeader();
    const CashLineBoxes lines = layOutLines();
    const CashPanelBoxes panel = layOutPanel();
    QLabel *message = nullptr;
    QPushButton *close = nullptr;
    const CashCommandButtons buttons = layOutButtons(message, close);
    bindHeader(header, message, close);
    // Payments have no delivery place. The box is still created, so the cbox indexes mean the same
    // for both kinds, and it is hidden through Binder, which bindHeader must have created first.
    if (!kind_->receipts) Binder->setVisibleFalse(header.cbox[3]);
    options::FillCombo(header.cbox[0], MasterChoices::byCode(session_.db(), kind_->classTable));
    options::FillCombo(header.cbox[2], MasterChoices::byCode(session_.db(), QStringLiteral("Tan")));
    // Tab goes round: from the carry-over back to the slip number.
    QWidget::setTabOrder(panel.carryOver, header.ebox[0]);

    panel_ = std::make_unique<CashResultsPanel>(session_, *kind_, panel);
    // The callback reads header_ and lines_, which are created further down, so it can answer only
    // after they exist.
    guard_ = new slips::UnsavedSlipGuard({this, Binder, header.ebox[0], header.office, &session_, menu_, openingMenu_},
                                         [this] { return HasUnsavedChanges(); });
    // The context carries the address of slip_, not a copy: a change made by one part is seen by
    // the others and by clearDisplay.
    const CashScreenContext context{this, &session_, menu_, kind_, screen_, Binder, &slip_, guard_};
    // Breaks a circle: the line and header entries need the commands, and the commands need both
    // entries. The lambda looks up commands_ when a key arrives, by which time it has been
    // assigned.
    const auto commandKey = [this](int &key) { commands_->HandleCommandKey(key); };
    lines_ = new CashLineEntry(session_, *kind_, lines, {header.cbox[1], header.ebox[4], header.ebox[0], panel.carryOver},
                               *Binder, commandKey);
    header_ = new CashHeaderEntry(context, header, *lines_, *panel_, commandKey, [this] { MarkUnchanged(); });
    commands_ = new CashCommands(context, *header_, *lines_, *panel_, buttons);
    header_->proposeNextNumber();
    SysFunc::FollowResizing(this);
    // Taken after the next number has been proposed, so that a proposed number alone does not
    // count as unsaved input.
    MarkUnchanged();
}

// Deletion runs against the order of need: commands_ was given header_ and lines_, and header_ was
// given lines_ and guard_. The panel is a unique_ptr member, so it is released after this body,
// when nothing created with it is left.
newCashier_frm::~newCashier_frm() {
    // The parts watch the boxes and work on the slip: they go first.
    delete commands_;
    delete header_;
    delete lines_;
    delete guard_;
}

// CashScreen::Ledger changes the object name, is passed on to the parts, and makes clearDisplay
// leave the slip in New mode.
Cashier_frm::Cashier_frm(const ScreenOpening &opening, Session *menu, QWidget *parent)
    : newCashier_frm(opening, CashScreen::Ledger, menu, parent) {}

// The indexes are used across the screen's parts. ebox 0 is the slip number, 1 to 3 are year,
// month and day, and 4 is the invoice number; cbox 0 is the class, 1 the partner, 2 the staff and
// 3 the delivery place.
CashHeaderBoxes newCashier_frm::layOutHeader() {
    CashHeaderBoxes h;
    for (int i = 0; i < 5; ++i) h.ebox << named(new TextBox(this), indexed("ebox", i));
    for (int i = 0; i < 4; ++i) h.cbox << named(new QComboBox(this), indexed("cbox", i));
    QVector<TextBox *> &ebox = h.ebox;
    QVector<QComboBox *> &cbox = h.cbox;

    auto *title = named(new QLabel(kind_->title, this), QStringLiteral("Title"));
    title->setGeometry(TwipsRect(120, 60, 3000, 400));
    masterStyle::title(title);
    h.mode = named(new QLabel(QStringLiteral("参照"), this), QStringLiteral("mode"));
    h.mode->setGeometry(TwipsRect(6300, 60, 1200, 400));
    masterStyle::mode(h.mode);
    h.office = named(valueLabel(this, 9300, 100, 2800), QStringLiteral("EigName"));
    h.office->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h.office->setToolTip(QStringLiteral("Ctrl+クリックで次の営業所"));
    h.office->setText(session_.gEigName);

    int y = 600;
    caption(this, QStringLiteral("伝票Ｎｏ"), 120, y, 1000);
    place(ebox[0], 1140, y, 1000);
    place(ebox[1], 2300, y, 600);
    caption(this, QStringLiteral("年"), 2920, y, 330);
    place(ebox[2], 3260, y, 380);
    caption(this, QStringLiteral("月"), 3660, y, 330);
    place(ebox[3], 4000, y, 380);
    caption(this, QStringLiteral("日"), 4400, y, 330);
    h.weekDay = named(valueLabel(this, 4740, y, 680), QStringLiteral("weekDay"));
    h.weekDay->setAlignment(Qt::AlignCenter);

    y = 980;
    named(caption(this, kind_->classCaption(), 120, y, 1050), QStringLiteral("ClassCaption"));
    place(cbox[0], 1180, y, 1860);
    named(caption(this, kind_->partnerCaption(), 3140, y, 900), QStringLiteral("PartnerCaption"));
    place(cbox[1], 4060, y, 3400);

    y = 1360;
    QLabel *nouCaption = named(caption(this, QStringLiteral("納入先"), 120, y, 1000), QStringLiteral("NouCaption"));
    // Hides the caption only; the box beside it is hidden by the constructor once Binder exists.
    if (!kind_->receipts) nouCaption->hide();
    place(cbox[3], 1140, y, 2600);
    caption(this, QStringLiteral("担当者"), 3840, y, 800);
    place(cbox[2], 4660, y, 1500);
    caption(this, QStringLiteral("請求No"), 6260, y, 800);
    place(ebox[4], 7080, y, 1000);
    return h;
}

CashLineBoxes newCashier_frm::layOutLines() {
    CashLineBoxes b;
    caption(this, QStringLiteral("区分"), 520, LinesTop - LinePitch, 1200);
    caption(this, QStringLiteral("内容"), 1740, LinesTop - LinePitch, 3300);
    caption(this, QStringLiteral("金額"), 5060, LinesTop - LinePitch, 1600);
    const QFont fixed(QStringLiteral("Monospace"), 9);
    for (int i = 0; i < CashLineCount; ++i) {
        const int y = LinesTop + i * LinePitch;
        // The full-width digits follow each other from 0xFF11, so index 7 gives 0xFF18. This holds
        // for nine lines at most, as the character after "９" is no digit.
        caption(this, QString(QChar(0xFF11 + i)), 120, y, 380);  // "１" to "８"
        b.dKubun[i] = named(new QComboBox(this), indexed("dKubun", i));
        ListBoxKeys::leaveToScreen(b.dKubun[i], ListBoxKeys::DownKey);  // Down: the line below
        place(b.dKubun[i], 520, y, 1200);
        comboSetting::FillPayKindCombo(b.dKubun[i]);
        // Filling an empty combo box makes Qt select its first entry. Resetting to -1 leaves an
        // untouched line without a kind.
        b.dKubun[i]->setCurrentIndex(-1);
        b.dNaiyou[i] = named(new TextBox(this), indexed("dNaiyou", i));
        // The limit counts bytes, not characters, so fewer characters fit when they take more than
        // one byte each.
        b.dNaiyou[i]->setByteLimit(CashTextBytes);
        b.dNaiyou[i]->setFont(fixed);
        place(b.dNaiyou[i], 1740, y, 3300);
        b.dGaku[i] = named(new TextBox(this), indexed("dGaku", i));
        // One character more than AmountMask has. Length does not settle the range: "999,999,999"
        // can be typed here and is refused by CheckAmount.
        b.dGaku[i]->setMaxLength(11);
        b.dGaku[i]->setFont(fixed);
        place(b.dGaku[i], 5060, y, 1600);
    }
    const int y = LinesTop + CashLineCount * LinePitch + 60;
    caption(this, QStringLiteral("合計"), 4040, y, 1000);
    b.dGakukei = named(valueLabel(this, 5060, y, 1600), QStringLiteral("dGakukei"));
    return b;
}

CashPanelBoxes newCashier_frm::layOutPanel() {
    CashPanelBoxes p;
    auto *heading = new QLabel(QStringLiteral("実績表"), this);
    heading->setGeometry(TwipsRect(PanelLeft, PanelTop - 400, 4300, 340));
    masterStyle::title(heading);
    caption(this, QStringLiteral("繰越"), PanelLeft, PanelTop, 800);
    p.carryOver = named(new TextBox(this), QStringLiteral("dKurikoshi"));
    p.carryOver->setMaxLength(14);
    p.carryOver->setAlignment(Qt::AlignRight);
    p.carryOver->setToolTip(QStringLiteral("F10で繰越を登録"));
    place(p.carryOver, PanelLeft + 820, PanelTop, 1500);

    const int head = PanelTop + 360;
    caption(this, QStringLiteral("月"), PanelLeft, head, 700);
    caption(this, QStringLiteral("金額"), PanelLeft + 720, head, 1400);
    named(caption(this, kind_->dayCaption(), PanelLeft + 2140, head, 700), QStringLiteral("PanelDayHeading"));
    caption(this, QStringLiteral("金額"), PanelLeft + 2860, head, 1400);
    // Row i belongs to months[i], and billed[i], closingDay[i] and received[i] are the boxes of
    // that same row, so whoever fills the panel must keep to this order.
    const std::array<int, PanelMonthCount> months = PanelMonths(session_);
    for (int i = 0; i < PanelMonthCount; ++i) {
        // Row 0 is taken by the headings, hence i + 1: index 0 stands at 2830 and index 11 at
        // 5800.
        const int y = head + (i + 1) * PanelPitch;
        auto *month = named(new QLabel(QStringLiteral(" %1 月").arg(months[i]), this), indexed("MonthCaption", i));
        month->setGeometry(TwipsRect(PanelLeft, y, 700, PanelPitch));
        p.billed[i] = named(valueLabel(this, PanelLeft + 720, y, 1400), indexed("Refers", i));
        p.closingDay[i] = named(new QLabel(this), indexed("DayCaption", i));
        p.closingDay[i]->setGeometry(TwipsRect(PanelLeft + 2140, y, 700, PanelPitch));
        p.closingDay[i]->setAlignment(Qt::AlignCenter);
        p.received[i] = named(valueLabel(this, PanelLeft + 2860, y, 1400), indexed("Results", i));
    }
    const int y = head + 13 * PanelPitch + 60;
    caption(this, QStringLiteral("残      高"), PanelLeft + 1440, y, 1400);
    p.balance = named(valueLabel(this, PanelLeft + 2860, y, 1400), QStringLiteral("dZandaka"));
    return p;
}

// The message label and the close button come back through the references because Binder works
// with them; the returned buttons go to CashCommands.
CashCommandButtons newCashier_frm::layOutButtons(QLabel *&message, QPushButton *&close) {
    message = named(valueLabel(this, 120, ButtonsTop - 760, 7400), QStringLiteral("message"));
    message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    masterStyle::hint(message);
    const auto button = [this](const QString &text, int x, int w, const QString &name) {
        auto *b = named(new QPushButton(text, this), name);
        b->setGeometry(TwipsRect(x, ButtonsTop, w, 420));
        // A click leaves the focus in the box being typed in, so pressing a button does not in
        // itself count as leaving that box.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    CashCommandButtons b;
    close = button(QStringLiteral("メニューに戻る(Esc)"), 120, 2000, QStringLiteral("Command0"));
    b.clear = button(QStringLiteral("画面ｸﾘｱ(F1)"), 2160, 1400, QStringLiteral("Command1"));
    b.deleteSlip = button(QStringLiteral("伝票削除(F2)"), 3600, 1400, QStringLiteral("DeleteSlip"));
    b.list = button(QStringLiteral("一覧(F6)"), 5040, 1200, QStringLiteral("Command3"));
    b.deleteLine = button(QStringLiteral("行削除(F3)"), 6280, 1300, QStringLiteral("Command4"));
    b.insertLine = button(QStringLiteral("行挿入(F4)"), 7620, 1300, QStringLiteral("Command5"));
    b.save = button(QStringLiteral("保存(F10)"), 10700, 1400, QStringLiteral("Command2"));
    return b;
}

void newCashier_frm::bindHeader(const CashHeaderBoxes &header, QLabel *message, QPushButton *close) {
    const QVector<TextBox *> &ebox = header.ebox;
    const QVector<QComboBox *> &cbox = header.cbox;
    // Has to come before the line entry, the header entry and the guard are created, since each of
    // them is given Binder.
    Binder = new mBureaucrat(*this, this);
    // No confirmation box: the lines follow the header, and Enter in the
    // last line asks and saves.
    Binder->setLines(message, nullptr, nullptr);
    // The fields follow the order of the boxes on the screen, not their indexes: after number,
    // date and partner come the delivery place (cbox 3), the staff (cbox 2) and the invoice number
    // (ebox 4).
    Binder->formLoad(slips::numberDateAndPartnerFields(ebox, cbox, kind_->classCaption(), kind_->partnerCaption()) +
                     QVector<BinderField>{
                         {cbox[3], QStringLiteral("6"), QStringLiteral("納入先")},
                         {cbox[2], QStringLiteral("7"), QStringLiteral("担当者")},
                         {ebox[4], QStringLiteral("08_N#####0"), QStringLiteral("請求No")},  // CashHeaderEntry reads it on a save
                     });
    // Only the close button is wired here; the others belong to CashCommands.
    Binder->wireButtons(close, nullptr, nullptr, nullptr);
}

// Key presses and box changes reported by Binder are decided by the header entry, so header_ must
// exist before the first of them arrives.
bool newCashier_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) { return header_->keyDown(item, key); }

bool newCashier_frm::itemLeaving(int item) { return header_->itemLeft(item); }

bool newCashier_frm::openSlip(long number) { return header_->openSlip(number); }

bool newCashier_frm::Register(const QString &) {
    commands_->save();
    return false;  // the save has cleared the screen itself
}

EditedCashSlip &newCashier_frm::slip() { return header_->takeSlip(); }

// Empties the three parts, then cuts the slip's ties to the database, and takes the snapshot last
// so that the emptied boxes become the state without changes.
void newCashier_frm::clearDisplay() {
    header_->clear();
    lines_->clear();
    panel_->clear();
    // Without these resets the next slip would be held against the number, the stamp and the
    // uncertain save of the one just cleared.
    slip_.shownDno = 0;
    slip_.slip.readStamp.clear();
    slip_.untoldSave.reset();
    // In New mode a save is not turned away for want of an entered number, as it is with
    // CashMode::None. For the other screen the mode is not set here.
    if (screen_ == CashScreen::Ledger) slip_.mode = CashMode::New;
    MarkUnchanged();
}

// The lists are compared entry by entry, so header and lines have to be added in the same order
// each time.
QStringList newCashier_frm::TypedState() const {
    QStringList state;
    header_->addTypedState(state);
    lines_->addTypedState(state);
    return state;
}

void newCashier_frm::MarkUnchanged() { unchangedState_ = TypedState(); }

// The carry-over is not part of TypedState: the panel compares its box with what it last showed,
// so MarkUnchanged alone does not settle a typed carry-over.
bool newCashier_frm::HasUnsavedChanges() const { return TypedState() != unchangedState_ || panel_->carryOverChanged(); }

// An ignored close event keeps the window open with its input, which is how a refusal by the guard
// takes effect.
void newCashier_frm::closeEvent(QCloseEvent *event) {
    if (!guard_->mayDrop(slips::Dropping::ByClosing)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace zv::cash
