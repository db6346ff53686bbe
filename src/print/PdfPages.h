#pragma once
// The pages of PDF files as pictures, for the preview window to show a
// filled spreadsheet book the way it will be printed.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace zv::pdf {

// Every page of the files, in order, rendered at dpi dots per inch; each
// picture carries that resolution, so its size on paper is known. Empty
// with a reason when a file cannot be read.
QList<QImage> renderPages(const QStringList &pdfFiles, double dpi, QString *error);

}  // namespace zv::pdf
