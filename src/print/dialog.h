#pragma once
// Printer helpers. The program prints on one printer at a time: the one
// chosen last in the printer choice (Prt_frm), kept for the rest of the
// run and never written into the system's settings, so other programs
// and later runs keep the system's default printer. Until a choice is
// made it is the system's default printer, else the first installed one,
// else the PDF entry. A print reads it once: when its run starts
// (PB::RunJob) or its template book opens (Excel::TemplateBook). The
// printers are those of the work at hand (Printers()); a choice counts
// among the printers it was made in, so work handed other printers (a
// test's) starts without one.

#include "platform/print/PrinterCatalog.h"

#include <QString>

namespace zv::dialog {

// The printers of the work at hand: the catalog its services name
// (Services::printers), else the system's.
const print::PrinterCatalog &Printers();

// The printer prints go to, with its paper (Windows paper number) and
// orientation (1 portrait, 2 landscape).
struct PrinterSetting {
    print::PrinterInfo printer;
    int paper = 9;
    int orientation = 1;
};
PrinterSetting CurrentSetting();
print::PrinterInfo CurrentPrinter();
int CurrentPaper();
int CurrentOrientation();

// Makes the printer of that name the one this run prints on, with its own
// paper and orientation. A name no printer has changes nothing.
void SetDefaultPrinter(const QString &name);
// Paper and orientation of the current printer for this run.
void SetPaper(int paper, int orientation);

// Whether the current printer is a dot printer: below 300 dots per inch across.
void IsDotPrinter(bool &isDot);
bool IsDotPrinter();

// The folder PDF prints are written to: the one the services at work
// name (Services::pdfFolder), else "PDF" under the current folder.
QString PdfFolder();

}  // namespace zv::dialog
