/*
 * Holds a worksheet as read, lays changed cells over it and writes the result back with as much of
 * the original markup as possible. parse cuts the XML into the text before the cell data, the
 * rows, and the text after it, and keeps them in part_. setText never touches part_: it records
 * changes in written_, sorted by row and column, and cell() looks there first. toXml and
 * cellPlaces both merge the two through forEachRow and forEachCell, which rely on both sides being
 * sorted. setPageSetup puts its edited copy of the closing text in tail_, which toXml then
 * prefers.
 */
#include "platform/xlsx/XlsxSheet.h"

#include "platform/xlsx/XlsxAddress.h"
#include "platform/xlsx/XlsxText.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <map>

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
    // Index of the cell's '<' in the text; the cell's markup is cut from here to the end of its
    // end tag.
    qsizetype start = 0;
    int column = 0;
    // False when the element had no r attribute, in which case parse adds one to the kept markup.
    bool hadReference = false;
    bool inValue = false;
    bool inInline = false;
    bool inText = false;
    bool inPhonetic = false;  // reading aids of Japanese text, not part of it
    Sheet::Cell cell;
};

// The used area of the cell data, grown row by row.
struct UsedArea {
    // Rows count from 1, so top 0 means that nothing was added yet. left starts beyond the last
    // column so that the first add always lowers it.
    int top = 0, bottom = 0, left = MaxColumn + 1, right = 0;

    // Grows the area to take in one row's span. After add(2, 2, 4) and add(5, 1, 3) it covers rows
    // 2 to 5 and columns 1 to 4, which text() gives as "A2:D5".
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

// A row as the reader meets it: its cells by column, each with its
// element as read.
struct RowReading {
    QByteArray start;
    bool attributed = false;
    int style = -1;
    // Sorted by column whatever order the file had; the binary search in cell() and the merge in
    // forEachCell depend on it.
    std::map<int, std::pair<Sheet::Cell, QByteArray>> cells;
};

// The start of a row element without attributes of its own.
void putRowStart(ByteWriter &out, const QByteArray &prefix, int number) {
    // The tag is left open after r, so that parse can append the row's other attributes and
    // writeRowElement can end it with '>' or "/>".
    out.put('<');
    out.put(prefix);
    out.put("row r=\"");
    out.putNumber(number);
    out.put('"');
}

// A row element: its start, then the cells `writeCells` writes in column
// order (true when it wrote any); a row without cells is written only
// when it has attributes of its own.
template <typename WriteCells>
void writeRowElement(ByteWriter &out, const QByteArray &start, bool attributed, const QByteArray &prefix,
                     WriteCells &&writeCells) {
    // Whether there are cells is known only after writing them, so the row is opened on trial. If
    // none came, the output is cut back to here and the row is either written in its short form or
    // dropped.
    const qsizetype before = out.size();
    out.put(start);
    out.put('>');
    if (writeCells()) {
        out.put("</");
        out.put(prefix);
        out.put("row>");
        return;
    }
    out.cutTo(before);
    if (attributed) {
        out.put(start);
        out.put("/>");
    }
}

}  // namespace

// The fixed markup around a written cell, built once per sheet. The prefix includes its colon, or
// is empty. With no prefix, the pieces give `<c r="B2" s="3" t="inlineStr"><is><t
// xml:space="preserve">text</t></is></c>`, where writeCell fills in the place, the style and the
// text. xml:space keeps leading and trailing spaces.
Sheet::CellPieces Sheet::cellPiecesOf(const QByteArray &p) {
    return {'<' + p + "c r=\"", " t=\"inlineStr\"><" + p + "is>", '<' + p + "t xml:space=\"preserve\">",
            "</" + p + "t>", "</" + p + "is></" + p + "c>"};
}

// Walks the XML once, collecting rows and cells in sorted maps, then turns them into the vectors
// of Part. Anything outside the cell data is kept as text, apart from the dimension and the column
// styles, which are also read. Earlier content and changes are dropped first, even when the parse
// then fails.
bool Sheet::parse(const QByteArray &bytes, QString *error) {
    *this = Sheet();
    auto part = std::make_shared<Part>();
    const QString text = QString::fromUtf8(bytes);
    // The reader gets the decoded string and not the bytes, so that its character offsets can be
    // used directly as indexes into text.
    QXmlStreamReader reader(text);
    qsizetype dataStart = -1;
    qsizetype dataEnd = -1;
    bool sawRoot = false;
    int rowNumber = 0;
    std::map<int, RowReading> rows;
    RowReading *row = nullptr;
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
                    // The reader stands behind the start tag here. A raw '<' cannot occur inside a
                    // tag, so the nearest one before the offset is where the tag begins.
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
                // A row without r follows the one before it: after row 7 it is row 8, and the
                // first is row 1.
                rowNumber = intAttribute(attrs, "r", rowNumber + 1);
                if (rowNumber < 1 || rowNumber > MaxRow) {
                    *error = QStringLiteral("行番号が正しくありません。");
                    return false;
                }
                // Pointers to map entries stay valid as other rows are added. A row number met
                // twice gathers its cells in one entry, with the start tag of the later element.
                row = &rows[rowNumber];
                row->start.clear();
                row->attributed = false;
                ByteWriter start(row->start);
                putRowStart(start, part->prefix, rowNumber);
                for (const auto &a : attrs) {
                    const QStringView qname = a.qualifiedName();
                    // r is already written by putRowStart, and spans is dropped because it
                    // describes the cells as read, which setText may add to. Only the other
                    // attributes make an empty row worth keeping.
                    if (qname != u"r" && qname != u"spans") {
                        start.put(' ');
                        start.put(qname.toUtf8());
                        start.put("=\"");
                        appendEscapedXml(start, a.value(), true);
                        start.put('"');
                        row->attributed = true;
                    }
                }
                // The row's s counts as a style for new cells only when customFormat is set;
                // otherwise style stays -1 and newCellStyle goes on to the columns.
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
                // A cell without r sits right after the previous one: following C5 it is D5, and
                // at the start of a row it is in column A.
                c.column = parsed ? parsed->column : lastColumn + 1;
                c.cell.style = intAttribute(attrs, "s", -1);
                c.cell.type = attrs.value(QStringLiteral("t")).toString();
            }
        } else if (reader.isCharacters()) {
            // Text may arrive in several pieces, and rich text has one t per run, so pieces are
            // appended rather than assigned.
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
                        // The place goes right after the element name: '<', the prefix and "c"
                        // take prefix.size() + 2 characters. For "<x:c" the prefix "x:" gives 4,
                        // the end of the name.
                        xml.insert(at, QStringLiteral(" r=\"%1\"").arg(cellName(rowNumber, c.column)));
                    }
                    if (c.column > MaxColumn) {
                        *error = QStringLiteral("列が多すぎます。");
                        return false;
                    }
                    // When a column occurs twice in a row, the later cell replaces the earlier
                    // one.
                    row->cells.insert_or_assign(c.column, std::pair{std::move(c.cell), xml.toUtf8()});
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
                // The offset is behind the end tag, and the head ends before the start tag, so
                // toXml has to write both sheetData tags itself.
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

    // The head is cut around its dimension elements, because their range is known only when the
    // sheet is written. There is always one more piece than there are dimensions: one dimension
    // gives the text before it and the text after it. Each keeps its own prefix, with the colon.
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

    // The map hands the rows over by ascending number, the order that readRow and forEachRow need.
    part->rows.reserve(rows.size());
    for (auto &[number, rowRead] : rows) {
        RowReading &reading = rowRead;  // a name the lambda below can take
        Row &r = part->rows.emplace_back();
        r.number = number;
        r.start = std::move(reading.start);
        r.attributed = reading.attributed;
        r.style = reading.style;
        {
            ByteWriter out(r.xml);
            writeRowElement(out, r.start, r.attributed, part->prefix, [&] {
                for (auto &[column, read] : reading.cells) {
                    const qsizetype at = out.size();
                    out.put(read.second);
                    // Each cell remembers where its bytes begin and end within r.xml, so that
                    // toXml can copy a run of neighbours in a single slice.
                    r.cells.push_back({column, at, out.size(), std::move(read.first)});
                }
                return !r.cells.empty();
            });
        }
        part->rowBytes += r.xml.size();
    }
    // The new part is put in place only here, after every check has passed.
    part_ = std::move(part);
    return true;
}

namespace {

// The first of the cells, kept in reading order, that is not before the
// place.
template <typename Cells>
auto firstFrom(Cells &cells, int row, int column) {
    // Places compare by row first, then by column: (3, 2) comes before (3, 10), and that before
    // (4, 1).
    return std::lower_bound(cells.begin(), cells.end(), std::pair{row, column},
                            [](const auto &cell, std::pair<int, int> place) {
                                return std::pair{cell.row, cell.column} < place;
                            });
}

}  // namespace

const Sheet::Row *Sheet::readRow(int number) const {
    const auto &rows = part_->rows;
    const auto r = std::lower_bound(rows.begin(), rows.end(), number, [](const Row &r, int n) { return r.number < n; });
    return r != rows.end() && r->number == number ? &*r : nullptr;
}

// A change in written_ hides the cell as read. An entry there without a cell marks a removal, so
// the result is null even though the row read may still hold one.
const Sheet::Cell *Sheet::cell(int row, int column) const {
    const auto w = firstFrom(written_, row, column);
    if (w != written_.end() && w->row == row && w->column == column)
        return w->cell ? &*w->cell : nullptr;
    const Row *r = readRow(row);
    if (!r)
        return nullptr;
    const auto c = std::lower_bound(r->cells.begin(), r->cells.end(), column,
                                    [](const ReadCell &c, int column) { return c.column < column; });
    return c != r->cells.end() && c->column == column ? &c->cell : nullptr;
}

// The style a cell takes where there was none: that of its row if it has one, else that of the
// first column range holding the column (both ends included), else -1.
int Sheet::newCellStyle(int row, int column) const {
    const Row *r = readRow(row);
    if (r && r->style >= 0)
        return r->style;
    for (const auto &col : part_->columns)
        if (column >= col.first && column <= col.last)
            return col.style;
    return -1;
}

// The entry must hold a cell; removals are filtered out by forEachCell. The style has to be
// written before inlineStart, because that piece closes the start tag.
void Sheet::writeCell(ByteWriter &out, const WrittenCell &written) const {
    const CellPieces &pieces = part_->cellPieces;
    const Cell &cell = *written.cell;
    out.put(pieces.start);
    appendCellName(out, written.row, written.column);
    out.put('"');
    if (cell.style >= 0) {
        out.put(" s=\"");
        out.putNumber(cell.style);
        out.put('"');
    }
    // An empty type marks the blank cell that setText leaves to keep a style; it is written like
    // `<c r="B2" s="3"/>`.
    if (cell.type.isEmpty()) {
        out.put("/>");
        return;
    }
    out.put(pieces.inlineStart);
    out.put(pieces.textStart);
    appendEscapedXml(out, cell.inlineText);
    out.put(pieces.textEnd);
    out.put(pieces.inlineEnd);
}

// An existing cell answers for itself, even with -1 for no style; the row and column are asked
// only where there is no cell.
int Sheet::styleOf(int row, int column) const {
    const Cell *existing = cell(row, column);
    return existing ? existing->style : newCellStyle(row, column);
}

// Records the change in written_, replacing an earlier one for the same place. Empty text clears
// the cell, and the style argument then plays no part. Other text without a style given keeps the
// one styleOf finds.
void Sheet::setText(int row, int column, const QString &text, std::optional<int> style) {
    const Cell *existing = cell(row, column);
    WrittenCell written{row, column, std::nullopt};
    if (text.isEmpty()) {
        if (!existing)
            return;
        // A cleared cell with a style stays as a blank one, so its formatting survives. Without a
        // style the entry is left empty, which marks the cell as removed.
        if (existing->style >= 0) {
            written.cell = Cell{};
            written.cell->style = existing->style;
        }
    } else {
        written.cell = Cell{};
        written.cell->style = style.value_or(styleOf(row, column));
        written.cell->type = QStringLiteral("inlineStr");
        written.cell->inlineText = encodeCellText(text);
    }
    // Pages are mostly filled in reading order: a cell after the last
    // written one goes at the end.
    const bool last =
        written_.empty() || std::pair{written_.back().row, written_.back().column} < std::pair{row, column};
    // Either way the entry lands in sorted position, with one entry per place, as the lookups and
    // the merges require.
    const auto at = last ? written_.end() : firstFrom(written_, row, column);
    if (at != written_.end() && at->row == row && at->column == column)
        *at = std::move(written);
    else
        written_.insert(at, std::move(written));
}

// Merges the rows read with those written to, in ascending order, handing each row number to one
// callback. With rows 1 and 3 read and changes in rows 2 and 3, asRead gets row 1, then changed
// gets row 2 with a null row, then row 3 with the row read and its changes.
template <typename AsRead, typename Changed>
void Sheet::forEachRow(AsRead &&asRead, Changed &&changed) const {
    const std::vector<Row> &rows = part_->rows;
    auto row = rows.begin();
    auto written = written_.cbegin();
    while (row != rows.end() || written != written_.cend()) {
        if (written == written_.cend() || (row != rows.end() && row->number < written->row)) {
            asRead(*row);
            ++row;
            continue;
        }
        const int number = written->row;
        const Written rowEnd =
            std::find_if(written, written_.cend(), [number](const WrittenCell &w) { return w.row != number; });
        const Row *read = row != rows.end() && row->number == number ? &*row : nullptr;
        changed(number, read, written, rowEnd);
        if (read)
            ++row;
        written = rowEnd;
    }
}

// Merges one row's cells by column. With columns 1, 2, 3 and 5 read and changes in 3 and 4, it
// keeps the run 1 to 2, puts 3 and 4, then keeps 5. A read cell with a change at its column is
// skipped, and if that change is a removal nothing is put in its place.
template <typename KeepRun, typename PutWritten>
void Sheet::forEachCell(const Row *read, Written first, Written last, KeepRun &&keep, PutWritten &&put) {
    static const std::vector<ReadCell> none;
    const std::vector<ReadCell> &cells = read ? read->cells : none;
    auto r = cells.begin();
    for (Written w = first; w != last; ++w) {
        const auto from = r;
        while (r != cells.end() && r->column < w->column)
            ++r;
        if (r != from)
            keep(from, r);
        if (r != cells.end() && r->column == w->column)
            ++r;
        if (w->cell)
            put(*w);
    }
    if (r != cells.end())
        keep(r, cells.end());
}

// Builds the cell data first, since the used area it yields is needed for the dimension elements,
// which stand before it. Then the head pieces, the data and the tail are joined.
QByteArray Sheet::toXml() const {
    const Part &part = *part_;
    UsedArea used;
    // The area starts from the dimension as read and can only grow, so removing cells does not
    // shrink it.
    if (part.dimension)
        used = {part.dimension->first.row, part.dimension->last.row, part.dimension->first.column,
                part.dimension->last.column};
    QByteArray data;
    {
        ByteWriter out(data, part.rowBytes + 128 * qsizetype(written_.size()) + 64);
        out.put('<');
        out.put(part.prefix);
        out.put("sheetData>");

        // A row nobody wrote to goes as it was read; a written one is put
        // together from its cells, the written ones in place of the read
        // ones. The read row's bytes hold its cells one after the other:
        // the runs of them nobody wrote to are copied whole.
        forEachRow(
            [&](const Row &row) {
                if (!row.cells.empty())
                    used.add(row.number, row.cells.front().column, row.cells.back().column);
                out.put(row.xml);
            },
            [&](int number, const Row *read, Written first, Written last) {
                QByteArray newStart;
                if (!read) {
                    ByteWriter start(newStart);
                    putRowStart(start, part.prefix, number);
                }
                int low = 0, high = 0;
                // Columns arrive in ascending order, so the first one noted is the lowest and the
                // latest the highest. low stays 0 when the row ends up without cells.
                const auto note = [&](int column) {
                    if (low == 0)
                        low = column;
                    high = column;
                };
                writeRowElement(out, read ? read->start : newStart, read && read->attributed, part.prefix, [&] {
                    forEachCell(
                        read, first, last,
                        [&](ReadCells from, ReadCells to) {
                            const ReadCell &lastRead = *std::prev(to);
                            // Offsets in the row's bytes run from the first cell's start to the
                            // last one's end, taking in all the cells between them.
                            out.put(QByteArrayView(read->xml).sliced(from->at, lastRead.end - from->at));
                            note(from->column);
                            note(lastRead.column);
                        },
                        [&](const WrittenCell &w) {
                            writeCell(out, w);
                            note(w.column);
                        });
                    return low > 0;
                });
                if (low > 0)
                    used.add(number, low, high);
            });
        out.put("</");
        out.put(part.prefix);
        out.put("sheetData>");
    }

    const QByteArray dimension = used.text();
    QByteArray out;
    out.reserve(data.size() + part.tail.size() + 4096);
    for (size_t i = 0; i < part.headPieces.size(); ++i) {
        out += part.headPieces[i];
        // The last piece has no dimension after it. A sheet that came without a dimension has a
        // single piece and gets none added.
        if (i < part.dimensionPrefixes.size())
            out += '<' + part.dimensionPrefixes[i] + "dimension ref=\"" + dimension + "\"/>";
    }
    out += data;
    out += tail_ ? *tail_ : part.tail;
    return out;
}

// Uses the same merge as toXml, so it lists the cells toXml would write, in reading order: blank
// ones with a style are included, removed ones are not.
std::vector<CellPlace> Sheet::cellPlaces() const {
    std::vector<CellPlace> places;
    const auto keep = [&places](int row, ReadCells from, ReadCells to) {
        for (; from != to; ++from)
            places.push_back({row, from->column, from->cell.style});
    };
    forEachRow([&](const Row &row) { keep(row.number, row.cells.begin(), row.cells.end()); },
               [&](int number, const Row *read, Written first, Written last) {
                   forEachCell(
                       read, first, last, [&](ReadCells from, ReadCells to) { keep(number, from, to); },
                       [&](const WrittenCell &w) { places.push_back({w.row, w.column, w.cell->style}); });
               });
    return places;
}

// Edits the text after the cell data in a local copy, starting from an earlier edit if there was
// one. tail_ is set only on success, so a false return leaves the sheet as it was.
bool Sheet::setPageSetup(int paper, bool landscape) {
    QByteArray tail = tail_ ? *tail_ : part_->tail;
    const QByteArray name = '<' + part_->prefix + "pageSetup";
    // The character after the name is matched too, so that an element whose longer name merely
    // begins the same way is not taken.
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
        // The old paper size and orientation are removed before the new ones go in, as XML allows
        // an attribute only once per element. Other attributes stay: with paper 9 and landscape,
        // `<pageSetup scale="80" orientation="portrait"/>` becomes `<pageSetup paperSize="9"
        // orientation="landscape" scale="80"/>`.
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
