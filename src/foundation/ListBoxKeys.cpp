#include "foundation/ListBoxKeys.h"

#include "foundation/BoxCaption.h"
#include "foundation/BoxRefusal.h"
#include "foundation/ChoiceLists.h"
#include "foundation/TypedCode.h"
#include "foundation/mBureaucrat.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <utility>

namespace zv::ListBoxKeys {

namespace {

const char *const OwnedKeys = "zvListBoxKeysOfScreen";
const char *const EnterOfListBox = "zvListBoxEnterOfScreen";

using ListBoxEnter = std::function<void()>;

// A list whose entries carry codes: at least one carries one.
bool entriesCarryCodes(const QComboBox *box) {
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).isValid()) return true;
    return false;
}

// Chooses the entry of `code` (a list read from a table is read again
// when it lacks it); a code no entry carries is refused.
bool chooseEntryOfCode(QComboBox *box, long code) {
    if (entriesCarryCodes(box)) {
        if (ChoiceLists::choose(box, qlonglong(code))) return true;
    } else if (code >= 1 && code <= box->count()) {
        box->setCurrentIndex(int(code - 1));
        return true;
    }
    Utility::RefuseBox(box, TypedCode::unknownCodeMessage(Utility::CaptionOfBox(box), code, ChoiceLists::masterOf(box)));
    return false;
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The keys of the list boxes, seen before the screens' own handlers.
class ListBoxKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Digits typed stay while a message or another window has the keys.
            if (typed_.isOn(qobject_cast<QComboBox *>(watched)) && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason)
                typed_.clear();
            return false;
        }
        if (type != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *box = qobject_cast<QComboBox *>(watched);
        if (!box) return f6LeftToTheList(static_cast<QWidget *>(watched), key);
        if (box->isEditable()) return false;
        keyOfBox_ = key;
        box_ = box;
        // Down moves on as Enter does; in a dialog, where Enter answers it
        // (the printer choice, a chooser), it moves the choice.
        const bool downAsEnter = key->key() == Qt::Key_Down && !screenRuns(box, DownKey) && withoutModifiers(key) &&
                                 !qobject_cast<QDialog *>(box->window());
        const int k = downAsEnter ? int(Qt::Key_Return) : key->key();
        if (!screenRuns(box, TypedCodes) && typedCodeKey(box, k, key->modifiers())) return true;
        if (!downAsEnter) return false;
        if (const QVariant enter = box->property(EnterOfListBox); enter.isValid()) enter.value<ListBoxEnter>()();
        return true;
    }

private:
    static bool withoutModifiers(const QKeyEvent *key) {
        return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }

    // Digits make the code; Enter and the keys that act on the screen
    // choose its entry first (a refused code takes the key); clearing the
    // screen and opening the list forget it. True when the key was taken.
    bool typedCodeKey(QComboBox *box, int k, Qt::KeyboardModifiers modifiers) {
        if (!typed_.isOn(box)) typed_.clear();
        if (typed_.take(box, k, modifiers)) return true;
        if (typed_.isEmpty()) return false;
        if (k == Qt::Key_F1 || k == Qt::Key_F6) {
            typed_.clear();
            return false;
        }
        if (!isEnter(k) && !IsFunctionKey(k)) return false;
        const long code = typed_.code();
        typed_.clear();
        return !chooseEntryOfCode(box, code);
    }

    // F6 that the list box and its screen left alone goes on to the box's
    // parents (the same event): it opens the list.
    bool f6LeftToTheList(QWidget *receiver, QKeyEvent *key) {
        // A key given first to another control: the box's key went by.
        if (key != keyOfBox_) {
            keyOfBox_ = nullptr;
            box_ = nullptr;
            return false;
        }
        if (!box_ || key->key() != Qt::Key_F6 || !withoutModifiers(key)) return false;
        QComboBox *list = std::exchange(box_, nullptr);
        if (!receiver->isAncestorOf(list) || list->count() == 0) return false;
        list->showPopup();
        key->accept();
        return true;
    }

    TypedCode typed_;
    // The key a list box was given last and the box, to know it when it
    // goes on to the box's parents.
    const QKeyEvent *keyOfBox_ = nullptr;
    QPointer<QComboBox> box_;
};

void installListBoxKeys() {
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new ListBoxKeyFilter(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installListBoxKeys)

void leaveToScreen(QComboBox *box, int keys) { box->setProperty(OwnedKeys, box->property(OwnedKeys).toInt() | keys); }

bool screenRuns(const QComboBox *box, int keys) { return (box->property(OwnedKeys).toInt() & keys) == keys; }

void onEnter(QComboBox *box, std::function<void()> enter) {
    box->setProperty(EnterOfListBox, QVariant::fromValue(ListBoxEnter(std::move(enter))));
}

}  // namespace zv::ListBoxKeys
