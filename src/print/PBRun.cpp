// Running a job page by page: the layout interpreter and text output.

#include "foundation/WorkAtHand.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageGeometry.h"
#include "platform/print/RecordingSurface.h"
#include "print/LayoutDate.h"
#include "print/LayoutLine.h"
#include "print/PB.h"
#include "print/PBInternal.h"
#include "print/PictureFile.h"
#include "print/PrintError.h"
#include "print/dialog.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace zv::PB {

using print::PrintError;
namespace printerr = print::printerr;

namespace {

// In twips, 14.25 points. newLine and FOOTER fall back on it, because newLine leaves the pitch at
// 0.
constexpr int DefaultPitch = 285;  // a line when no pitch is set
// 1440 twips to the inch make this 96 pixels per inch.
constexpr int PixelTwips = 15;     // a picture's pixel
// With the height below, the box in which PAINT pushes a smaller picture to the right and down.
constexpr int FitWidthPixels = 162;
constexpr int FitHeightPixels = 100;

// A new tag needs an entry in tags() and a case in carryOut as well.
enum class Tag { PSIZE, AREA, CL, LINE, BKGRD, RIGHT, CENTER, LEFT, FOOTER, DTPOS, PAGE, DATE, FONT, SIZE,
                 FREE, FREETOP, XOFFSET, YOFFSET, LOCATE, PAINT, PAINTLG, ZOUBUN, DTCNT, TEST, PUBLISH };

const QHash<QString, Tag> &tags() {
    static const QHash<QString, Tag> t = {
        {"PSIZE", Tag::PSIZE},     {"AREA", Tag::AREA},       {"CL", Tag::CL},           {"LINE", Tag::LINE},
        {"BKGRD", Tag::BKGRD},     {"RIGHT", Tag::RIGHT},     {"CENTER", Tag::CENTER},   {"LEFT", Tag::LEFT},
        {"FOOTER", Tag::FOOTER},   {"DTPOS", Tag::DTPOS},     {"PAGE", Tag::PAGE},       {"DATE", Tag::DATE},
        {"FONT", Tag::FONT},       {"SIZE", Tag::SIZE},       {"FREE", Tag::FREE},       {"FREETOP", Tag::FREETOP},
        {"XOFFSET", Tag::XOFFSET}, {"YOFFSET", Tag::YOFFSET}, {"LOCATE", Tag::LOCATE},   {"PAINT", Tag::PAINT},
        {"PAINTLG", Tag::PAINTLG}, {"ZOUBUN", Tag::ZOUBUN},   {"DTCNT", Tag::DTCNT},
        // The address printing marks the start and end of a sheet with
        // these; they print their (empty) argument like any text.
        {"TEST", Tag::TEST},       {"PUBLISH", Tag::PUBLISH},
    };
    return t;
}

// Works in the middle of a page too: the surface takes the new geometry at once.
void paperSize(PrintJobState &j, const QString &argument) {
    const QStringList a = print::splitArguments(argument, 2);
    const int paper = print::argumentInt16(a[0]);
    // Any value other than 2 counts as 1, portrait.
    const int orientation = print::argumentInt16(a[1]) == 2 ? 2 : 1;
    // A paper the printer does not offer keeps the sheet; the orientation
    // is set either way.
    const int sheet = j.Printer.offers(paper) ? paper : j.Geometry.paper;
    // Kept in the job as well, so the next beginPage already opens with this sheet.
    j.Geometry = print::PageGeometry::forPaper(j.Printer, sheet, orientation);
    j.Recording->setPageGeometry(j.Geometry);
}

// The arguments are two fit flags, x, y, then width and height for PAINTLG only, and the path
// last. X and Y are set before the path is looked at, so a line that draws no picture still moves
// the position.
void paint(PrintJobState &j, const QString &argument, bool stretched) {
    const QStringList a = print::splitArguments(argument, stretched ? 7 : 5);
    const bool fitW = print::argumentBool(a[0]);
    const bool fitH = print::argumentBool(a[1]);
    j.X = print::argumentInt16(a[2]);
    j.Y = print::argumentInt16(a[3]);
    const long w = stretched ? print::argumentInt32(a[4]) : 0;
    const long h = stretched ? print::argumentInt32(a[5]) : 0;
    const QString path = a.last().trimmed();
    if (path.isEmpty()) return;
    QImage image;
    switch (print::loadPicture(path, &image)) {
    case print::PictureResult::Missing:
        return;
    case print::PictureResult::NotAPicture:
        // PAINT passes over a file that is no picture, while PAINTLG fails on it; a missing file
        // is passed over by both.
        if (!stretched) return;
        throw PrintError(printerr::NotAPicture, QStringLiteral("「%1」は画像ではありません。").arg(path));
    case print::PictureResult::Loaded:
        break;
    }
    // Pictures are placed as given: never offset, never reduced.
    if (stretched) {
        // Width and height are twips here, not pixels. The moves for the fit flags come after this
        // return, so a stretched picture stays at the given place.
        detail::output(j).drawPicture(QRectF(j.X, j.Y, w, h), image);
        return;
    }
    // A picture 100 pixels wide moves right by (162 - 100) * 15 = 930 twips, so its right edge
    // stands 2430 twips from the given x. One of 162 pixels or more is not moved.
    if (fitW && image.width() < FitWidthPixels) j.X = detail::toTwips(j.X + (FitWidthPixels - image.width()) * PixelTwips);
    if (fitH && image.height() < FitHeightPixels) j.Y = detail::toTwips(j.Y + (FitHeightPixels - image.height()) * PixelTwips);
    detail::output(j).drawPicture(QRectF(j.X, j.Y, image.width() * PixelTwips, image.height() * PixelTwips), image);
}

void freeText(PrintJobState &j, const QString &argument, bool firstPageOnly) {
    const QStringList a = print::splitArguments(argument, 3);
    const int x = print::argumentInt16(a[0]);
    const int y = print::argumentInt16(a[1]);
    // On later pages a FREETOP line ends before X and Y are set, so the lines after it go on from
    // the old position.
    if (firstPageOnly && j.PageNo != 1) return;
    j.X = x;
    j.Y = y;
    PutText(j, a[2]);
}

// Lines work through the state they leave in the job, so their order matters: a CENTER, for
// example, holds for the texts after it until another alignment is set. A line without a tag is
// printed at the current position.
void carryOut(PrintJobState &j, const print::LayoutLine &line) {
    if (!line.isTag) {
        PutText(j, line.argument);
        return;
    }
    const auto it = tags().constFind(line.tag);
    if (it == tags().constEnd())
        throw PrintError(printerr::BadArgument, QStringLiteral("「%1」というタグはありません。").arg(line.tag));
    const QString &arg = line.argument;
    switch (it.value()) {
    case Tag::PSIZE: paperSize(j, arg); break;
    case Tag::AREA: {
        const QStringList a = print::splitArguments(arg, 2);
        // An area larger than the printable area of the paper in use is
        // that area: rules, centred and right-aligned texts and footers
        // stay on the paper.
        const double scale = detail::reducedPrint(j) ? 0.9 : 1.0;
        const print::PrintSurface &out = detail::output(j);
        // Positions are multiplied by 0.9 when drawn under reduced print, so the limit is divided
        // by it: a printable width of 10800 allows an area 12000 wide.
        j.AreaWidth = qMin(print::argumentInt16(a[0]), int(out.printableWidth() / scale));
        const int height = qMin(print::argumentInt16(a[1]), int(out.printableHeight() / scale));
        // FOOTER counts up from AreaHeight, so the 240 twips taken off here lift the footers by
        // the same amount.
        j.AreaHeight = detail::reducedPrint(j) && j.Options.reducedAreaCut ? detail::toTwips(height - 240) : height;
        break;
    }
    case Tag::CL: detail::newLine(j); break;
    case Tag::LINE: detail::ruleLine(j); break;
    case Tag::BKGRD: detail::owner(j).BKGRD(); break;
    case Tag::RIGHT: j.Alignment = AlignRight; break;
    case Tag::CENTER: j.Alignment = AlignCenter; break;
    case Tag::LEFT: detail::alignLeft(j); break;
    case Tag::FOOTER: {
        const int n = print::argumentInt16(arg);
        // Puts Y n lines above the foot of the area, so AREA has to come earlier. With a height of
        // 16080, n = 3 and no pitch set, Y is 16080 - 3 * 285 = 15225.
        j.Y = detail::toTwips(j.AreaHeight - double(n) * (j.Pitch ? j.Pitch : DefaultPitch));
        break;
    }
    // Only remembers the place. The rows are printed there by PrintRows, after the last layout
    // line of the page.
    case Tag::DTPOS: j.DataX = j.X; j.DataY = j.Y; break;
    case Tag::PAGE: PutText(j, QStringLiteral("ページ %1").arg(j.PageNo)); break;
    case Tag::DATE: PutText(j, print::layoutDate(print::argumentInt16(arg), QDate::currentDate(), j.Options.calendarMode)); break;
    case Tag::FONT:
        if (arg.trimmed().isEmpty()) throw PrintError(printerr::BadArgument, QStringLiteral("フォント名がありません。"));
        detail::output(j).setFontName(arg);
        break;
    case Tag::SIZE: detail::setSize(j, print::argumentInt16(arg)); break;
    case Tag::FREE: freeText(j, arg, false); break;
    case Tag::FREETOP: freeText(j, arg, true); break;
    // Offsets are added at drawing time and never enter X or Y, so they also move texts whose
    // position was set earlier.
    case Tag::XOFFSET: j.XOffset = print::argumentInt16(arg); break;
    case Tag::YOFFSET: j.YOffset = print::argumentInt16(arg); break;
    case Tag::LOCATE: {
        const QStringList a = print::splitArguments(arg, 2);
        j.X = print::argumentInt16(a[0]);
        j.Y = print::argumentInt16(a[1]);
        break;
    }
    case Tag::PAINT: paint(j, arg, false); break;
    case Tag::PAINTLG: paint(j, arg, true); break;
    // Sets the least line step: PutText raises it for a taller text, and newLine puts it back to
    // 0.
    case Tag::ZOUBUN: j.Pitch = print::argumentInt16(arg); break;
    // Limits the rows of one block; roomForRow can end it sooner when the paper is full.
    case Tag::DTCNT: j.RowsPerPage = print::argumentInt16(arg); break;
    case Tag::TEST:
    case Tag::PUBLISH: PutText(j, arg); break;
    }
}

// Carries out one layout line; a fault of the line names it.
void runLine(PrintJobState &j, int index) {
    const QString &text = j.Lines[index];
    try {
        carryOut(j, print::splitLayoutLine(text));
    } catch (const PrintError &e) {
        // The number stays the same, so callers can still tell the faults apart; only the
        // description grows. Exceptions of other types pass through without the line's name.
        throw PrintError(e.number(),
                         QStringLiteral("レイアウト %1 行目「%2」：%3").arg(index + 1).arg(text, e.description()));
    }
}

// Faults of the job that would only show on some later page are found
// before the first page is drawn.
void checkJob(const PrintJobState &j) {
    // A job of layout lines alone needs no data.
    if (!j.HasColumns) return;
    // Has to come before the field checks below, which go through Data.
    if (!j.Data)
        throw PrintError(printerr::NoOwner, QStringLiteral("印刷するデータ（PrintJob.Data）がありません。"));
    for (int i = 0; i < j.ColumnCount; ++i) {
        const PrintColumn &c = j.Columns[size_t(i)];
        if (c.Kind != QLatin1String("S") && c.Kind != QLatin1String("N") && c.Kind != QLatin1String("P"))
            throw PrintError(printerr::BadArgument,
                             QStringLiteral("列 %1「%2」：種類「%3」は S、N、P のどれでもありません。")
                                 .arg(i + 1).arg(c.Heading, c.Kind));
        // A Source with '@' is answered by the owner's alpha for each row, so there is no field to
        // look for.
        if (!c.Source.contains('@') && !j.Data->hasField(c.Source))
            throw PrintError(printerr::UnknownField,
                             QStringLiteral("列 %1「%2」：項目「%3」がデータにありません。").arg(i + 1).arg(c.Heading, c.Source));
    }
    if (!j.BreakField.isEmpty() && !j.Data->hasField(j.BreakField))
        throw PrintError(printerr::UnknownField,
                         QStringLiteral("区切りの項目「%1」がデータにありません。").arg(j.BreakField));
}

}  // namespace

namespace detail {

print::PrintSurface &output(const PrintJobState &j) {
    if (!j.Output) throw PrintError(printerr::NoOwner, QStringLiteral("印刷中ではありません。"));
    return *j.Output;
}

PrintOwner &owner(const PrintJobState &j) {
    if (!j.Owner)
        throw PrintError(printerr::NoOwner, QStringLiteral("印刷の持ち主（PrintJob.Owner）がありません。"));
    return *j.Owner;
}

bool reducedPrint(const PrintJobState &j) { return j.Options.reduced && !j.FullSize; }

int toTwips(double value) {
    const double r = std::nearbyint(value);
    // Written as a negated range test so that a NaN, which fails every comparison, is refused too.
    // The range is -32768 to 32767; 2.5 becomes 2 and 3.5 becomes 4.
    if (!(r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max()))
        throw PrintError(printerr::Overflow, QStringLiteral("位置 %1 が印刷できる範囲を超えました。").arg(value));
    return int(r);
}

// With Y at 1000 and no offset, the rule is drawn at 1020 and Y becomes 1100. Under reduced print
// it is drawn at 1020 * 0.9 = 918 and Y becomes 1090.
void ruleLine(PrintJobState &j) {
    if (reducedPrint(j)) {
        const double y = (j.Y + RuleDrop) * 0.9 + j.YOffset * 0.9;
        output(j).drawLine(j.XOffset * 0.9, y, j.AreaWidth * 0.9, y);
        j.Y = toTwips(j.Y + RuleStep * 0.9);
    } else {
        const double y = j.Y + RuleDrop + j.YOffset;
        output(j).drawLine(j.XOffset, y, j.AreaWidth, y);
        j.Y = toTwips(j.Y + RuleStep);
    }
}

void newLine(PrintJobState &j) {
    // The step is the height of the tallest text since the last new line, unless a larger pitch
    // was set.
    j.Y = toTwips(j.Y + (j.Pitch ? j.Pitch : DefaultPitch));
    j.X = 0;
    // Zero lets the texts of the next line set their own pitch.
    j.Pitch = 0;
}

// Also returns X to 0, so a position meant for the next text has to be set after this.
void alignLeft(PrintJobState &j) {
    j.X = 0;
    j.Alignment = AlignLeft;
}

void setSize(PrintJobState &j, int points) {
    if (reducedPrint(j)) {
        // Nine tenths, rounded to a whole size with halves to even.
        points = int((Currency(points) * Currency::fromRaw(9000)).toLong());
    }
    output(j).setFontSize(points);
}

}  // namespace detail

void PutText(PrintJobState &j, const QString &text) {
    print::PrintSurface &out = detail::output(j);
    // Without an AREA line the texts are aligned within the printable width of the paper.
    if (j.AreaWidth == 0) j.AreaWidth = detail::toTwips(out.printableWidth());
    const double width = out.textWidth(text);
    // In an area 10000 wide, a text 2000 wide starts at 4000 when centred and at 8000 when
    // right-aligned, whatever X was before.
    if (j.Alignment == AlignCenter) j.X = detail::toTwips((j.AreaWidth - width) / 2);
    else if (j.Alignment == AlignRight) j.X = detail::toTwips(j.AreaWidth - width);
    // Reduced print scales the position but not the offset: X 1000 with an offset of 200 is drawn
    // at 1100 instead of 1200.
    if (detail::reducedPrint(j))
        out.drawText(j.X * 0.9 + j.XOffset, j.Y * 0.9 + j.YOffset, text);
    else
        out.drawText(j.X + j.XOffset, j.Y + j.YOffset, text);
    // X now stands at the end of the text, so a left-aligned text that follows continues there.
    j.X = detail::toTwips(j.X + width);
    const double height = out.textHeight();
    // The pitch only grows here, so a small text after a tall one does not shorten the line step.
    if (j.Pitch < height) j.Pitch = detail::toTwips(height);
}

// Unlike the SIZE tag, this takes the size as given, even under reduced print.
void SetFontSize(PrintJobState &j, int size) { detail::output(j).setFontSize(size); }

// Carries out all layout lines again for each page and then prints rows, until PrintRows reports
// the data used up. The printer setting is read once, before the first page.
void RunJob(PrintJobState &j) {
    checkJob(j);
    const dialog::PrinterSetting setting = dialog::CurrentSetting();
    j.Printer = setting.printer;
    j.Geometry = print::PageGeometry::forPaper(j.Printer, setting.paper, setting.orientation);
    // Every run starts on a surface of its own with the printer's own
    // font, size and rule width.
    auto surface = std::make_shared<print::RecordingSurface>();
    if (const std::shared_ptr<print::PrintLog> log = Utility::ServicesAtWork().printed) log->runStarted(surface);
    // Recording shares ownership, which keeps the pages for LastDocument after this function
    // returns; Output is a plain pointer to the same surface.
    j.Recording = surface;
    j.Output = surface.get();
    j.RowOnPage = 0;
    for (;;) {
        surface->beginPage(j.Geometry);
        for (int i = 0; i < j.LineCount; ++i) runLine(j, i);
        // Comes after the layout lines, because their FONT and SIZE decide how wide a column is,
        // and before PrintRows, which places cells by these widths.
        MeasureColumns(j);
        // Without columns the job is a single page. Otherwise an unfinished PrintRows leaves the
        // data at the row that opens the next page.
        const bool finished = j.HasColumns ? PrintRows(j) : true;
        surface->endPage();
        j.X = 0;
        j.Y = 0;
        if (finished) break;
    }
}

// Before the first run this is one shared empty document. A new run replaces the recording, so the
// reference should not be kept across runs.
const print::RecordedDocument &LastDocument(const PrintJobState &j) {
    static const print::RecordedDocument none;
    return j.Recording ? j.Recording->document() : none;
}

}  // namespace zv::PB
