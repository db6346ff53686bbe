#include "platform/xlsx/XlsxSheet.h"

#include "platform/xlsx/XlsxAddress.h"
#include "platform/xlsx/XlsxText.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace zv::xlsx {

namespace {

int intAttribute(const QXmlStreamAttributes &attrs, const char *name, int fallback) {
    bool ok = false;
    const int v = attrs.value(QLatin1StringView(name)).toInt(&ok);
    return ok ? v : fallback;
}

// What the reader is inside of, within one cell.
struct CellReading {
    bool active = false;
    qsizetype start = 0;
    int column = 0;
    bool hadReference = false;
    bool inValue = false;
    bool inInline = false;
    bool inText = false;
    bool inPhonetic = false;  // reading aids of Japanese text, not part of it
    Sheet::Cell cell;
};

}  // namespace

bool Sheet::parse(const QByteArray &bytes, QString *error) {
    *this = Sheet();
    const QString text = QString::fromUtf8(bytes);
    QXmlStreamReader reader(text);
    qsizetype dataStart = -1;
    qsizetype dataEnd = -1;
    bool sawRoot = false;
    int rowNumber = 0;
    Row *row = nullptr;
    int lastColumn = 0;
    CellReading c;

    while (!reader.atEnd()) {
        reader.readNext();
        const qsizetype offset = qsizetype(reader.characterOffset());
        if (reader.isStartElement()) {
            const QStringView name = reader.name();
            if (!sawRoot) {
                if (name != u"worksheet") {
                    *error = QStringLiteral("ワークシートではありません。");
                    return false;
                }
                sawRoot = true;
                continue;
            }
            if (c.active) {
                if (name == u"v")
                    c.inValue = true;
                else if (name == u"f")
                    c.cell.hasFormula = hasFormulas_ = true;
                else if (name == u"is")
                    c.inInline = true;
                else if (name == u"rPh")
                    c.inPhonetic = true;
                else if (name == u"t" && c.inInline && !c.inPhonetic)
                    c.inText = true;
                continue;
            }
            const QXmlStreamAttributes attrs = reader.attributes();
            if (dataStart < 0) {
                if (name == u"sheetData") {
                    dataStart = text.lastIndexOf(u'<', offset - 1);
                    prefix_ = reader.prefix().toString();
                    if (!prefix_.isEmpty())
                        prefix_ += u':';
                } else if (name == u"dimension") {
                    dimension_ = parseRange(attrs.value(QStringLiteral("ref")));
                } else if (name == u"col" && attrs.hasAttribute(QStringLiteral("style"))) {
                    columns_.push_back({intAttribute(attrs, "min", 0), intAttribute(attrs, "max", 0),
                                        intAttribute(attrs, "style", -1)});
                }
                continue;
            }
            if (dataEnd >= 0)
                continue;
            if (name == u"row" && !row) {
                rowNumber = intAttribute(attrs, "r", rowNumber + 1);
                if (rowNumber < 1 || rowNumber > MaxRow) {
                    *error = QStringLiteral("行番号が正しくありません。");
                    return false;
                }
                row = &rows_[rowNumber];
                row->attributes.clear();
                for (const auto &a : attrs) {
                    const QString qname = a.qualifiedName().toString();
                    if (qname != u"r" && qname != u"spans")
                        row->attributes.emplace_back(qname, a.value().toString());
                }
                if (attrs.value(QStringLiteral("customFormat")) == u"1" ||
                    attrs.value(QStringLiteral("customFormat")) == u"true")
                    row->style = intAttribute(attrs, "s", -1);
                lastColumn = 0;
            } else if (name == u"c" && row) {
                c = CellReading();
                c.active = true;
                c.start = text.lastIndexOf(u'<', offset - 1);
                const QString ref = attrs.value(QStringLiteral("r")).toString();
                const auto parsed = ref.isEmpty() ? std::nullopt : parseCell(ref);
                if (!ref.isEmpty() && !parsed) {
                    *error = QStringLiteral("セル番地が正しくありません: ") + ref;
                    return false;
                }
                c.hadReference = parsed.has_value();
                c.column = parsed ? parsed->column : lastColumn + 1;
                c.cell.style = intAttribute(attrs, "s", -1);
                c.cell.type = attrs.value(QStringLiteral("t")).toString();
            }
        } else if (reader.isCharacters()) {
            if (c.inValue)
                c.cell.value += reader.text();
            else if (c.inText)
                c.cell.inlineText += reader.text();
        } else if (reader.isEndElement()) {
            const QStringView name = reader.name();
            if (c.active) {
                if (name == u"c") {
                    c.cell.xml = text.mid(c.start, offset - c.start);
                    if (!c.hadReference) {
                        // Written cells get explicit places so that new
                        // neighbours cannot shift them.
                        const qsizetype at = prefix_.size() + 2;
                        c.cell.xml.insert(at, QStringLiteral(" r=\"%1\"").arg(cellName(rowNumber, c.column)));
                    }
                    if (c.column > MaxColumn) {
                        *error = QStringLiteral("列が多すぎます。");
                        return false;
                    }
                    row->cells[c.column] = std::move(c.cell);
                    lastColumn = c.column;
                    c = CellReading();
                } else if (name == u"v") {
                    c.inValue = false;
                } else if (name == u"t") {
                    c.inText = false;
                } else if (name == u"rPh") {
                    c.inPhonetic = false;
                } else if (name == u"is") {
                    c.inInline = false;
                }
            } else if (name == u"row") {
                row = nullptr;
            } else if (name == u"sheetData" && dataStart >= 0 && dataEnd < 0) {
                dataEnd = offset;
            }
        }
    }
    if (reader.hasError()) {
        *error = QStringLiteral("XML が正しくありません: ") + reader.errorString();
        return false;
    }
    if (dataStart < 0 || dataEnd < 0) {
        *error = QStringLiteral("セルのデータがありません。");
        return false;
    }
    head_ = text.left(dataStart);
    tail_ = text.mid(dataEnd);
    return true;
}

const Sheet::Cell *Sheet::cell(int row, int column) const {
    const auto r = rows_.find(row);
    if (r == rows_.end())
        return nullptr;
    const auto c = r->second.cells.find(column);
    return c == r->second.cells.end() ? nullptr : &c->second;
}

int Sheet::newCellStyle(int row, int column) const {
    const auto r = rows_.find(row);
    if (r != rows_.end() && r->second.style >= 0)
        return r->second.style;
    for (const auto &col : columns_)
        if (column >= col.first && column <= col.last)
            return col.style;
    return -1;
}

QString Sheet::cellElement(int row, int column, int style, const QString *text) const {
    QString x = u'<' + prefix_ + QStringLiteral("c r=\"") + cellName(row, column) + u'"';
    if (style >= 0)
        x += QStringLiteral(" s=\"%1\"").arg(style);
    if (!text)
        return x + QStringLiteral("/>");
    x += QStringLiteral(" t=\"inlineStr\"><%1is><%1t xml:space=\"preserve\">").arg(prefix_);
    x += escapeXml(*text);
    x += QStringLiteral("</%1t></%1is></%1c>").arg(prefix_);
    return x;
}

void Sheet::setText(int row, int column, const QString &text) {
    auto r = rows_.find(row);
    Cell *existing = nullptr;
    if (r != rows_.end()) {
        const auto c = r->second.cells.find(column);
        if (c != r->second.cells.end())
            existing = &c->second;
    }
    if (text.isEmpty()) {
        if (!existing)
            return;
        if (existing->style < 0) {
            r->second.cells.erase(column);
            return;
        }
        Cell blank;
        blank.style = existing->style;
        blank.xml = cellElement(row, column, blank.style, nullptr);
        *existing = std::move(blank);
        return;
    }
    Cell written;
    written.style = existing ? existing->style : newCellStyle(row, column);
    written.type = QStringLiteral("inlineStr");
    written.inlineText = encodeCellText(text);
    written.xml = cellElement(row, column, written.style, &written.inlineText);
    rows_[row].cells[column] = std::move(written);
}

// The used area as the part named it, grown by the cells written since.
QString Sheet::dimensionText() const {
    int top = 0, bottom = 0, left = MaxColumn + 1, right = 0;
    if (dimension_) {
        top = dimension_->first.row;
        bottom = dimension_->last.row;
        left = dimension_->first.column;
        right = dimension_->last.column;
    }
    for (const auto &[number, row] : rows_) {
        if (row.cells.empty())
            continue;
        top = top == 0 ? number : std::min(top, number);
        bottom = std::max(bottom, number);
        left = std::min(left, row.cells.begin()->first);
        right = std::max(right, row.cells.rbegin()->first);
    }
    if (top == 0)
        return QStringLiteral("A1");
    const QString first = cellName(top, left);
    const QString last = cellName(bottom, right);
    return first == last ? first : first + u':' + last;
}

QByteArray Sheet::toXml() const {
    static const QRegularExpression dimension(QStringLiteral("<(\\w+:)?dimension\\b[^>]*/>"));
    QString out = head_;
    out.replace(dimension, QStringLiteral("<\\1dimension ref=\"%1\"/>").arg(dimensionText()));
    out += u'<' + prefix_ + QStringLiteral("sheetData>");
    for (const auto &[number, row] : rows_) {
        if (row.cells.empty() && row.attributes.empty())
            continue;
        out += u'<' + prefix_ + QStringLiteral("row r=\"%1\"").arg(number);
        for (const auto &[name, value] : row.attributes)
            out += u' ' + name + QStringLiteral("=\"") + escapeXml(value, true) + u'"';
        if (row.cells.empty()) {
            out += QStringLiteral("/>");
            continue;
        }
        out += u'>';
        for (const auto &[column, cell] : row.cells)
            out += cell.xml;
        out += QStringLiteral("</") + prefix_ + QStringLiteral("row>");
    }
    out += QStringLiteral("</") + prefix_ + QStringLiteral("sheetData>");
    out += tail_;
    return out.toUtf8();
}

}  // namespace zv::xlsx
