#pragma once
// Filled spreadsheet books reach the printer and the preview window the
// same way as every other print: their PDF pages become a document of
// page pictures for the screen, which keeps the PDF files it was made
// from; the printer chosen for the run (or FM's print) takes those files'
// pages as drawing, the PDF entry the files themselves.

#include <QStringList>

class QWidget;

namespace zv::print {

class RecordedDocument;

// The pages of the PDF files as a document of whole-page pictures, with
// the files as its source; an empty document with a reason when a file
// cannot be read.
RecordedDocument documentFromPdf(const QStringList &pdfFiles, QString *error);

// The spreadsheet bridge's print and preview in the program
// (Excel::ProgramHost): the pages on the printer chosen for the run, or in
// the preview window over `parent`; a file that cannot be read is told.
bool printPdfPages(const QStringList &pdfFiles);
void previewPdfPages(const QStringList &pdfFiles, QWidget *parent);

}  // namespace zv::print
