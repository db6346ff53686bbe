#pragma once
// One worksheet part of an .xlsx file, held so that cells can be changed
// and the part written again with everything else kept as it was: the
// text before and after the cell data (columns, merges, page set-up,
// pictures) stays byte for byte, and so does every cell not written to.
// Read in one streaming pass; cells are found by row and column.
//
// The part as read is shared by every copy of a sheet, and each copy
// keeps only the cells written since: a template read once serves every
// page filled from it, and writing a page copies the rows nobody wrote
// to as ready bytes.

#include "platform/xlsx/ByteWriter.h"
#include "platform/xlsx/XlsxAddress.h"
#include "platform/xlsx/XlsxGeometry.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zv::xlsx {

class Sheet {
public:
    struct Cell {
        int style = -1;      // index into the book's cell formats; -1 none
        QString type;        // "s", "str", "inlineStr", "b", "e", "n" or empty
        QString value;       // the <v> text
        QString inlineText;  // the text of <is>
    };

    // False with a reason when the part is no worksheet.
    bool parse(const QByteArray &xml, QString *error);
    QByteArray toXml() const;

    const Cell *cell(int row, int column) const;
    // Every cell the part holds now, in the order it is written.
    std::vector<CellPlace> cellPlaces() const;
    // The cell's text := text, kept in its format. The empty text empties
    // the cell (its format stays). A cell made new takes the format of its
    // row, or else of its column, as typing into it would. With a style
    // the text takes that format instead.
    void setText(int row, int column, const QString &text, std::optional<int> style = std::nullopt);
    // The format the cell has, or takes when a text is written to it; -1
    // none.
    int styleOf(int row, int column) const;
    // The sheet is printed on that paper (its Windows paper number), turned
    // or not; false when the part has no place for a page set-up.
    bool setPageSetup(int paper, bool landscape);

private:
    // A cell as read, and where its element lies in its row's bytes.
    struct ReadCell {
        int column = 0;
        qsizetype at = 0, end = 0;
        Cell cell;
    };
    struct Row {
        int number = 0;
        QByteArray start;  // "<row r="N" ..." without the closing bracket, spans left out
        bool attributed = false;  // has attributes besides r and spans
        int style = -1;           // applies to new cells when customFormat is set
        std::vector<ReadCell> cells;  // by column
        QByteArray xml;    // the whole element as written while no cell of it changes
    };
    // The fixed pieces of a written cell's element, in the part's prefix.
    struct CellPieces {
        QByteArray start;        // <c r="
        QByteArray inlineStart;  // " t="inlineStr"><is>" after the cell's attributes
        QByteArray textStart;    // <t xml:space="preserve">
        QByteArray textEnd;      // </t>
        QByteArray inlineEnd;    // </is></c>
    };
    struct ColumnStyle {
        int first, last, style;
    };
    // The part as it was read; never changed once parsed.
    struct Part {
        std::vector<QByteArray> headPieces;         // the text before the cell data, cut at each <dimension/>
        std::vector<QByteArray> dimensionPrefixes;  // the prefix of each <dimension/> cut out
        QByteArray tail;                            // after the cell data
        QByteArray prefix;                          // namespace prefix of the sheet's elements, with ':' ("" mostly)
        CellPieces cellPieces = cellPiecesOf({});
        std::vector<Row> rows;                      // by number
        qsizetype rowBytes = 0;                     // the rows' elements together
        std::vector<ColumnStyle> columns;
        std::optional<CellRange> dimension;  // the used area the part named
    };
    // A cell written since the part was read; one without a cell was
    // removed.
    struct WrittenCell {
        int row = 0, column = 0;
        std::optional<Cell> cell;
    };
    using Written = std::vector<WrittenCell>::const_iterator;
    using ReadCells = std::vector<ReadCell>::const_iterator;

    static CellPieces cellPiecesOf(const QByteArray &prefix);
    const Row *readRow(int number) const;
    int newCellStyle(int row, int column) const;
    void writeCell(ByteWriter &out, const WrittenCell &written) const;
    // Every row as it stands, in order: asRead(row) for a row nobody
    // wrote to, changed(number, read row or null, first, last) for one
    // with the written cells [first, last).
    template <typename AsRead, typename Changed>
    void forEachRow(AsRead &&asRead, Changed &&changed) const;
    // The cells of a changed row as they stand, in column order:
    // keep(from, to) for each run of read cells nobody wrote to,
    // put(written) for each written cell that holds one.
    template <typename KeepRun, typename PutWritten>
    static void forEachCell(const Row *read, Written first, Written last, KeepRun &&keep, PutWritten &&put);

    std::shared_ptr<const Part> part_ = std::make_shared<const Part>();
    std::vector<WrittenCell> written_;  // by row, then column
    std::optional<QByteArray> tail_;    // the part after the cell data, when its page set-up was changed
};

}  // namespace zv::xlsx
