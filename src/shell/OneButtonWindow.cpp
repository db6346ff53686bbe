/*
 * Builds a window with a heading above one button and closes it on Esc; what a click does is left
 * to whoever connects the button.
 */
#include "shell/OneButtonWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv {

OneButtonWindow::OneButtonWindow(const QString &heading, const QString &button, QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    Heading = new QLabel(heading, this);
    layout->addWidget(Heading);
    Command = new QPushButton(button, this);
    // The filter sees the button's keys before the button does, so Esc closes the window from
    // there.
    Command->installEventFilter(this);
    layout->addWidget(Command);
}

bool OneButtonWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Command && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv
