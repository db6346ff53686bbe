#pragma once
// Reading the master import files: CP932 text, one record per line, items
// separated by commas, an item in double quotes may hold commas (a quote
// inside it is written twice). The files come from other programs, so
// every line that is no clean record is refused with its number and the
// reason, for the operator to mend the file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace zv::exchange {

struct ImportLine {
    int number = 0;  // 1 for the first line of the file
    QStringList items;
};

struct RefusedLine {
    int number = 0;
    QString reason;
};

struct ImportFile {
    QVector<ImportLine> lines;
    QVector<RefusedLine> refused;
};

// The longest line read; anything longer is no record of ours.
constexpr int MaxImportLineBytes = 64 * 1024;

// Splits the file's bytes into records of exactly `itemCount` items. Line
// ends are CRLF or LF; the last line needs none. Blank lines are refused
// as well, as a record lost from the middle of a file shows as one.
ImportFile readImportFile(const QByteArray &bytes, int itemCount);

}  // namespace zv::exchange
