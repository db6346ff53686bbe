#pragma once
// Sending a finished document to where prints go: the installed printer
// chosen for the run, or a PDF file when the PDF entry is chosen, or the
// preview window over the window the print was made for.

#include <QString>

class QWidget;

namespace zv::print {

class RecordedDocument;

// Prints the document on the current printer (dialog::CurrentPrinter); a
// document made from PDF files as those files' pages, drawn.
// For the PDF entry it writes a new file into the PDF folder and tells
// the user where. Throws PrintError when the device fails.
void sendToPrinter(const RecordedDocument &doc);
// The pages in the preview window (FM) over `parent` when `preview` (the
// setting PrintPreview), else sendToPrinter. Nothing for no page.
void SendOut(const RecordedDocument &doc, bool preview, QWidget *parent);
// Writes the document as a PDF file at `path`: a document made from PDF
// files (a spreadsheet form) as those files' pages joined, their text and
// fonts kept. On failure the file goes.
void writePdf(const RecordedDocument &doc, const QString &path);
// Makes the empty file of the next PDF print in `folder` (made when
// missing) under a name nothing there has yet, a link neither: "印刷" and
// the date and time, "印刷20250305143000.pdf". Throws PrintError when the
// folder refuses.
QString newPdfPath(const QString &folder);

}  // namespace zv::print
