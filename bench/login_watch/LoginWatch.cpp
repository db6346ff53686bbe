// Loaded into a program by the start-up benchmark (LD_PRELOAD): the moment
// a window asking for a password is shown, it writes "login" to standard
// output and ends the program at once. The benchmark takes that moment as
// the end of the start.

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

class LoginWatch : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto *window = static_cast<QWidget *>(watched);
            for (const QLineEdit *box : window->findChildren<QLineEdit *>())
                if (box->echoMode() == QLineEdit::Password) {
                    std::fputs("login\n", stdout);
                    std::fflush(stdout);
                    ::_exit(0);
                }
        }
        return false;
    }
};

void startWatching() { qApp->installEventFilter(new LoginWatch); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startWatching)
