#pragma once
// qpdf, the program that reads, joins and rewrites PDF files: where the
// program makes a PDF file of others (several books' pages joined) or
// mends one Qt's writer made, qpdf writes it, so that the file is sound
// to every reader (`qpdf --check` finds nothing to warn of).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zv::print::qpdf {

// Runs qpdf with the arguments and returns what it wrote to its standard
// output; nothing, with the reason in `error` (in Japanese, qpdf's own
// words on the lines after), when it is not installed or did not succeed.
// A run that succeeded with warnings about the files it read has written
// its output whole: it counts as a success.
std::optional<QByteArray> run(const QStringList &arguments, QString *error);

}  // namespace zv::print::qpdf
