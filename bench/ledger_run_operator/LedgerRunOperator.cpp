// Loaded into the real program by the ledger run's memory benchmark
// (LD_PRELOAD): an operator who logs in with an empty password and takes
// one of the two roads to the year's run, as ZORVEK_OPERATOR_ROAD says:
//   menu   walks the menu to "日次確定" (Right, then Down to the
//          thirteenth title of the first category, Return) and answers
//          its question "台帳処理を行い、Zorvekを終了しますか？" with はい
//   leave  leaves the menu (Escape) and answers "終了しますか？" with はい
// The program then runs the year's ledgers and ends by itself. Into the
// file named by ZORVEK_OPERATOR_REPORT
// it writes "menu <kB>", what the program held resident when the menu
// came up, and "asked", once the question is answered. Any other window
// that asks something ends the program at once, its texts written as
// "box: <texts>" (exit code 3).

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

namespace {

bool leaving() { return qEnvironmentVariable("ZORVEK_OPERATOR_ROAD") == QLatin1String("leave"); }

// The question the road answers with はい.
QString question() {
    return leaving() ? QStringLiteral("終了しますか？") : QStringLiteral("台帳処理を行い、Zorvekを終了しますか？");
}
constexpr int DownsToLedgerRun = 12;  // from the first title to the thirteenth

void report(const QByteArray &line) {
    QFile f(qEnvironmentVariable("ZORVEK_OPERATOR_REPORT"));
    if (f.open(QIODevice::Append)) f.write(line + '\n');
}

QByteArray residentKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return "0";
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first();
    return "0";
}

QStringList textsOf(const QWidget *dialog) {
    QStringList texts;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        if (!label->text().isEmpty()) texts << label->text();
    return texts;
}

void press(QWidget *to, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &event);
}

bool answerDialog(QWidget *dialog) {
    for (QLineEdit *box : dialog->findChildren<QLineEdit *>())
        if (box->echoMode() == QLineEdit::Password) {
            box->clear();
            press(box, Qt::Key_Return);
            return true;
        }
    QStringList texts = textsOf(dialog);
    if (texts.contains(question()))
        for (QAbstractButton *choice : dialog->findChildren<QAbstractButton *>())
            if (choice->text() == QStringLiteral("はい") && choice->isChecked()) {
                report("asked");
                press(choice, Qt::Key_Return);
                return true;
            }
    for (const QAbstractButton *choice : dialog->findChildren<QAbstractButton *>())
        texts << QLatin1Char('[') + choice->text() + (choice->isChecked() ? QLatin1String("*]") : QLatin1String("]"));
    report("box: " + texts.join(QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8());
    ::_exit(3);  // a dialog's own loop would not let the program end
}

bool isMenuAtWork(const QWidget *w) {
    return w->isVisible() && w->isEnabled() && QByteArray(w->metaObject()->className()) == "zv::main_menu";
}

void look() {
    static bool walked = false;
    if (QWidget *dialog = QApplication::activeModalWidget()) {
        if (dialog->isVisible()) answerDialog(dialog);
        return;
    }
    if (walked) return;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!isMenuAtWork(w)) continue;
        for (QWidget *keys : w->findChildren<QWidget *>()) {
            if (QByteArray(keys->metaObject()->className()) != "zv::MenuScreen") continue;
            walked = true;
            report("menu " + residentKb());
            if (!leaving()) {
                press(keys, Qt::Key_Right);
                for (int i = 0; i < DownsToLedgerRun; ++i) press(keys, Qt::Key_Down);
            }
            // The last key opens the question in its own loop: pressed from
            // the event loop, so that this look ends first.
            const int last = leaving() ? Qt::Key_Escape : Qt::Key_Return;
            QTimer::singleShot(0, keys, [keys, last] { press(keys, last); });
            return;
        }
    }
}

void startOperating() {
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] { look(); });
    timer->start(50);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startOperating)
