#include "foundation/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace zv::FocusRing {

namespace {

// The ring: a band along the edge of the control it follows, above the
// control's own children, letting the mouse through.
class Ring : public QWidget {
public:
    Ring() {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    void follow(QWidget *control) {
        if (control_) control_->removeEventFilter(this);
        control_ = control;
        setParent(control);
        control->installEventFilter(this);
        fit();
        show();
        raise();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == control_ && event->type() == QEvent::Resize) fit();
        // A child shown later (a drop-down's edit box) stays under the ring.
        if (watched == control_ && event->type() == QEvent::ChildAdded) raise();
        return false;
    }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), colour());
    }

private:
    void fit() {
        const QRect edge = control_->rect();
        setGeometry(edge);
        setMask(QRegion(edge).subtracted(QRegion(edge.adjusted(Width, Width, -Width, -Width))));
    }

    QPointer<QWidget> control_;
};

class Follower : public QObject {
public:
    explicit Follower(QApplication &app) : QObject(&app) {
        connect(&app, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
    }

private:
    void follow(QWidget *now) {
        // A list that drops down is a window of its own over its box: the
        // ring stays on the box. A window with the focus itself has no edge
        // to mark.
        if (!now || now->window()->windowType() == Qt::Popup || now == ring_) return;
        if (now->isWindow()) {
            if (ring_) ring_->hide();
            return;
        }
        if (!ring_) ring_ = new Ring;
        ring_->follow(now);
    }

    // Owned by the control it follows: it goes with that control.
    QPointer<Ring> ring_;
};

}  // namespace

QColor colour() { return QColor(0, 96, 255); }

void install(QApplication &app) { new Follower(app); }

}  // namespace zv::FocusRing
