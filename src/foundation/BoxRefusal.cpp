#include "foundation/BoxRefusal.h"

#include "foundation/Dialogs.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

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

}  // namespace

void RefuseBox(QWidget *box, const QString &message) {
    Alert(message);
    // The window gets the keys back when the message closes, on its focus widget.
    box->setFocus(Qt::OtherFocusReason);
    selectText(box);
}

QString RangeRefusal(const QString &caption, int low, int high) {
    return QStringLiteral("「%1」の範囲は%2から%3です。").arg(caption, wideNumber(low), wideNumber(high));
}

}  // namespace zv::Utility
