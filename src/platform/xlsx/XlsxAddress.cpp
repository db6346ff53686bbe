/*
 * Converts between worksheet addresses as text and pairs of 1-based row and column numbers. Both
 * ways of writing a name share one routine that fills a small buffer from its end, and a range is
 * parsed as two cells. Text that cannot be an address gives 0 or no value, so callers must test
 * for that.
 */
#include "platform/xlsx/XlsxAddress.h"

#include <algorithm>

namespace zv::xlsx {

namespace {

// The column's letters at the end of the buffer (at most three), where
// they start; the end itself outside 1 to MaxColumn.
char *columnLetters(int column, char *end) {
    char *at = end;
    if (column < 1 || column > MaxColumn)
        return at;
    // No letter stands for zero, so 1 is taken off before each step. 28 gives B (27 % 26 = 1),
    // then 27 / 26 = 1 gives A: "AB".
    while (column > 0) {
        *--at = char('A' + (column - 1) % 26);
        column = (column - 1) / 26;
    }
    return at;
}

}  // namespace

QString columnName(int column) {
    char buffer[3];
    char *const end = buffer + sizeof buffer;
    const char *start = columnLetters(column, end);
    return QString::fromLatin1(start, end - start);
}

int columnNumber(QStringView letters) {
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int column = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        // "AB" runs 1, then 1 * 26 + 2 = 28. With three letters at most the sum stays far inside
        // an int.
        column = column * 26 + (u - u'A' + 1);
    }
    return column <= MaxColumn ? column : 0;
}

QString cellName(int row, int column) {
    QByteArray name;
    {
        ByteWriter out(name);
        appendCellName(out, row, column);
    }
    return QString::fromLatin1(name);
}

void appendCellName(ByteWriter &out, int row, int column) {
    char buffer[3];
    char *const end = buffer + sizeof buffer;
    const char *start = columnLetters(column, end);
    out.put(QByteArrayView(start, end - start));
    out.putNumber(row);
}

std::optional<CellRef> parseCell(QStringView text) {
    text = text.trimmed();
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'$')
        ++i;
    const qsizetype lettersStart = i;
    while (i < text.size() && text[i].isLetter())
        ++i;
    const int column = columnNumber(text.mid(lettersStart, i - lettersStart));
    if (i < text.size() && text[i] == u'$')
        ++i;
    const QStringView digits = text.mid(i);
    // Column 0 covers missing letters, letters outside A to Z and columns past the last. Seven
    // digits are as many as MaxRow has, and they cannot overflow the int below.
    if (column == 0 || digits.isEmpty() || digits.size() > 7)
        return std::nullopt;
    int row = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        row = row * 10 + (c.unicode() - u'0');
    }
    if (row < 1 || row > MaxRow)
        return std::nullopt;
    return CellRef{row, column};
}

std::optional<CellRange> parseRange(QStringView text) {
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) {
        const auto cell = parseCell(text);
        if (!cell)
            return std::nullopt;
        return CellRange{*cell, *cell};
    }
    const auto a = parseCell(text.left(colon));
    const auto b = parseCell(text.mid(colon + 1));
    if (!a || !b)
        return std::nullopt;
    // Rows and columns are sorted apart, so "A3:C1" also becomes A1 to C3.
    return CellRange{{std::min(a->row, b->row), std::min(a->column, b->column)},
                     {std::max(a->row, b->row), std::max(a->column, b->column)}};
}

}  // namespace zv::xlsx
