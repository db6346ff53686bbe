#pragma once
// The size every text of a PDF is drawn at, as a reader of the paper
// sees it: the font size its text operators set, times the scale of the
// text and drawing matrices in force (a page fitted to its paper draws
// everything smaller), and the text itself, read from the very bytes the
// operator draws through its font's map to Unicode. Read from the pages'
// own drawing, which qpdf writes out decoded, so no reader's guess from a
// box height or a word's place enters: a right-aligned figure drawn after
// a blank is read as surely as any other text.
//
//   for (const DrawnText &t : test::pdfTextSizes(pdf)) {
//       EXPECT_TRUE(t.read) << "a text at " << t.at.x() << " cannot be read";
//       EXPECT_GE(t.points, 8) << t.text.toStdString();
//   }

#include <QPointF>
#include <QString>

#include <vector>

namespace zv::test {

struct DrawnText {
    int page = 0;       // from 1
    QPointF at;         // where its line starts, in points from the page's top left
    double points = 0;  // the size it is drawn at
    QString text;       // what it draws, the blanks at its ends left off
    bool read = false;  // false: its font has no map to Unicode for a code it draws
};

// Every text drawn on the file's pages, in drawing order; the file is
// first held to `qpdf --check`. Empty, with a failure added, when qpdf
// cannot read it.
std::vector<DrawnText> pdfTextSizes(const QString &pdf);

}  // namespace zv::test
