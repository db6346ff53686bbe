/*
 * Builds two rows of year, month and day boxes for a start and an end date, moves the focus
 * between them by key and turns their text into dates. The six boxes lie in ebox row by row, so
 * box / 3 is the row and box % 3 the part, and the other methods count on that order. Reading the
 * text, completing it and testing it are left to the date box functions, all given the same
 * calendar mode. The dates come back completed and clamped, so a caller that wants to refuse bad
 * input asks valid() or refusedBox() first.
 */
#include "foundation/DateRangeBoxes.h"

#include "foundation/DateBox.h"
#include "foundation/FigureBox.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <optional>

namespace zv {

DateRangeBoxes::DateRangeBoxes(QWidget *parent, int calendarMode, int left, int startTop, int rowPitch)
    : QObject(parent), calendarMode_(calendarMode) {
    const QString units[] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    for (int row = 0; row < 2; ++row) {
        const int top = startTop + row * rowPitch;
        const QString date = row == 0 ? QStringLiteral("開始日") : QStringLiteral("終了日");
        for (int i = 0; i < 3; ++i) {
            auto *box = new QLineEdit(parent);
            box->setObjectName(QStringLiteral("ebox%1").arg(row * 3 + i));
            box->setAlignment(Qt::AlignRight);
            box->setGeometry(TwipsRect(left + i * 1140, top, i == 0 ? 720 : 540, 330));
            // The key handling in eventFilter() depends on this; a box without it would not take
            // part in the moves.
            box->installEventFilter(this);
            FigureBox::declare(box, QStringLiteral("%1（%2）").arg(date, units[i]));
            (new QLabel(units[i], parent))->setGeometry(TwipsRect(left + i * 1140 + (i == 0 ? 760 : 580), top, 300, 330));
            ebox << box;
        }
        auto *w = new QLabel(parent);
        w->setGeometry(TwipsRect(left + 3480, top, 900, 330));
        weekday << w;
    }
    const QDate today = QDate::currentDate();
    Utility::ShowDateBoxes(calendarMode_, today, ebox[0], ebox[1], ebox[2], weekday[0]);
    Utility::ShowDateBoxes(calendarMode_, today, ebox[3], ebox[4], ebox[5], weekday[1]);
    // The start year is selected whole, so that the first figure typed replaces it.
    ebox[0]->selectAll();
}

// True exactly when refusedBox() without completing gives -1.
bool DateRangeBoxes::valid() const {
    return Utility::IsDateBoxes(calendarMode_, ebox[0], ebox[1], ebox[2]) && Utility::IsDateBoxes(calendarMode_, ebox[3], ebox[4], ebox[5]);
}

// Adding one part at a time pins the fault to a box: 2025, 2, 30 passes as 1 January and as 1
// February and fails only with its day, which gives 2 in the start row and 5 in the end row. The
// work is done on copies, so the operator's text stays as it is.
int DateRangeBoxes::refusedBox(bool completing) const {
    const QDate today = QDate::currentDate();
    for (int row = 0; row < 2; ++row) {
        // The row tried on loose boxes, one part at a time: the year with
        // 1 January, then its month on the 1st, then the whole date.
        QLineEdit year(ebox[3 * row]->text()), month(ebox[3 * row + 1]->text()), day(ebox[3 * row + 2]->text());
        if (completing) {
            QLineEdit shown[3];
            Utility::ShowDateBoxes(calendarMode_, today, &shown[0], &shown[1], &shown[2], nullptr);
            const auto zero = [](const QLineEdit &box) {
                const std::optional<Currency> part = FigureBox::read(&box);
                return part && part->isZero();
            };
            if (!Utility::HasValue(year.text())) year.setText(shown[0].text());
            // An empty month becomes 1 but a typed 0 becomes the current month, because
            // DateFromBoxes completes the two differently. The test here must follow it, or a row
            // could be judged by another date than from() and to() return.
            if (!Utility::HasValue(month.text())) month.setText(QStringLiteral("1"));
            else if (zero(month)) month.setText(shown[1].text());
            if (!Utility::HasValue(day.text()) || zero(day)) day.setText(QStringLiteral("1"));
        }
        QLineEdit first(QStringLiteral("1"));
        if (!Utility::IsDateBoxes(calendarMode_, &year, &first, &first)) return 3 * row;
        if (!Utility::IsDateBoxes(calendarMode_, &year, &month, &first)) return 3 * row + 1;
        if (!Utility::IsDateBoxes(calendarMode_, &year, &month, &day)) return 3 * row + 2;
    }
    return -1;
}

// Expects 0 to 5, so the -1 of refusedBox() must be sorted out before the call. Box 4, for
// example, is in the end row (not below 3) and is its month (4 % 3 = 1).
QString DateRangeBoxes::refusal(int box) {
    const QString date = box < 3 ? QStringLiteral("開始日") : QStringLiteral("終了日");
    switch (box % 3) {
    case 0: return date + QStringLiteral("の「年」が正しくありません。年を入力して下さい。");
    case 1: return date + QStringLiteral("の「月」が正しくありません。１から１２を入力して下さい。");
    default: return date + QStringLiteral("の「日」が正しくありません。その月にある日を入力して下さい。");
    }
}

// Nothing is refused here: 31 April comes back as 30 April.
QDate DateRangeBoxes::from() const { return Utility::DateFromBoxes(calendarMode_, ebox[0], ebox[1], ebox[2]); }
QDate DateRangeBoxes::to() const { return Utility::DateFromBoxes(calendarMode_, ebox[3], ebox[4], ebox[5]); }

void DateRangeBoxes::showRow(int row) {
    QLineEdit *const *b = ebox.constData() + row * 3;
    // A row that is no date keeps the operator's text, so that it can still be refused and
    // corrected. A valid one is rewritten in full: in Western mode a year typed as 25 is shown as
    // 2025.
    if (Utility::IsDateBoxes(calendarMode_, b[0], b[1], b[2]))
        Utility::NormaliseDateBoxes(calendarMode_, b[0], b[1], b[2], weekday[row]);
}

bool DateRangeBoxes::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto *ke = static_cast<QKeyEvent *>(event);
    const int key = dbAccess::TranslateTabKey(ke->key(), ke->modifiers());
    const int box = int(ebox.indexOf(qobject_cast<QLineEdit *>(watched)));
    if (box < 0) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        // Runs on every forward move, also from year to month, so a short year is completed as
        // soon as its row forms a date.
        showRow(box / 3);
        if (box + 1 < ebox.size()) Utility::FocusSelectAll(ebox[box + 1]);
        else if (next) next->setFocus();
        return true;
    }
    // Moving back leaves the row as typed. In the first box the key is swallowed without a move.
    if (key == Qt::Key_Up) {
        if (box > 0) Utility::FocusSelectAll(ebox[box - 1]);
        return true;
    }
    return false;
}

}  // namespace zv
