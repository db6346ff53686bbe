#include "foundation/BoxCaption.h"

#include <QComboBox>
#include <QLabel>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <climits>

namespace zv::Utility {

namespace {

const char *const BoxName = "zvBoxCaption";

QRect placeIn(const QWidget *w, const QWidget *window) { return {w->mapTo(window, QPoint(0, 0)), w->size()}; }

// A row's number beside the boxes of a grid's row.
bool isRowNumber(const QString &text) {
    for (const QChar c : text)
        if (!c.isDigit()) return false;
    return true;
}

QString labelBeside(const QWidget *box) {
    const QWidget *window = box->window();
    const QRect at = placeIn(box, window);
    QString left, above;
    int leftGap = INT_MAX, aboveGap = INT_MAX;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        const QString text = label->text().trimmed();
        if (text.isEmpty() || !label->isVisibleTo(window)) continue;
        if (label->buddy() == box) return text;
        if (isRowNumber(text)) continue;
        const QRect l = placeIn(label, window);
        if (l.right() <= at.left() && l.top() <= at.center().y() && l.bottom() >= at.center().y()) {
            if (at.left() - l.right() < leftGap) {
                leftGap = at.left() - l.right();
                left = text;
            }
        } else if (l.bottom() <= at.top() && l.left() < at.right() && l.right() > at.left() && at.top() - l.bottom() < aboveGap) {
            aboveGap = at.top() - l.bottom();
            above = text;
        }
    }
    return left.isEmpty() ? above : left;
}

}  // namespace

void NameBox(QWidget *box, const QString &caption) { box->setProperty(BoxName, caption); }

QString CaptionOfBox(const QWidget *box) {
    QString caption = box->property(BoxName).toString();
    if (caption.isEmpty()) caption = labelBeside(box);
    if (!caption.isEmpty()) return QStringLiteral("「%1」").arg(caption);
    return qobject_cast<const QComboBox *>(box) ? QStringLiteral("この一覧") : QStringLiteral("この項目");
}

}  // namespace zv::Utility
