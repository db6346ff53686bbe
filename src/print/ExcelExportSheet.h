#pragma once
// The workbook of one export: a single sheet "Sheet1" that a screen fills
// cell by cell, written as an .xlsx file when the export is saved.
// Values are kept as a spreadsheet keeps what is put into a cell:
//   numbers (integers, doubles, Currency) and booleans as such;
//   dates as dates (shown "yyyy/m/d" unless the cell has a format);
//   texts as texts, whatever they look like ("0012", "2100001"), a
//   leading "'" dropped: a figure is given as a number, with the format
//   its screen shows it in, so that it sums and sorts.
// Column widths follow the widest entry of each column.

#include "print/ExcelHost.h"

#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace zv::Excel {

class ExportSheet {
public:
    ExportSheet();
    ~ExportSheet();

    // Rows and columns count from 1; cells outside the sheet are ignored.
    void setValue(long row, long column, const QVariant &value);
    void setFormat(long row, long column, const QString &format);
    // The cell's text to the right of the cell; its font at that size.
    void setAlignRight(long row, long column);
    void setFontSize(long row, long column, double points);

    // Writes the workbook to the path; false with a reason on failure.
    bool write(const QString &path, QString *error) const;

    // The progress notice and hourglass of the export, from its start to
    // its saving; ended at the latest when the sheet goes.
    void startBusy(const QString &notice);
    void endBusy();

private:
    struct Cell {
        QVariant value;
        QString format;
        bool alignRight = false;
        double fontSize = 0;  // 0: the book's own
    };
    std::map<std::pair<long, long>, Cell> cells_;
    std::unique_ptr<BusyNotice> busy_;
};

}  // namespace zv::Excel
