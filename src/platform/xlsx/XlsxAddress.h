#pragma once
// Cell addresses of a worksheet in the A1 style: columns as letters,
// rows from 1. "B3" names one cell, "A17:V42" a block; "$" marks are
// accepted and ignored.

#include "platform/xlsx/ByteWriter.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace zv::xlsx {

inline constexpr int MaxRow = 1048576;
inline constexpr int MaxColumn = 16384;  // XFD

struct CellRef {
    int row = 0;     // 1-based
    int column = 0;  // 1-based
    friend bool operator==(const CellRef &, const CellRef &) = default;
};

// A block of cells; first is its upper left and last its lower right corner.
struct CellRange {
    CellRef first;
    CellRef last;
    friend bool operator==(const CellRange &, const CellRange &) = default;
};

// 1 gives "A", 27 "AA"; empty outside 1 to MaxColumn.
QString columnName(int column);
// "A" gives 1, "aa" 27; 0 for anything else.
int columnNumber(QStringView letters);
// "B3" for row 3, column 2.
QString cellName(int row, int column);
// The same name added to the end of XML being written.
void appendCellName(ByteWriter &out, int row, int column);

std::optional<CellRef> parseCell(QStringView text);
// One cell or a block "A1:C3" (corners in any order).
std::optional<CellRange> parseRange(QStringView text);

}  // namespace zv::xlsx
