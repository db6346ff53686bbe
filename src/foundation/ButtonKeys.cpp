// The program is worked from the keyboard: Enter on a focused push button
// presses it, on every screen. A dialog's buttons do so by themselves; a
// push button of any other window let the key pass to its window, where
// nothing took it. Such a button is made to press itself on Enter when the
// key reaches it, so a window that handles Enter on the button itself
// still comes first.

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace zv {

namespace {

class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && !button->autoDefault() && !qobject_cast<QDialog *>(button->window()))
            button->setAutoDefault(true);
        return false;
    }
};

void installEnterPressesButtons() {
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new EnterPressesButtons(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installEnterPressesButtons)

}  // namespace zv
