#include "platform/xlsx/XlsxSheet.h"

#include "platform/xlsx/XlsxAddress.h"
#include "platform/xlsx/XlsxText.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>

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

// The used area of the cell data, grown row by row.
struct UsedArea {
    int top = 0, bottom = 0, left = MaxColumn + 1, right = 0;

    void add(int row, int firstColumn, int lastColumn) {
        top = top == 0 ? row : std::min(top, row);
        bottom = std::max(bottom, row);
        left = std::min(left, firstColumn);
        right = std::max(right, lastColumn);
    }
    QByteArray text() const {
        if (top == 0)
            return QByteArrayLiteral("A1");
        const QString first = cellName(top, left);
        const QString last = cellName(bottom, right);
        return (first == last ? first : first + u':' + last).toLatin1();
    }
};

// A row element: its start, then the cells `appendCells` adds in column
// order (true when it added any); a row without cells is written only
// when it has attributes of its own.
template <typename AppendCells>
void appendRow(QByteArray &out, const QByteArray &start, bool attributed, const QByteArray &prefix,
               AppendCells &&appendCells) {
    const qsizetype before = out.size();
    out += start;
    out += '>';
    if (appendCells()) {
        out += "</";
        out += prefix;
        out += "row>";
        return;
    }
    out.truncate(before);
    if (attributed) {
        out += start;
        out += "/>";
    }
}

}  // namespace

Sheet::CellPieces Sheet::cellPiecesOf(const QByteArray &p) {
    return {'<' + p + "c r=\"", " t=\"inlineStr\"><" + p + "is>", '<' + p + "t xml:space=\"preserve\">",
            "</" + p + "t>", "</" + p + "is></" + p + "c>"};
}

bool Sheet::parse(const QByteArray &bytes, QString *error) {
    *this = Sheet();
    auto part = std::make_shared<Part>();
    const QString text = QString::fromUtf8(bytes);
    QXmlStreamReader reader(text);
    qsizetype dataStart = -1;
    qsizetype dataEnd = -1;
    bool sawRoot = false;
    int rowNumber = 0;
    Row *row = nullptr;
    int lastColumn = 0;
    CellReading c;
    QString prefix;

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
                    prefix = reader.prefix().toString();
                    if (!prefix.isEmpty())
                        prefix += u':';
                    part->prefix = prefix.toUtf8();
                    part->cellPieces = cellPiecesOf(part->prefix);
                } else if (name == u"dimension") {
                    part->dimension = parseRange(attrs.value(QStringLiteral("ref")));
                } else if (name == u"col" && attrs.hasAttribute(QStringLiteral("style"))) {
                    part->columns.push_back({intAttribute(attrs, "min", 0), intAttribute(attrs, "max", 0),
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
                row = &part->rows[rowNumber];
                QByteArray start = '<' + part->prefix + "row r=\"" + QByteArray::number(rowNumber) + '"';
                row->attributed = false;
                for (const auto &a : attrs) {
                    const QStringView qname = a.qualifiedName();
                    if (qname != u"r" && qname != u"spans") {
                        start += ' ' + qname.toUtf8() + "=\"";
                        appendEscapedXml(start, a.value(), true);
                        start += '"';
                        row->attributed = true;
                    }
                }
                row->start = std::move(start);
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
                    QString xml = text.mid(c.start, offset - c.start);
                    if (!c.hadReference) {
                        // Written cells get explicit places so that new
                        // neighbours cannot shift them.
                        const qsizetype at = prefix.size() + 2;
                        xml.insert(at, QStringLiteral(" r=\"%1\"").arg(cellName(rowNumber, c.column)));
                    }
                    if (c.column > MaxColumn) {
                        *error = QStringLiteral("列が多すぎます。");
                        return false;
                    }
                    c.cell.xml = xml.toUtf8();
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

    static const QRegularExpression dimension(QStringLiteral("<(\\w+:)?dimension\\b[^>]*/>"));
    const QString head = text.left(dataStart);
    qsizetype last = 0;
    for (auto it = dimension.globalMatch(head); it.hasNext();) {
        const auto m = it.next();
        part->headPieces.push_back(QStringView(head).mid(last, m.capturedStart() - last).toUtf8());
        part->dimensionPrefixes.push_back(m.captured(1).toUtf8());
        last = m.capturedEnd();
    }
    part->headPieces.push_back(QStringView(head).mid(last).toUtf8());
    part->tail = QStringView(text).mid(dataEnd).toUtf8();

    for (auto &entry : part->rows) {
        Row &r = entry.second;
        appendRow(r.xml, r.start, r.attributed, part->prefix, [&r] {
            for (const auto &[column, cell] : r.cells)
                r.xml += cell.xml;
            return !r.cells.empty();
        });
    }
    part_ = std::move(part);
    return true;
}

const Sheet::Cell *Sheet::cell(int row, int column) const {
    const auto w = written_.find(row);
    if (w != written_.end()) {
        const auto c = w->second.find(column);
        if (c != w->second.end())
            return c->second ? &*c->second : nullptr;
    }
    const auto r = part_->rows.find(row);
    if (r == part_->rows.end())
        return nullptr;
    const auto c = r->second.cells.find(column);
    return c == r->second.cells.end() ? nullptr : &c->second;
}

int Sheet::newCellStyle(int row, int column) const {
    const auto r = part_->rows.find(row);
    if (r != part_->rows.end() && r->second.style >= 0)
        return r->second.style;
    for (const auto &col : part_->columns)
        if (column >= col.first && column <= col.last)
            return col.style;
    return -1;
}

QByteArray Sheet::cellElement(int row, int column, int style, const QString *text,
                               const std::optional<TextFont> &font) const {
    const QByteArray &p = part_->prefix;
    const CellPieces &pieces = part_->cellPieces;
    QByteArray x;
    x.reserve(160 + 6 * p.size() + (text ? 6 * text->size() : 0) + (font ? 6 * font->name.size() : 0));
    x.append(pieces.start);
    appendCellName(x, row, column);
    x.append('"');
    if (style >= 0) {
        char digits[12];
        const auto written = std::to_chars(digits, digits + sizeof digits, style);
        x.append(" s=\"").append(digits, written.ptr - digits).append('"');
    }
    if (!text)
        return x.append("/>");
    x.append(pieces.inlineStart);
    if (font) {
        x.append('<').append(p).append("r><").append(p).append("rPr><").append(p).append("rFont val=\"");
        appendEscapedXml(x, font->name, true);
        x.append("\"/><").append(p).append("sz val=\"").append(QByteArray::number(font->points));
        x.append("\"/></").append(p).append("rPr>");
    }
    x.append(pieces.textStart);
    appendEscapedXml(x, *text);
    x.append(pieces.textEnd);
    if (font)
        x.append("</").append(p).append("r>");
    return x.append(pieces.inlineEnd);
}

QByteArray Sheet::rowStart(int row) const {
    const auto r = part_->rows.find(row);
    if (r != part_->rows.end())
        return r->second.start;
    return '<' + part_->prefix + "row r=\"" + QByteArray::number(row) + '"';
}

void Sheet::setText(int row, int column, const QString &text, const std::optional<TextFont> &font) {
    const Cell *existing = cell(row, column);
    if (text.isEmpty()) {
        if (!existing)
            return;
        if (existing->style < 0) {
            written_[row][column].reset();
            return;
        }
        Cell blank;
        blank.style = existing->style;
        blank.xml = cellElement(row, column, blank.style, nullptr);
        written_[row][column] = std::move(blank);
        return;
    }
    Cell written;
    written.style = existing ? existing->style : newCellStyle(row, column);
    written.type = QStringLiteral("inlineStr");
    written.inlineText = encodeCellText(text);
    written.xml = cellElement(row, column, written.style, &written.inlineText, font);
    written_[row][column] = std::move(written);
}

std::pair<int, int> Sheet::appendWrittenRow(QByteArray &out, int number, const Row *read,
                                            const WrittenCells &written) const {
    int first = 0, last = 0;
    const auto note = [&](int column) {
        if (first == 0)
            first = column;
        last = column;
    };
    static const std::map<int, Cell> none;
    const std::map<int, Cell> &readCells = read ? read->cells : none;
    appendRow(out, read ? read->start : rowStart(number), read && read->attributed, part_->prefix, [&] {
        // The read row's bytes hold its cells one after the other behind
        // its start: the runs of them nobody wrote to are copied whole.
        qsizetype at = read ? read->start.size() + 1 : 0;
        qsizetype copied = at;
        const auto copyRun = [&] {
            if (at > copied)
                out.append(read->xml.constData() + copied, at - copied);
        };
        auto r = readCells.begin();
        auto w = written.begin();
        while (r != readCells.end() || w != written.end()) {
            if (w == written.end() || (r != readCells.end() && r->first < w->first)) {
                note(r->first);
                at += r->second.xml.size();
                ++r;
                continue;
            }
            copyRun();
            if (r != readCells.end() && r->first == w->first) {
                at += r->second.xml.size();
                ++r;
            }
            copied = at;
            if (w->second) {
                out += w->second->xml;
                note(w->first);
            }
            ++w;
        }
        copyRun();
        return first > 0;
    });
    return {first, last};
}

QByteArray Sheet::toXml() const {
    const Part &part = *part_;
    UsedArea used;
    if (part.dimension)
        used = {part.dimension->first.row, part.dimension->last.row, part.dimension->first.column,
                part.dimension->last.column};
    QByteArray data;
    data.reserve(part.rows.empty() ? 0 : part.rows.rbegin()->second.xml.size() * qsizetype(part.rows.size()) * 2);
    data += '<' + part.prefix + "sheetData>";

    // A row nobody wrote to goes as it was read; a written one is put
    // together from its cells, the written ones in place of the read ones.
    auto templateRow = part.rows.begin();
    auto writtenRow = written_.begin();
    while (templateRow != part.rows.end() || writtenRow != written_.end()) {
        const bool takeTemplate =
            writtenRow == written_.end() || (templateRow != part.rows.end() && templateRow->first < writtenRow->first);
        if (takeTemplate) {
            const Row &r = templateRow->second;
            if (!r.cells.empty())
                used.add(templateRow->first, r.cells.begin()->first, r.cells.rbegin()->first);
            data += r.xml;
            ++templateRow;
            continue;
        }
        const int number = writtenRow->first;
        const Row *read = templateRow != part.rows.end() && templateRow->first == number ? &templateRow->second : nullptr;
        const auto [first, last] = appendWrittenRow(data, number, read, writtenRow->second);
        if (first > 0)
            used.add(number, first, last);
        if (read)
            ++templateRow;
        ++writtenRow;
    }
    data += "</" + part.prefix + "sheetData>";

    const QByteArray dimension = used.text();
    QByteArray out;
    out.reserve(data.size() + part.tail.size() + 4096);
    for (size_t i = 0; i < part.headPieces.size(); ++i) {
        out += part.headPieces[i];
        if (i < part.dimensionPrefixes.size())
            out += '<' + part.dimensionPrefixes[i] + "dimension ref=\"" + dimension + "\"/>";
    }
    out += data;
    out += tail_ ? *tail_ : part.tail;
    return out;
}

bool Sheet::setPageSetup(int paper, bool landscape) {
    QByteArray tail = tail_ ? *tail_ : part_->tail;
    const QByteArray name = '<' + part_->prefix + "pageSetup";
    qsizetype start = tail.indexOf(name + ' ');
    if (start < 0) start = tail.indexOf(name + '/');
    const QByteArray values =
        " paperSize=\"" + QByteArray::number(paper) + "\" orientation=\"" + (landscape ? "landscape" : "portrait") + '"';
    if (start < 0) {
        // A sheet without one gets it where the order of a sheet's parts
        // puts it: after the page margins.
        const qsizetype margins = tail.indexOf('<' + part_->prefix + "pageMargins");
        const qsizetype after = margins < 0 ? -1 : tail.indexOf('>', margins);
        if (after < 0) return false;
        tail.insert(after + 1, name + values + "/>");
    } else {
        const qsizetype end = tail.indexOf('>', start);
        if (end < 0) return false;
        QByteArray element = tail.mid(start, end - start + 1);
        static const QRegularExpression setting(QStringLiteral("\\s(paperSize|orientation)=\"[^\"]*\""));
        element = QString::fromUtf8(element).remove(setting).toUtf8();
        element.insert(name.size(), values);
        tail.replace(start, end - start + 1, element);
    }
    tail_ = tail;
    return true;
}

}  // namespace zv::xlsx
