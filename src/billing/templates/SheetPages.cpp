/*
 * Collects a form's cells in memory page by page and replays them onto an opened template. Cells
 * that are put go into current_, endPage moves them to pages_, and print writes each finished
 * page, then the everyPage_ cells, before printing it; cells put after the last endPage therefore
 * do not print. PageSlots calls endPage for lists of lines, while PrintSheet ties together the
 * filling, the refusal of a too wide amount and the printing.
 */
#include "billing/templates/SheetPages.h"

#include "foundation/Dates.h"
#include "foundation/Values.h"
#include "print/Excel.h"
#include "print/PrintError.h"
#include "print/PrintMessages.h"
#include "slips/print/SlipBlocks.h"

#include <QDate>

namespace zv::templates {

QString BoxText(Currency amount, int width) {
    const QString text = Utility::TrimStr(amount);
    // The minus sign counts as a character: -50000 fits a width of 6 and throws at 5.
    if (text.size() > width) throw TooWide(amount);
    return text.rightJustified(width, QLatin1Char(' '));
}

void SheetPages::put(const QString &address, const QString &text) { put(address, print::LineText(text, QString())); }

void SheetPages::put(const char *column, int row, const QString &text) {
    put(QString::fromLatin1(column) + QString::number(row), text);
}

void SheetPages::put(const QString &address, const print::LineText &text) { current_.emplace_back(address, text); }

void SheetPages::put(const char *column, int row, const print::LineText &text) {
    put(QString::fromLatin1(column) + QString::number(row), text);
}

void SheetPages::putBoxes(BoxColumns columns, int row, Currency amount) {
    QStringList names;
    for (const char *column : columns) names << QString::fromLatin1(column);
    putBoxes(names, row, amount);
}

void SheetPages::putBoxes(const QStringList &columns, int row, Currency amount) {
    const QString text = BoxText(amount, int(columns.size()));
    // BoxText pads to exactly one character per column, so text[i] is in range. 1234 over six
    // columns puts two blanks, then 1, 2, 3 and 4; the blanks overwrite digits a previous page
    // left in those boxes.
    for (qsizetype i = 0; i < columns.size(); ++i) put(columns[i] + QString::number(row), QString(text[i]));
}

void SheetPages::endPage() {
    pages_.push_back(std::move(current_));
    // A moved-from vector has no guaranteed content, so it is emptied before the next page is
    // filled.
    current_.clear();
}

void SheetPages::putOnEveryPage(const QString &address, const QString &text) {
    everyPage_.emplace_back(address, print::LineText(text, QString()));
}

void SheetPages::print(const PrintOptions &options, Excel::TemplateRun *run, const QString &templateName,
                       const std::function<void(SheetPages &)> &opened) {
    if (pages_.empty()) return;
    print(*open(options, run, templateName), opened);
}

std::unique_ptr<Excel::TemplateBook> SheetPages::open(const PrintOptions &options, Excel::TemplateRun *run,
                                                      const QString &templateName) {
    std::unique_ptr<Excel::TemplateBook> book = Excel::TemplateBook::open(templateName, options, run);
    if (!book) throw print::PrintError(0, QStringLiteral("「%1」を開けませんでした。").arg(templateName));
    return book;
}

void SheetPages::print(Excel::TemplateBook &book, const std::function<void(SheetPages &)> &opened) {
    // Runs before everyPage_ is read, so `opened` can still add a number with putOnEveryPage.
    if (opened) opened(*this);
    // A plain text goes as typed into its cell, a name's line with its tail.
    const auto write = [&book](const QString &address, const print::LineText &text) {
        if (text.tail.isEmpty()) book.setRange(address, text.head);
        else book.setRange(address, text);
    };
    for (const Cells &page : pages_) {
        for (const auto &[address, text] : page) write(address, text);
        for (const auto &[address, text] : everyPage_) write(address, text);
        book.printPage();
    }
    book.close();
}

int PageSlots::next() {
    // With 13 slots the 14th call ends page 1, starts page 2 and returns 0. A full page is closed
    // here only when another line needs room, so exactly 13 lines still give one page.
    if (page_ == 0 || slot_ == slots_) {
        if (page_ > 0) pages_.endPage();
        slot_ = 0;
        startPage_(++page_);
    }
    return slot_++;
}

void PageSlots::finish() {
    if (page_ > 0) pages_.endPage();
}

int YearOfMonth(const Session &session, int month) {
    // With a start month of 4 and gNendo 2024, month 3 falls in 2025 and month 4 in 2024.
    return month < session.gFiscalStartMonth ? int(session.gNendo) + 1 : int(session.gNendo);
}

int ShownYear(const Session &session, int westernYear, int month, int day) {
    if (session.gCalendarMode != 1) return westernYear;
    const QDate first(westernYear, month, 1);
    // The day is held inside the month because QDate would otherwise be invalid: day 31 of April
    // becomes 30, and day 0 becomes 1.
    return Era::eraYear(QDate(westernYear, month, std::min(std::max(day, 1), first.daysInMonth())));
}

QString NameOrEmpty(db::Database &db, const QString &table, long code) {
    return slipprint::NameOf(db, table, code).value_or(QString(""));
}

QString TooWideMessage(const QString &who, Currency amount) {
    return QStringLiteral("%1 の金額 %2 は欄に収まらないため印刷しませんでした。").arg(who, Utility::TrimStr(amount));
}

bool RefuseTooWide(const QString &who, const TooWide &e) {
    print::alert(TooWideMessage(who, e.amount()));
    return false;
}

bool PrintSheet(const PrintOptions &options, Excel::TemplateRun *run, const QString &templateName, const QString &who, const std::function<void(SheetPages &)> &fill,
                const std::function<void(SheetPages &)> &opened) {
    SheetPages pages;
    try {
        fill(pages);
    } catch (const TooWide &e) {
        return RefuseTooWide(who, e);
    }
    // Stands outside the try, so an exception thrown by `opened` or by the printing goes on to the
    // caller.
    pages.print(options, run, templateName, opened);
    return pages.pageCount() > 0;
}

}  // namespace zv::templates
