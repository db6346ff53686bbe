#pragma once
// One worksheet part of an .xlsx file, held so that cells can be changed
// and the part written again with everything else kept as it was: the
// text before and after the cell data (columns, merges, page set-up,
// pictures) stays byte for byte, and so does every cell not written to.
// Read in one streaming pass; cells are found by row and column.

#include "platform/xlsx/XlsxAddress.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zv::xlsx {

class Sheet {
public:
    struct Cell {
        int style = -1;         // index into the book's cell formats; -1 none
        QString type;           // "s", "str", "inlineStr", "b", "e", "n" or empty
        QString value;          // the <v> text
        QString inlineText;     // the text of <is>
        bool hasFormula = false;
        QString xml;            // the element as it will be written
    };

    // False with a reason when the part is no worksheet.
    bool parse(const QByteArray &xml, QString *error);
    QByteArray toXml() const;

    const Cell *cell(int row, int column) const;
    // The cell's text := text, kept in its format. The empty text empties
    // the cell (its format stays). A cell made new takes the format of its
    // row, or else of its column, as typing into it would.
    void setText(int row, int column, const QString &text);
    bool hasFormulas() const { return hasFormulas_; }

private:
    struct Row {
        std::vector<std::pair<QString, QString>> attributes;  // without r and spans
        int style = -1;  // applies to new cells when customFormat is set
        std::map<int, Cell> cells;
    };
    struct ColumnStyle {
        int first, last, style;
    };

    int newCellStyle(int row, int column) const;
    QString cellElement(int row, int column, int style, const QString *text) const;
    QString dimensionText() const;

    QString head_;    // up to the cell data
    QString tail_;    // after it
    QString prefix_;  // namespace prefix of the sheet's elements, with ':' ("" mostly)
    std::map<int, Row> rows_;
    std::vector<ColumnStyle> columns_;
    std::optional<CellRange> dimension_;  // the used area the part named
    bool hasFormulas_ = false;
};

}  // namespace zv::xlsx
