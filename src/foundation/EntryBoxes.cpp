/*
 * Moves the focus along a screen's row of boxes by key, and holds the small readers such screens
 * share. A key press enters handle, which finds the box's place in the row, lets the screen's own
 * step run through entered and then moves on. BoxNumber does the number reading for both the month
 * refusal and the customer name, so the two treat unreadable text alike.
 */
#include "foundation/EntryBoxes.h"

#include "foundation/BoxRefusal.h"
#include "foundation/FigureBox.h"
#include "foundation/Help_frm.h"
#include "foundation/Lookups.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zv {

bool EntryBoxes::handle(QObject *watched, QEvent *event) const {
    if (event->type() != QEvent::KeyPress) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape) {
        form->close();
        return true;
    }
    // The cast pointer is only compared, so an object outside the row gives -1 and its key passes
    // on, Esc excepted.
    const int index = int(boxes.indexOf(static_cast<QLineEdit *>(watched)));
    if (index < 0) return false;
    const auto focus = [](QLineEdit *box) {
        box->setFocus();
        box->selectAll();
    };
    const auto enter = [&] {
        if (entered && entered(index)) return;
        if (index + 1 < boxes.size())
            focus(boxes[index + 1]);
        else if (after)
            after->setFocus();
    };
    // Shift+Tab can arrive as either key code. It is tested before the forward keys, where a plain
    // Key_Tab would match it too.
    const bool back = key->key() == Qt::Key_Up || key->key() == Qt::Key_Backtab ||
                      (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier);
    if (back) {
        if (index > 0) focus(boxes[index - 1]);
        return true;
    }
    if (key->key() == Qt::Key_F6 && customerBoxes.contains(index) && session) {
        const std::optional<QString> customer = Help_frm::choosePartner(boxes[index], *session, QStringLiteral("Tor"));
        // Leaving the chooser without a choice keeps the box's text and does not run the screen's
        // step.
        if (!customer) return true;
        boxes[index]->setText(*customer);
        enter();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down ||
        key->key() == Qt::Key_Tab) {
        enter();
        return true;
    }
    return false;
}

std::optional<long> BoxNumber(const QLineEdit *box) {
    const std::optional<long> v = FigureBox::readWhole(box);
    if (!v || *v < 0) return std::nullopt;
    return v;
}

void RefuseMonthWhenEntered(QLineEdit *box, const QString &message) {
    Utility::RefuseWhenEntered(box, [box, message](const QString &text) {
        const std::optional<long> month = BoxNumber(box);
        return text.trimmed().isEmpty() || (month && *month >= 1 && *month <= 12) ? QString() : message;
    });
}

void ShowCustomerName(db::Database &db, const QLineEdit *box, QLabel *label) {
    const std::optional<long> code = BoxNumber(box);
    // Code 0, which an empty box also reads as, is not looked up and clears the label.
    const QString name = code && *code ? Utility::NameByCode(db, QStringLiteral("Tor"), qlonglong(*code)).toString() : QString();
    label->setText(name == QLatin1String("NoMatch") ? QString() : name);
}

void CompleteRange(const QLineEdit *first, QLineEdit *last) {
    if (!first->text().trimmed().isEmpty() && last->text().trimmed().isEmpty()) last->setText(first->text().trimmed());
}

}  // namespace zv
