/*
 * Gathers what is needed to lay out a sheet's texts: fonts, alignment and side borders from the
 * styles part, widths and merged blocks from the sheet, the print area from the workbook. Each
 * part is read in one forward pass into a shared SheetGeometry. Its lookups then answer for any
 * column or format index, falling back on the defaults found in the file.
 */
#include "platform/xlsx/XlsxGeometry.h"

#include <QXmlStreamReader>

#include <map>

namespace zv::xlsx {

namespace {

QStringView attribute(const QXmlStreamReader &reader, const char *name) {
    return reader.attributes().value(QLatin1StringView(name));
}

// XML allows both spellings of a true value; a missing attribute counts as false.
bool flag(const QXmlStreamReader &reader, const char *name) {
    const QStringView v = attribute(reader, name);
    return v == u"1" || v == u"true";
}

CellFormat::Align alignOf(QStringView horizontal) {
    if (horizontal.isEmpty() || horizontal == u"general") return CellFormat::Align::General;
    if (horizontal == u"left") return CellFormat::Align::Left;
    if (horizontal == u"center" || horizontal == u"centerContinuous") return CellFormat::Align::Center;
    if (horizontal == u"right") return CellFormat::Align::Right;
    // Values such as "justify" or "fill" end here, apart from General, so a caller can tell them
    // from a cell that names no alignment.
    return CellFormat::Align::Other;
}

struct Font {
    QString name;
    // Stays when a font gives no size.
    double size = 11;
};

struct Border {
    bool left = false, right = false;
};

// The fonts, the side borders, the number formats of the book's own and
// the cell formats of the styles part.
void readStyles(const QByteArray &xml, SheetGeometry &g) {
    std::vector<Font> fonts;
    std::vector<Border> borders;
    std::map<int, QString> numberFormats;
    struct Xf {
        int font = 0, border = 0, numberFormat = 0;
        CellFormat::Align align = CellFormat::Align::General;
        bool shrink = false, wrap = false;
    };
    std::vector<Xf> xfs;
    // Names such as "font", "border" and "xf" also occur in other sections of the styles, for
    // instance in the conditional formats. Counting those would shift the positions by which cells
    // and formats refer to each other, so elements count only inside their own list.
    enum class In { None, NumberFormats, Fonts, Borders, CellXfs } in = In::None;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        const QStringView name = reader.name();
        if (reader.isEndElement()) {
            if (name == u"numFmts" || name == u"fonts" || name == u"borders" || name == u"cellXfs") in = In::None;
            continue;
        }
        if (!reader.isStartElement()) continue;
        if (name == u"numFmts") in = In::NumberFormats;
        else if (in == In::NumberFormats && name == u"numFmt")
            numberFormats[attribute(reader, "numFmtId").toInt()] = attribute(reader, "formatCode").toString();
        else if (name == u"fonts") in = In::Fonts;
        else if (name == u"borders") in = In::Borders;
        else if (name == u"cellXfs") in = In::CellXfs;
        else if (in == In::Fonts && name == u"font") fonts.emplace_back();
        else if (in == In::Fonts && name == u"sz" && !fonts.empty()) fonts.back().size = attribute(reader, "val").toDouble();
        else if (in == In::Fonts && name == u"name" && !fonts.empty()) fonts.back().name = attribute(reader, "val").toString();
        else if (in == In::Borders && name == u"border") borders.emplace_back();
        else if (in == In::Borders && (name == u"left" || name == u"right") && !borders.empty()) {
            // A side may be present without a line: it needs a style, and one other than "none".
            const bool ruled = !attribute(reader, "style").isEmpty() && attribute(reader, "style") != u"none";
            (name == u"left" ? borders.back().left : borders.back().right) = ruled;
        } else if (in == In::CellXfs && name == u"xf") {
            // The place in this list is the index the cells use. A missing id reads as 0, the
            // first entry. The alignment arrives later as a child element and is therefore put on
            // the last format added.
            xfs.push_back({attribute(reader, "fontId").toInt(), attribute(reader, "borderId").toInt(),
                           attribute(reader, "numFmtId").toInt()});
        } else if (in == In::CellXfs && name == u"alignment" && !xfs.empty()) {
            Xf &x = xfs.back();
            x.align = alignOf(attribute(reader, "horizontal"));
            x.shrink = flag(reader, "shrinkToFit");
            x.wrap = flag(reader, "wrapText");
        }
    }
    // The first font serves as the default, also for cells whose format cannot be found.
    if (!fonts.empty()) {
        g.defaultFontName = fonts.front().name;
        g.defaultFontSize = fonts.front().size;
    }
    // References are resolved only once the whole part is read, so the order of its sections does
    // not matter.
    for (const Xf &x : xfs) {
        CellFormat f;
        // An index outside the list gives the default font here and no borders below, rather than
        // reading past the end.
        const Font font = x.font >= 0 && x.font < int(fonts.size()) ? fonts[size_t(x.font)] : Font{g.defaultFontName, g.defaultFontSize};
        const Border border = x.border >= 0 && x.border < int(borders.size()) ? borders[size_t(x.border)] : Border{};
        f.fontName = font.name;
        f.fontSize = font.size;
        f.align = x.align;
        f.shrink = x.shrink;
        f.wrap = x.wrap;
        // Only codes written out in the file are known here. A built-in format has just its
        // number, and for it the field is left as it was.
        const auto code = numberFormats.find(x.numberFormat);
        if (code != numberFormats.end()) f.numberFormat = code->second;
        f.leftBorder = border.left;
        f.rightBorder = border.right;
        g.formats.push_back(f);
    }
}

// The column widths, the default width and the merged blocks of the
// worksheet part.
void readSheet(const QByteArray &xml, SheetGeometry &g) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) continue;
        const QStringView name = reader.name();
        // An absent width must not be converted, as it would replace the default with 0.
        if (name == u"sheetFormatPr" && !attribute(reader, "defaultColWidth").isEmpty()) {
            g.defaultColumnWidth = attribute(reader, "defaultColWidth").toDouble();
        } else if (name == u"col") {
            // One element covers a run of columns: min 2 and max 5 give columns 2 to 5 the same
            // width. The loop also stops at MaxColumn, which bounds the work however large max is.
            const int first = attribute(reader, "min").toInt(), last = attribute(reader, "max").toInt();
            const double width = attribute(reader, "width").toDouble();
            // Of ranges that overlap the suite keeps the first.
            for (int c = first; c <= last && c <= MaxColumn; ++c) g.columnWidths.emplace(c, width);
        } else if (name == u"mergeCell") {
            // A reference that does not parse is passed over, and the rest of the sheet is still
            // read.
            if (const auto range = parseRange(attribute(reader, "ref"))) g.merges.push_back(*range);
        } else if (name == u"sheetData") {
            reader.skipCurrentElement();  // the cells are read apart
        }
    }
}

// The print area the workbook names for the sheet ("Sheet1!$A$1:$V$52").
std::optional<CellRange> readPrintArea(const QByteArray &xml, const QString &sheetName) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"definedName" || attribute(reader, "name") != u"_xlnm.Print_Area")
            continue;
        const QString text = reader.readElementText();
        // The last mark is the separator, because a quoted sheet name may itself contain one.
        const qsizetype bang = text.lastIndexOf(u'!');
        QString sheet = text.left(bang);
        // Names with special characters stand in quotes, with a quote inside doubled: 'A''B'
        // becomes A'B.
        if (sheet.startsWith(u'\'') && sheet.endsWith(u'\'')) sheet = sheet.mid(1, sheet.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        // Each sheet can have a print area under the same defined name, so the search goes on
        // until the sheet matches. Text without a sheet name in front is not taken.
        if (bang > 0 && sheet.compare(sheetName, Qt::CaseInsensitive) == 0) return parseRange(QStringView(text).mid(bang + 1));
    }
    return std::nullopt;
}

}  // namespace

double SheetGeometry::width(int column) const {
    const auto it = columnWidths.find(column);
    return it == columnWidths.end() ? defaultColumnWidth : it->second;
}

CellFormat SheetGeometry::format(int index) const {
    // Callers may pass an index from any cell: one outside the list gets a plain format in the
    // default font.
    if (index >= 0 && index < int(formats.size())) return formats[size_t(index)];
    CellFormat plain;
    plain.fontName = defaultFontName;
    plain.fontSize = defaultFontSize;
    return plain;
}

std::optional<CellRange> SheetGeometry::mergeAt(int row, int column) const {
    // Both corners belong to the block, so in A17:V42 row 42 and column V still match. A cell
    // outside every block gives no value.
    for (const CellRange &m : merges)
        if (row >= m.first.row && row <= m.last.row && column >= m.first.column && column <= m.last.column) return m;
    return std::nullopt;
}

SheetGeometry readGeometry(const QByteArray &sheetXml, const QByteArray &stylesXml, const QByteArray &workbookXml,
                           const QString &sheetName) {
    SheetGeometry g;
    readStyles(stylesXml, g);
    readSheet(sheetXml, g);
    g.printArea = readPrintArea(workbookXml, sheetName);
    return g;
}

}  // namespace zv::xlsx
