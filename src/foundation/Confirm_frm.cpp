/*
 * Asks a question with two radio buttons and reports which was taken. setQuestion() fills in the
 * texts and preselects an answer; it belongs before showing, since only showEvent() fits the
 * layout to the text. While the dialog is open, the event filter on the radio buttons turns arrows
 * into a change of selection and Enter into accept(). The caller then asks firstChosen(), which
 * combines the dialog's result with the checked button.
 */
#include "foundation/Confirm_frm.h"

#include "foundation/DialogIcons.h"
#include "foundation/Fonts.h"
#include "foundation/SysFunc.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>

namespace zv {

namespace {

// The widest the question grows before its lines wrap: the dialog then
// takes at most three quarters of the screen's width.
int widestQuestion(const QWidget *form, const QLabel *question) {
    const QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    // What the form takes up beside the question is deducted: on a screen 1024 wide the whole
    // dialog may reach 768, the question 768 less that part.
    return screenWidth * 3 / 4 - (form->width() - question->width());
}

}  // namespace

Confirm_frm::Confirm_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("選択"));
    resize(Twips(5340), Twips(2160));
    Question = new QLabel(this);
    Question->setObjectName(QStringLiteral("Question"));
    Question->setGeometry(TwipsRect(990, 150, 4245, 315));
    Question->setFont(Fonts::PGothic(12));
    Question->setTextFormat(Qt::PlainText);  // a name in the question is never read as markup
    Question->setWordWrap(true);
    Question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Question->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 192); }"));
    Frame = new QGroupBox(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    Frame->setGeometry(TwipsRect(990, 525, 4245, 1020));
    for (int i = 0; i < 2; ++i) {
        // Sharing the frame as parent makes the two exclusive: checking one unchecks the other.
        Option[i] = new QRadioButton(Frame);
        Option[i]->setObjectName(QStringLiteral("Option%1").arg(i));
        Option[i]->setFont(Fonts::PGothic(12));
        Option[i]->setGeometry(TwipsRect(210, i == 0 ? 150 : 570, 3855, 240 + 60));
        // The focused radio button gets the keys before the dialog does, so arrows and Enter have
        // to be caught on it.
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

void Confirm_frm::setQuestion(const QString &question, const QString &first, const QString &second, bool risky) {
    // fitQuestion() splits at the bare line feed, so a carriage return must not stay in the
    // measured lines.
    Question->setText(QString(question).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Option[0]->setText(first);
    Option[1]->setText(second);
    QRadioButton *selected = Option[risky ? 1 : 0];
    selected->setChecked(true);
    // The focus goes with the check mark, because the event filter takes the button that receives
    // the key as the selected one.
    selected->setFocus();
}

// Closing the dialog leaves the first button checked, so the result has to be tested too.
bool Confirm_frm::firstChosen() const { return result() == QDialog::Accepted && Option[0]->isChecked(); }

void Confirm_frm::fitQuestion() {
    const QFontMetrics metrics(Question->font());
    int widest = 0;
    for (const QString &line : Question->text().split(u'\n')) widest = qMax(widest, metrics.horizontalAdvance(line));
    const int margins = Question->contentsMargins().left() + Question->contentsMargins().right() + 2;
    const int widestAllowed = qMax(Question->width(), widestQuestion(this, Question));
    // Never narrower than now: at 300 wide with 600 allowed, a line needing 500 gives 500, and one
    // needing 900 gives 600 and wraps.
    const int width = qBound(Question->width(), widest + margins, widestAllowed);
    // The height depends on the wrapping, so it is asked for only once the width is settled.
    const int height = qMax(Question->height(), Question->heightForWidth(width));
    const int wider = width - Question->width();
    const int taller = height - Question->height();
    // Neither difference can be negative, so a shorter question shown later does not shrink the
    // dialog.
    if (wider <= 0 && taller <= 0) return;
    Question->resize(width, height);
    Frame->setGeometry(Frame->x(), Frame->y() + taller, Frame->width() + wider, Frame->height());
    Label1->setGeometry(Label1->x(), Label1->y() + taller, Label1->width() + wider, Label1->height());
    resize(this->width() + wider, this->height() + taller);
    Utility::CenterForm(this);
}

void Confirm_frm::showEvent(QShowEvent *event) {
    // After the form scaling: the question is measured in the font shown.
    fitQuestion();
    QDialog::showEvent(event);
}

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
    // QDialog would reject on Esc; returning here keeps the question open.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

}  // namespace zv
