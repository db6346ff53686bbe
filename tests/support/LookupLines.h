#pragma once
// What the lines of a lookup window show, read off the cells it names
// "Cell<line>_<column>" (column 0 the code): the text of a cell, how many
// lines show a row, and the line the highlight stands on.

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QWidget>

namespace zv::test {

// The box the lookup reads typed kana from ("kana"), which has the keys
// while it is open.
inline QLineEdit *kanaBox(const QWidget *lookup) { return lookup->findChild<QLineEdit *>(QStringLiteral("kana")); }

inline const QLabel *lookupCell(const QWidget &lookup, int line, int column) {
    return lookup.findChild<QLabel *>(QStringLiteral("Cell%1_%2").arg(line).arg(column));
}

inline QString lookupText(const QWidget &lookup, int line, int column) {
    const QLabel *cell = lookupCell(lookup, line, column);
    return cell ? cell->text() : QStringLiteral("(no cell %1, %2)").arg(line).arg(column);
}

// The lines whose code cell shows a code.
inline int shownLines(const QWidget &lookup) {
    int shown = 0;
    for (int line = 0; const QLabel *cell = lookupCell(lookup, line, 0); ++line) shown += !cell->text().trimmed().isEmpty();
    return shown;
}

// The line styled unlike every other: the highlight; -1 when there is no
// such single line.
inline int highlightedLine(const QWidget &lookup) {
    QMap<QString, QList<int>> linesByStyle;
    for (int line = 0; const QLabel *cell = lookupCell(lookup, line, 0); ++line) linesByStyle[cell->styleSheet()] << line;
    for (const QList<int> &lines : linesByStyle)
        if (lines.size() == 1 && linesByStyle.size() == 2) return lines.first();
    return -1;
}

}  // namespace zv::test
