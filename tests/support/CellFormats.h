#pragma once
// The number formats of a book's cells, read back as a spreadsheet
// program reads them from the file: the format each cell names (its
// index into the book's cell formats), and the number format code of
// that format in the book's styles part.

#include "platform/xlsx/XlsxBook.h"

#include <QString>

namespace zv::test {

// The cell's format index; -1 for a cell the sheet does not hold or that
// names none.
int cellFormat(const xlsx::Book &book, int row, int column);
// The number format code of the cell ("General" when it has none).
QString numberFormat(const xlsx::Book &book, int row, int column);

}  // namespace zv::test
