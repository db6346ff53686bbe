#pragma once
// Sending a finished document to where prints go: the installed printer
// chosen for the run, or a PDF file when the PDF entry is chosen.

#include <QString>

namespace zv::print {

class RecordedDocument;

// Prints the document on the current printer (dialog::CurrentPrinter).
// For the PDF entry it writes a new file into the PDF folder and tells
// the user where. Throws PrintError when the device fails.
void sendToPrinter(const RecordedDocument &doc);
// Writes the document as a PDF file at `path`.
void writePdf(const RecordedDocument &doc, const QString &path);
// A file name for the next PDF print in `folder` that no file has yet:
// "印刷" and the date and time, "印刷20250305143000.pdf".
QString newPdfPath(const QString &folder);

}  // namespace zv::print
