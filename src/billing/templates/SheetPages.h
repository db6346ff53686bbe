#pragma once
// The pages of one spreadsheet form, filled first and printed after:
//
//   return PrintSheet(PrintOptions::of(session), TemplateName, who, [&](SheetPages &pages) {
//       pages.put("A24", name);                    // the page in the making
//       pages.putBoxes({"AF", "AH"}, 44, amount);  // one character a box
//       pages.endPage();                           // the page is done
//   });
//
// Filling first means that a value too wide for its boxes is found before
// the template is opened and before an invoice number is taken: the form
// is then not printed at all and the user is told which customer or slip
// and which amount. Printing replays the cells in the order they were
// put, page by page, so a cell not written again keeps its text on the
// following pages exactly as on the open template; the book is closed on
// every path.

#include "foundation/Session.h"
#include "platform/Currency.h"
#include "print/PrintJob.h"
#include "print/TextFit.h"

#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zv::Excel {
class TemplateBook;
class TemplateRun;
}

namespace zv::templates {

// An amount that does not fit its boxes; never cut to its last digits.
class TooWide : public std::runtime_error {
public:
    explicit TooWide(Currency amount) : std::runtime_error("amount too wide"), amount_(amount) {}
    Currency amount() const { return amount_; }

private:
    Currency amount_;
};

// The cells of a row of digit boxes, left to right ("AF", "AH", ...).
using BoxColumns = std::initializer_list<const char *>;

// The plain decimal text of the amount ("-50000"), right-aligned by
// blanks in `width` characters; throws TooWide when it is longer.
QString BoxText(Currency amount, int width);

class SheetPages {
public:
    void put(const QString &address, const QString &text);
    void put(const char *column, int row, const QString &text);
    // A partner's name line: its tail (the shop name, the honorific) is
    // never cut.
    void put(const QString &address, const print::LineText &text);
    void put(const char *column, int row, const print::LineText &text);
    // The amount one character a box over the columns of the row.
    void putBoxes(BoxColumns columns, int row, Currency amount);
    void putBoxes(const QStringList &columns, int row, Currency amount);
    // The page filled so far is one printed page.
    void endPage();
    // Cells written on every page just before it prints (a number known
    // only once the pages are known to fit).
    void putOnEveryPage(const QString &address, const QString &text);

    int pageCount() const { return int(pages_.size()); }
    // Opens the template (for `run` when one is given: its pages go out
    // with the run's), calls `opened` (the template is there: a number
    // may be taken now), writes and prints every page and closes it. A
    // template that cannot be opened throws before `opened` (the bridge
    // has told the user); the book is closed whatever happens. No pages:
    // nothing is opened.
    void print(const PrintOptions &options, Excel::TemplateRun *run, const QString &templateName,
               const std::function<void(SheetPages &)> &opened = {});
    // The two halves of print, for a document of several sheets whose
    // templates are all opened before any of them takes a page.
    static std::unique_ptr<Excel::TemplateBook> open(const PrintOptions &options, Excel::TemplateRun *run,
                                                     const QString &templateName);
    void print(Excel::TemplateBook &book, const std::function<void(SheetPages &)> &opened);

private:
    using Cells = std::vector<QPair<QString, print::LineText>>;  // a plain text all head
    std::vector<Cells> pages_;
    Cells current_;
    Cells everyPage_;
};

// Lines placed a fixed number to a page: next() gives the slot of the
// next line, ending the full page and starting the next one (its head
// written by `startPage` with the page number from 1) first.
class PageSlots {
public:
    PageSlots(SheetPages &pages, int perPage, std::function<void(int page)> startPage)
        : pages_(pages), slots_(perPage), startPage_(std::move(startPage)) {}
    int next();
    int page() const { return page_; }
    // Ends the last page, when one was started.
    void finish();

private:
    SheetPages &pages_;
    int slots_;
    std::function<void(int)> startPage_;
    int page_ = 0;
    int slot_ = 0;
};

// The year text of a date or fiscal month under the session's calendar
// setting: the era year ("18", "6") in era mode, else the Western year.
int ShownYear(const Session &session, int westernYear, int month, int day);

// The year of a month of the session's fiscal year.
int YearOfMonth(const Session &session, int month);

// A name looked up by code; "" where the code names no row.
QString NameOrEmpty(db::Database &db, const QString &table, long code);

// The message for an amount that does not fit: "山田商店 の金額 10000000
// は欄に収まらないため印刷しませんでした。"
QString TooWideMessage(const QString &who, Currency amount);
// Tells the user (the print messages) and returns false.
bool RefuseTooWide(const QString &who, const TooWide &e);

// Fills the pages and, when every value fits, prints them on the
// template (`run` and `opened` as SheetPages::print). A value too wide:
// nothing printed, the user told, false; otherwise true.
bool PrintSheet(const PrintOptions &options, Excel::TemplateRun *run, const QString &templateName, const QString &who, const std::function<void(SheetPages &)> &fill,
                const std::function<void(SheetPages &)> &opened = {});

}  // namespace zv::templates
