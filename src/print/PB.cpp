/*
 * Fills a print job with layout lines and columns, then has it built, checked and sent. BeginJob
 * comes first, since AddLine and AddColumn append at the counters it resets. PrintDocument runs
 * the job through RunJob, asks the operator if a page was drawn outside the printable area, and
 * passes the recorded document on. The page and running sums in the job are shared: the data rows
 * add to them, and the footers and owners read them. Faults are thrown, and ErrorMessage turns
 * them into text.
 */
#include "print/PB.h"

#include "foundation/Session.h"
#include "foundation/WorkAtHand.h"
#include "platform/db/DbError.h"
#include "platform/print/RecordingSurface.h"
#include "platform/print/RecordedDocument.h"
#include "print/PaperNames.h"
#include "print/PrintDelivery.h"
#include "print/PrintError.h"
#include "print/PrintMessages.h"
#include "print/TextFit.h"

namespace zv {


PrintOptions PrintOptions::of(const Session &session) {
    PrintOptions o;
    o.preview = session.gPrintPreview != 0;
    o.reduced = session.gReducedPrint != 0;
    o.reducedAreaCut = session.gReducedAreaCut != 0;
    o.calendarMode = session.gCalendarMode;
    o.slipLayout = session.gSlipLayout;
    o.window = Utility::WindowAtWork();
    return o;
}

using print::PrintError;
namespace printerr = print::printerr;

namespace {

// Marked noreturn so that alpha, which must return a QVariant, can end with this call.
[[noreturn]] void missingMember(const char *call) {
    throw PrintError(printerr::MemberMissing,
                     QStringLiteral("印刷の持ち主に %1 がありません。").arg(QLatin1String(call)));
}

// The message spells out the range 0 to 20, so it has to change together with SumSlots.
void checkSumSlot(int column) {
    if (column < 0 || column >= SumSlots)
        throw PrintError(printerr::OutOfRange, QStringLiteral("集計の列番号 %1 は 0 から 20 の範囲にありません。").arg(column));
}

}  // namespace

PrintOwner::~PrintOwner() = default;

// An owner overrides just what its job uses: alpha for columns whose Source contains '@',
// NoTotalAction when OwnerFooter is set, and BKGRD for the tag of that name.
QVariant PrintOwner::alpha(int) { missingMember("alpha"); }
void PrintOwner::NoTotalAction() { missingMember("NoTotalAction"); }
void PrintOwner::BKGRD() { missingMember("BKGRD"); }

namespace PB {

// Data, Owner and Options are left as they are.
void BeginJob(PrintJobState &j) {
    j.Lines.clear();
    j.LineCount = 0;
    j.WholeEnds.clear();
    j.ColumnCount = 0;
    j.HasColumns = false;
    j.X = j.Y = j.DataX = j.DataY = j.XOffset = j.YOffset = 0;
    j.RowOnPage = 0;
    // RunJob does not reset the page number, so FREETOP texts and page numbering depend on this
    // line.
    j.PageNo = 1;
    j.Alignment = AlignLeft;
    j.NoHeadingRule = false;
    j.OwnerFooter = false;
    j.LastPage = false;
    j.BreakField.clear();
    // An invalid value means that no group is open yet, so the first row prints no subtotal before
    // it.
    j.BreakValue = QVariant();
    j.Paper.reset();
    for (PrintColumn &c : j.Columns) ClearColumn(c);
    for (int i = 0; i < MaxColumns; ++i) j.PageSums[i] = j.RunningSums[i] = Currency();
}

void ClearColumn(PrintColumn &column) { column = PrintColumn{}; }

void AddColumn(PrintJobState &j, const PrintColumn &column) {
    if (j.ColumnCount >= MaxColumns)
        throw PrintError(printerr::OutOfRange, QStringLiteral("列は %1 までです。").arg(MaxColumns));
    PrintColumn &slot = j.Columns[size_t(j.ColumnCount)];
    // The slot's own measurements are kept, so a Width or Height set by the caller has no effect.
    // MeasureColumns works both out again on each page.
    const int width = slot.Width, height = slot.Height;
    slot = column;
    slot.Width = width;
    slot.Height = height;
    ++j.ColumnCount;
    // From here on RunJob prints data rows, and checkJob insists on Data.
    j.HasColumns = true;
}

void AddFree(PrintJobState &job, int x, int y, const QString &text) {
    AddLine(job, QStringLiteral("<FREE>%1,%2,%3").arg(x).arg(y).arg(text));
}

void AddFree(PrintJobState &job, int x, int y, const print::LineText &text) {
    AddFree(job, x, y, text.text());
    // AddLine has already counted the line, so its index is LineCount - 1.
    job.WholeEnds[job.LineCount - 1] = text.tail.size();
}

void AddSize(PrintJobState &job, int points) { AddLine(job, QStringLiteral("<SIZE>%1").arg(points)); }

// The limit is tested before anything changes, so a refused line leaves the job as it was.
void AddLine(PrintJobState &j, const QString &line) {
    if (j.LineCount >= MaxLayoutLines)
        throw PrintError(printerr::OutOfRange, QStringLiteral("レイアウトの行は %1 行までです。").arg(MaxLayoutLines));
    j.Lines.append(line);
    ++j.LineCount;
}

void PrintDocument(PrintJobState &job) {
    RunJob(job);
    // A refusal returns without an error, so the caller is not told that nothing was sent.
    if (!OutsideAgreed(job)) return;
    print::SendOut(LastDocument(job), job.Options.preview, job.Options.window);
}

// Names just the first page that reaches outside, counted from 1.
QString OutsideQuestion(const PrintJobState &job, const print::RecordedDocument &doc) {
    for (int i = 0; i < doc.pageCount(); ++i) {
        const print::RecordedPage &page = doc.page(i);
        if (!page.drawnOutside()) continue;
        // Keeps the paper name up to its first '、'; orientation 2 is landscape, any other value is
        // shown as portrait.
        const auto sheet = [](int paper, int orientation) {
            return QStringLiteral("%1 %2").arg(print::paperName(paper).section(QChar(u'、'), 0, 0),
                                              orientation == 2 ? QStringLiteral("横") : QStringLiteral("縦"));
        };
        QString q = QStringLiteral("%1 ページ目の印刷が用紙（%2）の印刷できる範囲からはみ出します。")
                        .arg(i + 1)
                        .arg(sheet(page.geometry.paper, page.geometry.orientation));
        if (job.Paper)
            q += QStringLiteral("\nこの様式は %1 の用紙に合わせてあります。").arg(sheet(job.Paper->paper, job.Paper->orientation));
        return q + QStringLiteral("\nこのまま印刷しますか？");
    }
    return {};
}

bool OutsideAgreed(const PrintJobState &job) {
    const QString question = OutsideQuestion(job, LastDocument(job));
    return question.isEmpty() || print::confirm(question);
}

void SetX(PrintJobState &job, int x) { job.X = x; }
void SetY(PrintJobState &job, int y) { job.Y = y; }

Currency PageSum(const PrintJobState &job, int column) {
    checkSumSlot(column);
    return job.PageSums[size_t(column)];
}

Currency RunningSum(const PrintJobState &job, int column) {
    checkSumSlot(column);
    return job.RunningSums[size_t(column)];
}

void SetPageSum(PrintJobState &job, int column, Currency value) {
    checkSumSlot(column);
    job.PageSums[size_t(column)] = value;
}

void SetRunningSum(PrintJobState &job, int column, Currency value) {
    checkSumSlot(column);
    job.RunningSums[size_t(column)] = value;
}

// PageFooter returns before its own clearing when the owner draws the footer, so such an owner
// calls this itself to start a new page sum.
void ClearPageSums(PrintJobState &job) {
    for (int i = 0; i < MaxColumns; ++i) job.PageSums[size_t(i)] = Currency();
}

// Rows of 100 and 250 on one page and 50 on the next give page sums of 350 and 50, and a running
// sum of 400, if the page sums are cleared between the pages.
void AddToSums(PrintJobState &job, Currency amount, int column) {
    checkSumSlot(column);
    job.PageSums[size_t(column)] += amount;
    job.RunningSums[size_t(column)] += amount;
}

QString ErrorMessage(const std::exception &e) {
    // Both known error types carry a number; any other exception shows only its what() text, read
    // as UTF-8.
    if (const auto *pe = dynamic_cast<const PrintError *>(&e))
        return QStringLiteral("エラー：%1 %2").arg(pe->number()).arg(pe->description());
    if (const auto *de = dynamic_cast<const db::DbError *>(&e))
        return QStringLiteral("エラー：%1 %2").arg(de->number()).arg(de->description());
    return QStringLiteral("エラー：%1").arg(QString::fromStdString(e.what()));
}

void ReportError(const std::exception &e) { print::alert(ErrorMessage(e)); }

}  // namespace PB
}  // namespace zv
