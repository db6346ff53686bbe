#pragma once
// Turning filled books into PDF with the office suite in headless mode,
// where it is installed. It runs with a profile of its own, so a
// spreadsheet the user has open in the suite is neither disturbed nor
// in the way.

#include <QString>
#include <QStringList>

namespace zv::Excel {

// "soffice" or "libreoffice" as found on the PATH; empty when neither is.
QString findOfficeProgram();

// Converts every book into "<its base name>.pdf" in outFolder, all in one
// run of the program. Gives the PDF files in the books' order, or false
// with a reason.
bool convertToPdf(const QString &program, const QStringList &books, const QString &outFolder,
                  QStringList *pdfFiles, QString *error);

}  // namespace zv::Excel
