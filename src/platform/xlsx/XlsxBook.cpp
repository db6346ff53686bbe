/*
 * Opens a workbook, lets one sheet be filled and puts the whole book together again as bytes. What
 * is read from a file becomes a BookSource, held in a short list of recent ones and shared as
 * const by the books opened from the same bytes; each Book changes only its own sheet and its own
 * list of added formats. Opening comes first, since most other calls draw on the source. Writing
 * starts from a container prepared once at reading and puts in the filled sheet, with the styles
 * only if fonts were added.
 */
#include "platform/xlsx/XlsxBook.h"

#include "platform/xlsx/XlsxPackage.h"
#include "platform/xlsx/XlsxText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <list>
#include <map>
#include <mutex>

namespace zv::xlsx {

// A book as read: its container as stored and inflated, where its parts
// are, the sheet as parsed, and the container every book written from it
// starts from.
struct BookSource {
    // Kept whole because a later opening is matched against these bytes.
    QByteArray zip;
    Package package;
    QString sheetName;
    QString sheetPart;
    QString workbookPart;
    QString sharedStringsPart;
    QString stylesPart;
    std::optional<Styles> styles;
    Sheet sheet;
    QByteArray writtenBase;  // zip with what every written book changes besides the sheet
    // How the sheet lays its texts out, read when first asked.
    mutable std::once_flag geometryRead;
    // Mutable because it is filled through the const source that several books may share; the
    // once-flag makes one thread read it while the others wait.
    mutable SheetGeometry geometry;
};

namespace {

struct Relationship {
    QString type;    // the last segment of the relationship type ("worksheet", "styles"...)
    QString target;  // part name inside the package
};

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". The empty name gives "_rels/.rels", the
// relationships of the package itself.
QString relationshipsPartOf(const QString &part) {
    const int slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// The relationships of a part, by id, with targets resolved to part names.
std::map<QString, Relationship> readRelationships(const Package &package, const QString &part) {
    std::map<QString, Relationship> rels;
    const QString folder = part.left(part.lastIndexOf(u'/') + 1);
    QXmlStreamReader reader(package.part(relationshipsPartOf(part)));
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"Relationship")
            continue;
        const auto attrs = reader.attributes();
        // An external target is an address outside the package and names no part.
        if (attrs.value(QStringLiteral("TargetMode")) == u"External")
            continue;
        const QString target = attrs.value(QStringLiteral("Target")).toString();
        const QString type = attrs.value(QStringLiteral("Type")).toString();
        // A leading slash counts from the package root, anything else from the folder of the part.
        // In "xl/", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and cleanPath
        // resolves any "../".
        const QString resolved = target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(folder + target);
        rels[attrs.value(QStringLiteral("Id")).toString()] = {type.mid(type.lastIndexOf(u'/') + 1), resolved};
    }
    return rels;
}

// The map is ordered by id as text, so with several of one type "rId10" comes before "rId2". Empty
// when there is none.
QString firstTargetOfType(const std::map<QString, Relationship> &rels, QStringView type) {
    for (const auto &[id, rel] : rels)
        if (rel.type == type)
            return rel.target;
    return {};
}

// The part without the elements of the pattern.
QByteArray withoutElements(const QByteArray &xml, const QRegularExpression &pattern) {
    return QString::fromUtf8(xml).remove(pattern).toUtf8();
}

// The container as every book written from the source starts, changed
// once for all its pages; empty with a reason on failure. The calculation
// chain lists the formula cells; once cells may have changed it could
// name a cell that no longer holds a formula, which readers count as
// damage. It is optional, so it goes. Formulas over the filled cells are
// worked out again when the book is opened, not shown with the
// template's old results.
QByteArray writtenBaseOf(const BookSource &source, QString *error) {
    const Package &package = source.package;
    Parts replaced;
    QStringList removed;
    const auto rels = readRelationships(package, source.workbookPart);
    const QString chain = firstTargetOfType(rels, u"calcChain");
    // The part is named in three places: the container, the workbook's relationships and the list
    // of content types. All three must go together, or the package would point to a part it no
    // longer has.
    if (!chain.isEmpty()) {
        removed.append(chain);
        const QString relsPart = relationshipsPartOf(source.workbookPart);
        static const QRegularExpression chainRel(QStringLiteral("<Relationship\\b[^>]*/calcChain\"[^>]*/>"));
        replaced.emplace_back(relsPart, withoutElements(package.part(relsPart), chainRel));
        const QRegularExpression chainType(QStringLiteral("<Override\\b[^>]*PartName=\"/%1\"[^>]*/>")
                                               .arg(QRegularExpression::escape(chain)));
        const QString types = QStringLiteral("[Content_Types].xml");
        replaced.emplace_back(types, withoutElements(package.part(types), chainType));
    }
    QString workbook = QString::fromUtf8(package.part(source.workbookPart));
    // The lookahead passes over an element that already has the attribute, as a second one would
    // make the XML malformed. The captured prefix is put back, so "x:calcPr" keeps its "x:". A
    // workbook without the element is left as it is.
    static const QRegularExpression calcPr(QStringLiteral("<(\\w+:)?calcPr\\b(?![^>]*fullCalcOnLoad)"));
    if (workbook.contains(calcPr)) {
        workbook.replace(calcPr, QStringLiteral("<\\1calcPr fullCalcOnLoad=\"1\""));
        replaced.emplace_back(source.workbookPart, workbook.toUtf8());
    }
    return changedZip(source.zip, replaced, removed, Packing::Deflated, error);
}

// The book in the bytes, its sheet of that name parsed; null with a reason.
std::shared_ptr<const BookSource> readBook(const QByteArray &zip, const QString &sheetName, QString *error) {
    // Each step needs the one before: the package's relationships name the workbook, the
    // workbook's relationships name the styles, the texts and the sheets, and only then can the
    // sheet be found and parsed.
    auto source = std::make_shared<BookSource>();
    source->zip = zip;
    source->sheetName = sheetName;
    Package &package = source->package;
    QString zipError;
    if (!package.readBytes(zip, &zipError)) {
        *error = QStringLiteral("ブックとして読めません (%1)。").arg(zipError);
        return nullptr;
    }
    const auto rootRels = readRelationships(package, QString());
    source->workbookPart = firstTargetOfType(rootRels, u"officeDocument");
    if (source->workbookPart.isEmpty() || !package.has(source->workbookPart)) {
        *error = QStringLiteral("ブックとして読めません (workbook がありません)。");
        return nullptr;
    }
    const auto rels = readRelationships(package, source->workbookPart);
    source->sharedStringsPart = firstTargetOfType(rels, u"sharedStrings");
    source->stylesPart = firstTargetOfType(rels, u"styles");
    // Set before the source is handed out, so the styles may be dereferenced wherever a Book has a
    // source.
    source->styles.emplace(package.part(source->stylesPart));

    QXmlStreamReader reader(package.part(source->workbookPart));
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"sheet")
            continue;
        const auto attrs = reader.attributes();
        if (attrs.value(QStringLiteral("name")).compare(sheetName, Qt::CaseInsensitive) != 0)
            continue;
        // The link to the part is the "id" attribute that lies in a namespace, whatever prefix the
        // file gives it. It has to lead to a worksheet; for a sheet of another kind the part name
        // stays empty and is reported below.
        for (const auto &a : attrs)
            if (a.name() == u"id" && !a.namespaceUri().isEmpty()) {
                const auto rel = rels.find(a.value().toString());
                if (rel != rels.end() && rel->second.type == u"worksheet")
                    source->sheetPart = rel->second.target;
            }
        break;
    }
    if (source->sheetPart.isEmpty() || !package.has(source->sheetPart)) {
        *error = QStringLiteral("シート「%1」がありません。").arg(sheetName);
        return nullptr;
    }
    QString sheetError;
    if (!source->sheet.parse(package.part(source->sheetPart), &sheetError)) {
        *error = QStringLiteral("シート「%1」を読めません (%2)").arg(sheetName, sheetError);
        return nullptr;
    }
    // Comes last because it needs the package and the workbook part found above. An empty result
    // is the sign of failure, with the reason in zipError.
    source->writtenBase = writtenBaseOf(*source, &zipError);
    if (source->writtenBase.isEmpty()) {
        *error = QStringLiteral("ブックとして読めません (%1)。").arg(zipError);
        return nullptr;
    }
    return source;
}

// The books opened last from files: an invoice run opens the same
// template for every customer, and its file is read each time but parsed
// only once. A file whose bytes changed is parsed again.
class RecentBooks {
public:
    // Compares the sheet name exactly, letter case included, and the bytes in full, so the same
    // sheet asked for in another case gets an entry of its own. A hit moves to the front, which
    // keeps the list in order of last use.
    std::shared_ptr<const BookSource> find(const QString &sheetName, const QByteArray &zip) {
        const std::lock_guard lock(mutex_);
        for (auto it = books_.begin(); it != books_.end(); ++it)
            if ((*it)->sheetName == sheetName && (*it)->zip == zip) {
                books_.splice(books_.begin(), books_, it);
                return books_.front();
            }
        return nullptr;
    }
    void add(std::shared_ptr<const BookSource> source) {
        const std::lock_guard lock(mutex_);
        books_.push_front(std::move(source));
        // The last entry is the one used longest ago. Books still holding it keep it alive through
        // their shared pointer.
        if (books_.size() > Kept)
            books_.pop_back();
    }

private:
    static constexpr size_t Kept = 8;
    std::mutex mutex_;
    std::list<std::shared_ptr<const BookSource>> books_;
};

RecentBooks &recentBooks() {
    // Made at the first call; the language guarantees that this happens once even with several
    // threads.
    static RecentBooks books;
    return books;
}

}  // namespace

bool Book::open(const QString &path, const QString &sheetName, QString *error) {
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("ファイルがありません。");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("ブックとして読めません (%1)。").arg(file.errorString());
        return false;
    }
    // The bytes are the key of the lookup, so the file is read even when its book is already
    // known.
    const QByteArray zip = file.readAll();
    std::shared_ptr<const BookSource> source = recentBooks().find(sheetName, zip);
    if (!source) {
        // Parsing runs outside the lock of the list, so a slow book does not hold up other
        // threads. A failure returns before take, which leaves this Book with what it had.
        source = readBook(zip, sheetName, error);
        if (!source)
            return false;
        recentBooks().add(source);
    }
    take(std::move(source));
    return true;
}

void Book::take(std::shared_ptr<const BookSource> source) {
    source_ = std::move(source);
    // The sheet is copied because the source is shared. The texts and added formats must be
    // dropped with the old source, as their indexes mean nothing in the new one.
    sheet_ = source_->sheet;
    sharedStrings_.reset();
    fontFormats_.clear();
}

void Book::setText(const CellRange &range, const QString &text, const std::optional<TextFont> &font) {
    // A font needs some text to show it and at least one format to be based on; otherwise the cell
    // keeps its own format.
    const bool inFont = font && !text.isEmpty() && source_ && source_->styles->formatCount() > 0;
    for (int row = range.first.row; row <= range.last.row; ++row)
        for (int column = range.first.column; column <= range.last.column; ++column) {
            // Goes back to the book's own format first, so a cell written in one font and then
            // another takes only the second, and one written without a font returns to its
            // original look.
            const int own = ownFormat(sheet_.styleOf(row, column));
            sheet_.setText(row, column, text, inFont ? formatInFont(own, *font) : own);
        }
}

int Book::ownFormat(int format) const {
    const int own = source_ ? source_->styles->formatCount() : 0;
    // Added formats are numbered after the book's own. With 40 own formats, 41 is the second one
    // added and gives the base it was made from; 12 is returned unchanged.
    return format >= own && format - own < int(fontFormats_.size()) ? fontFormats_[size_t(format - own)].first : format;
}

int Book::formatInFont(int base, const TextFont &font) {
    const int own = source_->styles->formatCount();
    const FontFormat wanted{base, font};
    auto it = std::find(fontFormats_.begin(), fontFormats_.end(), wanted);
    // An equal pair is reused, so a block in one font adds one format for each base it meets.
    // Inserting may move the vector's storage, hence the iterator is taken from the result. With
    // 40 own formats and two added, a new one gets 42.
    if (it == fontFormats_.end()) it = fontFormats_.insert(it, wanted);
    return own + int(it - fontFormats_.begin());
}

void Book::loadSharedStrings() const {
    // The list is read when the first cell needs it and then kept until another book is taken.
    if (sharedStrings_)
        return;
    sharedStrings_.emplace();
    QXmlStreamReader reader(source_->package.part(source_->sharedStringsPart));
    QString current;
    // Phonetic readings hold text elements of their own, which would otherwise be joined to the
    // text they explain. The other text elements of an entry are its runs and are added up in
    // order.
    bool inText = false, inPhonetic = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == u"si")
                current.clear();
            else if (reader.name() == u"rPh")
                inPhonetic = true;
            else if (reader.name() == u"t" && !inPhonetic)
                inText = true;
        } else if (reader.isCharacters() && inText) {
            current += reader.text();
        } else if (reader.isEndElement()) {
            // Every entry is appended, even an empty one, because cells refer to texts by
            // position.
            if (reader.name() == u"si")
                sharedStrings_->append(decodeCellText(current));
            else if (reader.name() == u"rPh")
                inPhonetic = false;
            else if (reader.name() == u"t")
                inText = false;
        }
    }
}

CellValue Book::value(int row, int column) const {
    const Sheet::Cell *cell = sheet_.cell(row, column);
    CellValue v;
    if (!cell)
        return v;
    const QString &type = cell->type;
    // Tested before the check for an empty value, since an inline text is not held in the value
    // and would be taken for an empty cell.
    if (type == u"inlineStr") {
        v.kind = CellValue::Kind::Text;
        v.text = decodeCellText(cell->inlineText);
    } else if (cell->value.isEmpty()) {
        return v;
    } else if (type == u"s") {
        loadSharedStrings();
        const int index = cell->value.toInt();
        v.kind = CellValue::Kind::Text;
        // An index outside the list still counts as a text, an empty one.
        v.text = index >= 0 && index < sharedStrings_->size() ? sharedStrings_->at(index) : QString();
    } else if (type == u"str") {
        v.kind = CellValue::Kind::Text;
        v.text = decodeCellText(cell->value);
    } else if (type == u"b") {
        v.kind = CellValue::Kind::Boolean;
        v.number = cell->value.trimmed() == u"1" ? 1 : 0;
    } else if (type == u"e") {
        v.kind = CellValue::Kind::Error;
        v.text = cell->value;
    } else {
        // Whatever has no type handled above is a number, dates included: they are stored as
        // numbers and only their format tells them apart.
        v.kind = CellValue::Kind::Number;
        v.number = cell->value.toDouble();
    }
    return v;
}

bool Book::setPageSetup(const PageSetup &setup) {
    return source_ && sheet_.setPageSetup(setup.paper, setup.landscape);
}

std::optional<PageSetup> Book::pageSetup() const {
    if (!source_) return std::nullopt;
    // Reads the sheet as it stands now, so a change made by setPageSetup shows. This writes out
    // the whole sheet's XML at each call.
    QXmlStreamReader reader(QByteArray(sheet_.toXml()));
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"pageSetup") continue;
        const auto attrs = reader.attributes();
        // The first such element decides. Without an orientation the page counts as upright.
        if (!attrs.hasAttribute(QStringLiteral("paperSize"))) return std::nullopt;
        PageSetup setup;
        setup.paper = attrs.value(QStringLiteral("paperSize")).toInt();
        setup.landscape = attrs.value(QStringLiteral("orientation")) == u"landscape";
        return setup;
    }
    return std::nullopt;
}

SheetGeometry Book::geometry() const {
    if (!source_) return {};
    const BookSource &source = *source_;
    // Taken from the parts as they were read, not from the filled sheet, so one result serves all
    // books that share the source.
    std::call_once(source.geometryRead, [&source] {
        const Package &package = source.package;
        source.geometry = readGeometry(package.part(source.sheetPart), package.part(source.stylesPart),
                                       package.part(source.workbookPart), source.sheetName);
    });
    return source.geometry;
}

std::vector<CellPlace> Book::cellPlaces() const {
    std::vector<CellPlace> places = sheet_.cellPlaces();
    // The geometry knows only the formats in the book's own styles part; an added index would lie
    // beyond its list and lose alignment, borders and wrapping.
    for (CellPlace &p : places) p.format = ownFormat(p.format);
    return places;
}

QByteArray Book::toBytes(QString *error) const {
    if (!source_) {
        *error = QStringLiteral("ブックが開かれていません。");
        return {};
    }
    // A page is written once and read once moments later: its sheet goes
    // in as it is, not deflated.
    Parts parts{{source_->sheetPart, sheet_.toXml()}};
    // Cells name an added format by its place after the book's own, so the list is passed in the
    // order in which it was filled.
    if (!fontFormats_.empty()) parts.emplace_back(source_->stylesPart, source_->styles->withFonts(fontFormats_));
    return changedZip(source_->writtenBase, parts, {}, Packing::Stored, error);
}

}  // namespace zv::xlsx
