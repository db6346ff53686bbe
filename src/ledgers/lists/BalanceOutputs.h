#pragma once
// The balance list on paper and spreadsheets: the layout-markup print
// (45 rows a page on B4 paper, else 50, with page and running totals),
// the template "A4残高一覧表" (35 rows a page, then 合計) for the
// receivable and payable lists, and the export "残高一覧表". All of them
// title the list with its own month and closing day.

#include "ledgers/lists/BalanceList.h"
#include "print/PrintJob.h"

#include <QDate>

namespace zv::lists::BalanceOutputs {

// "平成 15年 2月 20日締分", "令和 7年 2月 末日締分", "2025年 2月  5日締分":
// the year of the month (the next calendar year for a month before the
// fiscal start) in the era the month falls in. The template writes the
// month-end closing day 99 as the day it stands for.
QString ClosingCaption(const Session &session, int month, int day, bool forTemplate);

// The title of the list of a kind ("売 掛 残 高 一 覧 表").
QString Title(const QString &kind);
// The paper the print is drawn for: B4 turned.
LayoutPaper Paper();

// Builds the print's pages as `job` (PB::LastDocument(job); the printer is
// chosen by the caller). Throws the print engine's errors.
void BuildPrint(PrintJobState &job, const BalanceList &list);
// The same on a job of its own with the session's print options; the
// pages go to the print log of the work at hand (Services::printed).
void BuildPrint(const BalanceList &list);
// Fills and prints the template; false when it cannot be opened.
bool PrintTemplate(const BalanceList &list, const QDate &listDate);
// Writes the export; false when nothing was saved (the user has been told).
bool Export(const BalanceList &list);

}  // namespace zv::lists::BalanceOutputs
