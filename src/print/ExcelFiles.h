#pragma once
// The files of the spreadsheet bridge: the export prefix from the path
// file "PathExcel", the time-stamped names of saved books, the template
// folder "Prt" and the delivery-note copy folder "Excel" under the
// current folder. Names of files and folders found on disk are matched
// without regard to letter case; "\" in a stored path stands for "/".

#include <QDateTime>
#include <QString>

namespace zv::Excel {

// The first item of a path-file line: leading blanks skipped, up to the
// first comma or the line's end, or the text between double quotes.
QString firstItemOfLine(const QString &line);
// The first item of the first line of "PathExcel" in the current folder,
// with "\" as "/"; empty when there is no such file.
QString exportPrefix();
// Where a saved book of that name goes: prefix, name, time stamp, then
// the extension (".xlsx" or ".pdf").
QString exportPath(const QString &name, const QDateTime &when, const QString &extension);

// Year, month, day, hour, minute and second, each at full width
// (20040305090702), so that names sort by time and never run together.
QString timeStamp(const QDateTime &when);
// The delivery-note copy: the folder "Excel" under the current folder,
// "納品書", date and hour, "-" minute "-" second (納品書2004030515-04-09.xlsx).
QString deliveryNoteCopyPath(const QDateTime &when);

// The path itself when nothing is there yet (no file, folder or link,
// whether or not it points anywhere), else the first free one of
// "name_2.ext", "name_3.ext"...
QString freePath(const QString &path);
// The entry of that name in the folder, letter case aside; the name
// joined to the folder when there is none.
QString findInFolder(const QString &folder, const QString &name);
// The template file "<name>.xlsx" in the folder "Prt" under the current folder.
QString templatePath(const QString &name);

}  // namespace zv::Excel
