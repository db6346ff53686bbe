#include "foundation/Message_frm.h"

#include "foundation/DialogIcons.h"
#include "foundation/Fonts.h"
#include "foundation/SysFunc.h"

#include <QCoreApplication>
#include <QLabel>

namespace zv {

Message_frm::Message_frm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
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
}

void Message_frm::setText(const QString &text) {
    Message->setText(text);
    if (!isVisible()) return;
    // Let the window system map and expose the notice, without handing it
    // the user's keys and clicks, then paint the text synchronously.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Message->repaint();
}

}  // namespace zv
