#include "print/ExcelHost.h"

#include "foundation/Dialogs.h"
#include "print/ExcelPdf.h"
#include "print/dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace zv::Excel {

namespace {

Host defaults() {
    Host h;
    h.alert = [](const QString &text) { Utility::Alert(text); };
    h.confirm = [](const QString &question) {
        return Utility::Confirm(question, QStringLiteral("はい"), QStringLiteral("いいえ"));
    };
    h.showNotice = [](const QString &text) { Utility::ShowMessage(text); };
    h.hideNotice = [] { Utility::HideMessage(); };
    h.open = [](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    h.now = [] { return QDateTime::currentDateTime(); };
    h.activeWindowName = [] {
        const QWidget *w = QApplication::activeWindow();
        return w ? w->objectName() : QString();
    };
    h.officeProgram = findOfficeProgram;
    h.chosenPaper = [] { return LayoutPaper{dialog::CurrentPaper(), dialog::CurrentOrientation()}; };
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
