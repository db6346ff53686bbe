#include "foundation/ListRoad.h"

#include "foundation/LabelPage.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

namespace zv::ListRoad {

namespace {

// One road, owned by its list. It watches the application's events, which
// come before every filter of a control or window.
class Road : public QObject {
public:
    Road(QWidget *lead, QWidget *list, std::function<int()> currentRow)
        : QObject(list), lead_(lead), list_(list), currentRow_(std::move(currentRow)) {
        // A list the keys reach takes the focus on a click too (a scroll
        // bar takes none of itself), and Tab from it goes on where Tab from
        // the lead went.
        if (list->focusPolicy() == Qt::NoFocus) list->setFocusPolicy(Qt::ClickFocus);
        QWidget::setTabOrder(lead, list);
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress || !lead_ || (watched != lead_ && watched != list_)) return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        if (watched == lead_) {
            const bool into = held == Qt::NoModifier && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Down);
            if (!into || !takesKeys(list_)) return false;
            list_->setFocus(Qt::TabFocusReason);
            return true;
        }
        const bool back = key->key() == Qt::Key_Backtab ||
                          (key->key() == Qt::Key_Up && held == Qt::NoModifier && currentRow_() <= 0);
        if (!back || !takesKeys(lead_)) return false;
        lead_->setFocus(Qt::BacktabFocusReason);
        return true;
    }

private:
    static bool takesKeys(const QWidget *w) { return w->isVisible() && w->isEnabled(); }

    QPointer<QWidget> lead_;
    QWidget *list_;
    std::function<int()> currentRow_;
};

}  // namespace

void lay(QWidget *lead, QAbstractItemView *list) {
    new Road(lead, list, [list] { return list->currentIndex().row(); });
}

void lay(QWidget *lead, LabelPage *page) {
    new Road(lead, page->keys(), [page] { return page->markedRow(); });
}

}  // namespace zv::ListRoad
