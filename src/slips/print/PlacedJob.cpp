/*
 * Builds the pieces of a fixed-place form: a job tied to its rows and owner, then the text lines
 * and columns the caller adds to it.
 */
#include "slips/print/PlacedJob.h"

#include "platform/db/Recordset.h"
#include "print/PB.h"

namespace zv::slipprint {

void BeginPlacedJob(PrintJobState &job, PrintOwner &owner, std::shared_ptr<db::Recordset> rows, LayoutPaper paper) {
    PB::BeginJob(job);
    job.NoHeadingRule = true;
    job.OwnerFooter = true;
    job.Data = std::move(rows);
    // Only the address is kept, so the owner must outlive the job's use.
    job.Owner = &owner;
    job.Paper = paper;
}

// The text goes in last, so a "%1" typed in it is printed, not replaced.
QString FreeLine(int x, int y, const QString &text) { return QStringLiteral("<FREE>%1,%2,%3").arg(x).arg(y).arg(text); }

PrintColumn PlacedColumn(const QString &source, const QString &kind, const QString &format, const QString &font,
                         int size, int x, int y, bool totalled) {
    PrintColumn c;
    PB::ClearColumn(c);
    c.Source = source;
    c.Kind = kind;
    c.Format = format;
    c.FontName = font;
    c.FontSize = size;
    c.Totalled = totalled;
    c.X = x;
    c.Y = y;
    return c;
}

}  // namespace zv::slipprint
