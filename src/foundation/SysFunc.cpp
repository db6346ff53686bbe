/*
 * Turns design positions into pixels, then scales a form once for the screen and later by ratio as
 * the user resizes it. Both passes use one recursive walk that visits a container before the
 * controls inside it. ScaleForm leaves a blank at the front of the caption, which Caption strips
 * again, and ends in CenterForm. FollowResizing hangs an event filter on the form that feeds
 * ResizeControls with the last known size.
 */
#include "foundation/SysFunc.h"

#include "foundation/WindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QPalette>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>
#include <functional>

namespace zv {

int Twips(int twips) { return int(std::lround(double(twips) / TwipsPerPixel)); }

// Each value is rounded on its own, so edges can shift by a pixel: left 8 and width 8 give 1 and
// 1, a right edge at 2, while 16 twips alone give 1.
QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

namespace {

// Plain containers hold controls of their own (a frame's option buttons);
// every other widget is one control, whatever it is built of inside.
bool isContainer(const QWidget *w) {
    if (qobject_cast<const QGroupBox *>(w)) return true;
    const QMetaObject *mo = w->metaObject();
    // Compared exactly, not by cast: a QLabel is also a QFrame and must count as one control.
    return mo == &QWidget::staticMetaObject || mo == &QFrame::staticMetaObject;
}

// Every control of the form, containers' controls included, in creation order.
void forEachControl(QWidget *parent, const std::function<void(QWidget *)> &fn) {
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow() || qobject_cast<QMenuBar *>(w)) continue;
        // Child geometry is relative to its container, so applying the same factor at each level
        // scales every control just once.
        fn(w);
        if (isContainer(w)) forEachControl(w, fn);
    }
}

int times(int value, double factor) { return int(std::lround(value * factor)); }

bool scalesFont(const QWidget *w) {
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QLabel *>(w) || qobject_cast<const QPushButton *>(w);
}

double roundTo4(double v) { return std::round(v * 10000.0) / 10000.0; }

}  // namespace

namespace SysFunc {

QString Caption(const QWidget *form) {
    const QString title = form->windowTitle();
    return title.startsWith(QLatin1Char(' ')) ? title.mid(1) : title;
}

void ScaleForm(QWidget *form, Currency &screenScale) {
    if (screenScale.isZero()) screenScale = Currency(1);
    const double s = screenScale.toDouble();
    if (form->windowState() & Qt::WindowMinimized)
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    // A zero scale has been replaced and a minimised form restored by now, even for a form already
    // scaled.
    if (form->windowTitle().startsWith(QLatin1Char(' '))) return;
    form->setWindowTitle(QLatin1Char(' ') + form->windowTitle());

    forEachControl(form, [s](QWidget *w) {
        const QRect g = w->geometry();
        // The font comes before the geometry because a combo box's size hint below depends on it.
        if (scalesFont(w)) {
            QFont f = w->font();
            // A font set in pixels reports -1 here and keeps its size.
            if (f.pointSizeF() > 0) {
                f.setPointSizeF(f.pointSizeF() * s);
                w->setFont(f);
            }
        }
        // A combo box takes the height its font needs.
        const int height = qobject_cast<QComboBox *>(w) ? w->sizeHint().height() : times(g.height(), s);
        w->setGeometry(times(g.x(), s), times(g.y(), s), times(g.width(), s), height);
    });
    const QRect g = form->geometry();
    form->move(times(form->x(), s), times(form->y(), s));
    form->resize(times(g.width(), s), times(g.height(), s));
    Utility::CenterForm(form);
}

void ResizeControls(QWidget *form, Currency &previousWidth, Currency &previousHeight) {
    if (form->windowState() & Qt::WindowMinimized) return;
    // Zero means no size has been recorded yet; there is no ratio to take, and nothing is stored.
    if (previousWidth.isZero() || previousHeight.isZero()) return;
    // From 800 to 1000 wide the ratio is 1.25: a control at x 100, 80 wide, goes to x 125, 100
    // wide.
    const double wr = roundTo4(form->width() / previousWidth.toDouble());
    const double hr = roundTo4(form->height() / previousHeight.toDouble());
    forEachControl(form, [wr, hr](QWidget *w) {
        const QRect g = w->geometry();
        const int height = qobject_cast<QPushButton *>(w) ? g.height() : times(g.height(), hr);
        w->setGeometry(times(g.x(), wr), times(g.y(), hr), times(g.width(), wr), height);
    });
    // The next ratio must start from this size, or the same growth would be applied again.
    previousWidth = Currency(form->width());
    previousHeight = Currency(form->height());
}

namespace {

class ResizeFollower : public QObject {
public:
    explicit ResizeFollower(QWidget *form) : QObject(form), form_(form) { form->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != form_) return false;
        // This event also comes when the form loses activation, hence the second test. A form
        // first activated maximised has no size recorded, so its resizes change nothing until it
        // is activated in its normal state.
        if (event->type() == QEvent::ActivationChange && form_->isActiveWindow()) {
            if (form_->windowState() == Qt::WindowNoState) {
                width_ = Currency(form_->width());
                height_ = Currency(form_->height());
            }
            // Resizes before this point, such as ScaleForm's own, must not move controls that are
            // already scaled.
            activated_ = true;
        } else if (event->type() == QEvent::Resize && activated_) {
            // Exceptions must not pass through Qt's event delivery.
            try {
                ResizeControls(form_, width_, height_);
            } catch (...) {
                // a control that cannot follow keeps its size
            }
        }
        return false;
    }

private:
    QWidget *form_;
    bool activated_ = false;
    Currency width_, height_;
};

}  // namespace

// The form owns the follower as its child and deletes it. Call this once per form: a second
// follower would apply every ratio again.
void FollowResizing(QWidget *form) { new ResizeFollower(form); }

}  // namespace SysFunc

namespace Utility {

void CenterForm(QWidget *form) {
    KeepPlacedOverOwner(form);
    // The walk does not enter a combo box, so its popup list keeps its focus policy.
    forEachControl(form, [](QWidget *w) {
        if (qobject_cast<QScrollBar *>(w) || qobject_cast<QAbstractItemView *>(w)) w->setFocusPolicy(Qt::ClickFocus);
    });
}

void SetTextColour(QWidget *control, const QColor &colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

}  // namespace Utility

namespace dbAccess {

int TranslateTabKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return key;
    // Other flags, such as the keypad's, are dropped so that Shift still compares equal. Shift
    // together with Ctrl gives Return.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return held == Qt::ShiftModifier ? Qt::Key_Up : Qt::Key_Return;
}

}  // namespace dbAccess

}  // namespace zv
