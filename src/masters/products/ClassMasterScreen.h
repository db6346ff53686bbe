#pragma once
// The screens of the masters kept under parent codes: department groups
// and departments (Bum_frm), large, middle and small classes (Bunnrui_frm).
// One screen serves the kinds of one family; the kind is the one given when
// the screen is made and it never changes while the screen is open.
//
// The first items are the code boxes of the family's levels, outermost
// first; the kind's own level is the last one shown, deeper levels are
// hidden. Enter in a parent code box (an empty one opens the lookup first)
// shows the parent's name beside it; a parent that does not exist empties
// the screen. Enter in the own code box takes the next free code under the
// parents when it is empty, then shows the stored row ("参照", the cursor
// stays) or starts a new one ("新規", on to the next item). Whichever of
// these would drop typed work asks first; kept, the code boxes name the
// row of that work again.

#include "masters/products/MasterScreen.h"

#include <QStringList>
#include <memory>

namespace zv {

class ClassMasterScreen : public MasterScreen {
    Q_OBJECT
public:
    // The kind served and the items of its fields (after the code boxes).
    struct Family {
        QString formName;
        QString caption;
        QString closeCaption;
        QStringList levelKinds;      // "Bgr", "Bum" / "Dai", "Chu", "Sho"
        QStringList levelCaptions;   // the code boxes' labels
    };

    const QString &kind() const { return kind_; }
    // The code box of a level (its name stands in nameLabel(level)).
    TextBox *codeBox(int level) const;

    // BinderForm
    bool Register(const QString &aMode) override;
    bool deleteRec() override;
    void clearDisplay() override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;
    // A parent code typed and not taken with Enter is taken on saving: one
    // that names no row is refused in its box, nothing saved.
    bool checkEntries() override;

protected:
    ClassMasterScreen(const Session &session, const Family &family, const QString &kind, const QVector<ItemDesign> &fieldItems);
    // The name of the parent row at `level` under the boxes' codes;
    // "NoMatch" when there is none.
    virtual QString parentName(int level) const = 0;
    long levelCode(int level) const;

private:
    bool confirmParent(int level);
    bool confirmOwnCode();
    bool openLookup(int level);
    void takeParents();
    QVector<long> shownKey() const;
    void showParentNames();

    Family family_;
    QString kind_;
    int own_ = 0;
    std::unique_ptr<products::MasterTable> table_;
    void showKey(const QVector<long> &key);

    QVector<long> lastKey_;         // the key of the row on screen, stored or new; empty when none
    QVector<long> shown_;           // the key of the stored row on show; empty when none
};

}  // namespace zv
