#pragma once
// Reading the master import files (foundation/ImportText.h): one record
// per line, of exactly as many items as the file's captions. The files
// come from other programs, so every line that is no clean record is
// refused with its number and the reason, naming the item at fault where
// one is, for the operator to mend the file.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace zv::exchange {

struct ImportLine {
    int number = 0;  // 1 for the first line of the file
    QStringList items;
    QList<int> blanksSkipped;  // the items whose leading blanks were left out
};

struct RefusedLine {
    int number = 0;
    QString reason;
};

struct ImportFile {
    QVector<ImportLine> lines;
    QVector<RefusedLine> refused;
};

// What a record of the file holds: the caption of each item ("" for an
// item not used) and which items are figures.
struct ImportRecordForm {
    QStringList captions;
    QList<int> figureItems;
};

// Splits the file's bytes into records. Blank lines are refused as well,
// as a record lost from the middle of a file shows as one.
ImportFile readImportFile(const QByteArray &bytes, const ImportRecordForm &form);

}  // namespace zv::exchange
