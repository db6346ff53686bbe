/*
 * Builds the parts that list prints have in common by adding columns and layout lines to a job.
 * Begin comes first, as it starts the job the other calls add to. The order of the lines matters,
 * since settings such as size and position apply to the tags after them.
 */
#include "print/ListPrint.h"

#include "print/PB.h"
#include "print/dialog.h"

namespace zv::ListPrint {

namespace {

constexpr int AreaHeight = 16080;
constexpr int RowPitch = 240;
constexpr int RowsOnB4 = 45;

}  // namespace

void Begin(PrintJobState &job, std::shared_ptr<db::Recordset> rows, PrintOwner *owner, LayoutPaper paper, int areaWidth,
           Sheet sheet) {
    job.Data = std::move(rows);
    job.Owner = owner;
    PB::BeginJob(job);
    job.Paper = paper;
    // Only a Declared sheet writes its paper into the layout; otherwise the paper is just noted in
    // the job.
    if (sheet == Sheet::Declared) PB::AddLine(job, QStringLiteral("<PSIZE>%1,%2").arg(paper.paper).arg(paper.orientation));
    PB::AddLine(job, QStringLiteral("<AREA>%1,%2").arg(areaWidth).arg(AreaHeight));
}

void AddColumns(PrintJobState &job, const QVector<Column> &columns, int fontSize) {
    for (const Column &column : columns) {
        PrintColumn c;
        PB::ClearColumn(c);
        c.Heading = column.heading;
        c.Source = column.source;
        c.Kind = column.kind;
        c.Format = column.format;
        c.Gap = column.gap;
        c.Totalled = column.totalled;
        c.FontSize = fontSize;
        PB::AddColumn(job, c);
    }
}

void AddLines(PrintJobState &job, const QStringList &lines) {
    for (const QString &line : lines) PB::AddLine(job, line);
}

void AddTitle(PrintJobState &job, const QString &title, int size) {
    // The date stands 240 twips below the page number, and the size set after the title stays in
    // force for later lines.
    AddLines(job, {QStringLiteral("<FONT>ＭＳ 明朝"), QStringLiteral("<SIZE>20"), QStringLiteral("<CENTER>"), title,
              QStringLiteral("<LEFT>"), QStringLiteral("<SIZE>%1").arg(size), QStringLiteral("<LOCATE>16800,120"),
              QStringLiteral("<PAGE>"), QStringLiteral("<LOCATE>16560,360"), QStringLiteral("<DATE>1")});
}

void AddRows(PrintJobState &job, int x, int y, int size, int rowsOnOtherPaper) {
    // LOCATE must precede DTPOS, which takes its position as the origin of the rows. With y 720
    // and 45 rows, the last starts at 720 + 44 * 240 = 11280.
    AddLines(job, {QStringLiteral("<SIZE>%1").arg(size), QStringLiteral("<LOCATE>%1,%2").arg(x).arg(y),
              QStringLiteral("<DTPOS>"), QStringLiteral("<ZOUBUN>%1").arg(RowPitch),
              QStringLiteral("<DTCNT>%1").arg(dialog::CurrentPaper() == B4Landscape.paper ? RowsOnB4 : rowsOnOtherPaper)});
}

}  // namespace zv::ListPrint
