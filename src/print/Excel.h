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
// template file itself is never changed. The book belongs to its caller:
//   const auto book = Excel::TemplateBook::open("共通請求書", PrintOptions::of(session_));
//   if (!book) return;                    // missing or damaged: the user was told
//   book->setRange("C6", name);           // every cell of the page
//   book->printPage();                    // once per page
//   ...
//   book->close();                        // pages go out here (or when it is destroyed)
// Any number of books may be open at once; each keeps its own cells and pages.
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

namespace zv::print {
struct LineText;
}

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
// replaced only when the user agrees, asked with the notice out of the
// way; false when nothing was saved (declined, or the user has been told
// why).
bool SaveExportBookAs(ExportSheet &sheet, const QString &name);

// The paper the template of that name is set up for, which its pages
// come out on; none when the file cannot be read or names no paper.
std::optional<LayoutPaper> TemplatePaper(const QString &name);

namespace detail {
struct PendingPages;
}
class TemplateRun;

// One template opened for one print. The paper and orientation its pages
// are set up for are the printer choice's when it is opened (the template
// scales to them).
class TemplateBook {
public:
    // Opens the template of that name for a print with these options
    // (preview or printer, the delivery-note copy asked for); none (and
    // the user told, naming the file) when it is missing or unreadable.
    // Its pages go out with those of `run` when one is given.
    static std::unique_ptr<TemplateBook> open(const QString &name, const PrintOptions &options,
                                              TemplateRun *run = nullptr);
    // Closes the book (see close).
    ~TemplateBook();
    TemplateBook(const TemplateBook &) = delete;
    TemplateBook &operator=(const TemplateBook &) = delete;

    // Every cell of the address ("I1", "D20:AE41") := text, as text; the
    // empty text empties them. False once the book is closed or for an
    // address that names no cells (told once per book).
    bool setRange(const QString &address, const QString &text);
    // The same for a partner's name line, whose tail (its shop name, its
    // honorific) the page's fitting never cuts (print::FitSheetTexts).
    bool setRange(const QString &address, const print::LineText &text);
    // Takes the page as it is filled now. Opened with the delivery-note
    // layout 7 (options.slipLayout) and a copy asked for in the printer
    // choice (options.saveSlipCopy, which the slip screen's choice alone
    // offers), the page is also saved, with "納  品  書" in I1, as a copy in
    // the folder "Excel".
    // False once the book is closed or when the page could not be made
    // (the user has been told).
    bool printPage();
    // Sends the pages taken to the printer or the preview (at the end of
    // its run when it was opened for one); later calls do nothing.
    void close();

    struct Open;

private:
    explicit TemplateBook(std::unique_ptr<Open> open);
    std::unique_ptr<Open> open_;
};

// A run over many books (an invoice run, a receipt per customer): the
// pages every book opened for it takes are kept, and when it ends they
// go out together: one conversion, one print job, one preview (as the
// options of the first book whose pages were taken say).
// Starting the office suite once per book would cost seconds per book.
//   Excel::TemplateRun run;       // outlives the books opened for it
//   for (...) { auto book = Excel::TemplateBook::open(name, options, &run); ... }
class TemplateRun {
public:
    TemplateRun();
    ~TemplateRun();
    TemplateRun(const TemplateRun &) = delete;
    TemplateRun &operator=(const TemplateRun &) = delete;

private:
    friend class TemplateBook;
    std::unique_ptr<detail::PendingPages> pages_;
};

}  // namespace zv::Excel
