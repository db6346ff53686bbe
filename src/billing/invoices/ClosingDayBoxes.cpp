/*
 * Builds the entry block that invoice screens share and reads its issue date back.
 * AddClosingDayBoxes creates captions, boxes, units and name labels as children of the form and
 * returns pointers to them, so the form owns the widgets. Box positions 0 to 6 are a contract:
 * ReadIssueDate takes the same array and relies on year, month and day being at 4, 5 and 6. Month
 * and day are tested by the same readers on entry and again on reading, so the two checks agree.
 */
#include "billing/invoices/ClosingDayBoxes.h"

#include "billing/invoices/InvoiceInput.h"
#include "foundation/BoxRefusal.h"
#include "foundation/Dates.h"
#include "foundation/FigureBox.h"
#include "foundation/SysFunc.h"

#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace zv::invoices {

ClosingDayBoxes AddClosingDayBoxes(QWidget *form, int top, QObject *keys) {
    // Caption, box and unit texts; the last of each belong to the issue date.
    const std::pair<const char *, int> captions[] = {{"対象月度", 885}, {"締日", 1245}, {"得意先", 1605}, {"発行日", 2430}};
    // The braces set all pointers to null until the loops below fill them.
    ClosingDayBoxes made{};
    for (const auto &[text, y] : captions) {
        auto *label = new QLabel(QString::fromUtf8(text), form);
        label->setGeometry(TwipsRect(720, top + y, 1020, 270));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        label->setStyleSheet(QStringLiteral("color: white; background: #008000;"));
        // The caption is recognised by its y value, 2430, so a further caption on that same height
        // would join the issue date group too.
        if (y == captions[3].second) made.issueDate << label;
    }
    struct Box {
        int x, y, width, length;
    };
    // The order here fixes the index of each box for all callers. Places are twips relative to
    // top: with top 300 the year box sits at 2700. The last number is the most characters the box
    // accepts.
    const Box boxes[7] = {{1920, 870, 615, 2},  {1920, 1245, 615, 2}, {1920, 1605, 885, 7}, {1920, 1980, 885, 7},
                          {1920, 2400, 615, 4}, {2970, 2400, 615, 2}, {4005, 2400, 615, 2}};
    const char *const boxCaptions[7] = {"対象月度",     "締日",         "得意先（から）", "得意先（まで）",
                                        "発行日（年）", "発行日（月）", "発行日（日）"};
    for (int i = 0; i < 7; ++i) {
        made.box[i] = new QLineEdit(form);
        made.box[i]->setGeometry(TwipsRect(boxes[i].x, top + boxes[i].y, boxes[i].width, 300));
        made.box[i]->setMaxLength(boxes[i].length);
        made.box[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        made.box[i]->installEventFilter(keys);
        FigureBox::declare(made.box[i], QString::fromUtf8(boxCaptions[i]));
        // Boxes 4 to 6 join the group, so a screen can treat the whole issue date as one.
        if (i >= 4) made.issueDate << made.box[i];
    }
    Utility::RefuseWhenEntered(made.box[5], [](const QString &text) {
        return EnteredBoxRefusal(text, ReadMonth(text).has_value(), IssueMonthMessage);
    });
    Utility::RefuseWhenEntered(made.box[6], [](const QString &text) {
        return EnteredBoxRefusal(text, ReadIssueDay(text).has_value(), IssueDayMessage);
    });
    // The length is 0 because labels have no use for it; the first two units belong to month and
    // closing day, the other three to the issue date.
    const Box units[5] = {{2700, 900, 500, 0}, {2700, 1290, 300, 0}, {2685, 2460, 300, 0}, {3735, 2460, 300, 0},
                          {4770, 2460, 300, 0}};
    const char *const unitTexts[5] = {"月度", "日", "年", "月", "日"};
    for (int i = 0; i < 5; ++i) {
        auto *unit = new QLabel(QString::fromUtf8(unitTexts[i]), form);
        unit->setGeometry(TwipsRect(units[i].x, top + units[i].y, units[i].width, 270));
        if (i >= 2) made.issueDate << unit;
    }
    for (int i = 0; i < 2; ++i) {
        made.customerName[i] = new QLabel(form);
        made.customerName[i]->setGeometry(TwipsRect(2970, top + (i == 0 ? 1590 : 1980), 2835, 285));
        made.customerName[i]->setFrameShape(QFrame::Box);
        made.customerName[i]->setStyleSheet(QStringLiteral("background: white;"));
    }
    return made;
}

std::optional<QDate> ReadIssueDate(QLineEdit *const *box, int calendarMode) {
    // An empty year is this year; one typed is read as a figure box reads
    // it, never replaced by this year.
    const bool thisYear = box[4]->text().trimmed().isEmpty();
    const std::optional<long> typed = FigureBox::readWhole(box[4]);
    // A typed year that can't be read becomes -1, so it falls into the same refusal as a negative
    // one. Only a box that is empty or all blanks takes the current year, counted in the given
    // calendar mode.
    const long typedYear = thisYear ? Utility::CalendarYear(QDate::currentDate(), calendarMode) : typed.value_or(-1);
    if (typedYear < 0) {
        Utility::RefuseBox(box[4], IssueYearMessage);
        return std::nullopt;
    }
    const std::optional<int> month = ReadMonth(box[5]->text());
    if (!month) {
        Utility::RefuseBox(box[5], IssueMonthMessage);
        return std::nullopt;
    }
    const std::optional<int> day = ReadIssueDay(box[6]->text());
    if (!day) {
        Utility::RefuseBox(box[6], IssueDayMessage);
        return std::nullopt;
    }
    // Month and day have passed their own checks by now, so a date that still can't be formed is
    // told at the year box.
    const QDate issued = Utility2::CalendarMonthDayDate(calendarMode, int(typedYear), *month, *day);
    if (!issued.isValid()) {
        Utility::RefuseBox(box[4], IssueYearMessage);
        return std::nullopt;
    }
    return issued;
}

}  // namespace zv::invoices
