#include "foundation/BoxRefusal.h"

#include "foundation/Dialogs.h"
#include "foundation/MasterPlaces.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <utility>

namespace zv::Utility {

namespace {

// The digits as the messages write them: full width.
QString wideNumber(int n) {
    QString text = QString::number(n);
    for (QChar &c : text)
        if (c.isDigit()) c = QChar(c.unicode() - u'0' + 0xFF10);
    return text;
}

void selectText(QWidget *box) {
    if (auto *line = qobject_cast<QLineEdit *>(box)) line->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(box)) spin->selectAll();
}

class EnteredFigureCheck : public QObject {
public:
    EnteredFigureCheck(QLineEdit *box, BoxCheck check) : QObject(box), box_(box), check_(std::move(check)) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != box_ || event->type() != QEvent::KeyPress || !LeavesForward(static_cast<QKeyEvent *>(event)))
            return false;
        const QString refusal = check_(box_->text());
        if (refusal.isEmpty()) return false;
        RefuseBox(box_, refusal);
        return true;
    }

private:
    QLineEdit *box_;
    BoxCheck check_;
};

}  // namespace

void RefuseBox(QWidget *box, const QString &message) {
    Alert(message);
    // The window gets the keys back when the message closes, on its focus widget.
    box->setFocus(Qt::OtherFocusReason);
    selectText(box);
}

bool LeavesForward(const QKeyEvent *key) {
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: return true;
    case Qt::Key_Tab: return !(key->modifiers() & Qt::ShiftModifier);
    default: return false;
    }
}

QString RangeRefusal(const QString &caption, int low, int high) {
    return QStringLiteral("「%1」の範囲は%2から%3です。").arg(caption, wideNumber(low), wideNumber(high));
}

QString NotEnteredRefusal(const QString &caption) { return QStringLiteral("%1が入力されていません。").arg(caption); }

QString UnknownCodeRefusal(const QString &caption, const QString &code, const QString &master) {
    return MasterPlaces::registerFirst(QStringLiteral("%1にコード%2はありません。").arg(caption, code), master);
}

void RefuseWhenEntered(QLineEdit *box, BoxCheck check) { new EnteredFigureCheck(box, std::move(check)); }

}  // namespace zv::Utility
