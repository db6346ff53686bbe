#include "slips/cash/newCashier_frm.h"

#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/MasterChoices.h"
#include "foundation/NumberMask.h"
#include "foundation/SlipCounters.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/comboSetting.h"
#include "foundation/Values.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "masters/partners/MasterScreenStyle.h"
#include "shell/DispatchRegistry.h"
#include "shell/MenuSession.h"
#include "slips/cash/CashPanel.h"
#include "slips/entry/SlipMonth.h"
#include "slips/entry/UnsavedSlipGuard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <stdexcept>
#include <utility>

namespace zv::cash {

namespace {

// Design layout in twips.
constexpr int FormWidth = 12300;
constexpr int FormHeight = 7700;
constexpr int LinesTop = 2100;
constexpr int LinePitch = 340;
constexpr int PanelLeft = 7700;
constexpr int PanelTop = 2200;  // its heading under the header rows
constexpr int PanelPitch = 270;
constexpr int ButtonsTop = 7050;
const QString PanelMask = QStringLiteral("###,###,##0");

// The menu's session, when the screen is opened from a menu.
Session *menuSession(const ScreenOpening &o) { return o.menu ? &o.menu->session() : nullptr; }

const bool newCashierRegistered = ScreenRegistry::add(
    QStringLiteral("newCashier_frm"), [](const ScreenOpening &o) { return new newCashier_frm(o, menuSession(o)); });
const bool registeredTwin = ScreenRegistry::add(
    QStringLiteral("Cashier_frm"), [](const ScreenOpening &o) { return new Cashier_frm(o, menuSession(o)); });

QLabel *valueLabel(QWidget *parent, int x, int y, int w) {
    auto *l = new QLabel(parent);
    l->setGeometry(TwipsRect(x, y, w, BoxHeight));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(QFont(QStringLiteral("Monospace")));
    return l;
}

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
    if (!kind_) throw std::invalid_argument("the cash slip screen is opened for Dny or Dsh");
    setObjectName(screen == CashScreen::Menu ? QStringLiteral("newCashier_frm") : QStringLiteral("Cashier_frm"));
    masterStyle::window(this, QStringLiteral("入出金伝票"));
    resize(Twips(FormWidth), Twips(FormHeight));
    layOutHeader();
    const CashLineBoxes lines = layOutLines();
    layOutPanel();
    layOutButtons();
    bindHeader();
    lines_ = new CashLineEntry(session_, *kind_, lines, {cbox[1], ebox[4], ebox[0], dKurikoshi}, *Binder,
                               [this](int &key) { HandleCommandKey(key); });
    nameControls();
    // Tab goes round: from the carry-over back to the slip number.
    QWidget::setTabOrder(dKurikoshi, ebox[0]);
    Title->setText(kind_->title);
    ClassCaption->setText(kind_->classCaption());
    PartnerCaption->setText(kind_->partnerCaption());
    PanelDayHeading->setText(kind_->dayCaption());
    if (!kind_->receipts) {
        Binder->setVisibleFalse(cbox[3]);
        NouCaption->hide();
    }
    EigName->setText(session_.gEigName);
    options::FillCombo(cbox[0], MasterChoices::byCode(session_.db(), kind_->classTable));
    options::FillCombo(cbox[2], MasterChoices::byCode(session_.db(), QStringLiteral("Tan")));
    const std::array<int, 12> months = PanelMonths(session_);
    for (int i = 0; i < 12; ++i) MonthCaption[i]->setText(QStringLiteral(" %1 月").arg(months[i]));
    guard_ = new slips::UnsavedSlipGuard({this, Binder, ebox[0], EigName, &session_, menu_, openingMenu_},
                                         [this] { return HasUnsavedChanges(); });
    InputZero();
    // A number typed is the operator's, not the screen's proposal.
    connect(ebox[0], &QLineEdit::textEdited, this, [this] { slip_.proposedDno = 0; });
    SysFunc::FollowResizing(this);
    MarkUnchanged();
}

newCashier_frm::~newCashier_frm() = default;

Cashier_frm::Cashier_frm(const ScreenOpening &opening, Session *menu, QWidget *parent)
    : newCashier_frm(opening, CashScreen::Ledger, menu, parent) {}

void newCashier_frm::nameControls() {
    const auto name = [](QWidget *control, const char *name, int index = -1) {
        control->setObjectName(index < 0 ? QLatin1String(name) : QStringLiteral("%1%2").arg(QLatin1String(name)).arg(index));
    };
    for (int i = 0; i < ebox.size(); ++i) name(ebox[i], "ebox", i);
    for (int i = 0; i < cbox.size(); ++i) name(cbox[i], "cbox", i);
    for (int i = 0; i < 12; ++i) {
        name(MonthCaption[i], "MonthCaption", i);
        name(Refers[i], "Refers", i);
        name(DayCaption[i], "DayCaption", i);
        name(Results[i], "Results", i);
    }
    for (int i = 0; i < 6; ++i) name(Command[i], "Command", i);
    const std::pair<QWidget *, const char *> named[] = {
        {dKurikoshi, "dKurikoshi"},         {dZandaka, "dZandaka"},
        {PanelDayHeading, "PanelDayHeading"}, {Title, "Title"},             {EigName, "EigName"},
        {weekDay, "weekDay"},           {mode, "mode"},                     {message, "message"},
        {ClassCaption, "ClassCaption"}, {PartnerCaption, "PartnerCaption"}, {NouCaption, "NouCaption"},
        {DeleteSlip, "DeleteSlip"},
    };
    for (const auto &[control, controlName] : named) name(control, controlName);
}

void newCashier_frm::layOutHeader() {
    for (int i = 0; i < 5; ++i) ebox << new TextBox(this);
    for (int i = 0; i < 4; ++i) cbox << new QComboBox(this);

    Title = new QLabel(this);
    Title->setGeometry(TwipsRect(120, 60, 3000, 400));
    masterStyle::title(Title);
    mode = new QLabel(QStringLiteral("参照"), this);
    mode->setGeometry(TwipsRect(6300, 60, 1200, 400));
    masterStyle::mode(mode);
    EigName = valueLabel(this, 9300, 100, 2800);
    EigName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    EigName->setToolTip(QStringLiteral("Ctrl+クリックで次の営業所"));

    int y = 600;
    caption(this, QStringLiteral("伝票Ｎｏ"), 120, y, 1000);
    place(ebox[0], 1140, y, 1000);
    place(ebox[1], 2300, y, 600);
    caption(this, QStringLiteral("年"), 2920, y, 330);
    place(ebox[2], 3260, y, 380);
    caption(this, QStringLiteral("月"), 3660, y, 330);
    place(ebox[3], 4000, y, 380);
    caption(this, QStringLiteral("日"), 4400, y, 330);
    weekDay = valueLabel(this, 4740, y, 680);
    weekDay->setAlignment(Qt::AlignCenter);

    y = 980;
    ClassCaption = caption(this, QString(), 120, y, 1050);
    place(cbox[0], 1180, y, 1860);
    PartnerCaption = caption(this, QString(), 3140, y, 900);
    place(cbox[1], 4060, y, 3400);

    y = 1360;
    NouCaption = caption(this, QStringLiteral("納入先"), 120, y, 1000);
    place(cbox[3], 1140, y, 2600);
    caption(this, QStringLiteral("担当者"), 3840, y, 800);
    place(cbox[2], 4660, y, 1500);
    caption(this, QStringLiteral("請求No"), 6260, y, 800);
    place(ebox[4], 7080, y, 1000);
}

CashLineBoxes newCashier_frm::layOutLines() {
    CashLineBoxes b;
    caption(this, QStringLiteral("区分"), 520, LinesTop - LinePitch, 1200);
    caption(this, QStringLiteral("内容"), 1740, LinesTop - LinePitch, 3300);
    caption(this, QStringLiteral("金額"), 5060, LinesTop - LinePitch, 1600);
    const QFont fixed(QStringLiteral("Monospace"), 9);
    for (int i = 0; i < CashLineCount; ++i) {
        const int y = LinesTop + i * LinePitch;
        caption(this, QString(QChar(0xFF11 + i)), 120, y, 380);  // "１" to "８"
        b.dKubun[i] = new QComboBox(this);
        b.dKubun[i]->setObjectName(QStringLiteral("dKubun%1").arg(i));
        ListBoxKeys::leaveToScreen(b.dKubun[i], ListBoxKeys::DownKey);  // Down: the line below
        place(b.dKubun[i], 520, y, 1200);
        comboSetting::FillPayKindCombo(b.dKubun[i]);
        b.dKubun[i]->setCurrentIndex(-1);
        b.dNaiyou[i] = new TextBox(this);
        b.dNaiyou[i]->setObjectName(QStringLiteral("dNaiyou%1").arg(i));
        b.dNaiyou[i]->setByteLimit(CashTextBytes);
        b.dNaiyou[i]->setFont(fixed);
        place(b.dNaiyou[i], 1740, y, 3300);
        b.dGaku[i] = new TextBox(this);
        b.dGaku[i]->setObjectName(QStringLiteral("dGaku%1").arg(i));
        b.dGaku[i]->setMaxLength(11);
        b.dGaku[i]->setFont(fixed);
        place(b.dGaku[i], 5060, y, 1600);
    }
    const int y = LinesTop + CashLineCount * LinePitch + 60;
    caption(this, QStringLiteral("合計"), 4040, y, 1000);
    b.dGakukei = valueLabel(this, 5060, y, 1600);
    b.dGakukei->setObjectName(QStringLiteral("dGakukei"));
    return b;
}

void newCashier_frm::layOutPanel() {
    auto *heading = new QLabel(QStringLiteral("実績表"), this);
    heading->setGeometry(TwipsRect(PanelLeft, PanelTop - 400, 4300, 340));
    masterStyle::title(heading);
    caption(this, QStringLiteral("繰越"), PanelLeft, PanelTop, 800);
    dKurikoshi = new TextBox(this);
    dKurikoshi->setMaxLength(14);
    dKurikoshi->setAlignment(Qt::AlignRight);
    dKurikoshi->setToolTip(QStringLiteral("F10で繰越を登録"));
    dKurikoshi->installEventFilter(this);
    place(dKurikoshi, PanelLeft + 820, PanelTop, 1500);

    const int head = PanelTop + 360;
    caption(this, QStringLiteral("月"), PanelLeft, head, 700);
    caption(this, QStringLiteral("金額"), PanelLeft + 720, head, 1400);
    PanelDayHeading = caption(this, QString(), PanelLeft + 2140, head, 700);
    caption(this, QStringLiteral("金額"), PanelLeft + 2860, head, 1400);
    for (int i = 0; i < 12; ++i) {
        const int y = head + (i + 1) * PanelPitch;
        MonthCaption[i] = new QLabel(this);
        MonthCaption[i]->setGeometry(TwipsRect(PanelLeft, y, 700, PanelPitch));
        Refers[i] = valueLabel(this, PanelLeft + 720, y, 1400);
        DayCaption[i] = new QLabel(this);
        DayCaption[i]->setGeometry(TwipsRect(PanelLeft + 2140, y, 700, PanelPitch));
        DayCaption[i]->setAlignment(Qt::AlignCenter);
        Results[i] = valueLabel(this, PanelLeft + 2860, y, 1400);
    }
    const int y = head + 13 * PanelPitch + 60;
    caption(this, QStringLiteral("残      高"), PanelLeft + 1440, y, 1400);
    dZandaka = valueLabel(this, PanelLeft + 2860, y, 1400);
}

void newCashier_frm::layOutButtons() {
    message = valueLabel(this, 120, ButtonsTop - 760, 7400);
    message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    masterStyle::hint(message);
    const auto button = [this](const QString &text, int x, int w) {
        auto *b = new QPushButton(text, this);
        b->setGeometry(TwipsRect(x, ButtonsTop, w, 420));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Command[0] = button(QStringLiteral("メニューに戻る(Esc)"), 120, 2000);
    Command[1] = button(QStringLiteral("画面ｸﾘｱ(F1)"), 2160, 1400);
    DeleteSlip = button(QStringLiteral("伝票削除(F2)"), 3600, 1400);
    Command[3] = button(QStringLiteral("一覧(F6)"), 5040, 1200);
    Command[4] = button(QStringLiteral("行削除(F3)"), 6280, 1300);
    Command[5] = button(QStringLiteral("行挿入(F4)"), 7620, 1300);
    Command[2] = button(QStringLiteral("保存(F10)"), 10700, 1400);
    const auto key = [this](int code) {
        return [this, code] {
            int k = code;
            HandleCommandKey(k);
        };
    };
    connect(Command[1], &QPushButton::clicked, this, key(Qt::Key_F1));
    connect(Command[2], &QPushButton::clicked, this, key(Qt::Key_F10));
    connect(DeleteSlip, &QPushButton::clicked, this, key(Qt::Key_F2));
    connect(Command[3], &QPushButton::clicked, this, &newCashier_frm::ListSlips);
    connect(Command[4], &QPushButton::clicked, this, [this] { lines_->DeleteLine(lines_->currentLine()); });
    connect(Command[5], &QPushButton::clicked, this, [this] { lines_->InsertLine(lines_->currentLine()); });
}

void newCashier_frm::bindHeader() {
    Binder = new mBureaucrat(*this, this);
    // No confirmation box: the lines follow the header, and Enter in the
    // last line asks and saves.
    Binder->setLines(message, nullptr, nullptr);
    Binder->formLoad({
        {ebox[0], QStringLiteral("00_N#####0"), QStringLiteral("伝票Ｎｏ")},
        {ebox[1], QStringLiteral("01_N####"), QStringLiteral("年")},
        {ebox[2], QStringLiteral("02_N##"), QStringLiteral("月")},
        {ebox[3], QStringLiteral("03_N##"), QStringLiteral("日")},
        {cbox[0], QStringLiteral("4"), kind_->classCaption()},
        {cbox[1], QStringLiteral("5"), kind_->partnerCaption()},
        {cbox[3], QStringLiteral("6"), QStringLiteral("納入先")},
        {cbox[2], QStringLiteral("7"), QStringLiteral("担当者")},
        {ebox[4], QStringLiteral("08_N#####0"), QStringLiteral("請求No")},
    });
    Binder->wireButtons(Command[0], nullptr, nullptr, nullptr);
}

void newCashier_frm::InputZero() {
    slip_.proposedDno = Utility::LastSlipNo(session_.db(), kind_->slipTable, session_.gEigCode);
    ebox[0]->setText(QString::number(slip_.proposedDno));
}

void newCashier_frm::clearDisplay() {
    lines_->clear();
    for (int i = 0; i < 12; ++i) {
        Refers[i]->clear();
        Results[i]->clear();
    }
    dZandaka->clear();
    showCarryOver(QString());
    weekDay->clear();
    slip_.shownDno = 0;
    slip_.slip.readStamp.clear();
    if (screen_ == CashScreen::Ledger) slip_.mode = CashMode::New;
    MarkUnchanged();
}

QStringList newCashier_frm::TypedState() const {
    QStringList state;
    for (int i = 1; i < ebox.size(); ++i) state << ebox[i]->text().trimmed();
    for (const QComboBox *c : cbox) state << QString::number(c->currentIndex()) << c->currentText();
    lines_->addTypedState(state);
    return state;
}

void newCashier_frm::MarkUnchanged() { unchangedState_ = TypedState(); }

bool newCashier_frm::HasUnsavedChanges() const {
    return TypedState() != unchangedState_ || dKurikoshi->text() != carryOverShown_;
}


void newCashier_frm::closeEvent(QCloseEvent *event) {
    if (!guard_->mayDrop(slips::Dropping::ByClosing)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void newCashier_frm::showCarryOver(const QString &text) {
    dKurikoshi->setText(text);
    carryOverShown_ = dKurikoshi->text();
}

bool newCashier_frm::CheckGetudo() {
    const CashSlip &s = slip().slip;
    if (slips::SlipMonth{cash::SlipGetudo(session_, *kind_, s.partnerCode, s.date)}.inFiscalYear()) return true;
    Utility::Alert(slips::SlipMonth::outOfYearMessage());
    return false;
}

void newCashier_frm::ShowPartnerResults(long partner, long nou) {
    if (!CheckGetudo()) return;
    const PartnerResults r = LoadPartnerResults(session_, *kind_, partner, nou, session_.gEigCode);
    for (int i = 0; i < 12; ++i) {
        Refers[i]->clear();
        Results[i]->clear();
    }
    if (!r.found) {
        dZandaka->setText(QStringLiteral("          -"));
        return;
    }
    showCarryOver(Utility::RightFormat(r.carryOver, PanelMask));
    for (int i = 0; i < 12; ++i) {
        if (r.billed[i]) Refers[i]->setText(Utility::RightFormat(*r.billed[i], PanelMask));
        if (r.received[i]) Results[i]->setText(Utility::RightFormat(*r.received[i], PanelMask));
    }
    dZandaka->setText(Utility::RightFormat(r.balance, PanelMask));
    const QString day = QString::number(PartnerClosingDay(session_, *kind_, partner));
    for (QLabel *d : DayCaption) d->setText(day);
}

}  // namespace zv::cash
