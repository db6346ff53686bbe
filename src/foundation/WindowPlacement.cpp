#include "foundation/WindowPlacement.h"

#include "foundation/ListWindowWidth.h"
#include "foundation/WorkAtHand.h"

#include <QGuiApplication>
#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace zv::Utility {

namespace {

const char *const KeeperName = "zvPlacedOverOwner";

// Places its window at every showing, and remembers the owner it was
// shown over, so that a window that grows while shown stays over it.
class Keeper : public QObject {
public:
    explicit Keeper(QWidget *window) : QObject(window) {
        setObjectName(QLatin1String(KeeperName));
        window->installEventFilter(this);
    }
    static Keeper *of(const QWidget *window) {
        return static_cast<Keeper *>(window->findChild<QObject *>(QLatin1String(KeeperName), Qt::FindDirectChildrenOnly));
    }
    QPointer<QWidget> owner;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Before the window system shows it (a restored window keeps its place).
        if (watched == parent() && event->type() == QEvent::Show && !event->spontaneous()) {
            owner = nullptr;
            PlaceOverOwner(static_cast<QWidget *>(watched));
        }
        return false;
    }
};

// The frame the window system draws round the window: the window's own
// once it has been shown, else its owner's (the same window system draws
// both).
QMargins frameOf(const QWidget *w) {
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QMargins expectedFrame(const QWidget *window, const QWidget *owner) {
    const QMargins own = frameOf(window);
    if (!own.isNull() || !owner) return own;
    return frameOf(owner);
}

// The least frame a window manager draws round a window: a title bar and
// thin edges. The window system tells the frame only once a window is
// shown (the offscreen platform tells thin edges without a title bar);
// until then, and where it tells less, the window keeps this much room so
// that its title bar stays on the screen.
constexpr QMargins LeastFrame(4, 32, 4, 8);

QMargins frameRoom(const QWidget *window, const QWidget *owner) {
    const QMargins f = expectedFrame(window, owner);
    return {qMax(f.left(), LeastFrame.left()), qMax(f.top(), LeastFrame.top()), qMax(f.right(), LeastFrame.right()),
            qMax(f.bottom(), LeastFrame.bottom())};
}

// The owner above the window, unless the window is already above the owner.
void keepAbove(QWidget *window, const QWidget *owner) {
    if (window->parentWidget() || !owner) return;
    QWindow *handle = window->windowHandle();
    QWindow *ownerHandle = owner->windowHandle();
    if (!handle || !ownerHandle) return;
    for (const QWindow *w = ownerHandle; w; w = w->transientParent())
        if (w == handle) return;
    handle->setTransientParent(ownerHandle);
}

}  // namespace

QWidget *OwnerWindow(const QWidget *window) {
    if (window && window->parentWidget()) return window->parentWidget()->window();
    return WindowAtWork(window);
}

void PlaceOverOwner(QWidget *window) {
    Keeper *keeper = Keeper::of(window);
    QWidget *owner = keeper && keeper->owner && window->isVisible() ? keeper->owner.data() : OwnerWindow(window);
    if (keeper) keeper->owner = owner;
    QScreen *screen = owner ? owner->screen() : window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameRoom(window, owner);
    const QSize room = area.size().shrunkBy(frame);
    WidenForColumns(window, room.width());
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(qMin(window->width(), room.width()), qMin(window->height(), room.height()));
    QRect outer(QPoint(0, 0), window->size().grownBy(frame));
    outer.moveCenter(owner ? owner->frameGeometry().center() : area.center());
    // The far edges first: what cannot be made smaller keeps its title bar on the screen.
    if (outer.right() > area.right()) outer.moveRight(area.right());
    if (outer.bottom() > area.bottom()) outer.moveBottom(area.bottom());
    if (outer.left() < area.left()) outer.moveLeft(area.left());
    if (outer.top() < area.top()) outer.moveTop(area.top());
    // A window's position is that of its frame.
    window->move(outer.topLeft());
    keepAbove(window, owner);
}

void KeepPlacedOverOwner(QWidget *window) {
    if (!Keeper::of(window)) new Keeper(window);
    PlaceOverOwner(window);
}

}  // namespace zv::Utility
