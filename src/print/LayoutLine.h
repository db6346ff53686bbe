#pragma once
// Reading the lines of a layout: tag lines ("<AREA>21600,16080": tag
// AREA, argument "21600,16080") and text lines, and the numbers, truth
// values and texts of a tag's argument. Faults throw print::PrintError
// without the line; the interpreter adds which line it was.

#include <QString>
#include <QStringList>

namespace zv::print {

struct LayoutLine {
    bool isTag = false;
    QString tag;       // the text between the first character and the first ">"
    QString argument;  // everything after the first ">"; a text line's whole text
};

// A line holding ">" is a tag line whatever its first character (layouts
// write "<"); a line starting with ">" has no tag and is refused.
LayoutLine splitLayoutLine(const QString &line);

// The argument split at commas from the left into `count` parts, the
// last part taking the rest, commas and all. Too few commas: refused.
QStringList splitArguments(const QString &argument, int count);

// A position, size or count: the number the part holds (only 0-9, "."
// and "-" count) as a whole 16-bit number, halves to the even neighbour.
// An empty part is a missing argument; a number beyond -32768..32767 an
// overflow.
int argumentInt16(const QString &part);
// The same in 32 bits.
long argumentInt32(const QString &part);
// "True" or "False" in any letter case, or a number (0 false, else true).
bool argumentBool(const QString &part);

}  // namespace zv::print
