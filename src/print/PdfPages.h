#pragma once
// The pages of PDF files made by the office suite: as pictures for the
// preview window to show a filled spreadsheet book the way it will be
// printed, as drawing for a printer, and joined into one file.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace zv::pdf {

// Every page of the files, in order, rendered at dpi dots per inch; each
// picture carries that resolution, so its size on paper is known. Empty
// with a reason when a file cannot be read.
QList<QImage> renderPages(const QStringList &pdfFiles, double dpi, QString *error);

// Draws every page of the files, in order, on the device (a printer), each
// on a sheet of its own size and way up, with rules and glyphs as drawing,
// never as pictures. False with a reason when a file cannot be read or the
// device refuses a page.
bool drawPages(const QStringList &pdfFiles, QPagedPaintDevice &device, QString *error);

// Writes the pages of the files, in order, as the one PDF file `target`
// (made or replaced), keeping their text and fonts: one file as it is,
// several as qpdf writes them together. False with a reason.
bool joinFiles(const QStringList &pdfFiles, const QString &target, QString *error);

}  // namespace zv::pdf
