/*
 * Asks for one line of text. The constructor lays out the icon, prompt and box, setPrompt fills
 * them, and answer reads the box once the dialog has ended. Keys typed in the box pass the event
 * filter first, which accepts the dialog on Enter.
 */
#include "foundation/Request_frm.h"

#include "foundation/DialogIcons.h"
#include "foundation/SysFunc.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zv {

Request_frm::Request_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Zorvek"));
    resize(Twips(6075), Twips(1020));
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(DialogIcons::StopHand());
    image->setGeometry(TwipsRect(210, 330, 480, 480));
    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("Message"));
    Message->setGeometry(TwipsRect(930, 120, 4695, 315));
    ebox = new QLineEdit(this);
    ebox->setObjectName(QStringLiteral("ebox"));
    ebox->setGeometry(TwipsRect(900, 540, 4755, 285 + 60));
    // The box has to be watched itself: Qt would otherwise use Tab to move the focus before the
    // dialog's own key handler saw it.
    ebox->installEventFilter(this);
}

void Request_frm::setPrompt(const QString &prompt, const QString &defaultAnswer, bool masked) {
    Message->setText(prompt);
    ebox->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    ebox->setText(defaultAnswer);
    // Selected after setText, which clears any selection.
    ebox->setSelection(0, int(defaultAnswer.size()));
    ebox->setFocus();
}

// An empty text accepted with Enter and a closed dialog look the same to the caller.
QString Request_frm::answer() const { return result() == QDialog::Accepted ? ebox->text() : QString(); }

bool Request_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched != ebox || event->type() != QEvent::KeyPress) return false;
    const auto *pressed = static_cast<QKeyEvent *>(event);
    // Tab is Enter here; Shift+Tab, as Up, has nowhere to go.
    const int key = dbAccess::TranslateTabKey(pressed->key(), pressed->modifiers());
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        accept();
        return true;
    }
    // A key the translation changed is swallowed; an unchanged one goes on to the box.
    return key != pressed->key();
}

void Request_frm::keyPressEvent(QKeyEvent *event) {
    // QDialog would reject the dialog on Esc, so the key must not reach it.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

}  // namespace zv
