#include "platform/xlsx/XlsxSheet.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace zv::xlsx;

namespace {

// A small sheet as other writers leave it: a shared text, a formatted
// empty cell and a number in row 1, a row with a height but no cells,
// row 3 with one cell, and something after the cell data.
const QByteArray head = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
const QByteArray tail = "<pageMargins left=\"0.7\"/></worksheet>";
const QByteArray b1 = "<c r=\"B1\" t=\"s\"><v>0</v></c>";
const QByteArray c1 = "<c r=\"C1\" s=\"2\"/>";
const QByteArray d1 = "<c r=\"D1\"><v>4</v></c>";
const QByteArray row2 = "<row r=\"2\" ht=\"30\" customHeight=\"1\"/>";
const QByteArray c3 = "<c r=\"C3\"><v>7</v></c>";

QByteArray sheetXml(const QByteArray &dimension, const QByteArray &rows) {
    return head + "<dimension ref=\"" + dimension + "\"/><sheetData>" + rows + "</sheetData>" + tail;
}

QByteArray row(int number, const QByteArray &cells) {
    return "<row r=\"" + QByteArray::number(number) + "\">" + cells + "</row>";
}

QByteArray textCell(const char *name, const char *text, const char *style = nullptr) {
    return QByteArray("<c r=\"") + name + '"' + (style ? QByteArray(" s=\"") + style + '"' : QByteArray()) +
           " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + text + "</t></is></c>";
}

const QByteArray templateXml = sheetXml("B1:D3", row(1, b1 + c1 + d1) + row2 + row(3, c3));

struct Write {
    int row, column;
    const char *text;
};

Sheet parsed(const QByteArray &xml) {
    Sheet sheet;
    QString error;
    EXPECT_TRUE(sheet.parse(xml, &error)) << error.toStdString();
    return sheet;
}

}  // namespace

// Each written cell takes the place of the read one or goes between its
// neighbours; every other cell and row comes out byte for byte as read,
// and the used area grows with the new cells. The same writes in the
// opposite order give the same part.
TEST(XlsxSheet, WrittenCellsGoInPlaceAndTheRestOfEachRowStaysAsRead) {
    const struct {
        const char *what;
        std::vector<Write> writes;
        QByteArray expected;
    } cases[] = {
        {"nothing written", {}, templateXml},
        {"the first cell of a row", {{1, 2, "x"}}, sheetXml("B1:D3", row(1, textCell("B1", "x") + c1 + d1) + row2 + row(3, c3))},
        {"the last cell of a row", {{1, 4, "x"}}, sheetXml("B1:D3", row(1, b1 + c1 + textCell("D1", "x")) + row2 + row(3, c3))},
        {"a formatted empty cell", {{1, 3, "x"}}, sheetXml("B1:D3", row(1, b1 + textCell("C1", "x", "2") + d1) + row2 + row(3, c3))},
        {"new cells before, between and after",
         {{1, 1, "a"}, {3, 2, "b"}, {3, 4, "c"}, {3, 6, "d"}},
         sheetXml("A1:F3", row(1, textCell("A1", "a") + b1 + c1 + d1) + row2 +
                               row(3, textCell("B3", "b") + c3 + textCell("D3", "c") + textCell("F3", "d")))},
        {"every cell of a row", {{1, 2, "p"}, {1, 3, "q"}, {1, 4, "r"}},
         sheetXml("B1:D3", row(1, textCell("B1", "p") + textCell("C1", "q", "2") + textCell("D1", "r")) + row2 + row(3, c3))},
        {"emptied cells: a plain one goes, a formatted one stays empty", {{1, 3, ""}, {1, 4, ""}},
         sheetXml("B1:D3", row(1, b1 + c1) + row2 + row(3, c3))},
        {"the only cell of a row emptied: the row goes", {{3, 3, ""}}, sheetXml("B1:D3", row(1, b1 + c1 + d1) + row2)},
        {"a row with a height gets a cell", {{2, 5, "h"}},
         sheetXml("B1:E3", row(1, b1 + c1 + d1) + "<row r=\"2\" ht=\"30\" customHeight=\"1\">" + textCell("E2", "h") +
                               "</row>" + row(3, c3))},
        {"new rows before, between and after", {{1, 8, "n"}, {4, 1, "m"}, {9, 2, "z"}},
         sheetXml("A1:H9", row(1, b1 + c1 + d1 + textCell("H1", "n")) + row2 + row(3, c3) + row(4, textCell("A4", "m")) +
                               row(9, textCell("B9", "z")))},
        {"a cell nobody had, emptied", {{5, 5, ""}}, templateXml},
        {"texts escaped", {{3, 3, "<a & \"b\">"}}, sheetXml("B1:D3", row(1, b1 + c1 + d1) + row2 + row(3, textCell("C3", "&lt;a &amp; \"b\"&gt;")))},
    };
    for (const auto &c : cases) {
        for (bool reversed : {false, true}) {
            Sheet sheet = parsed(templateXml);
            std::vector<Write> writes = c.writes;
            if (reversed)
                std::reverse(writes.begin(), writes.end());
            for (const Write &w : writes)
                sheet.setText(w.row, w.column, QString::fromUtf8(w.text));
            EXPECT_EQ(sheet.toXml().toStdString(), c.expected.toStdString()) << c.what << (reversed ? " (in reverse)" : "");
        }
    }
}

// A cell written again holds the last text; what is read back is what
// was written last, and a sheet copied before the writes keeps the cells
// as read.
TEST(XlsxSheet, TheLastWriteOfACellHoldsAndCopiesMadeBeforeKeepTheRead) {
    Sheet sheet = parsed(templateXml);
    const Sheet before = sheet;
    sheet.setText(3, 5, QStringLiteral("first"));
    sheet.setText(1, 2, QStringLiteral("one"));
    sheet.setText(3, 5, QStringLiteral("second"));
    sheet.setText(1, 2, QString());
    sheet.setText(1, 4, QStringLiteral("four"));
    sheet.setText(1, 4, QString());

    EXPECT_EQ(sheet.cell(3, 5)->inlineText, QStringLiteral("second"));
    EXPECT_EQ(sheet.cell(1, 2), nullptr);
    EXPECT_EQ(sheet.cell(1, 4), nullptr);
    EXPECT_EQ(sheet.cell(1, 3)->style, 2);
    EXPECT_EQ(sheet.cell(3, 3)->value, QStringLiteral("7"));
    EXPECT_EQ(sheet.toXml().toStdString(),
              sheetXml("B1:E3", row(1, c1) + row2 + row(3, c3 + textCell("E3", "second"))).toStdString());

    EXPECT_EQ(before.cell(1, 2)->value, QStringLiteral("0"));
    EXPECT_EQ(before.cell(3, 5), nullptr);
    EXPECT_EQ(before.toXml().toStdString(), templateXml.toStdString());
}

// Rows and cells out of order, or named twice, are read as the last of
// each place in row and column order, and written so.
TEST(XlsxSheet, RowsAndCellsOutOfOrderAreWrittenInOrder) {
    Sheet sheet = parsed(sheetXml("B1:D3", row(3, c3) + row(1, d1 + b1) + row(1, "<c r=\"B1\"><v>9</v></c>")));
    EXPECT_EQ(sheet.cell(1, 2)->value, QStringLiteral("9"));
    sheet.setText(1, 3, QStringLiteral("x"));
    EXPECT_EQ(sheet.toXml().toStdString(),
              sheetXml("B1:D3", row(1, "<c r=\"B1\"><v>9</v></c>" + textCell("C1", "x") + d1) + row(3, c3)).toStdString());
}

// The cells a sheet holds now, as its part would be written: read ones
// nobody wrote to, written ones in their place with their formats, and
// none for a plain cell emptied.
TEST(XlsxSheet, CellPlacesAreTheCellsAsTheyWouldBeWritten) {
    Sheet sheet = parsed(templateXml);
    sheet.setText(1, 1, QStringLiteral("a"));  // before the row's first
    sheet.setText(1, 3, QString());           // formatted: stays, empty
    sheet.setText(1, 4, QString());           // plain: goes
    sheet.setText(3, 3, QStringLiteral("x"));  // the row's only cell
    sheet.setText(5, 2, QStringLiteral("n"));  // a row of its own
    std::vector<std::tuple<int, int, int>> places;
    for (const CellPlace &p : sheet.cellPlaces())
        places.emplace_back(p.row, p.column, p.format);
    const std::vector<std::tuple<int, int, int>> expected = {{1, 1, -1}, {1, 2, -1}, {1, 3, 2}, {3, 3, -1}, {5, 2, -1}};
    EXPECT_EQ(places, expected);

    places.clear();
    for (const CellPlace &p : parsed(templateXml).cellPlaces())
        places.emplace_back(p.row, p.column, p.format);
    const std::vector<std::tuple<int, int, int>> asRead = {{1, 2, -1}, {1, 3, 2}, {1, 4, -1}, {3, 3, -1}};
    EXPECT_EQ(places, asRead);
}
