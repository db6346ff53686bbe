/*
 * Ties the bridge's desktop calls to the program's own functions, picks the host that answers for
 * the work at hand, and ties the notice and hourglass to an object's lifetime.
 */
#include "print/ExcelHost.h"

#include "foundation/Dialogs.h"
#include "foundation/WorkAtHand.h"
#include "print/ExcelOutput.h"
#include "print/ExcelPdf.h"
#include "print/dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace zv::Excel {

Host ProgramHost() {
    Host h;
    h.printPdf = print::printPdfPages;
    h.previewPdf = print::previewPdfPages;
    h.open = [](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    h.now = [] { return QDateTime::currentDateTime(); };
    h.officeProgram = findOfficeProgram;
    // Reads the printer choice at each call, so a host built once still gives the current paper.
    h.chosenPaper = [] { return LayoutPaper{dialog::CurrentPaper(), dialog::CurrentOrientation()}; };
    return h;
}

const Host &hostAtWork() {
    // A named host lives as long as the work that names it.
    if (const std::shared_ptr<const Host> named = Utility::ServicesAtWork().spreadsheets) return *named;
    static const Host program = ProgramHost();
    return program;
}

BusyNotice::BusyNotice(const QString &text) {
    Utility::ShowMessage(text);
    // Qt stacks override cursors, so each one set here needs the one restore in the destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyNotice::~BusyNotice() {
    QApplication::restoreOverrideCursor();
    Utility::HideMessage();
}

}  // namespace zv::Excel
