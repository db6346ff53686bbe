#pragma once
// How a worksheet lays its texts out on the page: the widths of its
// columns, its merged blocks, the font, alignment and side borders of
// each cell format, and its print area. A reader of the sheet that lays
// texts out as the office suite does (which texts reach into the next
// cell, where a border stops them) needs no more.

#include "platform/xlsx/XlsxAddress.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace zv::xlsx {

struct CellFormat {
    enum class Align { General, Left, Center, Right, Other };
    QString fontName;
    double fontSize = 11;  // points
    Align align = Align::General;
    bool shrink = false;   // shrunk to its cell when wider
    bool wrap = false;     // broken into lines within its cell
    QString numberFormat;  // the code of a format of the book's own ("_ @_ "); empty for a built-in one
    bool leftBorder = false, rightBorder = false;
};

struct SheetGeometry {
    // The book's own font, whose digit is the unit of the column widths.
    QString defaultFontName = QStringLiteral("Calibri");
    double defaultFontSize = 11;
    double defaultColumnWidth = 8.43;  // in digits
    std::map<int, double> columnWidths;  // by column, in digits, where set
    std::vector<CellRange> merges;
    std::vector<CellFormat> formats;     // by format index
    std::optional<CellRange> printArea;

    double width(int column) const;
    // The format of that index; the plain one of the book's font for none.
    CellFormat format(int index) const;
    // The merged block the cell lies in.
    std::optional<CellRange> mergeAt(int row, int column) const;
};

// A cell of the sheet as it stands: where it is and its format index (-1
// for none).
struct CellPlace {
    int row = 0, column = 0;
    int format = -1;
};

// The geometry from the parts of a book: its worksheet, styles and
// workbook (the print areas by sheet position).
SheetGeometry readGeometry(const QByteArray &sheetXml, const QByteArray &stylesXml, const QByteArray &workbookXml,
                           const QString &sheetName);

}  // namespace zv::xlsx
