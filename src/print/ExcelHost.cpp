#include "print/ExcelHost.h"

#include "print/ExcelPdf.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

namespace zv::Excel {

namespace {

QPointer<QLabel> &noticeWindow() {
    static QPointer<QLabel> window;
    return window;
}

void showNoticeWindow(const QString &text) {
    QPointer<QLabel> &window = noticeWindow();
    if (!window) {
        window = new QLabel;
        window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setFrameStyle(QFrame::Box | QFrame::Plain);
        window->setAlignment(Qt::AlignCenter);
        window->setMargin(24);
    }
    window->setText(text);
    window->adjustSize();
    if (QWidget *owner = QApplication::activeWindow())
        window->move(owner->geometry().center() - window->rect().center());
    window->show();
    window->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void hideNoticeWindow() {
    if (QPointer<QLabel> &window = noticeWindow())
        window->close();
}

Host defaults() {
    Host h;
    h.alert = [](const QString &text) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Zorvek"), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    };
    h.showNotice = showNoticeWindow;
    h.hideNotice = hideNoticeWindow;
    h.now = [] { return QDateTime::currentDateTime(); };
    h.activeWindowName = [] {
        const QWidget *w = QApplication::activeWindow();
        return w ? w->objectName() : QString();
    };
    h.saveSlipCopy = [] { return false; };
    h.officeProgram = findOfficeProgram;
    return h;
}

}  // namespace

Host &host() {
    static Host h = defaults();
    return h;
}

void resetHost() {
    host() = defaults();
}

BusyNotice::BusyNotice(const QString &text) {
    host().showNotice(text);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyNotice::~BusyNotice() {
    QApplication::restoreOverrideCursor();
    host().hideNotice();
}

}  // namespace zv::Excel
