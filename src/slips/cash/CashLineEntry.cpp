#include "slips/cash/CashLineEntry.h"

#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/NumberMask.h"
#include "foundation/Session.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "slips/cash/CashSlipQueries.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <utility>

namespace zv::cash {

namespace {

constexpr int LastLine = CashLineCount - 1;

// Whether a line's amount box holds 0 (or nothing); text that is no number
// is something typed, refused when the box is left or the slip saved.
bool noAmount(const TextBox *box) {
    const std::optional<Currency> amount = FigureBox::read(box);
    return amount && amount->isZero();
}

// The amount a line's box counts for in the total shown: text that is no
// number counts for nothing until it is mended.
Currency shownAmount(const TextBox *box) { return FigureBox::read(box).value_or(Currency()); }

}  // namespace

CashLineEntry::CashLineEntry(Session &session, const CashKind &kind, const CashLineBoxes &boxes,
                             const CashLineNeighbours &next, mBureaucrat &binder, std::function<void(int &)> commandKey)
    : QObject(boxes.dGakukei->parent()),
      session_(session),
      kind_(kind),
      b_(boxes),
      next_(next),
      binder_(binder),
      commandKey_(std::move(commandKey)) {
    for (int i = 0; i < CashLineCount; ++i) {
        for (QWidget *w : {static_cast<QWidget *>(b_.dKubun[i]), static_cast<QWidget *>(b_.dNaiyou[i]),
                           static_cast<QWidget *>(b_.dGaku[i])})
            w->installEventFilter(this);
        FigureBox::declare(b_.dGaku[i], QStringLiteral("金額"));
    }
}

bool CashLineEntry::eventFilter(QObject *watched, QEvent *event) {
    const int i = lineOf(watched);
    if (event->type() == QEvent::FocusOut) {
        if (i >= 0 && watched == b_.dNaiyou[i]) b_.dNaiyou[i]->fitText();
        if (i >= 0 && watched == b_.dGaku[i]) SumGaku();
        // The keys left a line with nothing typed into it: the kind proposed goes.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool leftForAWindow = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (i >= 0 && !leftForAWindow && lineOf(QApplication::focusWidget()) != i && untouched(i)) clearLine(i);
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        if (i >= 0) currentLine_ = i;
        return false;
    }
    if (event->type() != QEvent::KeyPress || i < 0) return QObject::eventFilter(watched, event);
    int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Tab && watched == b_.dGaku[LastLine]) {
        // Past the last line Tab goes on to the carry-over of the panel
        // (and from there back to the slip number).
        if (confirmAmount(LastLine)) Utility::FocusSelectAll(next_.carryOver);
        return true;
    }
    if (key == Qt::Key_Tab) key = Qt::Key_Return;
    if (key == Qt::Key_Backtab) key = Qt::Key_Up;
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    return lineKey(watched, key);
}

void CashLineEntry::clear() {
    for (int i = 0; i < CashLineCount; ++i) clearLine(i);
    b_.dGakukei->clear();
}

void CashLineEntry::show(const CashSlip &s) {
    for (int i = 0; i < CashLineCount; ++i) {
        const CashLine &l = s.lines[i];
        if (l.blank()) continue;
        Utility::SelectByItemData(b_.dKubun[i], l.kubun);
        b_.dNaiyou[i]->setText(l.naiyo);
        b_.dGaku[i]->setText(Utility::RightFormat(l.gaku, TotalMask));
    }
    SumGaku();
}

void CashLineEntry::take(CashSlip &s) const {
    for (int i = 0; i < CashLineCount; ++i) {
        if (untouched(i)) {
            s.lines[i] = {};  // no line of the slip
            continue;
        }
        // Saving refused an amount that is no number in its box first.
        s.lines[i] = {int(Utility::SelectedItemData(b_.dKubun[i])), Utility::LeftBytes(b_.dNaiyou[i]->text(), CashTextBytes),
                      shownAmount(b_.dGaku[i])};
    }
}

void CashLineEntry::addTypedState(QStringList &state) const {
    // An amount counts by its figure: the masks it is shown in differ.
    for (int i = 0; i < CashLineCount; ++i) {
        const std::optional<Currency> amount = FigureBox::read(b_.dGaku[i]);
        state << QString::number(untouched(i) ? -1 : b_.dKubun[i]->currentIndex()) << b_.dNaiyou[i]->text()
              << (amount ? amount->toString() : b_.dGaku[i]->text());
    }
}

QWidget *CashLineEntry::amountBox(int i) const { return b_.dGaku[i]; }

QWidget *CashLineEntry::kindBox(int i) const { return b_.dKubun[i]; }

void CashLineEntry::focusFirstLine() { b_.dKubun[0]->setFocus(); }

void CashLineEntry::clearLine(int i) {
    b_.dKubun[i]->setCurrentIndex(-1);
    b_.dNaiyou[i]->clear();
    b_.dGaku[i]->clear();
    proposedKind_[i] = 0;
}

bool CashLineEntry::empty(int i) const {
    return untouched(i) || (b_.dKubun[i]->currentIndex() < 0 && b_.dNaiyou[i]->text().trimmed().isEmpty() &&
                            noAmount(b_.dGaku[i]));
}

QString FullSlipMessage() { return QStringLiteral("８行目が入力されているので、行を挿入できません。"); }

bool CashLineEntry::untouched(int i) const {
    return proposedKind_[i] != 0 && Utility::SelectedItemData(b_.dKubun[i]) == proposedKind_[i] &&
           b_.dNaiyou[i]->text().trimmed().isEmpty() && noAmount(b_.dGaku[i]);
}

void CashLineEntry::SumGaku() {
    Currency total;
    for (const TextBox *g : b_.dGaku) total += shownAmount(g);
    b_.dGakukei->setText(Utility::RightFormat(total, TotalMask));
}

void CashLineEntry::DeleteLine(int i) {
    if (i < 0 || i >= CashLineCount) return;
    for (int j = i + 1; j < CashLineCount; ++j) {
        b_.dKubun[j - 1]->setCurrentIndex(b_.dKubun[j]->currentIndex());
        b_.dNaiyou[j - 1]->setText(b_.dNaiyou[j]->text());
        b_.dGaku[j - 1]->setText(b_.dGaku[j]->text());
        proposedKind_[j - 1] = proposedKind_[j];
    }
    clearLine(CashLineCount - 1);
    SumGaku();
}

void CashLineEntry::InsertLine(int i) {
    if (i < 0 || i >= CashLineCount) return;
    // The last line would drop off the slip: it is refused with a word
    // rather than lose what was typed there.
    if (!empty(LastLine)) {
        QApplication::beep();
        Utility::Alert(FullSlipMessage());
        return;
    }
    for (int j = CashLineCount - 2; j >= i; --j) {
        b_.dKubun[j + 1]->setCurrentIndex(b_.dKubun[j]->currentIndex());
        b_.dNaiyou[j + 1]->setText(b_.dNaiyou[j]->text());
        b_.dGaku[j + 1]->setText(b_.dGaku[j]->text());
        proposedKind_[j + 1] = proposedKind_[j];
    }
    clearLine(i);
    SumGaku();
}

int CashLineEntry::lineOf(const QObject *control) const {
    for (int i = 0; i < CashLineCount; ++i)
        if (control == b_.dKubun[i] || control == b_.dNaiyou[i] || control == b_.dGaku[i]) return i;
    return -1;
}

bool CashLineEntry::lineKey(QObject *watched, int key) {
    const int i = lineOf(watched);
    if (key == Qt::Key_Escape) {
        binder_.Action(mBureaucrat::Command::Close);
        return true;
    }
    // Every function key is the screen's, but F6 that opens a kind list.
    if (IsFunctionKey(key) && !(key == Qt::Key_F6 && watched == b_.dKubun[i])) {
        commandKey_(key);
        return true;
    }
    if (watched == b_.dKubun[i]) return kindKey(i, key);
    if (watched == b_.dNaiyou[i]) return textKey(i, key);
    return amountKey(i, key);
}

bool CashLineEntry::kindKey(int i, int key) {
    switch (key) {
    case Qt::Key_Return:
        if (b_.dKubun[i]->currentIndex() < 0) {
            // The partner's usual payment kind, proposed.
            const std::optional<long> usual =
                UsualPaymentKind(session_.db(), kind_, long(Utility::SelectedItemData(next_.partner)));
            if (usual) Utility::SelectByItemData(b_.dKubun[i], qlonglong(*usual));
            if (b_.dKubun[i]->currentIndex() >= 0) proposedKind_[i] = *usual;
        }
        Utility::FocusSelectAll(b_.dNaiyou[i]);
        return true;
    case Qt::Key_Down:
        if (i < LastLine) b_.dKubun[i + 1]->setFocus();
        return true;
    case Qt::Key_Up:
        if (i == 0) Utility::FocusSelectAll(next_.invoiceNumber);
        else b_.dKubun[i - 1]->setFocus();
        return true;
    case Qt::Key_Delete:
        clearLine(i);
        SumGaku();
        return true;
    default: return false;  // F6 opens the list
    }
}

bool CashLineEntry::textKey(int i, int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Down:
        b_.dNaiyou[i]->fitText();
        Utility::FocusSelectAll(b_.dGaku[i]);
        return true;
    case Qt::Key_Up: b_.dKubun[i]->setFocus(); return true;
    default: return false;
    }
}

bool CashLineEntry::amountKey(int i, int key) {
    switch (key) {
    case Qt::Key_Return:
        if (!confirmAmount(i)) return true;
        if (i < LastLine) b_.dKubun[i + 1]->setFocus();
        else confirmLastLine();
        return true;
    case Qt::Key_Up: Utility::FocusSelectAll(b_.dNaiyou[i]); return true;
    default: return false;
    }
}

// The amount is read and shown in its mask; one that is no amount, or
// would make the total too large, is refused and stays as typed.
bool CashLineEntry::confirmAmount(int i) {
    QString why;
    const std::optional<Currency> amount = ReadAmount(b_.dGaku[i]->text(), &why);
    if (!amount) {
        Utility::Alert(why);
        Utility::FocusSelectAll(b_.dGaku[i]);
        return false;
    }
    Currency total = *amount;
    for (int j = 0; j < CashLineCount; ++j)
        if (j != i) total += shownAmount(b_.dGaku[j]);
    if (!TotalFits(total)) {
        Utility::Alert(TotalTooLargeMessage());
        Utility::FocusSelectAll(b_.dGaku[i]);
        return false;
    }
    b_.dGaku[i]->setText(Utility::RightFormat(*amount, AmountMask));
    SumGaku();
    return true;
}

void CashLineEntry::confirmLastLine() {
    if (Utility::Confirm(QStringLiteral("登録します。\nよろしいですか？"), QStringLiteral("OK"), QStringLiteral("キャンセル"))) {
        int key = Qt::Key_F10;
        commandKey_(key);
    }
    Utility::FocusSelectAll(next_.slipNumber);
}

}  // namespace zv::cash
