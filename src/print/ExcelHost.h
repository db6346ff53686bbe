#pragma once
// What the spreadsheet bridge asks of the desktop, as replaceable calls:
// where a filled book's pages go, how a saved book is opened, the time,
// the office suite and the paper the printer choice holds. The program's
// own (ProgramHost) serves them; a session's services may name others
// (Services::spreadsheets), which a test does:
//
//   Excel::Host h = Excel::ProgramHost();
//   h.officeProgram = [] { return QString(); };
//   services.spreadsheets = std::make_shared<const Excel::Host>(h);
//
// Its messages, questions and notices go to the dialog service of the
// work at hand (foundation/Dialogs.h).

#include "print/PrintJob.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zv::Excel {

struct Host {
    // The pages of a filled book as PDF files, in page order. printPdf
    // puts them on the printer the user chose and returns false when
    // nothing was printed (it has told the user why); previewPdf shows
    // them over `parent` (the window the print was made for) and returns
    // when the preview is closed. The files are removed after the call
    // returns. Left unset, the bridge saves the PDF files in the export
    // folder and tells the user where.
    std::function<bool(const QStringList &pdfFiles)> printPdf;
    std::function<void(const QStringList &pdfFiles, QWidget *parent)> previewPdf;

    // Opens a saved book (or a folder) in the program the desktop chooses
    // for it.
    std::function<void(const QString &path)> open;

    std::function<QDateTime()> now;
    // The office suite's program that turns books into PDF; empty when it
    // is not installed.
    std::function<QString()> officeProgram;
    // The paper and orientation the printer choice holds, which a filled
    // book's pages come out on.
    std::function<LayoutPaper()> chosenPaper;
};

// The program's own: the print engine's printer and preview window, the
// desktop's opener, the clock, "soffice" or "libreoffice" on the PATH and
// the current printer setting.
Host ProgramHost();

// The host of the work at hand: the one its services name, else the
// program's own.
const Host &hostAtWork();

// The progress notice and the hourglass pointer for as long as it lives.
class BusyNotice {
public:
    explicit BusyNotice(const QString &text);
    ~BusyNotice();
    BusyNotice(const BusyNotice &) = delete;
    BusyNotice &operator=(const BusyNotice &) = delete;
};

}  // namespace zv::Excel
