#pragma once
// A workbook file opened to fill one of its worksheets: cells and blocks
// get texts, the rest of the book (other sheets, formats, merges, page
// set-up, pictures) is written back as it came. Reading the values back
// serves checks and callers that take over a book.

#include "platform/xlsx/XlsxAddress.h"
#include "platform/xlsx/XlsxGeometry.h"
#include "platform/xlsx/XlsxSheet.h"
#include "platform/xlsx/XlsxStyles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zv::xlsx {

struct CellValue {
    enum class Kind { Empty, Text, Number, Boolean, Error };
    Kind kind = Kind::Empty;
    QString text;       // texts, and the code of an error value
    double number = 0;  // numbers and booleans (1 or 0)
};

// The paper a sheet is set up to print on: its Windows paper number (9
// for A4) and whether it lies turned.
struct PageSetup {
    int paper = 9;
    bool landscape = false;
};

struct BookSource;

class Book {
public:
    // Opens the file and its worksheet of that name (letter case aside).
    // False with a reason in Japanese when the file is missing, no
    // workbook or has no such sheet. A file opened again with the same
    // bytes as one of the last few is not parsed again.
    bool open(const QString &path, const QString &sheetName, QString *error);

    // Every cell of the block := text, in the cells' own format; the
    // empty text empties them. With a font the text is written in it
    // rather than the cells' own: each cell takes a format like its own
    // in that font (until a text is written to it again).
    void setText(const CellRange &range, const QString &text, const std::optional<TextFont> &font = std::nullopt);

    CellValue value(int row, int column) const;
    // The sheet's page set-up; none where the sheet names no paper.
    std::optional<PageSetup> pageSetup() const;
    // How the sheet lays its texts out, and every cell it holds now (a
    // cell written in a font of its own with the format it is like).
    SheetGeometry geometry() const;
    std::vector<CellPlace> cellPlaces() const;

    // The sheet is to be printed on that paper, that way up; its scaling
    // to the page stays. False when the sheet has no place for it.
    bool setPageSetup(const PageSetup &setup);

    // The whole book as a new file's bytes; empty with a reason on failure.
    // Only the parts that change are deflated again.
    QByteArray toBytes(QString *error) const;

private:
    void take(std::shared_ptr<const BookSource> source);
    void loadSharedStrings() const;
    // The index of the format like `base` in the font, added at the first
    // call; and the book's own format an index stands for.
    int formatInFont(int base, const TextFont &font);
    int ownFormat(int format) const;

    std::shared_ptr<const BookSource> source_;  // the book as read, shared by the books opened from the same bytes
    Sheet sheet_;
    mutable std::optional<QStringList> sharedStrings_;
    std::vector<FontFormat> fontFormats_;  // the formats added, after the book's own
};

}  // namespace zv::xlsx
