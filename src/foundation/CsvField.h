#pragma once
// One field of a line of the comma-separated text files the program
// writes for other programs (the master text files, the journal file,
// the receiving run's error file).
// Every line is one record and holds exactly as many fields as its
// header or its form, whatever the texts hold, and a reader of such
// files (ImportText among them) reads each field back whole:
//  - a line break becomes a blank, since a line ends the record, and so
//    does a tab, which parts the fields of many a reader;
//  - a text holding a comma or a double quote stands in double quotes,
//    its quotes doubled;
//  - any other text goes as it is.

#include <QString>
#include <QStringView>

namespace zv::CsvField {

// Whether the text goes into the line as it is (written() would return it unchanged).
bool asItIs(QStringView text);

// The text as the line holds it.
QString written(QStringView text);

}  // namespace zv::CsvField
