// Every figure box of every screen reads what is typed by one rule, the
// one received and imported figures are checked by: text that is no
// number ("1a2", "12-3", "abc") is refused naming the box, whatever key
// leaves it, and nothing is taken from it; full-width digits, as an input
// method gives them, are the digits they show. The figure boxes are the
// ones the screens declare (FigureBox, the number items of the form
// binder), typed into with the keys as the operator types.
#include "RegistryWindows.h"
#include "foundation/FigureBox.h"
#include "foundation/TextBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>

using namespace zv;

namespace {

class FigureBoxes : public test::RegistryWindows {};

// The boxes of a window the keys reach that take what is typed.
QList<QLineEdit *> entryBoxes(QWidget *window) {
    QList<QLineEdit *> boxes;
    for (QLineEdit *b : window->findChildren<QLineEdit *>())
        if (b->window() == window && b->isVisibleTo(window) && b->isEnabled() && !b->isReadOnly() &&
            !qobject_cast<QComboBox *>(b->parentWidget()))
            boxes << b;
    return boxes;
}

// The figure boxes among them.
QList<QLineEdit *> figureBoxes(QWidget *window) {
    QList<QLineEdit *> boxes = entryBoxes(window);
    boxes.removeIf([](const QLineEdit *b) { return !FigureBox::isDeclared(b); });
    return boxes;
}

// A box as a failure names it: its window, caption and place.
QString boxNamed(const QString &window, const QLineEdit *box) {
    const QPoint at = box->mapTo(box->window(), QPoint(0, 0));
    return QStringLiteral("%1: 「%2」 (%3) at %4,%5")
        .arg(window, FigureBox::captionOf(box), box->objectName())
        .arg(at.x())
        .arg(at.y());
}

// What the operator sees of a window: every box's text (but `skipped`'s),
// every label's, the entry of every list, the check of every button, the
// rows of every grid, and the control with the focus.
QString windowAsSeen(QWidget *window, const QWidget *skipped = nullptr) {
    if (!window || !window->isVisible()) return QStringLiteral("(closed)");
    QStringList parts;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (const QWidget *w : widgets) {
        if (w->window() != window || !w->isVisibleTo(window) || w == skipped) continue;
        if (const auto *box = qobject_cast<const QLineEdit *>(w)) parts << box->text().trimmed();
        else if (const auto *label = qobject_cast<const QLabel *>(w)) parts << label->text();
        else if (const auto *list = qobject_cast<const QComboBox *>(w)) parts << QString::number(list->currentIndex());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w); button && button->isCheckable())
            parts << QString::number(button->isChecked());
        else if (const auto *grid = qobject_cast<const QAbstractItemView *>(w); grid && grid->model())
            parts << QString::number(grid->model()->rowCount());
    }
    parts << QStringLiteral("focus #%1").arg(widgets.indexOf(QApplication::focusWidget()));
    return parts.join(QLatin1Char('|'));
}

// The box has the keys, its text selected, as a click leaves it.
bool focusOn(QLineEdit *box) {
    box->setFocus(Qt::MouseFocusReason);
    test::KeyTyping::settle();
    box->selectAll();
    return QApplication::focusWidget() == box;
}

// The text of a box each time the handlers the screen set on it are given
// Enter: installed after them, it is asked before them.
class TextAtEnter : public QObject {
public:
    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
            seen << static_cast<QLineEdit *>(watched)->text().trimmed();
        return false;
    }
};

}  // namespace

// Each text typed over what the box holds, and the box left by a key that
// leaves it forward: told once, in the words of the figure boxes naming
// this one; the keys stay in the box with the text as typed, and nothing
// else on the window changes. A box too short for a text holds what it
// takes of it; one that then holds digits alone is no case.
TEST_F(FigureBoxes, TextThatIsNoNumberIsRefusedInEveryFigureBoxOfEveryScreen) {
    const struct {
        const char *text;
        Qt::Key key;
    } refused[] = {{"1a2", Qt::Key_Return}, {"12-3", Qt::Key_Tab}, {"abc", Qt::Key_Down}, {"1a2", Qt::Key_Tab}};
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    QStringList faults;
    int boxes = 0;
    for (const test::WorkedWindow &window : workedWindows()) {
        withWindow(window, [&](QWidget *w) {
            for (QLineEdit *box : figureBoxes(w)) {
                if (!w->isVisible()) break;
                ++boxes;
                const QString named = boxNamed(window.name, box);
                const QString original = box->text();
                if (!focusOn(box)) {
                    faults << named + QStringLiteral(": does not take the focus");
                    continue;
                }
                dialogs.alerts.clear();
                const QString before = windowAsSeen(w, box);
                const QString message = FigureBox::notANumber(FigureBox::named(FigureBox::captionOf(box)));
                for (const auto &[text, key] : refused) {
                    const QString held = QString::fromUtf8(text).left(box->maxLength());
                    if (digits.match(held).hasMatch()) continue;
                    box->selectAll();
                    type(QString::fromUtf8(text));
                    QTest::keyClick(box, key);
                    settle();
                    QString fault;
                    if (dialogs.alerts != QStringList{message}) fault = QStringLiteral("told [%1]").arg(dialogs.alerts.join(QLatin1Char('|')));
                    else if (focus() != box) fault = QStringLiteral("the keys left the box");
                    else if (box->text() != held) fault = QStringLiteral("the box shows %1").arg(box->text());
                    else if (windowAsSeen(w, box) != before) fault = QStringLiteral("the window changed");
                    dialogs.alerts.clear();
                    if (!fault.isEmpty()) {
                        faults << QStringLiteral("%1: %2 typed: %3").arg(named, QString::fromUtf8(text), fault);
                        break;
                    }
                }
                box->setText(original);
            }
        });
    }
    EXPECT_GT(boxes, 400) << "the figure boxes of every screen were typed into";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// "１２" typed into a figure box, as an input method gives it, and Enter:
// the box is not refused, and the screen's own keys find the digits it
// shows, "12", in the box when they take the key.
TEST_F(FigureBoxes, FullWidthDigitsAreTheDigitsTheyShowInEveryFigureBoxOfEveryScreen) {
    QStringList faults;
    int boxes = 0;
    for (const test::WorkedWindow &window : workedWindows()) {
        withWindow(window, [&](QWidget *w) {
            const QPointer<QWidget> open = w;
            QList<QPointer<QLineEdit>> all;  // Enter in one box may take another away
            for (QLineEdit *b : figureBoxes(w)) all << b;
            for (const QPointer<QLineEdit> &box : all) {
                if (!open || !open->isVisible()) break;
                if (!box || !box->isVisible() || !box->isEnabled() || !focusOn(box)) continue;
                ++boxes;
                const QString named = boxNamed(window.name, box);
                const QString refusal = FigureBox::notANumber(FigureBox::named(FigureBox::captionOf(box)));
                TextAtEnter screen;
                box->installEventFilter(&screen);
                dialogs.alerts.clear();
                type(QStringLiteral("１２"));
                QTest::keyClick(box, Qt::Key_Return);
                settle();
                if (box) box->removeEventFilter(&screen);
                if (dialogs.alerts.contains(refusal)) faults << named + QStringLiteral(": refused");
                else if (screen.seen != QStringList{QStringLiteral("12")})
                    faults << named + QStringLiteral(": the screen found [%1]").arg(screen.seen.join(QLatin1Char('|')));
                dialogs.alerts.clear();
            }
        });
    }
    EXPECT_GT(boxes, 300) << "the figure boxes of every screen were typed into";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The caption on a box's left, on its row.
QString captionLeftOf(const QWidget *box) {
    QString caption;
    const QWidget *window = box->window();
    const QRect at(box->mapTo(window, QPoint(0, 0)), box->size());
    int nearest = INT_MAX;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
        const QRect l(label->mapTo(window, QPoint(0, 0)), label->size());
        if (l.right() > at.left() || l.bottom() < at.center().y() || l.top() > at.center().y()) continue;
        if (at.left() - l.right() < nearest) {
            nearest = at.left() - l.right();
            caption = label->text();
        }
    }
    return caption;
}

}  // namespace

// Every box that shows a figure the screen reads is a declared figure box:
// a number box of its mask, and a box that lines its text up on the right
// as figures stand, but the two texts of the transfer form.
TEST_F(FigureBoxes, EveryBoxThatHoldsAFigureIsAFigureBox) {
    const QStringList rightAlignedTexts{QStringLiteral("FurikoGakuOnly_frm : ﾕｰｻﾞｰＩＤ"),
                                        QStringLiteral("FurikoGakuOnly_frm : 備考")};
    QStringList faults;
    int windows = 0;
    for (const test::WorkedWindow &window : workedWindows()) {
        withWindow(window, [&](QWidget *w) {
            ++windows;
            for (QLineEdit *box : entryBoxes(w)) {
                if (FigureBox::isDeclared(box)) continue;
                const auto *textBox = qobject_cast<const TextBox *>(box);
                if (!(textBox && textBox->isNumberBox()) && !(box->alignment() & Qt::AlignRight)) continue;
                const QString named = window.name + QStringLiteral(": ") + captionLeftOf(box);
                if (!rightAlignedTexts.contains(named)) faults << named;
            }
        });
    }
    EXPECT_GT(windows, 70) << "every screen was looked at";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
