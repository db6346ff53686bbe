/*
 * Finds a cell's number format by writing the book to bytes and reading those back as a package.
 * From the package's root relationships it goes to the workbook part, from there to the styles
 * part, and lists one format code for each cell format in file order. The index a cell names is
 * then looked up in that list. Nothing is kept between calls, so each numberFormat call writes and
 * parses the book again.
 */
#include "support/CellFormats.h"

#include "platform/xlsx/XlsxPackage.h"

#include <QDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace zv::test {

namespace {

// The number format codes a book uses without writing them out.
QString builtinCellNumberFormat(int id) {
    // The literal of 13 is in pieces because two question marks followed by a slash form a
    // trigraph for a backslash in older C++. An id that is not in the table reads as "General".
    static const std::map<int, QString> formats = {
        {0, QStringLiteral("General")},   {1, QStringLiteral("0")},
        {2, QStringLiteral("0.00")},      {3, QStringLiteral("#,##0")},
        {4, QStringLiteral("#,##0.00")},  {9, QStringLiteral("0%")},
        {10, QStringLiteral("0.00%")},    {11, QStringLiteral("0.00E+00")},
        {12, QStringLiteral("# ?/?")},    {13, QStringLiteral("# ?" "?/?" "?")},
        {14, QStringLiteral("mm-dd-yy")}, {15, QStringLiteral("d-mmm-yy")},
        {16, QStringLiteral("d-mmm")},    {17, QStringLiteral("mmm-yy")},
        {18, QStringLiteral("h:mm AM/PM")}, {19, QStringLiteral("h:mm:ss AM/PM")},
        {20, QStringLiteral("h:mm")},     {21, QStringLiteral("h:mm:ss")},
        {22, QStringLiteral("m/d/yy h:mm")}, {37, QStringLiteral("#,##0 ;(#,##0)")},
        {38, QStringLiteral("#,##0 ;[Red](#,##0)")}, {39, QStringLiteral("#,##0.00;(#,##0.00)")},
        {40, QStringLiteral("#,##0.00;[Red](#,##0.00)")}, {45, QStringLiteral("mm:ss")},
        {46, QStringLiteral("[h]:mm:ss")}, {47, QStringLiteral("mmss.0")},
        {48, QStringLiteral("##0.0E+0")}, {49, QStringLiteral("@")},
    };
    const auto it = formats.find(id);
    return it == formats.end() ? QStringLiteral("General") : it->second;
}

// The part the relationships of `part` name with a type ending in `type`,
// resolved against the part's folder; empty when none.
QString relatedPart(const xlsx::Package &package, const QString &part, QStringView type) {
    // For "xl/workbook.xml" the relationships are in "xl/_rels/workbook.xml.rels". An empty `part`
    // has no slash, so the folder is empty and the name becomes "_rels/.rels", the package's own
    // relationships.
    const int slash = int(part.lastIndexOf(u'/'));
    const QString folder = part.left(slash + 1);
    QXmlStreamReader reader(package.part(folder + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels")));
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"Relationship") continue;
        const auto attrs = reader.attributes();
        // Just the last segment of the type's address is compared, whatever namespace stands
        // before it.
        if (!attrs.value(QStringLiteral("Type")).endsWith(QStringLiteral("/") + type.toString())) continue;
        const QString target = attrs.value(QStringLiteral("Target")).toString();
        // Part names are looked up without a leading slash. A relative target is joined to the
        // folder: "styles.xml" from "xl/" becomes "xl/styles.xml".
        return target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(folder + target);
    }
    return {};
}

// The number format code of each cell format of the book, by index.
std::vector<QString> formatCodes(const xlsx::Book &book) {
    QString error;
    xlsx::Package package;
    if (!package.readBytes(book.toBytes(&error), &error)) throw std::runtime_error(error.toStdString());
    const QString workbook = relatedPart(package, QString(), u"officeDocument");
    const QString styles = relatedPart(package, workbook, u"styles");
    std::map<int, QString> custom;
    std::vector<int> ids;
    QXmlStreamReader reader(package.part(styles));
    // `xf` elements also occur in cellStyleXfs, which cells do not index. Counting those would
    // shift each index after them.
    bool inCellFormats = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto attrs = reader.attributes();
            if (reader.name() == u"numFmt")
                custom[attrs.value(QStringLiteral("numFmtId")).toInt()] = attrs.value(QStringLiteral("formatCode")).toString();
            else if (reader.name() == u"cellXfs")
                inCellFormats = true;
            else if (reader.name() == u"xf" && inCellFormats)
                ids.push_back(attrs.value(QStringLiteral("numFmtId")).toInt());
        } else if (reader.isEndElement() && reader.name() == u"cellXfs") {
            inCellFormats = false;
        }
    }
    std::vector<QString> codes;
    // Codes are resolved after the whole part is read, and the book's own go first: an id 164
    // defined as "0.000" gives that, while 4 without a definition gives "#,##0.00".
    for (int id : ids) {
        const auto it = custom.find(id);
        codes.push_back(it != custom.end() ? it->second : builtinCellNumberFormat(id));
    }
    return codes;
}

}  // namespace

int cellFormat(const xlsx::Book &book, int row, int column) {
    for (const xlsx::CellPlace &place : book.cellPlaces())
        if (place.row == row && place.column == column) return place.format;
    return -1;
}

QString numberFormat(const xlsx::Book &book, int row, int column) {
    // A cell that is missing or names no format (-1) takes format 0, the book's first.
    const int format = std::max(0, cellFormat(book, row, column));
    const std::vector<QString> codes = formatCodes(book);
    return format < int(codes.size()) ? codes[size_t(format)] : QStringLiteral("General");
}

}  // namespace zv::test
