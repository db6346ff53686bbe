/*
 * Builds a small notice window that takes no focus, and keeps its text readable while the caller
 * is busy. Each setText stores the text, widens label and window if needed, and only then paints,
 * so the paint already covers the new width.
 */
#include "foundation/Message_frm.h"

#include "foundation/DialogIcons.h"
#include "foundation/Fonts.h"
#include "foundation/PaintNow.h"
#include "foundation/SysFunc.h"
#include "foundation/WindowPlacement.h"

#include <QLabel>

namespace zv {

Message_frm::Message_frm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    // A notice: the window the work runs for keeps the keys.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Zorvek"));
    resize(Twips(6630), Twips(585));
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(DialogIcons::TalkingFace());
    image->setGeometry(TwipsRect(180, 60, 480, 480));
    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("Message"));
    Message->setFont(Fonts::PGothic(12));
    Message->setAlignment(Qt::AlignCenter);
    Message->setGeometry(TwipsRect(735, 120, 5715, 315 + 45));
    Utility::KeepPlacedOverOwner(this);
}

void Message_frm::setText(const QString &text) {
    Message->setText(text);
    widenToText();
    Utility::PaintNow(Message);
}

void Message_frm::widenToText() {
    // The empty rectangle sets no limit, so this is the text's natural width in the label's font.
    const int needed = Message->fontMetrics().boundingRect(QRect(), Qt::AlignCenter, Message->text()).width();
    const int grow = needed - Message->contentsRect().width();
    // The notice only grows: a shorter text later leaves the width as it is, so it does not jump
    // between steps.
    if (grow <= 0) return;
    // Both grow by the same width, the notice staying over its window and on the screen.
    Message->resize(Message->width() + grow, Message->height());
    resize(width() + grow, height());
    Utility::PlaceOverOwner(this);
}

}  // namespace zv
