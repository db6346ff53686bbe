/*
 * Drives the entry of slip lines in the grid: keys and focus changes of the row boxes come in
 * through one event filter, go to a handler for the box, and end in the slip's stored lines, their
 * amounts, tax and totals. A screen row is only a window on the slip: slot(row) is the line at the
 * grid's first slot plus the row. Typed text must therefore be stored before a slot is read, and a
 * changed slot shown again before the next store. Product, size and price lookups fill the slot,
 * then the focus moves on to the next box until the last line leads to saving.
 */
#include "slips/entry/SlipLineEntry.h"

#include "foundation/ChoiceLists.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Help_frm.h"
#include "foundation/NumberMask.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "masters/products/HinFnd_frm.h"
#include "platform/db/DbError.h"
#include "shell/DispatchRegistry.h"
#include "slips/entry/EditedSlip.h"
#include "slips/entry/LineProductEntry.h"
#include "slips/entry/LineValueEntry.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/SlipCommands.h"
#include "slips/entry/SlipEntryHost.h"
#include "slips/entry/SlipFigures.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/SlipFieldBytes.h"
#include "slips/entry/SlipHeaderEntry.h"
#include "slips/entry/SlipPickers.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLineFigures.h"
#include "slips/entry/UnitPriceDecision.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <optional>

namespace zv::slips {

namespace {

constexpr int InvoiceLayoutWithoutSizes = 12;
const QString StockMask = QStringLiteral("##,###,##0");

// In this layout the size boxes are filled in by the code, and the keys lead from product code to
// product name to quantity.
bool layoutWithoutSizes(const Settings &s) { return s.gInvoiceLayout == InvoiceLayoutWithoutSizes; }

// Runs the work of a key or event; a failing lookup is told, the line
// staying as it is on screen, and `spent` is returned.
bool toldOnFailure(bool spent, const std::function<bool()> &work) {
    try {
        // A failing lookup throws out of the middle of the work, so the steps after it, such as
        // moving the focus, do not run.
        return work();
    } catch (const db::DbError &e) {
        // Database errors have their own handler so that the message can carry the error number as
        // well as the text.
        Utility::Alert(QStringLiteral("エラー：%1 %2").arg(e.number()).arg(e.description()));
    } catch (const std::exception &e) {
        Utility::Alert(QStringLiteral("エラー：%1").arg(QString::fromStdString(e.what())));
    }
    // For a key press spent is true: a key whose work failed is not handed on to the box or to the
    // function keys as if nobody had wanted it.
    return spent;
}

// Codes are brought to this one padded form before they are compared or used in a lookup, so that
// a short typed code and its stored form count as the same.
QString storedCode(QString code) { return Utility::PadCode13(code); }

// Ends a local event loop when the watched window closes or hides.
class CloseWatcher : public QObject {
public:
    // The loop is held by reference and must outlive the watcher.
    CloseWatcher(QWidget *window, QEventLoop &loop) : loop_(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        // Hide is watched as well as Close, since a window can be hidden without a close event and
        // the loop would then run on.
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide) loop_.quit();
        // The event is only observed; the window still gets it.
        return false;
    }

private:
    // Owned by the caller that runs it.
    QEventLoop &loop_;
};

}  // namespace

SlipLineEntry::SlipLineEntry(SlipEntryHost &host, SlipHeaderEntry &header, EditedSlip &slip)
    : QObject(&host.dialogParent()),
      h_(host),
      slip_(slip),
      boxes_(host.boxes()),
      kind_(slip.kind()),
      header_(header),
      typed_(host, slip),
      hint_(new QLabel(&host.dialogParent())) {
    // Each box is tagged with its screen row, so one filter can serve the whole grid and tell the
    // row from the watched box. The tag is the row on screen, not the line number, and stays right
    // when the grid scrolls.
    for (int r = 0; r < SlipGrid::Rows; ++r) {
        const SlipGrid::Row &w = h_.grid().row(r);
        for (QWidget *c : w.boxes()) {
            c->setProperty("slipRow", r);
            c->installEventFilter(this);
        }
        FigureBox::declare(w.fSuu, QStringLiteral("数量"), QuantityFigures);
        FigureBox::declare(w.fSTanka, QStringLiteral("原単価"));
        FigureBox::declare(w.fSGaku, QStringLiteral("原価"));
        FigureBox::declare(w.fTanka, QStringLiteral("単価"));
        FigureBox::declare(w.fGaku, QStringLiteral("金額"), AmountFigures);
        FigureBox::declare(w.fZei, QStringLiteral("消費税"));
    }
    hint_->setObjectName(QStringLiteral("ToolTipTextBox"));
    hint_->setFrameShape(QFrame::Box);
    hint_->setAutoFillBackground(true);
    hint_->setStyleSheet(QStringLiteral("QLabel { background-color: #FFFFE1; }"));
    QFont small = hint_->font();
    small.setPointSize(9);
    hint_->setFont(small);
    // Shown by ShowHint when there is something to say.
    hint_->hide();
}

// ---- helpers ---------------------------------------------------------------

SlipLine &SlipLineEntry::slot(int row) { return h_.slip().lines[h_.grid().firstSlot() + row]; }

// Stores all visible rows, not just one. With first slot 4, screen row 2 goes with lines[6]. Call
// it before reading a slot whose boxes may have been typed into.
void SlipLineEntry::store() { h_.grid().StoreVisibleRows(h_.grid().firstSlot()); }

// The order matters: the amounts are worked out first, the rows are stored with them, and then the
// tax of the line and the totals are taken. The amount and remark boxes pass false, so that an
// amount typed by hand is not worked out anew.
void SlipLineEntry::recompute(int row, bool withAmounts) {
    if (withAmounts) h_.figures().LineAmounts(row);
    store();
    h_.figures().LineTax(row);
    h_.figures().ShowTotals(true);
}

void SlipLineEntry::moveTo(QWidget *box) {
    // Line edits get their text selected, so that typing replaces it. Other boxes take the focus
    // only while visible.
    if (auto *line = qobject_cast<QLineEdit *>(box)) Utility::FocusSelectAll(line);
    else if (box->isVisible()) box->setFocus();
}

void SlipLineEntry::enterLater(int row, QWidget *box) {
    // A zero timer runs the Return once the present event is done and the focus has settled in the
    // box. Having this object as context drops the call if the object is gone by then. The call
    // does not pass through lineEvent, so it needs its own guard against exceptions.
    QTimer::singleShot(0, this, [this, row, box] {
        toldOnFailure(true, [&] { return keyPress(row, box, Qt::Key_Return, Qt::NoModifier); });
    });
}

bool SlipLineEntry::rowKindChosen(int row) {
    // When this answers false the focus is already in the kind box; callers just return true to
    // spend the key.
    if (h_.grid().RowKindChosen(row)) return true;
    h_.grid().row(row).fKubun->setFocus();
    return false;
}

void SlipLineEntry::takeFirstKindIfNone(int row) {
    QComboBox *kind = h_.grid().row(row).fKubun;
    // Index 0 is Sale: the list's indexes are used as LineKind values throughout. A kind already
    // chosen is kept.
    if (kind->currentIndex() < 0) kind->setCurrentIndex(0);
}

void SlipLineEntry::ShowHint(QWidget *box, const QString &text) {
    if (text.isEmpty()) {
        HideHint();
        return;
    }
    hint_->setText(text);
    hint_->adjustSize();
    // The geometry is in the coordinates of the box's parent, while the label moves within the
    // dialog, so the two must share an origin for the hint to sit under its box.
    const QPoint below = box->geometry().bottomLeft();
    hint_->move(below.x() + Twips(240), below.y() + Twips(60));
    hint_->show();
    // Without this, boxes created after the label would cover it.
    hint_->raise();
}

void SlipLineEntry::HideHint() { hint_->hide(); }

void SlipLineEntry::showKindHint(int row) {
    QComboBox *kind = h_.grid().row(row).fKubun;
    // No choice (-1), Sale and Expense take the hint away.
    switch (kind->currentIndex()) {
    case Return: ShowHint(kind, QStringLiteral("数量をマイナスで入力")); break;
    case Discount: ShowHint(kind, QStringLiteral("単価をマイナスで入力")); break;
    default: HideHint(); break;
    }
}

void SlipLineEntry::creditCheck() {
    // Suppliers have no credit limit to check here.
    if (kind_.customerSide()) header_.CheckCreditLimit();
}

// ---- events ----------------------------------------------------------------

bool SlipLineEntry::eventFilter(QObject *watched, QEvent *event) {
    // Boxes without the tag are not line boxes and get the default treatment.
    const QVariant row = watched->property("slipRow");
    if (!row.isValid()) return QObject::eventFilter(watched, event);
    const int r = row.toInt();
    // The line has first call on a key. Only what it leaves over can become a function key of the
    // screen or go to the box itself.
    if (event->type() == QEvent::KeyPress && lineEvent(r, watched, event)) return true;
    switch (event->type()) {
    case QEvent::FocusIn:
        currentRow_ = r;
        // Runs before focusIn below swaps the masked figure for the plain one.
        typed_.entered(static_cast<QWidget *>(watched));
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        // The last argument is false when the window lost activation or a popup, such as a list,
        // opened: the operator has not really left the box then. This call also comes before
        // focusOut, which redraws the row.
        typed_.left(r, watched, why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason);
        break;
    }
    case QEvent::KeyPress: {
        int key = static_cast<QKeyEvent *>(event)->key();
        // F6 that the line gives no search opens a list box's list.
        if (IsFunctionKey(key) && !(key == Qt::Key_F6 && qobject_cast<QComboBox *>(watched))) {
            currentRow_ = r;
            // Reached for keys the line gave back: F5 in the product code box shows the history
            // there, but F5 in the quantity box ends up here.
            h_.commands().FunctionKey(key);
            return true;
        }
        break;
    }
    default: break;
    }
    // Key presses were already offered above and must not be handled twice. The answer is ignored
    // for other events, because the box needs its own focus and mouse events too.
    if (event->type() != QEvent::KeyPress) lineEvent(r, watched, event);
    return QObject::eventFilter(watched, event);
}

bool SlipLineEntry::lineEvent(int row, QObject *box, QEvent *event) {
    return toldOnFailure(event->type() == QEvent::KeyPress, [&] {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            return keyPress(row, box, key->key(), key->modifiers());
        }
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            // Asked on release, when the list box has already taken the new choice; at the press
            // its index would still be the old one.
            if (box == h_.grid().row(row).fKubun) showKindHint(row);
            return false;
        case QEvent::FocusIn: focusIn(row, box); return false;
        case QEvent::FocusOut: focusOut(row, box); return false;
        default: return false;
        }
    });
}

bool SlipLineEntry::keyPress(int row, QObject *box, int key, Qt::KeyboardModifiers modifiers) {
    const SlipGrid::Row &w = h_.grid().row(row);
    // Enter on the keypad counts as Return, so the handlers below need to know just one key.
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    // Asked before the shared keys, so that Escape in the tax box goes back to the amount and not
    // to the slip's header.
    if (box == w.fZei) return taxKey(row, key);
    // F7 and F12 mean this only in the kind box; elsewhere they fall through to the screen's
    // function keys.
    if (box == w.fKubun && (key == Qt::Key_F7 || key == Qt::Key_F12)) {
        if (key == Qt::Key_F7) h_.pickers().TransferOpenLines(row);
        else h_.pickers().ImportLines();
        return true;
    }
    if (key == Qt::Key_F5 && box == w.fHinCode) {
        h_.pickers().ShowProductHistory(row);
        return true;
    }
    // In the kind box F8 is left to the screen.
    if (key == Qt::Key_F8 && box != w.fKubun) {
        h_.pickers().ShowProductInfo(row);
        return true;
    }
    if (key == Qt::Key_Escape) {
        Utility::FocusSelectAll(boxes_.ebox[0]);
        return true;
    }
    if (box == w.fKubun) return kindKey(row, key);
    if (box == w.fHinCode) return productCodeKey(row, key);
    if (box == w.fSizCode) return sizeCodeKey(row, key);
    if (box == w.fHinNamae) return productNameKey(row, key);
    if (box == w.fSizNamae) return sizeNameKey(row, key);
    if (box == w.fSTanka) return referencePriceKey(row, key);
    if (box == w.fSuu) return quantityKey(row, key, modifiers);
    if (box == w.fTanni) return unitKey(row, key);
    if (box == w.fTanka) return unitPriceKey(row, key);
    if (box == w.fGaku) return amountKey(row, key);
    if (box == w.fBikou) return remarkKey(row, key);
    if (box == w.fSGaku) return referenceAmountKey(row, key);
    // An unanswered key goes back to eventFilter, which tries it as a function key.
    return false;
}

void SlipLineEntry::focusIn(int row, QObject *box) {
    const SlipGrid::Row &w = h_.grid().row(row);
    // Numbers are edited plainly: no separators, no padding. They are
    // taken from the slot, so nothing is lost to the display mask.
    auto plain = [](QLineEdit *b, const Currency &value) {
        b->setText(Utility::TrimStr(value));
        b->selectAll();
    };
    if (box == w.fSuu) {
        // Put in before the store below, so that the slot already holds it when the box is filled
        // from the slot again. A quantity already there is kept.
        if (layoutWithoutSizes(h_.session()) && w.fSuu->text().trimmed().isEmpty()) w.fSuu->setText(QStringLiteral("300"));
        store();
        const SlipLine &l = slot(row);
        // While the quantity is still in case form, the typed text is what counts; showing Suu
        // would lose it.
        if (l.quantityPending()) {
            w.fSuu->setText(l.SuuCaseForm.trimmed());
            w.fSuu->selectAll();
        } else {
            plain(w.fSuu, l.Suu);
        }
        if (w.fKubun->currentIndex() == Return) ShowHint(w.fSuu, QStringLiteral("マイナスで入力"));
        else HideHint();
    } else if (box == w.fTanka) {
        // The slot is brought up to date first, as its figure replaces the text of the box.
        store();
        plain(w.fTanka, slot(row).UTanka);
        if (w.fKubun->currentIndex() == Discount) ShowHint(w.fTanka, QStringLiteral("マイナスで入力"));
        else HideHint();
    } else if (box == w.fSTanka) {
        store();
        plain(w.fSTanka, slot(row).STanka);
    } else if (box == w.fSizCode && layoutWithoutSizes(h_.session())) {
        // The size box is passed by itself in this layout: it is filled and entered as if typed,
        // which also looks up the price.
        w.fSizCode->setText(QStringLiteral("0000000000000"));
        w.fSizNamae->setText(QStringLiteral(" "));
        SizeEntered(row);
    } else if (box == w.fSizNamae && layoutWithoutSizes(h_.session())) {
        w.fSizNamae->setText(QStringLiteral(" "));
        // Acts as Return, so the focus goes straight on to the quantity, or to the kind box if no
        // kind is chosen.
        sizeNameKey(row, Qt::Key_Return);
    }
}

void SlipLineEntry::focusOut(int row, QObject *box) {
    SlipGrid &grid = h_.grid();
    const SlipGrid::Row &w = grid.row(row);
    if (box == w.fKubun || box == w.fSuu || box == w.fTanka) HideHint();
    if (box == w.fHinNamae || box == w.fSizNamae) {
        // Names are kept within their boxes' byte lengths.
        auto *name = static_cast<QLineEdit *>(box);
        // The product name's limit is its box's maxLength, read here as a number of bytes.
        // Japanese text can take more than one byte a character, so the box's own character limit
        // is not enough.
        const int bytes = box == w.fSizNamae ? SizeNameBytes : name->maxLength();
        name->setText(Utility::LeftBytes(name->text(), bytes));
        store();
    }
    // The stock figure belongs to the line being entered, and leaving the amount ends that line.
    if (box == w.fGaku) boxes_.stock->clear();
    // A value box left shows its number in its mask again.
    if ((box == w.fSuu || box == w.fTanka || box == w.fSTanka || box == w.fSGaku || box == w.fGaku) &&
        slot(row).hasLine())
        grid.ShowRow(row);
}

// ---- kind ------------------------------------------------------------------

bool SlipLineEntry::kindKey(int row, int key) {
    SlipGrid &grid = h_.grid();
    const int first = grid.firstSlot();
    switch (key) {
    case Qt::Key_Return:
        // Return on an untouched row starts a sale line; the other boxes can then be passed
        // without being sent back here.
        takeFirstKindIfNone(row);
        moveTo(grid.row(row).fHinCode);
        return true;
    case Qt::Key_Down:
        boxes_.stock->clear();
        if (row < SlipGrid::Rows - 1) {
            // Within the screen only the focus moves. At the last row the grid scrolls by one
            // instead, and the focus stays on the same screen row. At the end of the slip the key
            // does nothing.
            grid.row(row + 1).fKubun->setFocus();
        } else if (first < h_.slip().lines.size() - SlipGrid::Rows) {
            // Stored before the scroll, because afterwards the boxes belong to other lines.
            store();
            grid.Bar->setValue(first + 1);
            grid.row(row).fKubun->setFocus();
        }
        return true;
    case Qt::Key_Up:
        boxes_.stock->clear();
        // From the slip's first line, Up leaves the grid for the header.
        if (row > 0) grid.row(row - 1).fKubun->setFocus();
        else if (first == 0) Utility::FocusSelectAll(boxes_.ebox[4]);
        else grid.Bar->setValue(first - 1);
        return true;
    default:
        return false;
    }
}

// ---- product and size ------------------------------------------------------

bool SlipLineEntry::takeTypedCode() {
    // Whatever moved the focus since (a click on 保存(F10)), a box that
    // shows another code than its line holds was typed into.
    for (int r = 0; r < SlipGrid::Rows; ++r) {
        // One code is dealt with for each call: the first differing row from the top, with its
        // product before its size.
        const SlipGrid::Row &w = h_.grid().row(r);
        const auto typedOver = [](const QLineEdit *box, const QString &code) {
            // A blank box does not count as typed over, and padding makes no difference.
            return Utility::HasValue(box->text()) && storedCode(box->text().trimmed()) != storedCode(code);
        };
        const bool product = typedOver(w.fHinCode, slot(r).HinCode);
        // A changed product brings its own size, so the size is not judged against the old one.
        const bool size = !product && typedOver(w.fSizCode, slot(r).SizCode);
        if (!product && !size) continue;
        // The tab keeps the two codes apart: without it "12" and "3" would read the same as "1"
        // and "23".
        const QString before = slot(r).HinCode + QLatin1Char('\t') + slot(r).SizCode;
        QLineEdit *box = product ? w.fHinCode : w.fSizCode;
        // The code is taken just as if Return had been pressed in its box, with the same lookups
        // and refusals.
        box->setFocus();
        if (product) productCodeKey(r, Qt::Key_Return);
        else sizeCodeKey(r, Qt::Key_Return);
        // Taken, the line holds another product or size, with its prices.
        if (slot(r).HinCode + QLatin1Char('\t') + slot(r).SizCode != before)
            Utility::Alert(QStringLiteral("%1行目のコードを読み込みました。明細を確かめてから、もう一度保存してください。")
                               .arg(h_.grid().firstSlot() + r + 1));
        // False whether the code was taken or refused: the save must wait until the operator has
        // seen the line. The line number in the message counts from 1 over the whole slip, so
        // first slot 10 and row 2 give 13.
        return false;
    }
    return true;
}

bool SlipLineEntry::productCodeKey(int row, int key) {
    const SlipGrid::Row &w = h_.grid().row(row);
    switch (key) {
    case Qt::Key_Return:
        // A code typed on a row clicked into is taken, not dropped.
        takeFirstKindIfNone(row);
        // Return in an empty box opens the product search, the same as F6.
        if (Utility::HasValue(w.fHinCode->text())) takeProductCode(row);
        else searchProduct(row);
        return true;
    case Qt::Key_F6: searchProduct(row); return true;
    case Qt::Key_Up: w.fKubun->setFocus(); return true;
    case Qt::Key_Down: moveTo(w.fHinCode); return true;
    default: return false;
    }
}

QWidget *SlipLineEntry::takeProductCode(int row) {
    const SlipGrid::Row &w = h_.grid().row(row);
    // The resolved code replaces the typed one in the box before ProductEntered reads it. The
    // callback opens the registration screen when the resolving asks for it.
    w.fHinCode->setText(ResolveAliasCode(h_.session().db(), w.fHinCode->text(), [this] { registerAlternateCode(); }));
    const ProductTaken taken = ProductEntered(row);
    // The return value is the box the entry went on to; nullptr tells EnterCodes to stop.
    // ProductEntered has already put the focus back on the code.
    if (taken == ProductTaken::Refused) return nullptr;
    QWidget *next = layoutWithoutSizes(h_.session()) ? w.fHinNamae : w.fSizCode;
    moveTo(next);
    // With only one size there is nothing to choose, so Return is pressed for the operator in the
    // box just reached.
    if (taken == ProductTaken::WithItsOnlySize) enterLater(row, next);
    return next;
}

QWidget *SlipLineEntry::searchProduct(int row) {
    const auto code = HinFnd_frm::chooseProduct(&h_.dialogParent(), h_.session());
    // Leaving the search without a choice changes nothing on the row.
    if (!code) return nullptr;
    const SlipGrid::Row &w = h_.grid().row(row);
    w.fHinCode->setText(*code);
    const ProductTaken taken = ProductEntered(row);
    moveTo(w.fSizCode);
    if (taken == ProductTaken::WithItsOnlySize) enterLater(row, w.fSizCode);
    return w.fSizCode;
}

void SlipLineEntry::registerAlternateCode() {
    const ScreenFactory factory = ScreenRegistry::find(QStringLiteral("OrigCode_frm"));
    // The screen is found by name at run time; if none is registered the request is dropped
    // without a message.
    if (!factory) return;
    std::unique_ptr<QWidget> screen(factory(ScreenOpening{h_.session(), kind_.slipTable, h_.openedFrom()}));
    if (!screen) return;
    // The unique_ptr owns the screen. Left to delete itself on closing, it would be freed twice.
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    SysFunc::ScaleForm(screen.get(), h_.session().gScreenScale);
    if (auto *dialog = qobject_cast<QDialog *>(screen.get())) {
        // A dialog brings its own modal loop; other widgets need the one below.
        dialog->exec();
        return;
    }
    screen->setWindowModality(Qt::ApplicationModal);
    // Declared after the screen and before the watcher: on return the watcher goes first, then the
    // loop it refers to, then the watched screen.
    QEventLoop loop;
    CloseWatcher watcher(screen.get(), loop);
    screen->show();
    loop.exec();
}

void SlipLineEntry::EnterCodes(int row, const QString &hinCode, const QString &sizCode) {
    const SlipGrid::Row &w = h_.grid().row(row);
    // Codes handed in take the same path as typed ones, so the kind, lookups, prices and refusals
    // are the same. An empty product code opens the search.
    takeFirstKindIfNone(row);
    w.fHinCode->setText(hinCode);
    moveTo(w.fHinCode);
    const QWidget *next = Utility::HasValue(hinCode) ? takeProductCode(row) : searchProduct(row);
    // A product of one size goes on to it by itself.
    if (next != w.fSizCode || OnlySizeOf(h_.session().db(), storedCode(hinCode))) return;
    // Reached only when the size box is next and the product has several sizes. For a single size
    // the Return posted by takeProductCode does the work, and entering the given size too would do
    // it twice.
    w.fSizCode->setText(sizCode);
    sizeCodeKey(row, Qt::Key_Return);
}

SlipLineEntry::ProductTaken SlipLineEntry::ProductEntered(int row) {
    SlipGrid &grid = h_.grid();
    const SlipGrid::Row &w = grid.row(row);
    // Read before the store, which puts the typed text into the slot; a refusal needs the old code
    // back.
    const QString codeBefore = slot(row).HinCode;
    store();
    const int s = grid.firstSlot() + row;
    // Taken from the slip and not from the screen, so the line above is found even when it is
    // scrolled out of sight. The slip's first line has none.
    const std::optional<QString> above = s > 0 ? std::optional<QString>(h_.slip().lines[s - 1].HinCode) : std::nullopt;
    const CodeEntry e = EnterProductCode(h_.session().db(), w.fHinCode->text(), above, w.fHinNamae->text().trimmed().isEmpty(),
                                         CodeEntryOptions::fromSettings(h_.session()));
    w.fHinCode->setText(e.codeText);
    switch (e.outcome) {
    // Neither outcome brings a product, so the slot stays as stored and no price is looked up.
    case CodeOutcome::Blank:
    case CodeOutcome::NamedLine:
        return ProductTaken::Taken;
    case CodeOutcome::NotFound:
        // The line keeps the code it had; the typed one stays to be mended.
        slot(row).HinCode = codeBefore;
        grid.RefuseText(w.fHinCode, e.refusal);
        Utility::Alert(e.refusal);
        Utility::FocusSelectAll(w.fHinCode);
        return ProductTaken::Refused;
    case CodeOutcome::Product:
    case CodeOutcome::SizeBarCode:
        break;
    }
    SlipLine &l = slot(row);
    // Another product typed over a line taken from an open order is no
    // longer what the order asked for.
    if (e.codeText != codeBefore) l.Source = {};
    l.HinCode = e.codeText;
    l.HinNamae = e.product.hinNamae;
    l.TniCode = e.product.tniCode;
    l.ZeiFlag = e.product.zeiFlag;
    l.Point = e.product.point;
    l.ZaiFlag = e.product.zaiFlag;
    // A size bar code names product and size at once, so both are set here.
    if (e.outcome == CodeOutcome::SizeBarCode) l.SizCode = e.sizCode;
    // The boxes must show the new slot before ProposePrices stores them again; otherwise the old
    // size and name would be written back over it.
    grid.ShowRow(row);
    h_.figures().LineAmounts(row);

    if (e.outcome == CodeOutcome::Product) {
        store();
        h_.figures().ShowTotals(true);  // the line's tax follows with its size
        // With several sizes the price has to wait: it is proposed in SizeEntered once the size is
        // known.
        if (!e.singleSize()) return ProductTaken::Taken;
        w.fSizCode->setText(Utility::ShownCode(e.sizCode));
        return ProductTaken::WithItsOnlySize;
    }
    // The size is already known after a bar code, so prices, totals and stock follow here without
    // a stop at the size box.
    ProposePrices(row);
    recompute(row, true);
    showStock(row, true);
    moveTo(w.fHinNamae);
    return ProductTaken::Taken;
}

bool SlipLineEntry::SizeEntered(int row) {
    const SlipGrid::Row &w = h_.grid().row(row);
    // The completed code goes back into the box, because ProposePrices reads it from there.
    w.fSizCode->setText(Utility::ShownCode(CompleteCheckDigit(w.fSizCode->text())));
    // No price decision was found for this product and size. The operator is sent back to the
    // product code and the callers must not move the focus on.
    if (!ProposePrices(row)) {
        QApplication::beep();
        moveTo(w.fHinCode);
        return false;
    }
    recompute(row, true);
    showStock(row, false);
    return true;
}

// The stock figure of the line being entered. After a size bar code a
// product without stock, or without a ledger row, shows "-"; after a typed
// size the figure is left as it was.
void SlipLineEntry::showStock(int row, bool barCode) {
    QLabel *stock = boxes_.stock;
    const SlipLine &l = slot(row);
    // Products without stock keeping are not looked up at all.
    const auto zan = l.ZaiFlag == NoStockKept ? std::nullopt : StockOnHand(h_.session().db(), l.HinCode, l.SizCode, h_.session().gEigCode);
    if (zan) stock->setText(Utility::RightFormat(*zan, StockMask));
    else if (barCode) stock->setText(QStringLiteral("-"));
}

bool SlipLineEntry::ProposePrices(int row) {
    SlipGrid &grid = h_.grid();
    const SlipGrid::Row &w = grid.row(row);
    // The unit price just typed must be in the slot, as it is part of the question below.
    store();
    SlipLine &l = slot(row);
    PriceQuestion q;
    q.customerSide = kind_.customerSide();
    q.partnerCode = Utility::SelectedItemData(boxes_.cbox[1]);
    q.hinCode = w.fHinCode->text();
    q.sizCode = w.fSizCode->text();
    q.currentUnitPrice = l.UTanka;
    const PriceDecision d = DecideUnitPrice(h_.session().db(), q, PriceSettings::fromSettings(h_.session()));
    // Up to here the line has only been stored, not altered, so a failed lookup leaves its size,
    // prices and remark alone.
    if (!d.found) return false;
    l.SizCode = Utility::ShownCode(w.fSizCode->text());
    l.SizNamae = d.sizNamae;
    l.STanka = d.referencePrice;
    if (h_.session().gExtendedProductList) l.HinTip = d.hinTip;
    // The list price takes the place of a remark already on the line.
    if (d.listPriceRemark) l.Bikou = Utility::RightFormat(*d.listPriceRemark, QStringLiteral("##,###,###"));
    if (d.proposes()) {
        l.UTanka = d.unitPrice;
        // A first quantity is filled in only where there is none. A typed quantity, or one still
        // in case form, is kept and only the price changes.
        if (l.Suu.isZero() && !l.quantityPending()) {
            const FirstQuantity first = FirstQuantityFor(d, layoutWithoutSizes(h_.session()), h_.session().gTwoDecimalAmounts != 0);
            l.Suu = first.quantity;
            l.SGaku = first.referenceAmount;
            l.Gaku = first.amount;
        }
    }
    // An empty line is not redrawn.
    if (l.hasLine()) grid.ShowRow(row);
    return true;
}

bool SlipLineEntry::sizeCodeKey(int row, int key) {
    const SlipGrid::Row &w = h_.grid().row(row);
    switch (key) {
    case Qt::Key_Return:
        // The focus is in the kind box now; the size is taken on a later Return.
        if (!rowKindChosen(row)) return true;
        if (Utility::HasValue(w.fSizCode->text())) {
            // On failure SizeEntered has already sent the focus to the product code.
            if (SizeEntered(row)) moveTo(w.fHinNamae);
        } else if (const auto only = OnlySizeOf(h_.session().db(), w.fHinCode->text())) {
            // Fills the box and presses Return again, which then takes the branch above. The check
            // for a value first keeps this from going round in circles.
            w.fSizCode->setText(Utility::ShownCode(*only));
            enterLater(row, w.fSizCode);
        } else {
            lookUpSize(row);
        }
        return true;
    case Qt::Key_F6: lookUpSize(row); return true;
    case Qt::Key_Up: moveTo(w.fHinCode); return true;
    case Qt::Key_Down: moveTo(w.fHinNamae); return true;
    default: return false;
    }
}

void SlipLineEntry::lookUpSize(int row) {
    const SlipGrid::Row &w = h_.grid().row(row);
    // The list gets the line's product code in stored form. The chosen size is only put into the
    // box; Return enters it. Without a choice the box keeps its text.
    if (const auto code = Help_frm::choose(&h_.dialogParent(), h_.session(), QStringLiteral("Siz"), storedCode(w.fHinCode->text()))) w.fSizCode->setText(*code);
}

bool SlipLineEntry::productNameKey(int row, int key) {
    const SlipGrid::Row &w = h_.grid().row(row);
    switch (key) {
    case Qt::Key_Return:
        if (!rowKindChosen(row)) return true;
        if (layoutWithoutSizes(h_.session())) {
            // The size box, where the price is normally proposed, is passed over in this layout,
            // so it is done here. The focus moves on even if no price is found.
            ProposePrices(row);
            moveTo(w.fSuu);
        } else {
            moveTo(w.fSizNamae);
        }
        return true;
    case Qt::Key_Up: moveTo(w.fHinCode); return true;
    case Qt::Key_Down: moveTo(w.fSuu); return true;
    default: return false;
    }
}

bool SlipLineEntry::sizeNameKey(int row, int key) {
    const SlipGrid::Row &w = h_.grid().row(row);
    switch (key) {
    case Qt::Key_Return:
        if (h_.grid().RowKindChosen(row)) moveTo(w.fSuu);
        else w.fKubun->setFocus();
        return true;
    case Qt::Key_Up: moveTo(w.fHinNamae); return true;
    case Qt::Key_Down: moveTo(w.fSuu); return true;
    default: return false;
    }
}

bool SlipLineEntry::referencePriceKey(int row, int key) {
    const SlipGrid::Row &w = h_.grid().row(row);
    switch (key) {
    case Qt::Key_Return:
        // A figure that is not taken keeps the focus in its box: the key is spent and nothing is
        // recomputed. The other value boxes follow the same rule.
        if (!typed_.taken(row, w.fSTanka)) return true;
        recompute(row, true);
        moveTo(w.fTanka);
        return true;
    case Qt::Key_Up:
        if (!typed_.taken(row, w.fSTanka)) return true;
        recompute(row, true);
        w.fTanni->setFocus();
        return true;
    // Spent without effect, so that the box does not act on it either.
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// ---- values ----------------------------------------------------------------

bool SlipLineEntry::quantityKey(int row, int key, Qt::KeyboardModifiers modifiers) {
    const SlipGrid::Row &w = h_.grid().row(row);
    switch (key) {
    case Qt::Key_Return:
        if (!rowKindChosen(row) || !typed_.taken(row, w.fSuu)) return true;
        // Shift+Return on a quantity in case form also tells the price by the case. The keypad
        // modifier is masked out so that Shift with the keypad's Enter works too.
        if ((modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier && IsCaseForm(w.fSuu->text())) {
            // The notice uses the unit price of the slot, which must match the screen.
            store();
            Utility::Alert(CasePriceNotice(w.fSuu->text(), slot(row).UTanka));
        }
        recompute(row, true);
        w.fTanni->setFocus();
        return true;
    case Qt::Key_Down: w.fTanni->setFocus(); return true;
    case Qt::Key_Up:
        if (!typed_.taken(row, w.fSuu)) return true;
        recompute(row, true);
        moveTo(layoutWithoutSizes(h_.session()) ? w.fHinNamae : w.fSizNamae);
        return true;
    default: return false;
    }
}

bool SlipLineEntry::unitKey(int row, int key) {
    const SlipGrid::Row &w = h_.grid().row(row);
    switch (key) {
    case Qt::Key_Return:
        if (!rowKindChosen(row)) return true;
        moveTo(w.fTanka);
        break;
    case Qt::Key_Down: moveTo(w.fTanka); break;
    case Qt::Key_Up: moveTo(w.fSuu); break;
    case Qt::Key_F6: lookUpUnit(row); break;
    default: return false;
    }
    // Shared by the handled keys, which break instead of returning, so the unit chosen is in the
    // slot before the operator goes on.
    store();
    return true;
}

void SlipLineEntry::lookUpUnit(int row) {
    // The list hands back the code as text, while the unit box is chosen by number, hence the
    // conversion.
    if (const auto code = Help_frm::choose(&h_.dialogParent(), h_.session(), QStringLiteral("Tni"), {}, {}, true))
        ChoiceLists::choose(h_.grid().row(row).fTanni, qlonglong(Utility::NumVal(*code)));
}

bool SlipLineEntry::unitPriceKey(int row, int key) {
    const SlipGrid::Row &w = h_.grid().row(row);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Down:
        if (!rowKindChosen(row) || !typed_.taken(row, w.fTanka)) return true;
        // Before the recompute, so that amounts are worked out from pieces and piece price. It
        // waits for this box because the price of the case is needed; Up goes back without
        // converting.
        convertCases(row);
        recompute(row, true);
        moveTo(w.fGaku);
        return true;
    case Qt::Key_Up:
        if (!typed_.taken(row, w.fTanka)) return true;
        recompute(row, true);
        w.fTanni->setFocus();
        return true;
    default: return false;
    }
}

// A quantity in case form with the price of a case becomes pieces at the
// price of one piece.
void SlipLineEntry::convertCases(int row) {
    store();
    SlipLine &l = slot(row);
    // An ordinary quantity is already in pieces.
    if (!l.quantityPending()) return;
    const auto pieces = ConvertCases(l.SuuCaseForm, l.UTanka);
    // If the text cannot be converted, the line stays in case form as typed.
    if (!pieces) return;
    // Quantity and price change together with the case text, so the line never mixes pieces with
    // the price of a case.
    l.SuuCaseForm.clear();
    l.Suu = pieces->quantity;
    l.UTanka = pieces->unitPrice;
    h_.grid().ShowRow(row);
}

bool SlipLineEntry::amountKey(int row, int key) {
    const SlipGrid::Row &w = h_.grid().row(row);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Down: {
        if (!rowKindChosen(row)) return true;
        // With line remarks on, the line goes on to the remark and ends there, and no tax suffix
        // is read from the amount.
        if (h_.session().gLineRemarks) {
            recompute(row, false);
            moveTo(w.fBikou);
        } else {
            const AmountEntry typed = ParseAmountSuffix(w.fGaku->text());
            // The suffix is a command, not part of the figure, so the box is left with the rest of
            // the text.
            if (typed.suffix != AmountSuffix::None) w.fGaku->setText(typed.text);
            if (typed.suffix == AmountSuffix::TaxByHand) {
                // The line is not finished yet: the tax is typed first, and Return there comes
                // back to the amount.
                moveTo(w.fZei);
            } else {
                // A suffix that names a tax kind sets it on the line; with no such kind the line
                // keeps its own and is just recomputed.
                if (const auto zeiFlag = typed.zeiFlag()) h_.figures().SetTaxKind(row, *zeiFlag);
                else recompute(row, false);
                nextRow(row);
            }
        }
        creditCheck();
        return true;
    }
    case Qt::Key_Up: moveTo(w.fTanka); return true;
    default: return false;
    }
}

bool SlipLineEntry::taxKey(int row, int key) {
    const SlipGrid::Row &w = h_.grid().row(row);
    switch (key) {
    case Qt::Key_Return: {
        SlipLine &l = slot(row);
        const std::optional<Currency> typed = FigureBox::take(w.fZei);
        // Not a usable figure: the focus stays in the tax box and the line keeps its tax.
        if (!typed) return true;
        // Judged before anything is stored, against the line's amount and as tax by hand, so a
        // refused figure leaves both kind and tax as they were.
        if (const QString why = taxRefusal(TaxByHand, l.Gaku, *typed, h_.grid().options().twoDecimalAmounts,
                                           w.fZei->text().trimmed());
            !why.isEmpty()) {
            Utility::Alert(why);
            Utility::FocusSelectAll(w.fZei);
            return true;
        }
        // The kind is set first, so that LineTax treats the figure as typed by hand.
        l.ZeiFlag = TaxByHand;
        l.ZeiGaku = *typed;
        h_.figures().LineTax(row);
        h_.figures().ShowTotals(true);
        // The box shows what the slip stores: a tax the partner's rule
        // drops is dropped here, and said.
        if (slot(row).ZeiGaku != typed)
            Utility::Alert(TypedTaxNotKeptMessage(slip_.kind().partnerCaption(), h_.slip().partnerTax.zeituuchi));
        // Back to the amount, where a Return without a suffix finishes the line.
        moveTo(w.fGaku);
        return true;
    }
    case Qt::Key_Escape:
    case Qt::Key_Up:
        // Leaves without taking the typed tax.
        moveTo(w.fGaku);
        return true;
    default: return false;  // the function keys are the screen's
    }
}

bool SlipLineEntry::remarkKey(int row, int key) {
    const SlipGrid::Row &w = h_.grid().row(row);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Down:
        if (!rowKindChosen(row)) return true;
        // The amounts were settled in the boxes before; only the tax and totals are brought up to
        // date.
        recompute(row, false);
        nextRow(row);
        creditCheck();
        return true;
    case Qt::Key_Up: moveTo(w.fTanka); return true;
    default: return false;
    }
}

bool SlipLineEntry::referenceAmountKey(int row, int key) {
    const SlipGrid::Row &w = h_.grid().row(row);
    switch (key) {
    case Qt::Key_Return: moveTo(w.fGaku); return true;
    case Qt::Key_Up: moveTo(w.fTanka); return true;
    default: return false;
    }
}

void SlipLineEntry::DeleteLine(int row) {
    SlipGrid &grid = h_.grid();
    grid.StoreVisibleRows(grid.firstSlot());
    slip_.lines.deleteLine(grid.firstSlot() + row);
    grid.ShowLines(grid.firstSlot());
    h_.figures().ShowTotals(true);
    // The focus stays on the same screen row, which now shows whatever line took that place.
    grid.row(row).fKubun->setFocus();
}

void SlipLineEntry::InsertLine(int row) {
    SlipGrid &grid = h_.grid();
    grid.StoreVisibleRows(grid.firstSlot());
    // Refused when the slip has no room for another line; the rows on screen are then left as they
    // are.
    if (!slip_.lines.insertLine(grid.firstSlot() + row)) {
        Utility::Alert(QStringLiteral("行がいっぱいです。"));
        return;
    }
    grid.ShowLines(grid.firstSlot());
}

void SlipLineEntry::nextRow(int row) {
    SlipGrid &grid = h_.grid();
    const int first = grid.firstSlot();
    // Same steps as Down in the kind box, except at the end of the slip. With 20 lines and 8 rows,
    // for example, the last row scrolls while the first slot is below 12.
    if (row < SlipGrid::Rows - 1) {
        grid.row(row + 1).fKubun->setFocus();
    } else if (first < h_.slip().lines.size() - SlipGrid::Rows) {
        store();
        grid.Bar->setValue(first + 1);
        grid.row(row).fKubun->setFocus();
    } else {
        Utility::Alert(QStringLiteral("伝票を保存します。"));
        int save = Qt::Key_F10;
        // Past the last line the slip is saved the way F10 does it, through the screen's commands.
        h_.commands().FunctionKey(save);
    }
}

}  // namespace zv::slips
