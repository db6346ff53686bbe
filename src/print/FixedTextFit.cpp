#include "print/FixedTextFit.h"

#include "platform/print/PageGeometry.h"
#include "platform/print/PrinterCatalog.h"
#include "print/LayoutLine.h"
#include "print/PrintJob.h"
#include "print/dialog.h"
#include "print/TextFit.h"

#include <algorithm>
#include <limits>

namespace zv::print {

namespace {

// The print fonts are all of one pitch: any of them measures a text.
const QString MeasuringFont = QStringLiteral("ＭＳ 明朝");

struct FixedText {
    int line;  // in the job's Lines
    QString tag;
    int x, y, size;
    LineText text;
};

// What the job's lines print at fixed places, the size each prints in,
// and the detail rows' origin, pitch, count and offsets.
struct JobLayout {
    std::vector<FixedText> texts;
    int dataY = 0, pitch = 0, rows = 0, xOffset = 0, yOffset = 0;
};

JobLayout readLines(const PrintJobState &printJob) {
    JobLayout job;
    int size = 0, locateY = 0;
    for (int i = 0; i < printJob.Lines.size(); ++i) {
        const print::LayoutLine l = print::splitLayoutLine(printJob.Lines[i]);
        if (!l.isTag) continue;
        if (l.tag == QLatin1String("SIZE")) size = print::argumentInt16(l.argument);
        else if (l.tag == QLatin1String("XOFFSET")) job.xOffset = print::argumentInt16(l.argument);
        else if (l.tag == QLatin1String("YOFFSET")) job.yOffset = print::argumentInt16(l.argument);
        else if (l.tag == QLatin1String("LOCATE")) locateY = print::argumentInt16(print::splitArguments(l.argument, 2)[1]);
        else if (l.tag == QLatin1String("DTPOS")) job.dataY = locateY;
        else if (l.tag == QLatin1String("ZOUBUN")) job.pitch = print::argumentInt16(l.argument);
        else if (l.tag == QLatin1String("DTCNT")) job.rows = print::argumentInt16(l.argument);
        else if (l.tag == QLatin1String("FREE") || l.tag == QLatin1String("FREETOP")) {
            const QStringList a = print::splitArguments(l.argument, 3);
            const auto whole = printJob.WholeEnds.find(i);
            const LineText text = whole == printJob.WholeEnds.end()
                                      ? LineText(a[2])
                                      : LineText(a[2].left(a[2].size() - whole->second), a[2].right(whole->second));
            job.texts.push_back({i, l.tag, print::argumentInt16(a[0]), print::argumentInt16(a[1]), size, text});
        }
    }
    return job;
}

int rightEdge(const PrintJobState &printJob, const JobLayout &job) {
    if (!printJob.Paper) return std::numeric_limits<int>::max();
    const print::PageGeometry sheet =
        print::PageGeometry::forPaper(dialog::CurrentPrinter(), printJob.Paper->paper, printJob.Paper->orientation);
    return int(sheet.printableWidth()) - job.xOffset;
}

}  // namespace

void FitFixedTexts(PrintJobState &printJob, const std::vector<RuleDown> &rules, const std::vector<RuleAcross> &underlines) {
    const JobLayout job = readLines(printJob);
    TextRooms rooms(rightEdge(printJob, job));
    for (const RuleDown &r : rules) rooms.addRule({r.x - job.xOffset, r.top - job.yOffset, r.bottom - job.yOffset});
    for (const RuleAcross &u : underlines) rooms.addUnderline({u.y - job.yOffset, u.left - job.xOffset, u.right - job.xOffset});
    for (const FixedText &t : job.texts) rooms.add(t.x, t.y, t.size);
    // The rows whose cells (an em high each) end above the end the job
    // gives its rows, in each block of the page.
    for (int row = 0; row < job.rows; ++row) {
        const int slot = job.dataY + job.pitch * row;
        int bottom = slot;
        for (int c = 0; c < printJob.ColumnCount; ++c) {
            const PrintColumn &column = printJob.Columns[size_t(c)];
            bottom = std::max(bottom, slot + column.Y + int(TwipsPerPoint * column.FontSize));
        }
        if (printJob.RowsEnd > 0 && bottom > printJob.RowsEnd) break;
        for (int block = 0; block < printJob.Blocks; ++block)
            for (int c = 0; c < printJob.ColumnCount; ++c) {
                const PrintColumn &column = printJob.Columns[size_t(c)];
                rooms.add(column.X + block * printJob.BlockShift, slot + column.Y, column.FontSize);
            }
    }
    // From the last line back, so the line numbers read stay right.
    for (auto t = job.texts.rbegin(); t != job.texts.rend(); ++t) {
        if (t->size <= 0) continue;
        const int room = rooms.roomAt(t->x, t->y, t->size);
        FittedText fitted = ShrinkToWidth(t->text, MeasuringFont, t->size, room);
        // A smaller size takes two lines more; without them the text is
        // cut (a figure and the tail of a name's line stay whole).
        if (fitted.points != t->size && printJob.LineCount + 2 > MaxLayoutLines)
            fitted = {CutToWidth(t->text, MeasuringFont, t->size, room), t->size};
        printJob.Lines[t->line] = QStringLiteral("<%1>%2,%3,%4").arg(t->tag).arg(t->x).arg(t->y).arg(fitted.text);
        if (fitted.points == t->size) continue;
        printJob.Lines.insert(t->line + 1, QStringLiteral("<SIZE>%1").arg(t->size));
        printJob.Lines.insert(t->line, QStringLiteral("<SIZE>%1").arg(fitted.points));
        printJob.LineCount += 2;
    }
    printJob.WholeEnds.clear();  // the lines have moved; each text is fitted now
}

}  // namespace zv::print
