#include "foundation/Alert_frm.h"

#include "foundation/DialogIcons.h"
#include "foundation/Fonts.h"
#include "foundation/SysFunc.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zv {

Alert_frm::Alert_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Zorvek"));
    resize(Twips(5970), Twips(1530));
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(DialogIcons::TalkingFace());
    image->setGeometry(TwipsRect(120, 360, 480, 480));
    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("Message"));
    Message->setFont(Fonts::Gothic(9));
    Message->setWordWrap(true);
    Message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Message->setGeometry(TwipsRect(720, 480, 5055, 540));
    Command = new QPushButton(QStringLiteral("OK"), this);
    Command->setObjectName(QStringLiteral("Command"));
    Command->setGeometry(TwipsRect(2280, 1080, 1215, 375));
    Command->setAutoDefault(true);
    Command->setDefault(true);
    connect(Command, &QPushButton::clicked, this, &QDialog::accept);
}

void Alert_frm::setMessage(const QString &text) {
    Message->setText(text);
    // A message longer than the label's lines makes the form taller, so
    // nothing of it is cut off.
    const int needed = Message->heightForWidth(Message->width());
    const int extra = needed - Message->height();
    if (extra > 0) {
        Message->resize(Message->width(), needed);
        Command->move(Command->x(), Command->y() + extra);
        resize(width(), height() + extra);
    }
}

void Alert_frm::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

}  // namespace zv
