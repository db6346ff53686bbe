#include "foundation/Confirm_frm.h"

#include "foundation/DialogIcons.h"
#include "foundation/Fonts.h"
#include "foundation/SysFunc.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

namespace zv {

Confirm_frm::Confirm_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("選択"));
    resize(Twips(5340), Twips(2160));
    Frame = new QGroupBox(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    Frame->setGeometry(TwipsRect(990, 150, 4245, 1395));
    Frame->setFont(Fonts::PGothic(12));
    Frame->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0, 0, 192); } QRadioButton { color: black; }"));
    for (int i = 0; i < 2; ++i) {
        Option[i] = new QRadioButton(Frame);
        Option[i]->setObjectName(QStringLiteral("Option%1").arg(i));
        Option[i]->setFont(Fonts::PGothic(12));
        Option[i]->setGeometry(TwipsRect(210, i == 0 ? 480 : 960, 3855, 240 + 60));
        Option[i]->installEventFilter(this);
    }
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(DialogIcons::TalkingFace());
    image->setGeometry(TwipsRect(120, 480, 480, 480));
    Label1 = new QLabel(QStringLiteral("↑、↓、リターンキーで決定します。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(TwipsRect(300, 1740, 4815, 255));
    Label1->setFrameShape(QFrame::Box);
    Label1->setAutoFillBackground(true);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::Window, QColor(192, 64, 0));
    pal.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(pal);
}

void Confirm_frm::setQuestion(const QString &question, const QString &first, const QString &second) {
    Frame->setTitle(question);
    Option[0]->setText(first);
    Option[1]->setText(second);
    Option[0]->setChecked(true);
    Option[0]->setFocus();
}

bool Confirm_frm::firstChosen() const { return result() == QDialog::Accepted && Option[0]->isChecked(); }

bool Confirm_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) {
        // Two choices: either arrow moves to the other one.
        QRadioButton *other = watched == Option[0] ? Option[1] : Option[0];
        other->setChecked(true);
        other->setFocus();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        accept();
        return true;
    }
    return false;
}

void Confirm_frm::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

}  // namespace zv
