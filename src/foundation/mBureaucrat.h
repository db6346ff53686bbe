#pragma once
// The form binder: one per entry form. It turns the form's field table
// into one ordered list of items and runs the whole keyboard dialogue:
//   Enter, Down, Tab       next item (after the last: the confirmation box)
//   Up, Shift+Tab          previous item
//   Esc / F1 / F2 / F10    close / clear / delete / save
//   F6 in the code box     the code lookup (code-keyed forms)
//   digits in a combo box  a code (keypad or digit row), chosen by Enter,
//                          by F10 (and the form's other keys but F1 and
//                          F6) and by a click elsewhere; a list that lacks
//                          it is read again (ChoiceLists) before the code
//                          is refused with where to register one
// It keeps texts within their byte limit, lays numbers out in their mask
// and refuses what is no number or too wide, shows the hint line and the
// mode label ("参照", "新規", "修正"), and on code-keyed forms proposes the
// next free code and decides between adding and updating when saving:
// an update only for the stored record the screen looked up, never for a
// code typed over it or taken by another workstation meanwhile (that new
// record goes to the next free code and the user is told).
//
// A form declares itself like this (after the office screen, shell/Eigyo_frm):
//
//   class Eigyo_frm : public QWidget, public BinderForm {
//   public:
//       QVector<TextBox *> ebox;  // the form makes and lays out its boxes
//       BinderLines lines;        // confirmation box, hint line, mode label
//       Eigyo_frm() : lines(this, {"メニューに戻る(Esc)", ...}) {
//           ...make ebox, lay them out with FieldColumns...
//           binder_ = new mBureaucrat(*this, this);
//           binder_->setLines(lines.message, lines.mode, lines.RecField);
//           binder_->formLoad({
//               // control  descriptor  caption (used in messages)
//               {ebox[0], "00_N#0",  "コード"},
//               {ebox[1], "01_S10",  "ふりがな", BinderField::Reading},
//               {ebox[2], "02_S20",  "営業所名", BinderField::Required},
//               ...
//           }, {session_, "Eig"});  // code-keyed on the screen's year; "Eig": the F6 lookup
//           rs_ = session_.db().openTable("Eig", {}, {}, "Code");
//       }
//       bool Register(const QString &aMode) override;  // boxes -> the area's records ("NEW": a new row)
//       void Display() override;                        // rs_'s row -> boxes
//       bool deleteRec() override;                      // asks, has the records delete the row
//       db::Recordset *myrs() override { return &rs_; }
//   };
//
// Number boxes are read with TextBox::number() and filled with
// TextBox::setNumber(); combo boxes with Utility::SelectedItemData and
// Utility::SelectByItemData (comboSetting.h).
//
// The binder installs itself as event filter of every bound control and
// of the confirmation box: the form forwards nothing. Forms with keys of
// their own answer BinderForm::formKeyDown; forms that derive values when
// an item is left answer BinderForm::itemLeaving. Register of a
// code-keyed form runs inside the binder's transaction: a form that must
// ask or warn before saving does it in BinderForm::checkEntries.
//
// Errors of the database engine inside the dialogue are reported with a
// message; the entries stay on screen.
//
// A form that holds work of its own (a master, a settings screen) calls
// askBeforeDropping: from then on the binder asks the program's question
// on unsaved work (foundation/UnsavedWork) before anything typed in an
// item since the screen was last cleared, shown or saved is dropped, by
// closing the window (whatever closes it), clearing it or looking up
// another code. A form that shows a stored row by itself says so with
// workShown; work it keeps outside the items (a grid) it names in
// BinderForm::workOutsideItems.

#include "foundation/BinderDescriptor.h"
#include "foundation/TypedCode.h"
#include "foundation/UnsavedWork.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <exception>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QWidget;

namespace zv {

// F1 to F15: the keys a screen gives its functions.
inline bool IsFunctionKey(int key) { return key >= Qt::Key_F1 && key <= Qt::Key_F15; }

class BinderForm;
class TextBox;
struct Session;

class mBureaucrat : public QObject {
    Q_OBJECT
public:
    enum class Binding {
        Plain,      // the binder manages entry; the form decides what saving means
        CodeKeyed,  // item 0 is the numeric Code of the form's table (myrs)
    };
    enum class Command { Close, Clear, Register, Delete };
    static constexpr int MaxItems = 51;

    // The binder lives as long as `window` (its parent).
    mBureaucrat(BinderForm &form, QWidget *window);

    // The hint line and the mode label (either may be null) and the
    // confirmation box that follows the last item.
    void setLines(QLabel *message, QLabel *mode, QLineEdit *recField);

    // What a code-keyed form is bound with: the session of its year (the
    // save runs in one transaction on its database; the code lookup shows
    // its rows) and the table of the code lookup (F6 in the code box).
    // The session is the form's own and lives as long as the form.
    struct CodeKeys {
        const Session &session;
        QString lookupKind;
    };

    // Binds the fields; item numbers must run from 0 without a gap.
    void formLoad(const QVector<BinderField> &fields);
    // The same for a code-keyed form.
    void formLoad(const QVector<BinderField> &fields, const CodeKeys &keys);

    // The buttons that run the commands; any may be null. They take no
    // focus, so the item being typed keeps it.
    void wireButtons(QPushButton *close, QPushButton *clear, QPushButton *save, QPushButton *del);

    // Runs a command. Register: true when the form saved; the screen is
    // then cleared (code-keyed) and the mode goes back to "参照".
    // Delete: true when the form deleted. Clear and Close: true.
    bool Action(Command command);

    // Empties the active items and puts the focus on item 0.
    void clearDisplay();
    // Focus to the highest active item.
    void moveLastItem();
    // Focus to an item.
    void focusItem(int item);
    // Item `item` is left as by Enter and, when it may be left, the focus
    // steps to the next active item (after the last: the confirmation box).
    // False when the item refused to be left; the focus then stays.
    bool leaveAndStep(int item);
    // Item `item` is left as by Up and, when it may be left, the focus
    // steps back to the previous active item.
    void leaveAndStepBack(int item);
    // A code-keyed screen's code box taken as Enter in it takes it (an
    // empty one gets the next free code, a stored one is shown), then the
    // focus steps on. False when the code was refused or stays.
    bool takeCodeAndStep();
    // A refusal of what an item holds: the message, then the focus to the item.
    void refuse(int item, const QString &message);
    // Hides a control and takes its item out of entry and clearing.
    void setVisibleFalse(QWidget *control);

    // Asks before typed work is dropped. The items `keyItems` name the
    // record (its codes) and are no work of their own; without them, the
    // code box of a code-keyed form.
    void askBeforeDropping();
    void askBeforeDropping(const QList<int> &keyItems);
    // What the items hold now is what was shown or saved: nothing typed.
    void workShown();
    // True when an item holds something typed and not saved.
    bool holdsTypedWork() const;
    // True when nothing typed is at stake or the operator agrees to drop it.
    bool mayDrop(Dropping how);
    // The same for the items `items` alone: a part of the screen that
    // another row replaces while the rest stays (a product's size).
    void workShown(const QList<int> &items);
    bool mayDrop(Dropping how, const QList<int> &items);

    // An engine or program error met inside the dialogue, told to the operator.
    static void report(const std::exception &e);

    const QString &EditMode() const { return editMode_; }
    long LastCode() const { return lastCode_; }
    int itemCount() const { return int(items_.size()); }
    // An item as the messages name it: its box's caption (Utility::CaptionOfBox),
    // which is its field's caption where the field gives one.
    QString captionOf(int item) const;
    // The item of a control; -1 when it is not bound.
    int itemOf(const QObject *control) const { return itemOfControl_.value(control, -1); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Item {
        bool active = true;
        QChar kind;
        int maxBytes = 0;
        QString numFormat;
        bool clearToFirst = false;
        bool required = false;
        TextBox *ebox = nullptr;
        QComboBox *cbox = nullptr;
        QWidget *control() const;
    };

    void bind(const QVector<BinderField> &fields, Binding binding);
    bool keyInTextBox(int item, int &key, Qt::KeyboardModifiers modifiers);
    bool keyInComboBox(int item, int &key, Qt::KeyboardModifiers modifiers);
    bool chooseTypedCode(int item);
    bool chooseCode(int item, long code);
    static bool takesTypedCode(int key);
    static bool dropsTypedCode(int key);
    bool keyInRecField(int key);
    bool clickWhileLeaving(QObject *watched, const QMouseEvent *click);
    void gotFocus(int item);
    void lostFocus(int item, int reason);
    bool lookUpCode(bool *stop);
    bool openCodeLookup();
    long nextFreeCode();
    bool findCode(long code);
    bool nextItem();
    void prevItem();
    bool layOut(int item, bool tellUser);
    bool leaveItem(int item);
    bool checkAllForSave();
    bool registerRecord();
    bool deleteRecord();
    void setMode(const QString &text);
    void setHint(const QString &text);
    QStringList workValues() const;

    BinderForm &form_;
    QWidget *window_;
    QPointer<QLabel> message_;
    QPointer<QLabel> mode_;
    QPointer<QLineEdit> recField_;
    QVector<Item> items_;
    QHash<const QObject *, int> itemOfControl_;
    Binding binding_ = Binding::Plain;
    const Session *session_ = nullptr;  // code-keyed forms
    QString lookupKind_;
    QString editMode_ = QStringLiteral("VIEW");
    int currentItem_ = 0;
    long lastCode_ = 0;
    TypedCode typedCode_;
    bool movingFocus_ = false;  // the binder itself moves the focus
    bool leavePending_ = false;  // an item left by a click is still to be left
    QPointer<QComboBox> listAfterLeave_;  // the list box that click hit
    bool closing_ = false;
    bool asksBeforeDropping_ = false;
    QList<int> keyItems_;
    std::optional<QStringList> shownWork_;  // what the items held when shown; none before the first key
};

}  // namespace zv
