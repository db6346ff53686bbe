/*
 * Shows a window of a few rows over the longer list of slip lines and carries values both ways.
 * ShowLines and ShowRow write slots into boxes, and StoreVisibleRows reads boxes back into slots,
 * but only texts that differ from what was last shown. Two maps support this: shown_ holds the
 * text last put in or taken from a box, and refused_ holds texts turned away with the reason.
 * Before the window moves or the rows are shown again, typed text must be stored, or it is
 * overwritten.
 */
#include "slips/entry/SlipGrid.h"

#include "foundation/BoxCaption.h"
#include "foundation/FigureBox.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/Values.h"
#include "foundation/options.h"
#include "slips/entry/LineValueEntry.h"
#include "slips/entry/SlipFieldBytes.h"
#include "slips/entry/SlipKind.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <utility>

namespace zv::slips {

namespace {

// Design layout in twips: rows 600 apart, the lower half 300 below.
constexpr int RowPitch = 600;
constexpr int HalfRow = 300;

// Right alignment does more than place the digits: show() takes it as the mark of a number box and
// fits the whole figure into it.
QLineEdit *box(QWidget *form, int x, int y, int w, bool number) {
    auto *e = new QLineEdit(form);
    e->setGeometry(TwipsRect(x, y, w, BoxHeight));
    if (number) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// The number of a quantity or price text its box has taken.
Currency typedNumber(const QString &text) {
    // The result of the read is not looked at here, because StoreVisibleRows calls this only for
    // texts in which refusalOf found nothing wrong.
    Currency value;
    readNumberText(text, &value);
    return value;
}

// A code without its padding zeros; a code not typed yet stays empty.
QString code(const QString &stored) {
    if (stored.isEmpty()) return stored;
    QString c = stored;
    return Utility::StripLeadingZeros(c);
}

}  // namespace

SlipGridOptions SlipGridOptions::fromSettings(const Settings &s) {
    SlipGridOptions o;
    o.twoDecimalAmounts = s.gTwoDecimalAmounts != 0;
    o.decimalQuantities = s.gDecimalQuantities != 0;
    o.lineRemarks = s.gLineRemarks != 0;
    o.extendedProductList = s.gExtendedProductList != 0;
    o.longProductNames = s.gLongProductNames != 0;
    o.hideSizes = s.gInvoiceLayout == 12;
    // A scale of zero counts as 1.0. Used as it stands, it would give the tax box a width of
    // int(920 * 0) = 0 when line remarks are on.
    o.screenScale = s.gScreenScale.isZero() ? 1.0 : s.gScreenScale.toDouble();
    return o;
}

SlipGrid::SlipGrid(QWidget *form, const SlipKind &kind, SlipLines &lines, const SlipGridOptions &options, int top,
                   QLabel *taxCaption)
    : QObject(form), kind_(kind), lines_(lines), options_(options) {
    // The layout comes first because it creates the scroll bar that the next line connects.
    layOut(form, top, taxCaption);
    connect(Bar, &QScrollBar::valueChanged, this, &SlipGrid::onBarMoved);
}

void SlipGrid::layOut(QWidget *form, int top, QLabel *taxCaption) {
    // The same widening goes into the amount boxes and the start of the tax column, which keeps
    // the gap between them. Without it the amounts run from 9600 to 11100 and the tax starts at
    // 11120, and with it both edges move by the same distance.
    const int wide = options_.twoDecimalAmounts ? TwoDecimalWidening : 0;
    const int amountWidth = 1500 + wide;
    const int zeiX = 11120 + wide;
    for (int r = 0; r < Rows; ++r) {
        // Row 2 has its upper half at top + 1200 and its lower half at top + 1500.
        const int up = top + r * RowPitch;
        const int low = up + HalfRow;
        Row &w = rows_[r];
        w.LineNo = new QLabel(form);
        w.LineNo->setGeometry(TwipsRect(60, up, 300, BoxHeight));
        w.LineNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        w.fKubun = new QComboBox(form);
        w.fKubun->setGeometry(TwipsRect(400, up, 900, BoxHeight));
        ListBoxKeys::leaveToScreen(w.fKubun, ListBoxKeys::DownKey);  // Down: the line below
        Utility::NameBox(w.fKubun, QStringLiteral("区分"));
        // The order of these entries is data: the index itself is stored as the line's Kubun and
        // used to select the entry again. 返品 is 1, 値引 2 and 経費 3, so a new entry may only go at
        // the end.
        w.fKubun->addItems(
            {kind_.lineKindFirst(), QStringLiteral("返  品"), QStringLiteral("値  引"), QStringLiteral("経  費")});
        w.fHinCode = box(form, 1320, up, 1600, false);
        w.fHinNamae = box(form, 2940, up, 4000, false);
        w.fHinNamae->setMaxLength(productNameBytes(options_.longProductNames));
        w.fSuu = box(form, 6960, up, 1100, true);
        w.fSTanka = box(form, 8080, up, 1500, true);
        w.fSGaku = box(form, 9600, up, amountWidth, true);
        w.fSizCode = box(form, 1320, low, 1600, false);
        w.fSizNamae = box(form, 2940, low, 4000, false);
        w.fSizNamae->setMaxLength(SizeNameBytes);
        w.fTanni = new QComboBox(form);
        w.fTanni->setGeometry(TwipsRect(6960, low, 1100, BoxHeight));
        ListBoxKeys::leaveToScreen(w.fTanni, ListBoxKeys::DownKey);
        Utility::NameBox(w.fTanni, QStringLiteral("単位"));  // the lower box under "数量／単位"
        w.fTanka = box(form, 8080, low, 1500, true);
        w.fGaku = box(form, 9600, low, amountWidth, true);
        w.fZei = box(form, zeiX, low, 1000, true);
        w.ZeiInfo = new QLabel(form);
        w.ZeiInfo->setGeometry(TwipsRect(zeiX + 1020, low, 700, BoxHeight));
        // The remark starts at the same place as the tax box. It is hidden unless line remarks are
        // on, and then the tax box moves to the upper half.
        w.fBikou = box(form, zeiX, low, 1120, false);
        w.fBikou->setMaxLength(10);
        w.fBikou->setVisible(options_.lineRemarks);
        if (options_.lineRemarks) {
            // The tax box moves up beside the reference amount and the
            // remark takes its place below.
            const double s = options_.screenScale;
            w.fZei->setGeometry(TwipsRect(zeiX, up, int(920 * s), BoxHeight));
            w.ZeiInfo->setGeometry(TwipsRect(zeiX + 920 + int(10 * s), up, int(200 * s), BoxHeight));
        }
        // The size boxes are hidden but still created, so the loops over a row's boxes need no
        // null checks.
        if (options_.hideSizes) {
            w.fSizCode->hide();
            w.fSizNamae->hide();
        }
        // Each box named as the system names it, with its row ("fHinCode0").
        const std::pair<QWidget *, const char *> names[] = {
            {w.fKubun, "fKubun"}, {w.fHinCode, "fHinCode"}, {w.fHinNamae, "fHinNamae"}, {w.fSuu, "fSuu"},
            {w.fSTanka, "fSTanka"}, {w.fSGaku, "fSGaku"}, {w.fSizCode, "fSizCode"}, {w.fSizNamae, "fSizNamae"},
            {w.fTanni, "fTanni"}, {w.fTanka, "fTanka"}, {w.fGaku, "fGaku"}, {w.fZei, "fZei"}, {w.fBikou, "fBikou"}};
        for (const auto &[box, name] : names) box->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(r));
    }
    if (options_.lineRemarks && taxCaption) taxCaption->setText(QStringLiteral("消費税/備考"));
    Bar = new QScrollBar(Qt::Vertical, form);
    Bar->setGeometry(TwipsRect(12900 + wide, top, 255, Rows * RowPitch));
    // The last position still fills every row, so first slot plus row stays inside the list. With
    // 20 slots and 5 rows the bar would run from 0 to 15, and row 4 at position 15 is slot 19, the
    // last. The list therefore needs at least as many slots as there are rows.
    Bar->setRange(0, lines_.size() - Rows);
    Bar->setPageStep(Rows);
}

// This is the bar's position, which during a move is already the new one, while shownFirst_ still
// tells which slots the boxes hold.
int SlipGrid::firstSlot() const { return Bar->value(); }

// rowOf searches this list, so an input box added to a row has to be added here too, or its row
// will not be found.
std::array<QWidget *, 13> SlipGrid::Row::boxes() const {
    return {fKubun, fHinCode, fHinNamae, fSuu, fSTanka, fSGaku, fSizCode, fSizNamae, fTanni, fTanka, fGaku, fZei, fBikou};
}

std::optional<int> SlipGrid::rowOf(const QObject *box) const {
    for (int r = 0; r < Rows; ++r)
        for (const QWidget *b : rows_[r].boxes())
            if (b == box) return r;
    return std::nullopt;
}

// Has to run before lines are shown. In an empty list the unit code is not found, the box stays
// without a choice, and the next StoreVisibleRows would write unit 0 into the line.
void SlipGrid::fillUnits(db::Database &db) {
    for (Row &w : rows_) options::FillTniCombo(db, w.fTanni);
}

QString SlipGrid::quantityMask() const { return slips::quantityMask(options_.decimalQuantities); }

QString SlipGrid::amountMask() const { return slips::amountMask(options_.twoDecimalAmounts); }

// Program text for the line edits goes through here, so that it is recorded as shown and not
// mistaken for typing. It also drops an earlier refusal, since the refused text is gone.
void SlipGrid::show(QLineEdit *b, const QString &text) {
    b->setText(text);
    if (b->alignment() & Qt::AlignRight) showWholeText(b);
    shown_.insert(b, text);
    refused_.remove(b);
}

// The text is kept with the reason, so the refusal holds only while the box still contains exactly
// that text.
void SlipGrid::RefuseText(QLineEdit *b, const QString &why) { refused_.insert(b, Refused{b->text(), why}); }

// A box never shown yet compares with an empty text, so it counts as changed only once something
// stands in it.
bool SlipGrid::changed(const QLineEdit *b) const { return b->text() != shown_.value(b); }

void SlipGrid::ClearLines() {
    lines_.clear();
    for (int r = 0; r < Rows; ++r) blankRow(r);
    // Without the blocker, moving the bar to 0 would call onBarMoved, which stores the rows into
    // the lines just cleared.
    const QSignalBlocker quiet(Bar);
    Bar->setValue(0);
    ShowLines(0);
}

void SlipGrid::blankRow(int r) {
    Row &w = rows_[r];
    w.fKubun->setCurrentIndex(-1);
    w.fTanni->setCurrentIndex(-1);
    // Emptied through show(), so the blank boxes count as unchanged. Otherwise the next store
    // would take the emptiness for typing and write it into the slot.
    for (QLineEdit *b : {w.fHinCode, w.fHinNamae, w.fSuu, w.fSTanka, w.fSGaku, w.fSizCode, w.fSizNamae, w.fTanka,
                         w.fGaku, w.fZei, w.fBikou})
        show(b, QString());
    w.ZeiInfo->clear();
    w.fHinNamae->setToolTip(QString());
}

void SlipGrid::ShowLines(int firstSlot) {
    // Set before the loop because ShowRow and ShowTaxKind find their line through it.
    shownFirst_ = firstSlot;
    for (int r = 0; r < Rows; ++r) {
        // Slots count from 0 and the numbers on screen from 1.
        rows_[r].LineNo->setText(QString::number(firstSlot + r + 1));
        if (lines_[firstSlot + r].hasLine()) ShowRow(r);
        else blankRow(r);
    }
}

void SlipGrid::ShowRow(int r) {
    const SlipLine &l = lines_[shownFirst_ + r];
    if (!l.hasLine()) return;
    Row &w = rows_[r];
    w.fKubun->setCurrentIndex(l.Kubun);
    show(w.fHinCode, code(l.HinCode));
    show(w.fSizCode, code(l.SizCode));
    show(w.fHinNamae, l.HinNamae);
    show(w.fSizNamae, l.SizNamae);
    // While a quantity is pending, its case form is shown as it was typed, because Suu does not
    // yet hold the number that belongs to it.
    show(w.fSuu, l.quantityPending() ? l.SuuCaseForm : Utility::RightFormat(l.Suu, quantityMask()));
    show(w.fSTanka, Utility::RightFormat(l.STanka, priceMask()));
    show(w.fTanka, Utility::RightFormat(l.UTanka, priceMask()));
    show(w.fSGaku, Utility::RightFormat(l.SGaku, amountMask()));
    show(w.fGaku, Utility::RightFormat(l.Gaku, amountMask()));
    show(w.fZei, Utility::RightFormat(l.ZeiGaku, QStringLiteral("##,###,###")));
    // A unit code not in the list gives index -1, which leaves the box without a choice.
    w.fTanni->setCurrentIndex(w.fTanni->findData(l.TniCode));
    ShowTaxKind(r);
    if (options_.extendedProductList) w.fHinNamae->setToolTip(l.HinTip);
    if (options_.lineRemarks) show(w.fBikou, l.Bikou);
}

// Only changed texts are read, because the shown text can hold less than the slot: a code stored
// as 000123 is shown as 123 and must keep its zeros when nobody touched it. Refused texts leave
// the slot's old value in place. The tax box is not read here, so a tax typed by hand does not
// reach the line through this method.
void SlipGrid::StoreVisibleRows(int firstSlot) {
    for (int r = 0; r < Rows; ++r) {
        SlipLine &l = lines_[firstSlot + r];
        const Row &w = rows_[r];
        // The two combo boxes have no shown text to compare with, so their choice is stored each
        // time. A row with no kind chosen stores -1.
        l.Kubun = w.fKubun->currentIndex();
        if (changed(w.fHinCode) && refusalOf(w.fHinCode).isEmpty()) l.HinCode = w.fHinCode->text();
        if (changed(w.fSizCode)) l.SizCode = w.fSizCode->text();
        if (changed(w.fHinNamae)) l.HinNamae = w.fHinNamae->text();
        if (changed(w.fSizNamae)) l.SizNamae = w.fSizNamae->text();
        if (changed(w.fSuu) && refusalOf(w.fSuu).isEmpty()) {
            const QString typed = w.fSuu->text();
            // A text such as 5*12 is kept as the case form and Suu keeps its old value. A plain 60
            // clears the case form and sets Suu to 60, so the line does not stay pending on an old
            // text.
            if (typed.contains('*')) {
                l.SuuCaseForm = typed;
            } else {
                l.SuuCaseForm.clear();
                l.Suu = typedNumber(typed);
            }
        }
        l.TniCode = w.fTanni->currentIndex() < 0 ? 0 : w.fTanni->currentData().toInt();
        if (changed(w.fSTanka) && refusalOf(w.fSTanka).isEmpty()) l.STanka = typedNumber(w.fSTanka->text());
        // An amount that cannot be read gives no value, and the line keeps the one it had.
        if (changed(w.fSGaku))
            if (const std::optional<Currency> amount = FigureBox::read(w.fSGaku)) l.SGaku = *amount;
        if (changed(w.fTanka) && refusalOf(w.fTanka).isEmpty()) l.UTanka = typedNumber(w.fTanka->text());
        if (changed(w.fGaku))
            if (const std::optional<Currency> amount = TypedAmount(w.fGaku->text())) l.Gaku = *amount;
        if (options_.lineRemarks && changed(w.fBikou)) l.Bikou = w.fBikou->text();
        // What is stored is what the rows now show; a refused text stays
        // to be told when its box is left or the slip saved.
        for (QLineEdit *b : {w.fHinCode, w.fSizCode, w.fHinNamae, w.fSizNamae, w.fSuu, w.fSTanka, w.fSGaku, w.fTanka,
                             w.fGaku, w.fBikou})
            if (refusalOf(b).isEmpty() && FigureBox::refusal(b).isEmpty()) shown_.insert(b, b->text());
    }
}

// Covers just the boxes checked by caption and mask. The code box is missing here, so it can be
// refused only through RefuseText.
std::optional<SlipGrid::ValueBox> SlipGrid::valueBox(const QObject *b) const {
    for (const Row &w : rows_) {
        if (b == w.fSuu) return ValueBox{QStringLiteral("「数量」"), quantityMask()};
        if (b == w.fTanka) return ValueBox{QStringLiteral("「単価」"), priceMask()};
        if (b == w.fSTanka) return ValueBox{QStringLiteral("「原単価」"), priceMask()};
    }
    return std::nullopt;
}

QString SlipGrid::refusalOf(const QObject *b) const {
    const auto *box = qobject_cast<const QLineEdit *>(b);
    if (!box) return {};
    // A remembered refusal comes first but counts only for the same text. If A12 was refused and
    // the box now holds A13, this reason no longer applies and the number check below decides.
    if (const auto r = refused_.constFind(box); r != refused_.constEnd() && r->text == box->text()) return r->why;
    const std::optional<ValueBox> v = valueBox(b);
    if (!v) return {};
    const QString text = box->text();
    const bool quantity = std::any_of(rows_.begin(), rows_.end(), [b](const Row &w) { return w.fSuu == b; });
    // The asterisk form is accepted in quantity boxes only; in a price box the same text goes on
    // to the number check.
    if (quantity && text.contains('*')) return {};  // worked out with the price of a case
    // The number itself is dropped: only the reason matters here, and an empty one means the text
    // is accepted.
    Currency value;
    return numberRefusal(v->caption, text, v->mask, &value);
}

// Searches the visible rows from the top, and in each row the code, quantity, cost price and
// selling price, so the operator is led to the first box in that order.
QLineEdit *SlipGrid::firstRefusedBox() const {
    for (const Row &w : rows_)
        for (QLineEdit *b : {w.fHinCode, w.fSuu, w.fSTanka, w.fTanka})
            if (!refusalOf(b).isEmpty()) return b;
    return nullptr;
}

// Looks at the box, not the line, so a kind just chosen counts before it has been stored.
bool SlipGrid::RowKindChosen(int r) const { return rows_.at(r).fKubun->currentIndex() != -1; }

void SlipGrid::ShowTaxKind(int r) {
    rows_.at(r).ZeiInfo->setText(taxKindCaption(lines_[shownFirst_ + r].ZeiFlag, options_.lineRemarks));
}

// Rewrites only the two amount boxes, so text still being typed elsewhere in the row is left
// alone.
void SlipGrid::ShowRowAmounts(int r) {
    const SlipLine &l = lines_[shownFirst_ + r];
    show(rows_.at(r).fSGaku, Utility::RightFormat(l.SGaku, amountMask()));
    show(rows_.at(r).fGaku, Utility::RightFormat(l.Gaku, amountMask()));
}

// The caller chooses the mask. The tax is recorded as shown, so a figure worked out here does not
// count as typed.
void SlipGrid::ShowRowTax(int r, const QString &mask) {
    show(rows_.at(r).fZei, Utility::RightFormat(lines_[shownFirst_ + r].ZeiGaku, mask));
}

// Moving from 0 to 5, the bar already reads 5 while the boxes still hold the slots from 0. Storing
// under firstSlot() would write the old rows over slots 5 and up, which is why shownFirst_ is
// used.
void SlipGrid::onBarMoved(int value) {
    // The rows go back into the slots they showed before the window moves.
    StoreVisibleRows(shownFirst_);
    ShowLines(value);
}

}  // namespace zv::slips
