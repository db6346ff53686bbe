#pragma once
// What a form bound to the binder (mBureaucrat) answers. The binder runs
// the keyboard dialogue and calls these at the moments named below.

#include <QString>
#include <QStringList>
#include <Qt>

namespace zv::db {
class Recordset;
}

namespace zv {

class BinderForm {
public:
    virtual ~BinderForm() = default;

    // Saves the record on screen. On a code-keyed form it runs inside the
    // binder's transaction and aMode is "EDIT" only when the code on screen
    // is the stored record the screen looked up; otherwise "NEW", with the
    // code box already moved to the next free code when another
    // workstation took the typed one meanwhile. On a plain binding aMode is
    // the binder's mode. True when it saved; false keeps the entries.
    virtual bool Register(const QString &aMode) = 0;

    // Code-keyed forms: what the user is told after a new record went to
    // the next free code `code` because its own was taken meanwhile.
    virtual QString renumberedMessage(long code) const {
        return QStringLiteral("コードが使われていたため、No.%1で登録しました。").arg(code);
    }

    // Code-keyed forms: shows the current row of myrs().
    virtual void Display() {}

    // Deletes the record on show, after asking the user; true when it did.
    // On a code-keyed form myrs() stands on the record on show.
    virtual bool deleteRec() { return false; }

    // Plain bindings: resets what the binder does not clear.
    virtual void clearDisplay() {}

    // Code-keyed forms: every row of the form's table in ascending Code
    // order, on the database of the session the form is bound with, open
    // while the form is open.
    virtual db::Recordset *myrs() { return nullptr; }

    // A key in item `item` (after Tab became Enter or Up), before the
    // binder acts on it. The form may change `key`; true consumes it.
    // F1, F2 and F10 on the confirmation box come here too, as item
    // itemCount() of the binder.
    virtual bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) { return false; }

    // A code typed in combo box item `item` that no entry of its list
    // carries, on Enter: the form may fill the list anew so that one does
    // (a partner of another class). The entry is then chosen, or the
    // operator told that there is none.
    virtual void codeNotListed(int item, long code) {}

    // The user leaves item `item`; its text is laid out already. The form
    // derives what follows from it or refuses (after saying why): false
    // puts the focus back.
    virtual bool itemLeaving(int item) { return true; }

    // The form's own checks before anything is written (it may ask or
    // warn); false refuses the save and keeps the entries.
    virtual bool checkEntries() { return true; }

    // What the form's own controls outside the binder's items hold that
    // is work of its own (a grid's rows), as texts: the binder's question
    // on unsaved work weighs it with the items.
    virtual QStringList workOutsideItems() const { return {}; }
};

}  // namespace zv
