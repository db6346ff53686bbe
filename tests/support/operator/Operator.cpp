// An operator for the real program, loaded into it by a test with
// LD_PRELOAD: it answers the password prompt with ZORVEK_OPERATOR_PASSWORD
// (empty when unset), takes the choice ZORVEK_OPERATOR_CHOOSE (as "はい")
// in every question that offers it, and watches what comes up. It writes
// a line to standard output for each question it answers,
//   "asked: <texts>"    the question, its choice taken with Return,
// and one line on which it ends the program:
//   "menu: <caption>"   the menu is up and takes work (exit code 0)
//   "box: <texts>"      any other dialog came up first (exit code 3)
// The test reads the lines; nothing of the program knows of this.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

void tell(const QString &line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString textsOf(const QWidget *dialog) {
    QStringList texts;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        if (!label->text().isEmpty()) texts << label->text();
    return texts.join(QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QLineEdit *passwordBox(const QWidget *dialog) {
    for (QLineEdit *box : dialog->findChildren<QLineEdit *>())
        if (box->echoMode() == QLineEdit::Password) return box;
    return nullptr;
}

QRadioButton *choiceToTake(const QWidget *dialog) {
    const QString wanted = qEnvironmentVariable("ZORVEK_OPERATOR_CHOOSE");
    if (wanted.isEmpty()) return nullptr;
    for (QRadioButton *choice : dialog->findChildren<QRadioButton *>())
        if (choice->text() == wanted) return choice;
    return nullptr;
}

bool isMenuAtWork(const QWidget *w) {
    return w->isVisible() && w->isEnabled() && QByteArray(w->metaObject()->className()) == "zv::main_menu";
}

void look() {
    if (QWidget *dialog = QApplication::activeModalWidget()) {
        if (!dialog->isVisible()) return;
        if (QLineEdit *box = passwordBox(dialog)) {
            box->setText(qEnvironmentVariable("ZORVEK_OPERATOR_PASSWORD"));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &enter);
            return;
        }
        if (QRadioButton *choice = choiceToTake(dialog)) {
            tell(QStringLiteral("asked: ") + textsOf(dialog));
            choice->setFocus();
            choice->setChecked(true);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(choice, &enter);
            return;
        }
        tell(QStringLiteral("box: ") + textsOf(dialog));
        ::_exit(3);  // a dialog's own loop would not let the program end
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (isMenuAtWork(w)) {
            tell(QStringLiteral("menu: ") + w->windowTitle());
            QCoreApplication::exit(0);
            return;
        }
}

void startWatching() {
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] { look(); });
    timer->start(50);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startWatching)
