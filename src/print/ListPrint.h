#pragma once
// The job set-up the list prints share. A list is its rows with the
// screen that owns them, the paper it is drawn for, its printing area,
// its columns, a heading and the data block: rows 240 twips apart (or
// their font's line apart, when taller), 45 a page on B4 paper and a
// list's own number on any other, but never more than the paper in use
// holds above the page footer. A list sets its job up like this:
//
//   PrintJobState job(PrintOptions::of(session));
//   ListPrint::Begin(job, rows, this, Paper());
//   ListPrint::AddColumns(job, {{"コード", "Code", "N", "#####", 120}, ...});
//   ListPrint::AddTitle(job, QStringLiteral("在庫一覧表"));
//   ListPrint::AddRows(job, 240, 720, 12);
//
// and lines of its own (PB::AddLine) between the title and the rows.

#include "print/PrintJob.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace zv::ListPrint {

// The paper most lists are drawn for: B4 turned.
constexpr LayoutPaper B4Landscape{12, LayoutPaper::Landscape};

// A column of a list (PrintColumn tells what each field holds).
struct Column {
    QString heading, source, kind, format;
    int gap = 0;  // twips between this column and the next
    bool totalled = false;
};

// The sheet a list prints on: the one chosen in the printer choice, or
// the list's own paper, set by the job itself.
enum class Sheet { Chosen, Declared };

// Starts the print job over `rows` (positioned on the first row to print)
// for `owner`, declaring the paper the list is drawn for; its area is
// `areaWidth` twips wide and 16080 high.
void Begin(PrintJobState &job, std::shared_ptr<db::Recordset> rows, PrintOwner *owner, LayoutPaper paper,
           int areaWidth = 21600, Sheet sheet = Sheet::Chosen);

// Adds the columns in their order, every cell in `fontSize` points (0
// keeps the size of the rows).
void AddColumns(PrintJobState &job, const QVector<Column> &columns, int fontSize = 0);

// Adds layout lines in their order.
void AddLines(PrintJobState &job, const QStringList &lines);

// The heading of most lists: the title centred in 20 points of the list
// font, the page number and under it the print date at the top right in
// `size` points.
void AddTitle(PrintJobState &job, const QString &title, int size = 9);

// The data block: rows in `size` points with their heading row at (x, y),
// 45 a page on B4 paper and `rowsOnOtherPaper` on any other; fewer where
// the printable height of the paper in use holds fewer.
void AddRows(PrintJobState &job, int x, int y, int size, int rowsOnOtherPaper = 50);

}  // namespace zv::ListPrint
