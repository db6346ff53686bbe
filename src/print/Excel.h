#pragma once
// The spreadsheet bridge. Two uses, each a short sequence of calls:
//
// Export, to a new workbook saved as "<PathExcel prefix><name><time stamp>.xlsx":
//   std::unique_ptr<Excel::ExportSheet> sheet;
//   bool failed;
//   Excel::CreateExportSheet(sheet, failed);   // failed: the user has been told
//   Excel::SetCellValue(*sheet, 1, 1, "得意先");  // any number of cells
//   Excel::SetCellFormat(*sheet, 2, 3, "#,###,###");
//   Excel::SaveExportBook(*sheet, "元帳");
//   (or Excel::SaveExportBookAs(*sheet, "商品マスター覧表"): no time stamp)
//
// Template, a prepared book "Prt/<name>.xlsx" filled page by page on its
// sheet "Sheet1" and printed or previewed as its caller's options say; the
// template file itself is never changed:
//   if (Excel::OpenTemplateBook("共通請求書", PrintOptions::of(session_))) {
//       Excel::SetTemplateRange("C6", name);    // every cell of the page
//       Excel::PrintTemplateBook();             // once per page
//       ...
//       Excel::CloseTemplateBook();             // pages go out here
//   }
// The pages of a book go to the printer (or the preview when the options
// given with the book ask for it) as PDF made by the office suite in
// headless mode, whose text and fonts a PDF file keeps;
// without the suite the filled pages are saved as books in the export
// folder and the user is told where. Every failure is told to the user
// with the file it concerns; nothing half written is left behind.

#include "print/ExcelExportSheet.h"
#include "print/PrintJob.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace zv::Excel {

// Starts an export: a new, empty sheet, with the notice
// "エクセルファイルを作成しています。" and the hourglass until it is saved.
// failed is true (and the user told) when the export folder is missing or
// closed to writing.
void CreateExportSheet(std::unique_ptr<ExportSheet> &sheet, bool &failed);
void SetCellValue(ExportSheet &sheet, long row, long column, const QVariant &value);
void SetCellFormat(ExportSheet &sheet, int row, int column, const QString &format);
// Saves the export; false when it was not saved (the user has been told).
bool SaveExportBook(ExportSheet &sheet, const QString &name);
// Saves the export as "<PathExcel prefix><name>.xlsx", without a time
// stamp, for books that keep one fixed name. A file of that name is
// replaced only when the user agrees; false when nothing was saved
// (declined, or the user has been told why).
bool SaveExportBookAs(ExportSheet &sheet, const QString &name);

// Opens the template of that name for a print with these options
// (preview or printer, the delivery-note copy asked for); false (and the
// user told, naming the file) when it is missing or unreadable. A
// template still open is closed first.
bool OpenTemplateBook(const QString &name, const PrintOptions &options);
// The paper the template of that name is set up for, which its pages
// come out on; none when the file cannot be read or names no paper.
std::optional<LayoutPaper> TemplatePaper(const QString &name);
// Every cell of the address ("I1", "D20:AE41") := text, as text; the
// empty text empties them. False without an open template or for an
// address that names no cells (told once per book).
bool SetTemplateRange(const QString &address, const QString &text);
// Takes the page as it is filled now, set up for the paper and orientation
// the printer choice holds (the template scales to it). From the slip
// screen with the
// delivery-note layout 7 (options.slipLayout) and a copy asked for in the
// template's options (options.saveSlipCopy), the page is also saved, with
// "納  品  書" in I1, as a copy in the folder "Excel".
bool PrintTemplateBook();
// Forgets the template and sends the pages taken to the printer or the
// preview (at the end of a TemplateRun when one is under way).
void CloseTemplateBook();

// A run over many books (an invoice run, a receipt per customer): while
// it lives, the pages of every template closed are kept, and when it ends
// they go out together: one conversion, one print job, one preview (as
// the options of the first book whose pages were taken say).
// Starting the office suite once per book would cost seconds per book.
class TemplateRun {
public:
    TemplateRun();
    ~TemplateRun();
    TemplateRun(const TemplateRun &) = delete;
    TemplateRun &operator=(const TemplateRun &) = delete;
};

}  // namespace zv::Excel
