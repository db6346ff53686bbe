#pragma once
// The small path files of the program's folder ("PATHMASTER", "PATHSLIP",
// "NENDO") and the lookup of files by name whatever their letter case:
// the set-up writes "pathMaster", the readers ask for "PATHMASTER", and
// a data folder copied from another machine may hold "master.mdb".

#include <QString>
#include <QStringList>

namespace zv::PathFiles {

// Error numbers of the program's own file reading.
constexpr int FileNotFound = 53;   // a path file that is not there
constexpr int TypeMismatch = 13;   // an item that is no number where one is needed

// The path of the entry of `folder` named `name` in any letter case (the
// exact spelling first); empty when there is none.
QString findNoCase(const QString &folder, const QString &name);
// `relative` ("2008/MASTER.MDB") under `base`, each part matched in any
// letter case where the exact spelling is missing. A part that is not
// there at all keeps its spelling, so an error names the expected path.
QString resolveNoCase(const QString &base, const QString &relative);

// The first item of the first line of the path file: the text up to the
// first comma or the line's end, leading blanks skipped, an item in
// double quotes taken without them. Throws DbError 53 when the file is
// missing.
QString readItem(const QString &folder, const QString &name);
// Every item of the path file in order, line after line (items separated
// by commas or line ends, read as above).
QStringList readItems(const QString &folder, const QString &name);
// A base folder as the path files hold it, made usable: "\" stands for
// "/", and a closing "/" is added when missing, so "D:\DATA" and the
// year 2008 give "D:/DATA/2008", never "D:/DATA2008".
QString baseFolder(const QString &item);
// readItem + baseFolder.
QString readBaseFolder(const QString &folder, const QString &name);
// The item read as a whole number (the fiscal year of "NENDO"); throws
// DbError 13 when it is none.
long readNumber(const QString &folder, const QString &name);

// Writes a path file of one line (replacing an earlier one of that name
// in any letter case). A link standing at the name, in any letter case,
// refuses the write: DbError 53 saying so.
void writeItem(const QString &folder, const QString &name, const QString &item);
// The same refusal on its own, for a run that checks before it starts
// what it writes at its end.
void refuseLinkAt(const QString &folder, const QString &name);

}  // namespace zv::PathFiles
