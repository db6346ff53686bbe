#pragma once
// Filled spreadsheet books reach the printer and the preview window the
// same way as every other print: their PDF pages become a document of
// page pictures, which goes to the printer chosen for the run or to FM.

#include <QStringList>

namespace zv::print {

class RecordedDocument;

// The pages of the PDF files as a document of whole-page pictures; an
// empty document with a reason when a file cannot be read.
RecordedDocument documentFromPdf(const QStringList &pdfFiles, QString *error);

// Points the spreadsheet bridge's print and preview at the print engine.
void connectExcelOutput();

}  // namespace zv::print
