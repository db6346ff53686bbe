#pragma once
// The print engine. A print builds its own job and sends it:
//
//   Prt_frm choice(this, QStringLiteral("得意先元帳"), LedgerPrint::Paper());
//   choice.exec(); if (!choice.Flag) return;           // printer and paper
//   PrintJobState job(PrintOptions::of(session_));
//   PB::BeginJob(job);
//   job.Data = std::make_shared<db::Recordset>(session_.db().openRecordset(sql));
//   job.Owner = this;
//   job.BreakField = "TorCode";                        // as needed
//   PrintColumn c; PB::ClearColumn(c);
//   c.Heading = "得意先"; c.Source = "TorNamae"; c.Kind = "S"; c.Format = "20";
//   PB::AddColumn(job, c);  ...
//   PB::AddLine(job, "<AREA>21600,16080"); ...
//   PB::PrintDocument(job);   // throws print::PrintError / db::DbError
//
// The whole document is built first; only a complete document goes to
// the printer, the PDF file or the preview window. Each job keeps its own
// pages, so several may be built and sent side by side.

#include "print/PrintJob.h"

#include <exception>

namespace zv {

namespace print {
class RecordedDocument;
struct LineText;
}

namespace PB {

// Building and running a job
void BeginJob(PrintJobState &job);
void ClearColumn(PrintColumn &column);
void AddColumn(PrintJobState &job, const PrintColumn &column);  // copies all but Width and Height
void AddLine(PrintJobState &job, const QString &line);          // the 1002nd line fails
// The two lines most layouts add: a text at (x, y) and the font size.
void AddFree(PrintJobState &job, int x, int y, const QString &text);
// A text at (x, y) whose tail the fitting of fixed texts keeps whole
// (print::FitFixedTexts): the line a partner is addressed with.
void AddFree(PrintJobState &job, int x, int y, const print::LineText &text);
void AddSize(PrintJobState &job, int points);
// Builds every page, then shows it in the preview (the job's options) or
// sends it to the chosen printer. Errors pass to the caller; nothing has
// been printed then.
void PrintDocument(PrintJobState &job);
// After a run: empty when every page keeps within its printable area,
// otherwise the question put to the operator before anything is printed
// (the page, the paper in use and, when the job declares it, the paper its
// layout is drawn for).
QString OutsideQuestion(const PrintJobState &job, const print::RecordedDocument &doc);
// True when nothing of the job's last run lies outside, or the operator
// chose to print it anyway.
bool OutsideAgreed(const PrintJobState &job);
// Builds every page of the job on the recording surface without sending
// it anywhere (PrintDocument does this first).
void RunJob(PrintJobState &job);
// The document of the job's last run (complete after a run without error).
const print::RecordedDocument &LastDocument(const PrintJobState &job);

// Services for owners while their job prints
void SetX(PrintJobState &job, int x);
void SetY(PrintJobState &job, int y);
void SetFontSize(PrintJobState &job, int size);
void PutText(PrintJobState &job, const QString &text);
// Prints a figure (formatted to its mask) from the job's X in the room
// of `width` twips. A figure wider than that is printed whole in the size
// that fits the room, ending where it ends, on the line of the others:
// never over its neighbour, never cut.
void PutFigureIn(PrintJobState &job, const QString &text, int width);
Currency PageSum(const PrintJobState &job, int column);
Currency RunningSum(const PrintJobState &job, int column);
void SetPageSum(PrintJobState &job, int column, Currency value);
void SetRunningSum(PrintJobState &job, int column, Currency value);
void ClearPageSums(PrintJobState &job);
void AddToSums(PrintJobState &job, Currency amount, int column);

// Used by the run itself
void MeasureColumns(PrintJobState &job);
bool PrintRows(PrintJobState &job);
void PageFooter(PrintJobState &job);
void BreakTotals(PrintJobState &job, bool final);

// The text a screen shows for an error of a print: "エラー：", the
// number and the description (which names the layout line or column).
QString ErrorMessage(const std::exception &e);
// Shows ErrorMessage through the print messages.
void ReportError(const std::exception &e);

}  // namespace PB
}  // namespace zv
