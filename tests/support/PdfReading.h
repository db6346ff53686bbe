#pragma once
// Reading back the PDF files the program writes. Every file read here is
// first held to `qpdf --check`: a PDF the program writes is sound to any
// reader, with nothing for qpdf to warn of, and a test that reads one
// fails with qpdf's words when it is not.
//
//   const QStringList files = test::pdfFilesIn(folder);   // names
//   const QString text = test::pdfToText(pdf, {"-layout"});
//   const auto doc = test::openPdf(pdf);   // poppler's document

#include <QDir>
#include <QString>
#include <QStringList>

#include <memory>

#ifdef ZORVEK_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

namespace zv::test {

// What `qpdf --check` finds wrong with the file: empty when it checks
// clean (exit status 0, no warning), else its report.
QString qpdfFaults(const QString &pdf);

// The names of the PDF files in the folder, in the order asked; each file
// is held to qpdf's check.
QStringList pdfFilesIn(const QString &folder, QDir::SortFlags order = QDir::Name);

// The file's text as poppler's pdftotext gives it with these options
// ("-layout", "-bbox"), after qpdf's check.
QString pdfToText(const QString &pdf, const QStringList &options = {});

#ifdef ZORVEK_HAVE_POPPLER
// The file opened with poppler after qpdf's check; nullptr when poppler
// cannot read it.
std::unique_ptr<Poppler::Document> openPdf(const QString &pdf);
#endif

}  // namespace zv::test
