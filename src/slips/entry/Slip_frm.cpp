#include "slips/entry/Slip_frm.h"

#include "foundation/DateBox.h"
#include "foundation/MasterChoices.h"
#include "foundation/SlipCounters.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "masters/partners/MasterScreenStyle.h"
#include "shell/DispatchRegistry.h"
#include "shell/MenuSession.h"
#include "slips/entry/SlipFigures.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/SlipHeaderEntry.h"
#include "slips/entry/SlipLineEntry.h"
#include "slips/entry/SlipPickers.h"
#include "slips/entry/SlipKind.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <utility>

namespace zv::slips {

namespace {

// Design layout in twips.
constexpr int FormWidth = 13500;
constexpr int FormHeight = 7400;
constexpr int GridTop = 1900;
constexpr int TotalsTop = 5700;
constexpr int TotalsLeft = 7800;  // the captions of the slip's totals
constexpr int ButtonsTop = 6700;


const bool slipRegistered = ScreenRegistry::add(QStringLiteral("Slip_frm"), [](const ScreenOpening &o) {
    return new Slip_frm(o, o.menu ? &o.menu->session() : nullptr);
});

const SlipKind &checkedKind(const QString &code) {
    const SlipKind *kind = SlipKind::of(code);
    if (!kind) throw std::invalid_argument("the slip screen is opened for Dur, Dsr, Mit, Dcr or Dhr");
    return *kind;
}

QLabel *valueLabel(QWidget *parent, int x, int y, int w) {
    auto *l = new QLabel(parent);
    l->setGeometry(TwipsRect(x, y, w, BoxHeight));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

Slip_frm::Slip_frm(const ScreenOpening &opening, Session *menu, QWidget *parent)
    : QWidget(parent),
      session_(opening.session),
      menu_(menu),
      openingMenu_(opening.menu),
      openedFrom_(opening.openedFrom),
      kind_(&checkedKind(opening.kind)),
      slip_(*kind_, session_.gSlipLineCount) {
    // The printer choice and the spreadsheet bridge know the slip screen by its name.
    setObjectName(QStringLiteral("Slip_frm"));
    resize(Twips(FormWidth + (session_.gTwoDecimalAmounts ? TwoDecimalWidening : 0)), Twips(FormHeight));
    layOutHeader();
    grid_ = new SlipGrid(this, *kind_, slip_.lines, SlipGridOptions::fromSettings(session_), GridTop, labels_.value(4));
    layOutTotalsAndButtons();
    bindHeader();
    EigName->setText(session_.gEigName);
    if (!kind_->customerSide()) {
        Binder->setVisibleFalse(cbox[3]);
        Binder->setVisibleFalse(cbox[5]);
        Binder->setVisibleFalse(ebox[5]);
        for (int i : {12, 13, 14}) labels_.value(i)->hide();
    }
    Title->setText(kind_->title);
    setWindowTitle(kind_->title);
    Label(8)->setText(kind_->classCaption());
    Label(9)->setText(kind_->partnerCaption());
    History->setText(kind_->historyCaption());
    Posting->setVisible(kind_->offersTransfer() && !session_.gHideSlipTransfer);
    fillFixedLists();
    grid_->ClearLines();
    ShowNextDno();
    Mitumoro->setVisible(kind_->slipTable == QLatin1String("Dur") && session_.gLineImport);
    chkPrt->setVisible(session_.gDotPrinterOption && session_.gInvoiceLayout != 11 && session_.gInvoiceLayout != 12);
    nameControls();
    boxes_ = {ebox, cbox, weekday, EigName, mode, labels_.value(24)};
    figures_ = std::make_unique<SlipFigures>(*this, slip_, SlipTotalLabels{Label(30), Label(31), Label(32), Label(25), Label(26)});
    header_ = new SlipHeaderEntry(*this);
    lineEntry_ = new SlipLineEntry(*this, *header_, slip_);
    pickers_ = new SlipPickers(*this, *header_, *lineEntry_);
    // The buttons act as their keys on the row edited last.
    connect(History, &QPushButton::clicked, this, [this] { pickers_->ShowProductHistory(lineEntry_->currentRow()); });
    connect(Posting, &QPushButton::clicked, this, [this] { pickers_->TransferOpenLines(lineEntry_->currentRow()); });
    connect(Mitumoro, &QPushButton::clicked, this, [this] { pickers_->ImportLines(); });
    // A number typed is the operator's, not the screen's proposal.
    connect(ebox[0], &QLineEdit::textEdited, this, [this] { slip_.proposedDno = 0; });
    Activated = false;
    LoadHeight = Currency(height());
    LoadWidth = Currency(width());
    MarkUnchanged();
}

Slip_frm::~Slip_frm() {
    // The helpers watch the boxes and work on the slip: they go first.
    delete pickers_;
    delete lineEntry_;
    delete header_;
}

void Slip_frm::nameControls() {
    for (int i = 0; i < ebox.size(); ++i) ebox[i]->setObjectName(QStringLiteral("ebox%1").arg(i));
    for (int i = 0; i < cbox.size(); ++i) cbox[i]->setObjectName(QStringLiteral("cbox%1").arg(i));
    for (auto l = labels_.cbegin(); l != labels_.cend(); ++l) l.value()->setObjectName(QStringLiteral("Label%1").arg(l.key()));
    for (int i = 0; i < 3; ++i) Command[i]->setObjectName(QStringLiteral("Command%1").arg(i));
    const std::pair<QWidget *, const char *> named[] = {
        {weekday, "weekday"}, {MSimebi, "MSimebi"},     {fZeiTuuchi, "fZeiTuuchi"}, {EigName, "EigName"},
        {mode, "mode"},       {message, "message"},     {Title, "Title"},           {RecField, "RecField"},
        {DeleteSlip, "DeleteSlip"}, {lineDel, "lineDel"}, {lineIns, "lineIns"},     {History, "History"},
        {Posting, "Posting"}, {PrintOut, "PrintOut"},   {Mitumoro, "Mitumoro"},     {chkPrt, "chkPrt"},
    };
    for (const auto &[control, name] : named) control->setObjectName(QLatin1String(name));
}

QLabel *Slip_frm::caption(int index, const QString &text, int x, int y, int w) {
    auto *l = new QLabel(text, this);
    l->setGeometry(TwipsRect(x, y, w, BoxHeight));
    masterStyle::caption(l);
    if (index >= 0) labels_.insert(index, l);
    return l;
}

void Slip_frm::layOutHeader() {
    for (int i = 0; i < 7; ++i) ebox << new TextBox(this);
    for (int i = 0; i < 6; ++i) cbox << new QComboBox(this);
    const auto place = [](QWidget *w, int x, int y, int width) { w->setGeometry(TwipsRect(x, y, width, BoxHeight)); };

    Title = new QLabel(this);
    Title->setGeometry(TwipsRect(120, 40, 3000, 400));
    masterStyle::title(Title);
    EigName = valueLabel(this, 10500, 60, 2700);
    mode = new QLabel(this);
    mode->setGeometry(TwipsRect(9000, 40, 1300, 400));
    masterStyle::mode(mode);

    int y = 500;
    caption(0, QStringLiteral("伝票Ｎｏ"), 120, y, 1000);
    place(ebox[0], 1140, y, 1100);
    place(ebox[1], 2400, y, 600);
    caption(1, QStringLiteral("年"), 3020, y, 330);
    place(ebox[2], 3360, y, 380);
    caption(2, QStringLiteral("月"), 3760, y, 330);
    place(ebox[3], 4100, y, 380);
    caption(3, QStringLiteral("日"), 4500, y, 330);
    weekday = valueLabel(this, 4840, y, 680);
    caption(10, QStringLiteral("担当者"), 5700, y, 900);
    place(cbox[4], 6620, y, 2000);
    caption(11, QStringLiteral("請求No"), 8800, y, 900);
    place(ebox[6], 9720, y, 1100);

    y = 880;
    caption(8, QString(), 120, y, 1050);
    place(cbox[0], 1180, y, 1860);
    caption(9, QString(), 3100, y, 900);
    place(cbox[1], 4020, y, 3300);
    caption(15, QStringLiteral("取 引"), 7400, y, 700);
    place(cbox[2], 8120, y, 900);
    caption(16, QStringLiteral("締日"), 9100, y, 600);
    MSimebi = valueLabel(this, 9720, y, 500);
    caption(17, QStringLiteral("消費税"), 10300, y, 800);
    fZeiTuuchi = valueLabel(this, 11120, y, 1100);

    y = 1260;
    caption(12, QStringLiteral("納入先"), 120, y, 1000);
    place(cbox[3], 1140, y, 3000);
    caption(13, QStringLiteral("宅配便"), 4220, y, 900);
    place(cbox[5], 5140, y, 1800);
    caption(14, QStringLiteral("個口"), 7000, y, 600);
    place(ebox[5], 7620, y, 500);
    caption(18, QStringLiteral("摘 要"), 8200, y, 800);
    place(ebox[4], 9020, y, 4000);

    // Column captions over the grid.
    y = GridTop - 300;
    const int wide = session_.gTwoDecimalAmounts ? TwoDecimalWidening : 0;
    caption(5, QStringLiteral("区分"), 400, y, 900);
    caption(6, QStringLiteral("商品／サイズ"), 1320, y, 5820);
    caption(7, QStringLiteral("数量"), 7160, y, 900);
    caption(19, QStringLiteral("原単価／単価"), 8080, y, 1500);
    caption(20, QStringLiteral("原価／金額"), 9600, y, 1500 + wide);
    caption(4, QStringLiteral("消費税"), 11120 + wide, y, 1720);
}

void Slip_frm::layOutTotalsAndButtons() {
    const int wide = session_.gTwoDecimalAmounts ? TwoDecimalWidening : 0;
    int y = TotalsTop;
    caption(23, QStringLiteral("在 庫"), 120, y, 800);
    labels_.insert(24, valueLabel(this, 940, y, 1000));
    caption(21, QStringLiteral("粗 利 益"), 2100, y, 1000);
    labels_.insert(25, valueLabel(this, 3120, y, 1400));
    caption(22, QStringLiteral("粗 利 率"), 4700, y, 1000);
    labels_.insert(26, valueLabel(this, 5720, y, 900));
    caption(27, QStringLiteral("％"), 6640, y, 330);
    caption(28, QStringLiteral("税 抜 合 計 額"), TotalsLeft, y, 1600);
    labels_.insert(30, valueLabel(this, TotalsLeft + 1620, y, 1700 + wide));
    y += 340;
    caption(29, QStringLiteral("消  費  税   額"), TotalsLeft, y, 1600);
    labels_.insert(31, valueLabel(this, TotalsLeft + 1620, y, 1700 + wide));
    y += 340;
    caption(33, QStringLiteral("総  合  計   額 "), TotalsLeft, y, 1600);
    labels_.insert(32, valueLabel(this, TotalsLeft + 1620, y, 1700 + wide));
    for (int i : {24, 25, 26, 30, 31, 32}) labels_.value(i)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The hint line holds the binder's longest hint (a list's) whole.
    message = valueLabel(this, 120, TotalsTop + 400, TotalsLeft - 300);
    masterStyle::hint(message);
    RecField = new QLineEdit(this);
    RecField->setGeometry(TwipsRect(120, TotalsTop + 750, 900, BoxHeight));

    const auto button = [this](const QString &text, int x, int y, int w) {
        auto *b = new QPushButton(text, this);
        b->setGeometry(TwipsRect(x, y, w, 420));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    y = ButtonsTop;
    Command[0] = button(QStringLiteral("終了(Esc)"), 120, y, 1150);
    Command[1] = button(QStringLiteral("画面消去(F1)"), 1300, y, 1350);
    DeleteSlip = button(QStringLiteral("伝票削除(F2)"), 2680, y, 1350);
    lineDel = button(QStringLiteral("行削除(F3)"), 4060, y, 1200);
    lineIns = button(QStringLiteral("行挿入(F4)"), 5290, y, 1200);
    History = button(QString(), 6520, y, 1200);
    Posting = button(QStringLiteral("転記(F7)"), 7750, y, 1100);
    PrintOut = button(QStringLiteral("伝票発行(F9)"), 8880, y, 1350);
    Command[2] = button(QStringLiteral("保存(F10)"), 10260, y, 1200);
    Mitumoro = button(QStringLiteral("明細受入(F12)"), 11490, y, 1400);
    Mitumoro->hide();
    chkPrt = new QCheckBox(QStringLiteral("ﾄﾞｯﾄﾌﾟﾘﾝﾀｰ"), this);
    chkPrt->setGeometry(TwipsRect(TotalsLeft + 3420 + wide + 200, TotalsTop, 1500, BoxHeight));
    chkPrt->hide();

    const auto key = [this](int code) {
        return [this, code] {
            int k = code;
            FunctionKey(k);
        };
    };
    connect(Command[1], &QPushButton::clicked, this, key(Qt::Key_F1));
    connect(Command[2], &QPushButton::clicked, this, key(Qt::Key_F10));
    connect(PrintOut, &QPushButton::clicked, this, key(Qt::Key_F9));
    connect(DeleteSlip, &QPushButton::clicked, this, key(Qt::Key_F2));
    connect(lineDel, &QPushButton::clicked, this, key(Qt::Key_F3));
    connect(lineIns, &QPushButton::clicked, this, key(Qt::Key_F4));
    PrintOut->installEventFilter(this);
}

void Slip_frm::bindHeader() {
    Binder = new mBureaucrat(*this, this);
    Binder->setLines(message, mode, RecField);
    Binder->formLoad({
        {ebox[0], QStringLiteral("00_N#####0"), QStringLiteral("伝票Ｎｏ")},
        {ebox[1], QStringLiteral("01_N####"), QStringLiteral("年")},
        {ebox[2], QStringLiteral("02_N##"), QStringLiteral("月")},
        {ebox[3], QStringLiteral("03_N##"), QStringLiteral("日")},
        {cbox[0], QStringLiteral("4"), kind_->classCaption()},
        {cbox[1], QStringLiteral("5"), kind_->partnerCaption()},
        {cbox[2], QStringLiteral("6"), QStringLiteral("取 引")},
        {cbox[3], QStringLiteral("7"), QStringLiteral("納入先")},
        {cbox[4], QStringLiteral("8"), QStringLiteral("担当者")},
        {ebox[6], QStringLiteral("09_N#####0"), QStringLiteral("請求No")},
        {cbox[5], QStringLiteral("10"), QStringLiteral("宅配便")},
        {ebox[5], QStringLiteral("11_N#0"), QStringLiteral("個口")},
        {ebox[4], QStringLiteral("12_S32"), QStringLiteral("摘 要")},
    });
    Binder->wireButtons(Command[0], nullptr, nullptr, nullptr);
}

void Slip_frm::fillFixedLists() {
    fillClassCombo();
    options::FillCombo(cbox[4], MasterChoices::byCode(session_.db(), QStringLiteral("Tan")));
    options::FillCombo(cbox[5], MasterChoices::byCode(session_.db(), QStringLiteral("Tak")));
    fillSettlementCombo();
    grid_->fillUnits(session_.db());
}

void Slip_frm::fillClassCombo() {
    options::FillCombo(cbox[0], MasterChoices::byCode(session_.db(), kind_->classTable()));
    if (session_.gIchigenCustomers) comboSetting::AddItemData(cbox[0], QStringLiteral("一見"), OneTimeClass);
}

void Slip_frm::fillSettlementCombo() {
    comboSetting::FillCreditCashCombo(cbox[2]);
    cbox[2]->setItemText(0, kind_->settlementFirst());
    cbox[2]->setStyleSheet(QString());
}

void Slip_frm::ShowNextDno() {
    slip_.proposedDno = Utility::LastSlipNo(session_.db(), kind_->slipTable, session_.gEigCode);
    ebox[0]->setText(QString::number(slip_.proposedDno));
}

EditedSlip &Slip_frm::slip() {
    takeHeader();
    return slip_;
}

void Slip_frm::takeHeader() {
    SlipHeader &h = slip_.header;
    h.numberText = ebox[0]->text();
    h.date = Utility::DateFromBoxes(session_.gCalendarMode, ebox[1], ebox[2], ebox[3]);
    h.dateValid = Utility::IsDateBoxes(session_.gCalendarMode, ebox[1], ebox[2], ebox[3]);
    h.classCode = Utility::SelectedItemData(cbox[0]);
    h.partnerCode = Utility::SelectedItemData(cbox[1]);
    h.settlement = cbox[2]->currentIndex();
    h.nouCode = Utility::SelectedItemData(cbox[3]);
    h.placesListed = cbox[3]->count() > 0;
    h.placeChosen = cbox[3]->currentIndex() >= 0;
    h.tanCode = Utility::SelectedItemData(cbox[4]);
    h.takCode = Utility::SelectedItemData(cbox[5]);
    h.tekiyo = ebox[4]->text();
    h.koguchi = Utility::TextToInt(ebox[5]->text());
    h.sNo = Utility::TextToLng(ebox[6]->text());
}

void Slip_frm::clearDisplay() {
    grid_->ClearLines();
    Label(24)->clear();
    figures_->clear();
    slip_.clear();
    fZeiTuuchi->clear();
    MSimebi->clear();
    weekday->clear();
    fillSettlementCombo();
    fillClassCombo();
    ShowNextDno();
    MarkUnchanged();
}

QStringList Slip_frm::HeaderState() const {
    QStringList state;
    for (int i = 1; i < ebox.size(); ++i) state << ebox[i]->text().trimmed();
    for (const QComboBox *c : cbox) state << QString::number(c->currentIndex()) << c->currentText();
    const OneTimePartner &o = slip_.oneTime;
    state << o.namae << o.keisho << o.addr1 << o.addr2;
    return state;
}

void Slip_frm::MarkUnchanged() {
    grid_->StoreVisibleRows(grid_->firstSlot());
    unchangedLines_ = slip_.lines;
    unchangedHeader_ = HeaderState();
}

bool Slip_frm::HasUnsavedChanges() {
    if (!lineEntry_->typed().takeTyped(false)) return true;
    grid_->StoreVisibleRows(grid_->firstSlot());
    return grid_->firstRefusedBox() || !slip_.lines.sameLinesAs(unchangedLines_) || HeaderState() != unchangedHeader_;
}

bool Slip_frm::MayDrop(Dropping how) { return !HasUnsavedChanges() || AgreesToDrop(how); }

void Slip_frm::ApplyPartner(const PartnerTax &tax, int closingDay) {
    slip_.partnerTax = tax;
    slip_.closingDay = closingDay;
    fZeiTuuchi->setText(taxNoticeCaption(tax.zeituuchi));
    MSimebi->setText(QString::number(closingDay));
}

void Slip_frm::changeEvent(QEvent *event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (windowState() == Qt::WindowNoState) {
            LastWidth = Currency(width());
            LastHeight = Currency(height());
        }
        Activated = true;
    }
    QWidget::changeEvent(event);
}

void Slip_frm::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (!Activated || (windowState() & Qt::WindowMinimized)) return;
    try {
        SysFunc::ResizeControls(this, LastWidth, LastHeight);
    } catch (...) {
        // a control that cannot follow keeps its size
    }
}

void Slip_frm::closeEvent(QCloseEvent *event) {
    if (!MayDrop(Dropping::ByClosing)) {
        event->ignore();
        return;
    }
    header_->closing(QSize(int(LoadWidth.truncated()), int(LoadHeight.truncated())), size());
    QWidget::closeEvent(event);
}

}  // namespace zv::slips
