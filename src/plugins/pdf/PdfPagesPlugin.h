#pragma once
// The entry of the PDF reader's plugin (libzorvek_pdf.so, beside the
// program): the program loads it the first time it shows a PDF, so that
// poppler and the libraries it brings along (image codecs, NSS) are not
// loaded at every start.

#include <QImage>
#include <QSizeF>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

#define ZORVEK_PDF_PLUGIN_FILE "libzorvek_pdf.so"
#define ZORVEK_PDF_RENDER_FUNCTION "zorvekRenderPdfPages"
#define ZORVEK_PDF_DRAW_FUNCTION "zorvekDrawPdfPages"

// Every page of the files, in order, rendered at dpi dots per inch into
// `pages`; false with the reason in `error` when a file cannot be read.
using ZorvekRenderPdfPages = bool (*)(const QStringList &pdfFiles, double dpi, QList<QImage> *pages,
                                      QString *error);

// Draws every page of the files, in order, as the PDF draws it (rules,
// shapes and the outlines of its glyphs), never as a picture. For each page
// `beginPage` is given the page's size in points and returns the painter
// to draw it on, its origin at the page's top left corner and its device's
// resolution the one the page is drawn at; nullptr stops the drawing.
// False with the reason in `error` when a file cannot be read, a page not
// begun or not drawn.
using ZorvekDrawPdfPages = bool (*)(const QStringList &pdfFiles,
                                    const std::function<QPainter *(const QSizeF &points)> &beginPage, QString *error);
