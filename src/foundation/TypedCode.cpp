/*
 * Collects the digits of a code key by key and shows them in a label laid over the combo box.
 * take() tells its caller whether it used the key, and clear() empties the digits but keeps the
 * label for reuse. One digit string and one label serve whichever box was typed in last.
 */
#include "foundation/TypedCode.h"

#include "foundation/BoxRefusal.h"
#include "foundation/FocusRing.h"

#include <QComboBox>
#include <QLabel>

namespace zv {

namespace {
// Codes of list entries are whole numbers of at most nine digits.
constexpr int MaxDigits = 9;

bool isDigitKey(int key, Qt::KeyboardModifiers modifiers) {
    // Shift and the keypad flag are left out, so keypad digits count while Ctrl+5 does not.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return key >= Qt::Key_0 && key <= Qt::Key_9 && held == Qt::NoModifier;
}
}  // namespace

bool TypedCode::take(QComboBox *box, int key, Qt::KeyboardModifiers modifiers) {
    if (isDigitKey(key, modifiers)) {
        // A tenth digit is dropped but still counts as taken; 999999999 fits a 32-bit long, so
        // code() cannot overflow.
        if (digits_.size() < MaxDigits) digits_ += QChar(u'0' + (key - Qt::Key_0));
    } else if (key == Qt::Key_Backspace && !digits_.isEmpty()) {
        digits_.chop(1);
    } else {
        return false;
    }
    show(box);
    return true;
}

void TypedCode::clear() {
    digits_.clear();
    if (display_) display_->hide();
}

bool TypedCode::isOn(const QComboBox *box) const { return !digits_.isEmpty() && display_ && display_->parentWidget() == box; }

QString TypedCode::unknownCodeMessage(const QString &caption, long code, const QString &master) {
    return Utility::UnknownCodeRefusal(caption, QString::number(code), master);
}

void TypedCode::show(QComboBox *box) {
    if (digits_.isEmpty()) {
        clear();
        return;
    }
    // The digits stand over the left of the box, where its entry is read,
    // inside the ring that marks the focus.
    if (!display_) {
        // The label belongs to the box it sits on and dies with it; the QPointer then turns null
        // and a new label is made.
        display_ = new QLabel;
        display_->setObjectName(QStringLiteral("typedCode"));
        display_->setStyleSheet(QStringLiteral("color: black; background: rgb(255,255,160); border: 1px solid black; padding: 0 4px;"));
        display_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        display_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // setParent() hides a widget, so the show() below is needed after a move to another box.
    if (display_->parentWidget() != box) display_->setParent(box);
    display_->setText(QStringLiteral("コード %1").arg(digits_));
    const int inset = FocusRing::Width + 1;
    const int width = qMin(display_->sizeHint().width(), box->width() - 2 * inset);
    display_->setGeometry(inset, inset, width, box->height() - 2 * inset);
    display_->show();
    display_->raise();
}

}  // namespace zv
