/*
 * Builds the window on which one slip is typed, shown and saved, and passes its events to helper
 * objects that do the work. The constructor lays out the controls, binds the header boxes to the
 * binder and then builds the helpers, in an order where each step uses what the earlier ones made.
 * After that the binder calls in through formKeyDown, itemLeaving, Register and clearDisplay.
 * Header values stay in their boxes until slip() copies them into slip_, which the helpers share.
 * MarkUnchanged keeps a snapshot of lines and header, and HasUnsavedChanges compares the screen
 * with it before a close may drop anything.
 */
#include "slips/entry/Slip_frm.h"

#include "foundation/DateBox.h"
#include "foundation/FigureBox.h"
#include "foundation/MasterChoices.h"
#include "foundation/SlipCounters.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "masters/partners/MasterScreenStyle.h"
#include "shell/DispatchRegistry.h"
#include "shell/MenuSession.h"
#include "slips/entry/HeaderFields.h"
#include "slips/entry/SlipCommands.h"
#include "slips/entry/SlipFigures.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/SlipHeaderEntry.h"
#include "slips/entry/SlipLineEntry.h"
#include "slips/entry/SlipPickers.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/UnsavedSlipGuard.h"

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
// The column captions stand 300 twips higher, at 1600, and the header's third row starts at 1260,
// so moving this up pushes the captions into the header.
constexpr int GridTop = 1900;
constexpr int TotalsTop = 5700;
constexpr int TotalsLeft = 7800;  // the captions of the slip's totals
// The buttons are 420 twips high and so end at 7120, inside the form height of 7400.
constexpr int ButtonsTop = 6700;


// Nothing reads this constant: initialising it is what enters the screen in the registry under its
// name. A screen opened without a menu gets a null session, so menu_ may be null for as long as
// the form lives.
const bool slipRegistered = ScreenRegistry::add(QStringLiteral("Slip_frm"), [](const ScreenOpening &o) {
    return new Slip_frm(o, o.menu ? &o.menu->session() : nullptr);
});

// Called from the constructor's initialiser list, so an unknown code throws before any control or
// helper exists, and kind_ is never null in a form that was built.
const SlipKind &checkedKind(const QString &code) {
    const SlipKind *kind = SlipKind::of(code);
    if (!kind) throw std::invalid_argument("the slip screen is opened for Dur, Dsr, Mit, Dcr or Dhr");
    return *kind;
}

QLabel *valueLabel(QWidget *parent, const char *name, int x, int y, int w) {
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(TwipsRect(x, y, w, BoxHeight));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here.
// session_ and kind_ must stay declared before slip_, which is built from both.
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
    // Must come before the grid is built: it creates caption 4, the tax column's heading, which is
    // handed to the grid. Looked up earlier, it would be a null pointer.
    layOutHeader();
    grid_ = new SlipGrid(this, *kind_, slip_.lines, SlipGridOptions::fromSettings(session_), GridTop, labels_.value(4));
    // Creates the hint line, the record line and the close button, which bindHeader passes to the
    // binder next.
    layOutTotalsAndButtons();
    bindHeader();
    boxes_.office->setText(session_.gEigName);
    // Kinds without a customer side have no delivery place, courier or parcel count. The boxes are
    // entry items of the binder and are hidden through it, so this has to follow bindHeader; their
    // captions are not bound and are hidden directly.
    if (!kind_->customerSide()) {
        Binder->setVisibleFalse(boxes_.cbox[3]);
        Binder->setVisibleFalse(boxes_.cbox[5]);
        Binder->setVisibleFalse(boxes_.ebox[5]);
        for (int i : {12, 13, 14}) labels_.value(i)->hide();
    }
    Title->setText(kind_->title);
    setWindowTitle(kind_->title);
    Label(8)->setText(kind_->classCaption());
    Label(9)->setText(kind_->partnerCaption());
    // Needs the grid, because the unit lists filled here are those of its rows.
    fillFixedLists();
    grid_->ClearLines();
    // The labels are passed by position: total without tax, tax, grand total, gross profit, profit
    // rate. Swapping two would compile and show figures beside the wrong captions.
    figures_ = std::make_unique<SlipFigures>(*this, slip_, SlipTotalLabels{Label(30), Label(31), Label(32), Label(25), Label(26)});
    // The callback reaches lineEntry_, which is not set until further down, so the guard must not
    // ask about changes before the constructor is through.
    guard_ = new UnsavedSlipGuard({this, Binder, boxes_.ebox[0], boxes_.office, &session_, menu_, openingMenu_},
                                  [this] { return HasUnsavedChanges(); });
    // From here each helper takes references to the ones built before it, so the order is fixed.
    // The host's accessors dereference these pointers, so a helper's constructor may not ask the
    // host for a part that is built after it.
    header_ = new SlipHeaderEntry(*this, slip_);
    header_->proposeNextNumber();
    lineEntry_ = new SlipLineEntry(*this, *header_, slip_);
    pickers_ = new SlipPickers(*this, *header_, *lineEntry_);
    commands_ = new SlipCommands(*this, slip_, *header_, *lineEntry_, PrintOut, chkPrt);
    // A number typed is the operator's, not the screen's proposal.
    connect(boxes_.ebox[0], &QLineEdit::textEdited, this, [this] { slip_.proposedDno = 0; });
    SysFunc::FollowResizing(this);
    // Kept to be handed to the header at closing together with the size then, which shows how far
    // the window was resized.
    loadedSize_ = size();
    // Takes the first snapshot, after the lists are filled and a number proposed, so that an
    // untouched screen does not count as changed.
    MarkUnchanged();
}

// The grid, the binder and the boxes are child widgets or objects left to outlive this body, and
// slip_ is a member, so all the helpers may need is still there while they are deleted. They go in
// the reverse of the order in which they were built.
Slip_frm::~Slip_frm() {
    // The helpers watch the boxes and work on the slip: they go first.
    delete commands_;
    delete pickers_;
    delete lineEntry_;
    delete header_;
    delete guard_;
}

// The index is both the key in labels_ and the end of the object name: 4 gives "Label4". A second
// label under the same index would replace the first in the map, so indexes must stay unique,
// including those the value labels take.
QLabel *Slip_frm::caption(int index, const QString &text, int x, int y, int w) {
    auto *l = new QLabel(text, this);
    l->setGeometry(TwipsRect(x, y, w, BoxHeight));
    masterStyle::caption(l);
    l->setObjectName(QStringLiteral("Label%1").arg(index));
    labels_.insert(index, l);
    return l;
}

void Slip_frm::layOutHeader() {
    QVector<TextBox *> &ebox = boxes_.ebox;
    QVector<QComboBox *> &cbox = boxes_.cbox;
    // All boxes are made before any is placed, since the lines below address them by index.
    // HeaderState walks both lists, so a box added here joins the check for unsaved changes by
    // itself.
    for (int i = 0; i < 7; ++i) {
        ebox << new TextBox(this);
        ebox[i]->setObjectName(QStringLiteral("ebox%1").arg(i));
    }
    for (int i = 0; i < 6; ++i) {
        cbox << new QComboBox(this);
        cbox[i]->setObjectName(QStringLiteral("cbox%1").arg(i));
    }
    const auto place = [](QWidget *w, int x, int y, int width) { w->setGeometry(TwipsRect(x, y, width, BoxHeight)); };

    Title = new QLabel(this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setGeometry(TwipsRect(120, 40, 3000, 400));
    masterStyle::title(Title);
    boxes_.office = valueLabel(this, "EigName", 10500, 60, 2700);
    boxes_.mode = new QLabel(this);
    boxes_.mode->setObjectName(QStringLiteral("mode"));
    boxes_.mode->setGeometry(TwipsRect(9000, 40, 1300, 400));
    masterStyle::mode(boxes_.mode);

    int y = 500;
    caption(0, QStringLiteral("伝票Ｎｏ"), 120, y, 1000);
    place(ebox[0], 1140, y, 1100);
    place(ebox[1], 2400, y, 600);
    caption(1, QStringLiteral("年"), 3020, y, 330);
    place(ebox[2], 3360, y, 380);
    caption(2, QStringLiteral("月"), 3760, y, 330);
    place(ebox[3], 4100, y, 380);
    caption(3, QStringLiteral("日"), 4500, y, 330);
    boxes_.weekday = valueLabel(this, "weekday", 4840, y, 680);
    caption(10, QStringLiteral("担当者"), 5700, y, 900);
    place(cbox[4], 6620, y, 2000);
    caption(11, QStringLiteral("請求No"), 8800, y, 900);
    place(ebox[6], 9720, y, 1100);

    y = 880;
    // Left blank here, like caption 9: the constructor fills both with the kind's own words.
    caption(8, QString(), 120, y, 1050);
    place(cbox[0], 1180, y, 1860);
    caption(9, QString(), 3100, y, 900);
    place(cbox[1], 4020, y, 3300);
    caption(15, QStringLiteral("取 引"), 7400, y, 700);
    place(cbox[2], 8120, y, 900);
    caption(16, QStringLiteral("締日"), 9100, y, 600);
    boxes_.closingDay = valueLabel(this, "MSimebi", 9720, y, 500);
    caption(17, QStringLiteral("消費税"), 10300, y, 800);
    boxes_.taxNotice = valueLabel(this, "fZeiTuuchi", 11120, y, 1100);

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
    // With two decimals the amount caption grows by this width and the tax caption moves right by
    // as much. Without them the tax caption ends at 12840 of the form's 13500 twips.
    const int wide = session_.gTwoDecimalAmounts ? TwoDecimalWidening : 0;
    caption(5, QStringLiteral("区分"), 400, y, 900);
    caption(6, QStringLiteral("商品／サイズ"), 1320, y, 5620);
    caption(7, QStringLiteral("数量／単位"), 6960, y, 1100);
    caption(19, QStringLiteral("原単価／単価"), 8080, y, 1500);
    caption(20, QStringLiteral("原価／金額"), 9600, y, 1500 + wide);
    caption(4, QStringLiteral("消費税"), 11120 + wide, y, 1720);
}

void Slip_frm::layOutTotalsAndButtons() {
    const int wide = session_.gTwoDecimalAmounts ? TwoDecimalWidening : 0;
    int y = TotalsTop;
    caption(23, QStringLiteral("在 庫"), 120, y, 800);
    boxes_.stock = valueLabel(this, "Label24", 940, y, 1000);
    // valueLabel does not enter its label in labels_ as caption does, so each value label that is
    // looked up by number is inserted by hand.
    labels_.insert(24, boxes_.stock);
    caption(21, QStringLiteral("粗 利 益"), 2100, y, 1000);
    labels_.insert(25, valueLabel(this, "Label25", 3120, y, 1400));
    caption(22, QStringLiteral("粗 利 率"), 4700, y, 1000);
    labels_.insert(26, valueLabel(this, "Label26", 5720, y, 900));
    caption(27, QStringLiteral("％"), 6640, y, 330);
    caption(28, QStringLiteral("税 抜 合 計 額"), TotalsLeft, y, 1600);
    labels_.insert(30, valueLabel(this, "Label30", TotalsLeft + 1620, y, 1700 + wide));
    y += 340;
    caption(29, QStringLiteral("消  費  税   額"), TotalsLeft, y, 1600);
    labels_.insert(31, valueLabel(this, "Label31", TotalsLeft + 1620, y, 1700 + wide));
    y += 340;
    caption(33, QStringLiteral("総  合  計   額 "), TotalsLeft, y, 1600);
    labels_.insert(32, valueLabel(this, "Label32", TotalsLeft + 1620, y, 1700 + wide));
    // Runs after all six are inserted: value() gives a null pointer for a missing index, and it
    // would be dereferenced here.
    for (int i : {24, 25, 26, 30, 31, 32}) labels_.value(i)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The hint line holds the binder's longest hint (a list's) whole.
    message = valueLabel(this, "message", 120, TotalsTop + 400, TotalsLeft - 300);
    masterStyle::hint(message);
    RecField = new QLineEdit(this);
    RecField->setObjectName(QStringLiteral("RecField"));
    RecField->setGeometry(TwipsRect(120, TotalsTop + 750, 900, BoxHeight));

    // The buttons; those of a function key act as their key.
    const auto button = [this](const char *name, const QString &text, int x, int w, int code = 0) {
        // A code of 0 leaves the button unconnected, as for the close button, which the binder
        // wires in bindHeader.
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(TwipsRect(x, ButtonsTop, w, 420));
        // A click leaves the focus in the box being edited, just as pressing the function key
        // would.
        b->setFocusPolicy(Qt::NoFocus);
        if (code) connect(b, &QPushButton::clicked, this, [this, code] {
            // The captured code is const inside the lambda. A fresh copy goes out with each click,
            // so nothing done to it carries over to the next.
            int k = code;
            commands_->FunctionKey(k);
        });
        return b;
    };
    Command0 = button("Command0", QStringLiteral("終了(Esc)"), 120, 1150);
    button("Command1", QStringLiteral("画面消去(F1)"), 1300, 1350, Qt::Key_F1);
    button("DeleteSlip", QStringLiteral("伝票削除(F2)"), 2680, 1350, Qt::Key_F2);
    button("lineDel", QStringLiteral("行削除(F3)"), 4060, 1200, Qt::Key_F3);
    button("lineIns", QStringLiteral("行挿入(F4)"), 5290, 1200, Qt::Key_F4);
    // The buttons of the pickers act on the row edited last.
    button("History", kind_->historyCaption(), 6520, 1200, Qt::Key_F5);
    QPushButton *posting = button("Posting", QStringLiteral("転記(F7)"), 7750, 1100, Qt::Key_F7);
    // Governs the button alone; the F7 key takes its own way through formKeyDown.
    posting->setVisible(kind_->offersTransfer() && !session_.gHideSlipTransfer);
    PrintOut = button("PrintOut", QStringLiteral("伝票発行(F9)"), 8880, 1350, Qt::Key_F9);
    button("Command2", QStringLiteral("保存(F10)"), 10260, 1200, Qt::Key_F10);
    QPushButton *import = button("Mitumoro", QStringLiteral("明細受入(F12)"), 11490, 1400, Qt::Key_F12);
    import->setVisible(kind_->slipTable == QLatin1String("Dur") && session_.gLineImport);
    // Created even when it stays hidden, because SlipCommands is given the pointer in either case.
    chkPrt = new QCheckBox(QStringLiteral("ﾄﾞｯﾄﾌﾟﾘﾝﾀｰ"), this);
    chkPrt->setObjectName(QStringLiteral("chkPrt"));
    chkPrt->setGeometry(TwipsRect(TotalsLeft + 3420 + wide + 200, TotalsTop, 1500, BoxHeight));
    chkPrt->setVisible(session_.gDotPrinterOption && session_.gInvoiceLayout != 11 && session_.gInvoiceLayout != 12);
}

void Slip_frm::bindHeader() {
    const QVector<TextBox *> &ebox = boxes_.ebox;
    const QVector<QComboBox *> &cbox = boxes_.cbox;
    Binder = new mBureaucrat(*this, this);
    Binder->setLines(message, boxes_.mode, RecField);
    // The list gives the order of entry, which is not the order of the box indexes: ebox[6] comes
    // before ebox[5], and ebox[4] is last. A new field needs its place and its number in this
    // sequence.
    Binder->formLoad(numberDateAndPartnerFields(ebox, cbox, kind_->classCaption(), kind_->partnerCaption()) +
                     QVector<BinderField>{
                         {cbox[2], QStringLiteral("6"), QStringLiteral("取 引")},
                         {cbox[3], QStringLiteral("7"), QStringLiteral("納入先")},
                         {cbox[4], QStringLiteral("8"), QStringLiteral("担当者")},
                         {ebox[6], QStringLiteral("09_N#####0"), QStringLiteral("請求No")},
                         {cbox[5], QStringLiteral("10"), QStringLiteral("宅配便")},
                         {ebox[5], QStringLiteral("11_N#0"), QStringLiteral("個口")},
                         {ebox[4], QStringLiteral("12_S32"), QStringLiteral("摘 要")},
                     });
    // Hands over the close button only; the others already call FunctionKey themselves.
    Binder->wireButtons(Command0, nullptr, nullptr, nullptr);
}

// Staff, courier and unit lists are filled once, when the screen opens. The class and settlement
// lists are filled again by each clearDisplay, so the classes are then read afresh from the
// database.
void Slip_frm::fillFixedLists() {
    const QVector<QComboBox *> &cbox = boxes_.cbox;
    fillClassCombo();
    options::FillCombo(cbox[4], MasterChoices::byCode(session_.db(), QStringLiteral("Tan")));
    options::FillCombo(cbox[5], MasterChoices::byCode(session_.db(), QStringLiteral("Tak")));
    fillSettlementCombo();
    grid_->fillUnits(session_.db());
}

void Slip_frm::fillClassCombo() {
    QComboBox *classes = boxes_.cbox[0];
    options::FillCombo(classes, MasterChoices::byCode(session_.db(), kind_->classTable()));
    // The one-time entry carries OneTimeClass as its item data, so takeHeader reads it as a class
    // code like those of the master.
    if (session_.gIchigenCustomers) comboSetting::AddItemData(classes, QStringLiteral("一見"), OneTimeClass);
}

void Slip_frm::fillSettlementCombo() {
    QComboBox *settlement = boxes_.cbox[2];
    comboSetting::FillCreditCashCombo(settlement);
    // The first entry is reworded for the kind but keeps its position, which matters because the
    // header stores the index and not the text.
    settlement->setItemText(0, kind_->settlementFirst());
    settlement->setStyleSheet(QString());
}

// Reads the header boxes again at each call. Code that holds slip_ directly sees the header as it
// was at the last call, so it has to go through here when it needs what is on screen now.
EditedSlip &Slip_frm::slip() {
    takeHeader();
    return slip_;
}

void Slip_frm::takeHeader() {
    const QVector<TextBox *> &ebox = boxes_.ebox;
    const QVector<QComboBox *> &cbox = boxes_.cbox;
    SlipHeader &h = slip_.header;
    h.numberText = ebox[0]->text();
    h.date = Utility::DateFromBoxes(session_.gCalendarMode, ebox[1], ebox[2], ebox[3]);
    h.dateValid = Utility::IsDateBoxes(session_.gCalendarMode, ebox[1], ebox[2], ebox[3]);
    h.classCode = Utility::SelectedItemData(cbox[0]);
    h.partnerCode = Utility::SelectedItemData(cbox[1]);
    h.settlement = cbox[2]->currentIndex();
    h.nouCode = Utility::SelectedItemData(cbox[3]);
    // The two flags tell a partner with no delivery places from one whose places are listed with
    // none picked: an empty list gives false and false, a list at index -1 gives true and false.
    h.placesListed = cbox[3]->count() > 0;
    h.placeChosen = cbox[3]->currentIndex() >= 0;
    h.tanCode = Utility::SelectedItemData(cbox[4]);
    h.takCode = Utility::SelectedItemData(cbox[5]);
    h.tekiyo = ebox[4]->text();
    // A figure not taken counts for nothing here: saving refuses it in its box.
    h.koguchi = int(FigureBox::readWhole(ebox[5]).value_or(0));
    h.sNo = FigureBox::readWhole(ebox[6]).value_or(0);
}

// True means the key was used up. The header is asked first, so it can claim a function key for
// the box the cursor is in. A function key it declines goes to the commands and counts as used
// whatever they do with it, except F6, which returns to the binder as do ordinary keys.
bool Slip_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) {
    if (header_->keyDown(item, key, modifiers)) return true;
    // F6 that the header gives no lookup opens a list box's list.
    if (!IsFunctionKey(key) || key == Qt::Key_F6) return false;
    commands_->FunctionKey(key);
    return true;
}

bool Slip_frm::itemLeaving(int item) { return header_->itemLeft(item); }

void Slip_frm::codeNotListed(int item, long code) { header_->codeNotListed(item, code); }

bool Slip_frm::openSlip(long number) { return header_->openSlip(number); }

bool Slip_frm::Register(const QString &) {
    // The binder's own save (Enter in the confirmation box) is the save of F10.
    return commands_->Save(false);
}

// The steps end with MarkUnchanged on purpose. HeaderState records each list's index and text, so
// refilling a list after the snapshot could make an empty screen look changed.
void Slip_frm::clearDisplay() {
    grid_->ClearLines();
    Label(24)->clear();
    figures_->clear();
    slip_.clear();
    boxes_.taxNotice->clear();
    boxes_.closingDay->clear();
    boxes_.weekday->clear();
    fillSettlementCombo();
    fillClassCombo();
    header_->proposeNextNumber();
    MarkUnchanged();
}

QStringList Slip_frm::HeaderState() const {
    QStringList state;
    // Starts at 1 to leave out the slip number: a new proposal or another number typed is not a
    // change to the slip. Blanks around a text do not count either.
    for (int i = 1; i < boxes_.ebox.size(); ++i) state << boxes_.ebox[i]->text().trimmed();
    // Index and text are both needed. Two partners' lists may each stand at index 0 with different
    // places, which the index alone would not show.
    for (const QComboBox *c : boxes_.cbox) state << QString::number(c->currentIndex()) << c->currentText();
    const OneTimePartner &o = slip_.oneTime;
    state << o.namae << o.keisho << o.addr1 << o.addr2;
    return state;
}

void Slip_frm::MarkUnchanged() {
    // Rows on screen are written to the line buffer first. HasUnsavedChanges does the same before
    // comparing, so a snapshot without this step could differ from an untouched slip.
    grid_->StoreVisibleRows(grid_->firstSlot());
    unchangedLines_ = slip_.lines;
    unchangedHeader_ = HeaderState();
}

// Not const, because it moves what is on screen into the buffer before comparing. A typed value
// that cannot be taken is itself reported as a change, before anything is compared.
bool Slip_frm::HasUnsavedChanges() {
    if (!lineEntry_->typed().takeTyped(false)) return true;
    grid_->StoreVisibleRows(grid_->firstSlot());
    // A refused box counts as a change whatever the comparison says, so that text the grid would
    // not accept is not dropped unasked.
    return grid_->firstRefusedBox() || !slip_.lines.sameLinesAs(unchangedLines_) || HeaderState() != unchangedHeader_;
}


void Slip_frm::closeEvent(QCloseEvent *event) {
    // The guard gets its answer about changes from HasUnsavedChanges. If the slip may not be
    // dropped, ignoring the event keeps the window open and nothing below runs.
    if (!guard_->mayDrop(Dropping::ByClosing)) {
        event->ignore();
        return;
    }
    // Reached only once the close is agreed, and while the header helper and the window's final
    // size are still available.
    header_->closing(loadedSize_, size());
    QWidget::closeEvent(event);
}

}  // namespace zv::slips
