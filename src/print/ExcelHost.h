#pragma once
// What the spreadsheet bridge needs from the rest of the program, as
// replaceable calls: the messages it shows, where a filled book's pages
// go, and a few facts about the moment. Every call has a plain default;
// the program (or a test) replaces the ones it serves itself:
//
//   Excel::host().previewPdf = [](const QStringList &pdfs) { ... };

#include "print/PrintJob.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace zv::Excel {

struct Host {
    // A message for the user (default: the shared alert).
    std::function<void(const QString &text)> alert;
    // A yes/no question; true for yes (default: the shared question).
    std::function<bool(const QString &question)> confirm;
    // The progress notice shown while a book is made (default: the shared
    // progress notice) and its end.
    std::function<void(const QString &text)> showNotice;
    std::function<void()> hideNotice;

    // The pages of a filled book as PDF files, in page order. printPdf
    // puts them on the printer the user chose and returns false when
    // nothing was printed (it has told the user why); previewPdf shows
    // them and returns when the preview is closed. The files are removed
    // after the call returns. Left unset, the bridge saves the PDF files
    // in the export folder and tells the user where.
    std::function<bool(const QStringList &pdfFiles)> printPdf;
    std::function<void(const QStringList &pdfFiles)> previewPdf;

    // Opens a saved book (or a folder) in the program the desktop chooses
    // for it (default: the desktop's own opener).
    std::function<void(const QString &path)> open;

    std::function<QDateTime()> now;
    // The object name of the active window ("Slip_frm" for the slip
    // screen); default: the application's active window.
    std::function<QString()> activeWindowName;
    // The office suite's program that turns books into PDF; empty when it
    // is not installed. Default: "soffice" or "libreoffice" on the PATH.
    std::function<QString()> officeProgram;
    // The paper and orientation the printer choice holds, which a filled
    // book's pages come out on (default: the current printer setting).
    std::function<LayoutPaper()> chosenPaper;
};

// The calls in use; members may be replaced one by one.
Host &host();
// Every call back to its default.
void resetHost();

// The progress notice and the hourglass pointer for as long as it lives.
class BusyNotice {
public:
    explicit BusyNotice(const QString &text);
    ~BusyNotice();
    BusyNotice(const BusyNotice &) = delete;
    BusyNotice &operator=(const BusyNotice &) = delete;
};

}  // namespace zv::Excel
