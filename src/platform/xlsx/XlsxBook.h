#pragma once
// A workbook file opened to fill one of its worksheets: cells and blocks
// get texts, the rest of the book (other sheets, formats, merges, page
// set-up, pictures) is written back as it came. Reading the values and
// number formats back serves checks and callers that take over a book.

#include "platform/xlsx/XlsxAddress.h"
#include "platform/xlsx/XlsxPackage.h"
#include "platform/xlsx/XlsxSheet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zv::xlsx {

struct CellValue {
    enum class Kind { Empty, Text, Number, Boolean, Error };
    Kind kind = Kind::Empty;
    QString text;       // texts, and the code of an error value
    double number = 0;  // numbers and booleans (1 or 0)
};

class Book {
public:
    // Opens the file and its worksheet of that name (letter case aside).
    // False with a reason in Japanese when the file is missing, no
    // workbook or has no such sheet.
    bool open(const QString &path, const QString &sheetName, QString *error);
    bool openBytes(const QByteArray &zip, const QString &sheetName, QString *error);

    // Every cell of the block := text; the empty text empties them.
    void setText(const CellRange &range, const QString &text);

    CellValue value(int row, int column) const;
    // The cell's format index; -1 for a cell without one.
    int styleIndex(int row, int column) const;
    // The number format code of the cell ("General" when it has none).
    QString numberFormat(int row, int column) const;

    // The whole book as a new file's bytes; empty with a reason on failure.
    QByteArray toBytes(QString *error) const;

private:
    void loadSharedStrings() const;
    void loadStyles() const;

    Package package_;
    Sheet sheet_;
    QString sheetPart_;
    QString workbookPart_;
    QString sharedStringsPart_;
    QString stylesPart_;
    mutable std::optional<QStringList> sharedStrings_;
    mutable std::optional<std::vector<QString>> formatOfStyle_;
};

}  // namespace zv::xlsx
