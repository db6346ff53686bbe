#include "foundation/mBureaucrat.h"

#include "foundation/BinderForm.h"
#include "foundation/BoxCaption.h"
#include "foundation/BoxRefusal.h"
#include "foundation/ChoiceLists.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Help_frm.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/NumberMask.h"
#include "foundation/Session.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "platform/Currency.h"
#include "platform/db/Recordset.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace zv {

namespace {
const QString HintTextBox = QStringLiteral("↑で戻ります｡リターンキーで次の項目に移動｡");
// In a list box Up and Down move between the items, as in a text box:
// the choice is made by its code or from its list.
const QString HintComboBox = QStringLiteral("コードかF6で選択、↑で戻ります｡リターンキーで次の項目に移動｡Deleteでクリア");
const QString HintConfirm = QStringLiteral("リターンキーで登録、↑で前に戻る。");
const QString HintSaved = QStringLiteral("登録しました。");

// Sets a flag for the length of a scope.
struct FlagScope {
    bool &flag;
    bool saved;
    explicit FlagScope(bool &f) : flag(f), saved(f) { flag = true; }
    ~FlagScope() { flag = saved; }
};
}  // namespace

QWidget *mBureaucrat::Item::control() const {
    return ebox ? static_cast<QWidget *>(ebox) : static_cast<QWidget *>(cbox);
}

mBureaucrat::mBureaucrat(BinderForm &form, QWidget *window) : QObject(window), form_(form), window_(window) {
    window_->installEventFilter(this);
}

void mBureaucrat::setLines(QLabel *message, QLabel *mode, QLineEdit *recField) {
    message_ = message;
    mode_ = mode;
    if (recField_) recField_->removeEventFilter(this);
    recField_ = recField;
    if (recField_) recField_->installEventFilter(this);
}

void mBureaucrat::formLoad(const QVector<BinderField> &fields) {
    session_ = nullptr;
    lookupKind_.clear();
    bind(fields, Binding::Plain);
}

void mBureaucrat::formLoad(const QVector<BinderField> &fields, const CodeKeys &keys) {
    session_ = &keys.session;
    lookupKind_ = keys.lookupKind;
    bind(fields, Binding::CodeKeyed);
}

void mBureaucrat::bind(const QVector<BinderField> &fields, Binding binding) {
    if (fields.size() > MaxItems) throw std::logic_error("a bound form has at most 51 items");
    binding_ = binding;
    editMode_ = QStringLiteral("VIEW");
    for (auto it = itemOfControl_.cbegin(); it != itemOfControl_.cend(); ++it)
        const_cast<QObject *>(it.key())->removeEventFilter(this);
    itemOfControl_.clear();
    items_ = QVector<Item>(fields.size());
    QVector<bool> claimed(fields.size(), false);
    for (const BinderField &f : fields) {
        BinderDescriptor d;
        Item item;
        if (auto *box = qobject_cast<TextBox *>(f.control)) {
            d = BinderDescriptor::forTextBox(f.descriptor);
            item.ebox = box;
            if (d.kind == 'S') {
                box->setByteLimit(d.maxBytes);
                box->setKanaMode((f.flags & BinderField::Reading) ? TextBox::KanaMode::HalfWidth
                                                                  : TextBox::KanaMode::AsTyped);
            } else {
                box->setNumberMask(d.numFormat);
            }
            box->clear();
        } else if (auto *combo = qobject_cast<QComboBox *>(f.control)) {
            d = BinderDescriptor::forComboBox(f.descriptor);
            item.cbox = combo;
            options::ClearCombo(combo);
            ListBoxKeys::leaveToScreen(combo, ListBoxKeys::EveryKey);
        } else {
            throw std::logic_error(("a bound control must be a TextBox or a QComboBox: " + f.descriptor).toStdString());
        }
        if (d.item < 0 || d.item >= fields.size() || claimed[d.item])
            throw std::logic_error(("binder item numbers must run from 0 without gaps: " + f.descriptor).toStdString());
        claimed[d.item] = true;
        item.kind = d.kind;
        item.maxBytes = d.maxBytes;
        item.numFormat = d.numFormat;
        item.clearToFirst = d.clearToFirst;
        item.required = f.flags & BinderField::Required;
        if (!f.caption.isEmpty()) Utility::NameBox(f.control, f.caption);
        items_[d.item] = item;
        itemOfControl_.insert(f.control, d.item);
        f.control->installEventFilter(this);
        // Text that is no number is refused as the item is left, before the form's keys see it.
        if (d.kind == 'N') FigureBox::declare(item.ebox, f.caption);
    }
    if (binding_ == Binding::CodeKeyed) {
        if (items_.isEmpty() || items_[0].kind != 'N')
            throw std::logic_error("a code-keyed form keeps its numeric code in item 0");
        items_[0].required = true;
    }
    currentItem_ = 0;
    lastCode_ = 0;
    for (int i = 1; i < items_.size(); ++i) QWidget::setTabOrder(items_[i - 1].control(), items_[i].control());
}

void mBureaucrat::wireButtons(QPushButton *close, QPushButton *clear, QPushButton *save, QPushButton *del) {
    const std::pair<QPushButton *, Command> buttons[] = {
        {close, Command::Close}, {clear, Command::Clear}, {save, Command::Register}, {del, Command::Delete}};
    for (const auto &[button, command] : buttons) {
        if (!button) continue;
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, c = command] { Action(c); });
    }
}

// ---- commands -------------------------------------------------------------

bool mBureaucrat::Action(Command command) {
    try {
        switch (command) {
        case Command::Close: {
            closing_ = true;
            if (!window_->close()) closing_ = false;
            return true;
        }
        case Command::Clear:
            if (!mayDrop(Dropping::ByClearing)) return false;
            clearDisplay();
            if (binding_ == Binding::CodeKeyed) lastCode_ = 0;
            return true;
        case Command::Register: return registerRecord();
        case Command::Delete: return deleteRecord();
        }
    } catch (const std::exception &e) {
        report(e);
    }
    return false;
}

bool mBureaucrat::registerRecord() {
    if (!checkAllForSave()) return false;
    bool saved = false;
    if (binding_ == Binding::CodeKeyed) {
        db::Recordset *rs = form_.myrs();
        long code = long(items_[0].ebox->number().toLong());
        bool renumbered = false;
        try {
            // Only the record this screen looked up is saved as an edit; any
            // other code is new. Under the write lock, a new code another
            // workstation took meanwhile goes to the next free code, so no
            // save ever overwrites a row it did not show.
            db::Transaction tx(session_->db());
            const bool showsStored = editMode_ == QLatin1String("EDIT") && code == lastCode_;
            const bool stored = findCode(code);
            if (stored && !showsStored) {
                code = nextFreeCode();
                if (!Utility::FitsMask(Currency(code), items_[0].numFormat)) {
                    Utility::Alert(QStringLiteral("空いているコードがありません。"));
                    rs->requery();
                    return false;
                }
                items_[0].ebox->setText(QString::number(code));
                renumbered = true;
            }
            // A row deleted elsewhere since it was shown is added again.
            saved = form_.Register(stored && showsStored ? QStringLiteral("EDIT") : QStringLiteral("NEW"));
            if (saved) tx.commit();
        } catch (...) {
            rs->requery();
            throw;
        }
        if (!saved) {
            rs->requery();
            return false;
        }
        clearDisplay();
        if (renumbered) Utility::Alert(form_.renumberedMessage(code));
    } else {
        saved = form_.Register(editMode_);
        if (!saved) return false;
        workShown();
    }
    setMode(QStringLiteral("参照"));
    editMode_ = QStringLiteral("VIEW");
    lastCode_ = 0;
    setHint(HintSaved);
    return true;
}

bool mBureaucrat::deleteRecord() {
    if (binding_ == Binding::CodeKeyed) {
        // Only the record on show is deleted: a code typed over it and not
        // looked up yet deletes nothing.
        if (editMode_ != QLatin1String("EDIT") || lastCode_ == 0) return false;
        if (items_[0].ebox->number().toLong() != lastCode_) return false;
        if (!findCode(lastCode_)) return false;
    }
    if (!form_.deleteRec()) return false;
    clearDisplay();
    lastCode_ = 0;
    return true;
}

bool mBureaucrat::checkAllForSave() {
    // The item being typed is left as by Enter.
    if (currentItem_ < items_.size() && items_[currentItem_].active && !leaveItem(currentItem_)) {
        focusItem(currentItem_);
        return false;
    }
    for (int i = 0; i < items_.size(); ++i) {
        const Item &it = items_[i];
        if (!it.active) continue;
        if (!layOut(i, true)) {
            focusItem(i);
            return false;
        }
        bool empty = false;
        if (it.kind == 'S') empty = it.ebox->text().trimmed().isEmpty();
        else if (it.kind == 'N') empty = it.ebox->number().isZero();
        else empty = it.cbox->currentIndex() < 0;
        if (it.required && empty) {
            refuse(i, Utility::NotEnteredRefusal(captionOf(i)));
            return false;
        }
    }
    return form_.checkEntries();
}

// ---- items ----------------------------------------------------------------

void mBureaucrat::clearDisplay() {
    for (const Item &it : std::as_const(items_)) {
        if (!it.active) continue;
        if (it.ebox) it.ebox->setText(QString());
        else it.cbox->setCurrentIndex(it.clearToFirst ? 0 : -1);
    }
    form_.clearDisplay();
    workShown();
    focusItem(0);
}

void mBureaucrat::focusItem(int item) {
    FlagScope moving(movingFocus_);
    QWidget *target = item >= items_.size() ? static_cast<QWidget *>(recField_.data()) : items_[item].control();
    if (!target) return;
    target->setFocus(Qt::OtherFocusReason);
    // Without an active window no focus event arrives: keep the state anyway.
    if (item < items_.size() && !target->hasFocus()) gotFocus(item);
    currentItem_ = item;
}

void mBureaucrat::refuse(int item, const QString &message) {
    Utility::Alert(message);
    focusItem(item);
}

void mBureaucrat::moveLastItem() {
    for (int i = int(items_.size()) - 1; i >= 0; --i) {
        if (items_[i].active) {
            focusItem(i);
            return;
        }
    }
}

void mBureaucrat::setVisibleFalse(QWidget *control) {
    const int i = itemOf(control);
    if (i < 0) return;
    items_[i].active = false;
    control->hide();
}

bool mBureaucrat::nextItem() {
    int i = currentItem_ + 1;
    while (i < items_.size() && !items_[i].active) ++i;
    if (i < items_.size()) {
        currentItem_ = i;
        return true;
    }
    currentItem_ = int(items_.size());
    setHint(HintConfirm);
    focusItem(currentItem_);
    return false;
}

void mBureaucrat::prevItem() {
    if (currentItem_ == 0) return;
    int i = currentItem_ - 1;
    for (int tries = 0; tries < items_.size(); ++tries, --i) {
        if (i < 0) i = int(items_.size()) - 1;
        if (items_[i].active) break;
    }
    currentItem_ = i;
}

bool mBureaucrat::layOut(int item, bool tellUser) {
    Item &it = items_[item];
    if (it.kind == 'S') {
        it.ebox->fitText();
        return true;
    }
    if (it.kind != 'N') return true;
    Currency v;
    const QString refusal = numberRefusal(captionOf(item), it.ebox->text(), it.numFormat, &v);
    if (!refusal.isEmpty()) {
        if (tellUser) Utility::Alert(refusal);
        return false;
    }
    it.ebox->setText(Utility::RightFormat(v, it.numFormat));
    return true;
}

bool mBureaucrat::leaveItem(int item) { return layOut(item, true) && form_.itemLeaving(item); }

bool mBureaucrat::leaveAndStep(int item) {
    if (!leaveItem(item)) return false;
    if (nextItem()) focusItem(currentItem_);
    return true;
}

void mBureaucrat::leaveAndStepBack(int item) {
    if (!leaveItem(item)) return;
    prevItem();
    focusItem(currentItem_);
}

bool mBureaucrat::takeCodeAndStep() {
    if (binding_ != Binding::CodeKeyed) return false;
    bool stop = false;
    if (!lookUpCode(&stop) || stop) return false;
    return leaveAndStep(0);
}

QString mBureaucrat::captionOf(int item) const { return Utility::CaptionOfBox(items_[item].control()); }

// ---- code-keyed forms -------------------------------------------------------

long mBureaucrat::nextFreeCode() {
    db::Recordset *rs = form_.myrs();
    rs->requery();
    if (rs->isEmpty()) return 1;
    rs->moveLast();
    return long(rs->integer(QStringLiteral("Code"))) + 1;
}

bool mBureaucrat::findCode(long code) {
    db::Recordset *rs = form_.myrs();
    rs->requery();
    return rs->findFirst([code](const db::Recordset &r) { return r.integer(QStringLiteral("Code")) == code; });
}

bool mBureaucrat::lookUpCode(bool *stop) {
    TextBox *box = items_[0].ebox;
    bool ok = false;
    const Currency typed = box->number(&ok);
    if (!ok || !typed.isWhole()) {
        Utility::Alert(QStringLiteral("%1には整数を入力してください。").arg(captionOf(0)));
        return false;
    }
    long code = long(typed.toLong());
    if (code == 0) {
        const long next = nextFreeCode();
        if (next > 0) {
            box->setText(QString::number(next));
            code = next;
        }
    }
    if (!Utility::FitsMask(Currency(code), items_[0].numFormat)) {
        Utility::Alert(QStringLiteral("%1は%2までの数値で入力してください。")
                                  .arg(captionOf(0), Utility::MaskLimitText(items_[0].numFormat)));
        return false;
    }
    if (code == lastCode_) return true;
    if (!mayDrop(Dropping::ByClearing)) {
        box->setText(lastCode_ ? QString::number(lastCode_) : QString());
        box->selectAll();
        return false;
    }
    if (findCode(code)) {
        editMode_ = QStringLiteral("EDIT");
        form_.Display();
        workShown();
        setMode(QStringLiteral("参照"));
        box->selectAll();
        lastCode_ = code;
        *stop = true;
        return true;
    }
    editMode_ = QStringLiteral("NEW");
    clearDisplay();
    box->setText(QString::number(code));
    setMode(QStringLiteral("新規"));
    lastCode_ = code;
    return true;
}

bool mBureaucrat::openCodeLookup() {
    const std::optional<QString> chosen = Help_frm::choose(items_[0].ebox, *session_, lookupKind_);
    if (!chosen) return false;
    items_[0].ebox->setText(*chosen);
    return true;
}

// ---- events -----------------------------------------------------------------

bool mBureaucrat::eventFilter(QObject *watched, QEvent *event) {
    if (watched == window_) {
        if (event->type() == QEvent::Show) {
            // The form opens with the focus on its first item.
            closing_ = false;
            shownWork_.reset();
            if (!items_.isEmpty()) focusItem(0);
        }
        if (event->type() == QEvent::Close && !mayDrop(Dropping::ByClosing)) {
            event->ignore();
            return true;
        }
        // Esc that a control of the form leaves unanswered closes the
        // form, as from every item; on a button of the form's own, the
        // keys that act on the entries (F1 clears, F2 deletes, F10 saves)
        // act as on the confirmation box.
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool onButton = qobject_cast<QAbstractButton *>(window_->focusWidget()) != nullptr;
        if (key != Qt::Key_Escape && !(onButton && (key == Qt::Key_F1 || key == Qt::Key_F2 || key == Qt::Key_F10)))
            return false;
        try {
            return keyInRecField(key);
        } catch (const std::exception &e) {
            report(e);
            return true;
        }
    }
    const QEvent::Type type = event->type();
    // What the items hold before the operator first touches one is what
    // the screen was opened with.
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && !shownWork_ && itemOf(watched) >= 0)
        workShown();
    if (type == QEvent::MouseButtonPress) return clickWhileLeaving(watched, static_cast<QMouseEvent *>(event));
    if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::FocusOut) return false;
    try {
        if (watched == recField_) {
            if (type != QEvent::KeyPress) return false;
            auto *ke = static_cast<QKeyEvent *>(event);
            return keyInRecField(dbAccess::TranslateTabKey(ke->key(), ke->modifiers()));
        }
        const int item = itemOf(watched);
        if (item < 0) return false;
        if (type == QEvent::FocusIn) {
            gotFocus(item);
            return false;
        }
        if (type == QEvent::FocusOut) {
            lostFocus(item, static_cast<QFocusEvent *>(event)->reason());
            return false;
        }
        auto *ke = static_cast<QKeyEvent *>(event);
        int key = dbAccess::TranslateTabKey(ke->key(), ke->modifiers());
        if (key == Qt::Key_Enter) key = Qt::Key_Return;
        return items_[item].ebox ? keyInTextBox(item, key, ke->modifiers())
                                 : keyInComboBox(item, key, ke->modifiers());
    } catch (const std::exception &e) {
        report(e);
        return true;
    }
}

bool mBureaucrat::clickWhileLeaving(QObject *watched, const QMouseEvent *click) {
    const int item = itemOf(watched);
    if (!leavePending_ || item < 0 || !items_[item].cbox || click->button() != Qt::LeftButton) return false;
    listAfterLeave_ = items_[item].cbox;
    return true;
}

void mBureaucrat::gotFocus(int item) {
    currentItem_ = item;
    const Item &it = items_[item];
    if (it.ebox) {
        setHint(HintTextBox);
        it.ebox->selectAll();
        if (editMode_ == QLatin1String("EDIT") && item > 0) setMode(QStringLiteral("修正"));
    } else {
        setHint(HintComboBox);
        // Digits typed into this box before its window lost the keys stay.
        if (!typedCode_.isOn(it.cbox)) typedCode_.clear();
    }
}

void mBureaucrat::lostFocus(int item, int reason) {
    QComboBox *list = items_[item].cbox;
    if (movingFocus_ || closing_) {
        if (list) typedCode_.clear();
        return;
    }
    // Another window took the keys (a message, a lookup, the operator
    // turning to another screen): the box gets them back as it was.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    // The user clicked elsewhere: the item is left as by Enter once the
    // click is done (a code typed into a list box is taken first), and a
    // refusal brings the focus back. A list box clicked meanwhile opens
    // its list after that, with the entries the leaving gave it (the
    // delivery places of the customer just chosen).
    std::optional<long> typed;
    if (list && typedCode_.isOn(list)) typed = typedCode_.code();
    if (list) typedCode_.clear();
    leavePending_ = true;
    QTimer::singleShot(0, this, [this, item, typed] {
        leavePending_ = false;
        const QPointer<QComboBox> clicked = std::exchange(listAfterLeave_, nullptr);
        if (closing_ || !window_->isVisible() || item >= items_.size()) return;
        try {
            if (typed && !chooseCode(item, *typed)) return;
            if (!leaveItem(item)) focusItem(item);
            else if (clicked && clicked->hasFocus()) clicked->showPopup();
        } catch (const std::exception &e) {
            report(e);
        }
    });
}

bool mBureaucrat::keyInTextBox(int item, int &key, Qt::KeyboardModifiers modifiers) {
    if (form_.formKeyDown(item, key, modifiers)) return true;
    const bool codeBox = binding_ == Binding::CodeKeyed && item == 0;
    if (key == Qt::Key_F6 && codeBox && !lookupKind_.isEmpty()) {
        if (!openCodeLookup()) return true;
        key = Qt::Key_Return;
    }
    if (codeBox && (key == Qt::Key_Return || key == Qt::Key_Down)) {
        takeCodeAndStep();
        return true;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Down:
        leaveAndStep(item);
        return true;
    case Qt::Key_Up: leaveAndStepBack(item); return true;
    case Qt::Key_Escape: Action(Command::Close); return true;
    case Qt::Key_F1: Action(Command::Clear); return true;
    case Qt::Key_F10: Action(Command::Register); return true;
    case Qt::Key_F2: Action(Command::Delete); return true;
    default: return false;
    }
}

bool mBureaucrat::keyInComboBox(int item, int &key, Qt::KeyboardModifiers modifiers) {
    QComboBox *combo = items_[item].cbox;
    // Digits of the keypad or of the digit row make a code; Enter, and a
    // key that acts on the screen (F10 saving), choose its entry before the
    // form sees the key, so the form acts on the choice. A code no entry
    // carries is told and the focus stays.
    if (typedCode_.take(combo, key, modifiers)) return true;
    if (!typedCode_.isEmpty()) {
        if (takesTypedCode(key)) {
            if (!chooseTypedCode(item)) return true;
        } else if (dropsTypedCode(key)) {
            typedCode_.clear();
        }
    }
    if (form_.formKeyDown(item, key, modifiers)) return true;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Down:
        leaveAndStep(item);
        return true;
    case Qt::Key_Up: leaveAndStepBack(item); return true;
    case Qt::Key_Delete: combo->setCurrentIndex(items_[item].clearToFirst ? 0 : -1); return true;
    case Qt::Key_Escape: Action(Command::Close); return true;
    case Qt::Key_F1: Action(Command::Clear); return true;
    case Qt::Key_F10: Action(Command::Register); return true;
    case Qt::Key_F2: return true;
    default: return false;
    }
}

// Enter and the keys that act on the entries (F10 saves, F9 prints...)
// take a code typed into a list box; Down and Up move on without it.
bool mBureaucrat::takesTypedCode(int key) { return key == Qt::Key_Return || (IsFunctionKey(key) && !dropsTypedCode(key)); }

// Clearing the screen (F1) and the lookup (F6, whose choice replaces what
// was typed) forget the digits.
bool mBureaucrat::dropsTypedCode(int key) { return key == Qt::Key_F1 || key == Qt::Key_F6; }

bool mBureaucrat::chooseTypedCode(int item) {
    const long code = typedCode_.code();
    typedCode_.clear();
    return chooseCode(item, code);
}

// A code for list box `item`: its entry is chosen. A list that lacks it is
// read again (a row registered meanwhile), then the form may fill it anew;
// a code no entry carries then is refused, naming where to register one.
bool mBureaucrat::chooseCode(int item, long code) {
    QComboBox *combo = items_[item].cbox;
    const qlonglong wanted = code;
    if (Utility::IndexOfItemData(combo, wanted) < 0) ChoiceLists::readAgain(combo);
    if (Utility::IndexOfItemData(combo, wanted) < 0) form_.codeNotListed(item, code);
    if (const int index = Utility::IndexOfItemData(combo, wanted); index >= 0) {
        combo->setCurrentIndex(index);
        return true;
    }
    refuse(item, TypedCode::unknownCodeMessage(captionOf(item), code, ChoiceLists::masterOf(combo)));
    return false;
}

bool mBureaucrat::keyInRecField(int key) {
    // The form's own rule for its function keys holds here as in its items
    // (a form that offers no saving or clearing keeps them).
    if (IsFunctionKey(key)) {
        int asked = key;
        if (form_.formKeyDown(int(items_.size()), asked, Qt::NoModifier)) return true;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Action(Command::Register)) Action(Command::Clear);
        return true;
    case Qt::Key_Up: moveLastItem(); return true;
    case Qt::Key_Escape: Action(Command::Close); return true;
    case Qt::Key_F1: Action(Command::Clear); return true;
    case Qt::Key_F2: Action(Command::Delete); return true;
    case Qt::Key_F10: Action(Command::Register); return true;
    default: return false;
    }
}

// ---- typed work -------------------------------------------------------------

void mBureaucrat::askBeforeDropping() {
    askBeforeDropping(binding_ == Binding::CodeKeyed ? QList<int>{0} : QList<int>{});
}

void mBureaucrat::askBeforeDropping(const QList<int> &keyItems) {
    asksBeforeDropping_ = true;
    keyItems_ = keyItems;
}

QStringList mBureaucrat::workValues() const {
    QStringList values;
    for (int i = 0; i < items_.size(); ++i) {
        const Item &it = items_[i];
        if (!it.active || keyItems_.contains(i)) {
            values << QString();
        } else if (it.cbox) {
            values << QString::number(it.cbox->currentIndex()) + QLatin1Char(':') + it.cbox->currentText();
        } else {
            // A figure by its value: an empty box laid out as "0" is no work.
            bool figure = false;
            const Currency value = it.kind == 'N' ? it.ebox->number(&figure) : Currency();
            values << (figure ? value.toString() : it.ebox->text());
        }
    }
    return values + form_.workOutsideItems();
}

void mBureaucrat::workShown() { shownWork_ = workValues(); }

bool mBureaucrat::holdsTypedWork() const { return shownWork_ && *shownWork_ != workValues(); }

bool mBureaucrat::mayDrop(Dropping how) {
    if (!asksBeforeDropping_ || !holdsTypedWork()) return true;
    return AgreesToDrop(QStringLiteral("入力した内容"), how);
}

void mBureaucrat::workShown(const QList<int> &items) {
    if (!shownWork_) return workShown();
    const QStringList now = workValues();
    for (const int i : items) (*shownWork_)[i] = now[i];
}

bool mBureaucrat::mayDrop(Dropping how, const QList<int> &items) {
    if (!asksBeforeDropping_ || !shownWork_) return true;
    const QStringList now = workValues();
    const bool typed = std::any_of(items.cbegin(), items.cend(), [&](int i) { return (*shownWork_)[i] != now[i]; });
    return !typed || AgreesToDrop(QStringLiteral("入力した内容"), how);
}

// ---- lines and messages -------------------------------------------------------

void mBureaucrat::setMode(const QString &text) {
    if (mode_) mode_->setText(text);
}

void mBureaucrat::setHint(const QString &text) {
    if (message_) message_->setText(text);
}

void mBureaucrat::report(const std::exception &e) {
    if (const auto *dbe = dynamic_cast<const db::DbError *>(&e))
        Utility::Alert(QStringLiteral("エラー：%1 %2").arg(dbe->number()).arg(dbe->description()));
    else
        Utility::Alert(QStringLiteral("エラー：%1").arg(QString::fromStdString(e.what())));
}

}  // namespace zv
