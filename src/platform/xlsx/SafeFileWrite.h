#pragma once
// Writing a file the user asked for so that it is either there complete or
// not at all (SafeFiles::replace: the content goes to a new file in the
// target's folder, renamed into place only once written; a link at the
// name is refused, never written through or replaced). A failure leaves no file
// behind and gives a reason in Japanese for the user.

#include <QByteArray>
#include <QString>

#include <functional>

namespace zv::xlsx {

// Writes the content into the file at the path it is given; false with a
// reason on failure.
using FileWriter = std::function<bool(const QString &path, QString *error)>;

// Refuses when the folder is missing or closed to writing, or when the
// target is open in a spreadsheet application (its lock file is there).
bool writeFileSafely(const QString &target, const FileWriter &write, QString *error);
bool writeFileSafely(const QString &target, const QByteArray &bytes, QString *error);

// True when a spreadsheet application holds the file open: it keeps a
// lock file next to it (".~lock.NAME#" or "~$NAME").
bool isOpenInSpreadsheet(const QString &path);

}  // namespace zv::xlsx
