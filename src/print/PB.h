#pragma once
// The print engine. A printing screen prints like this:
//
//   Prt_frm choice(this, QStringLiteral("得意先元帳"), LedgerPrint::Paper());
//   choice.exec(); if (!choice.Flag) return;           // printer and paper
//   PrintJob.Data = std::make_shared<db::Recordset>(MasterDB->openRecordset(sql));
//   PrintJob.Owner = this;
//   PB::BeginJob();
//   PrintJob.BreakField = "TorCode";                  // as needed
//   PrintColumn c; PB::ClearColumn(c);
//   c.Heading = "得意先"; c.Source = "TorNamae"; c.Kind = "S"; c.Format = "20";
//   PB::AddColumn(c);  ...
//   PB::AddLine("<AREA>21600,16080"); ...
//   PB::PrintDocument();   // throws print::PrintError / db::DbError
//
// The whole document is built first; only a complete document goes to
// the printer, the PDF file or the preview window.

#include "print/PrintJob.h"

#include <exception>

namespace zv {

namespace print {
class RecordedDocument;
}

namespace PB {

// Building and running a job
void BeginJob();
void ClearColumn(PrintColumn &column);
void AddColumn(const PrintColumn &column);  // copies all but Width
void AddLine(const QString &line);          // the 1002nd line fails
// The two lines most layouts add: a text at (x, y) and the font size.
void AddFree(int x, int y, const QString &text);
void AddSize(int points);
// Builds every page, then shows it in the preview (gPrintPreview) or
// sends it to the chosen printer. Errors pass to the caller; nothing has
// been printed then.
void PrintDocument();
void PrintDocumentArg(const QVariant &unused);
// After a run: empty when every page keeps within its printable area,
// otherwise the question put to the operator before anything is printed
// (the page, the paper in use and, when the job declares it, the paper its
// layout is drawn for).
QString OutsideQuestion(const print::RecordedDocument &doc);
// True when nothing of the last run lies outside, or the operator chose
// to print it anyway.
bool OutsideAgreed();
// Builds every page of the job on the recording surface without sending
// it anywhere (PrintDocument does this first).
void RunJob();
// The document of the last run (complete after a run without error).
const print::RecordedDocument &LastDocument();

// Services for owners while their job prints
void SetX(int x);
void SetY(int y);
void SetFontSize(int size);
void PutText(const QString &text);
Currency PageSum(int column);
Currency RunningSum(int column);
void SetPageSum(int column, Currency value);
void SetRunningSum(int column, Currency value);
void ClearPageSums();
int PageNo();
void SetPageNo(int pageNo);

// Used by the run itself
void MeasureColumns();
bool PrintRows();
void PageFooter();
void BreakTotals(bool final);
void AddToSums(Currency amount, int column);

// The text a screen shows for an error of a print: "エラー：", the
// number and the description (which names the layout line or column).
QString ErrorMessage(const std::exception &e);
// Shows ErrorMessage through the print messages.
void ReportError(const std::exception &e);

}  // namespace PB
}  // namespace zv
