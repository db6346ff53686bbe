#pragma once
// The entry of the PDF reader's plugin (libzorvek_pdf.so, beside the
// program): the program loads it the first time it shows a PDF, so that
// poppler and the libraries it brings along (image codecs, NSS) are not
// loaded at every start.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#define ZORVEK_PDF_PLUGIN_FILE "libzorvek_pdf.so"
#define ZORVEK_PDF_RENDER_FUNCTION "zorvekRenderPdfPages"

// Every page of the files, in order, rendered at dpi dots per inch into
// `pages`; false with the reason in `error` when a file cannot be read.
using ZorvekRenderPdfPages = bool (*)(const QStringList &pdfFiles, double dpi, QList<QImage> *pages,
                                      QString *error);
