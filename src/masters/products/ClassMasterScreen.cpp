/*
 * Runs the edit screen for masters whose rows are numbered under parent codes. Keys in the code
 * boxes go through formKeyDown to confirmParent or confirmOwnCode, which load a stored row or
 * start a new one. lastKey_ remembers the key on screen and shown_ the key of a stored row on
 * show; Register and deleteRec compare shown_ with the boxes to tell an edit from a new row. The
 * parents are handed to the table by takeParents before it is asked for anything.
 */
#include "masters/products/ClassMasterScreen.h"

#include "foundation/Dialogs.h"
#include "foundation/BoxRefusal.h"
#include "foundation/Help_frm.h"
#include "foundation/MasterPlaces.h"
#include "foundation/NumberMask.h"
#include "foundation/TextBox.h"
#include "foundation/UnsavedWork.h"
#include "foundation/Values.h"

#include <QKeyEvent>
#include <QLabel>
#include <stdexcept>

namespace zv {

namespace {
const QString CodeMask = QStringLiteral("###");
}

ClassMasterScreen::ClassMasterScreen(const Session &session, const Family &family, const QString &kind,
                                     const QVector<ItemDesign> &fieldItems)
    : MasterScreen(session, family.formName, family.caption, family.closeCaption),
      family_(family),
      kind_(kind) {
    // The position of the kind is its level. For "Chu" among "Dai", "Chu", "Sho" it is 1, so level
    // 0 is a parent box and level 2 is hidden below. A kind outside the family gives -1 and is
    // refused before it can serve as an index.
    own_ = int(family_.levelKinds.indexOf(kind_));
    if (own_ < 0) throw std::invalid_argument(("no such kind on this screen: " + kind_).toStdString());
    const products::MasterKind &k = products::masterKind(kind_);
    table_ = std::make_unique<products::MasterTable>(session_.db(), k);

    QVector<ItemDesign> items;
    // Every level of the family gets an item, even those hidden later, so the fields start at the
    // same item number for each kind. value() gives an empty field name for levels deeper than the
    // table's key.
    for (int level = 0; level < family_.levelKinds.size(); ++level)
        items << ItemDesign{family_.levelCaptions[level], QStringLiteral("%1_N###").arg(level, 2, 10, QChar('0')),
                          k.keyFields.value(level), false, 0, level < own_};
    for (int i = 0; i < fieldItems.size(); ++i) {
        ItemDesign field = fieldItems[i];
        const int item = int(items.size());
        // The descriptor carries the item's final number, counted after the code boxes. Text
        // fields get two digits and their own mask, as in "04_S20"; a combo gets the bare number.
        field.descriptor = field.combo ? QStringLiteral("%1").arg(item)
                                       : QStringLiteral("%1_%2").arg(item, 2, 10, QChar('0')).arg(field.descriptor);
        items << field;
    }
    buildItems(items, mBureaucrat::Binding::Plain);
    QList<int> codeItems;
    for (int level = 0; level < family_.levelKinds.size(); ++level) codeItems << level;
    binder_.askBeforeDropping(codeItems);
    // A parent's name stands beside its code box as "BgrLabel", "DaiLabel", "ChuLabel".
    for (int level = 0; level < own_; ++level) nameLabel(level)->setObjectName(family_.levelKinds[level] + QStringLiteral("Label"));
    for (int level = own_ + 1; level < family_.levelKinds.size(); ++level) {
        binder_.setVisibleFalse(control(level));
        Label[level]->hide();
    }
}

TextBox *ClassMasterScreen::codeBox(int level) const { return static_cast<TextBox *>(control(level)); }

long ClassMasterScreen::levelCode(int level) const { return long(codeBox(level)->number().toLong()); }

// Must run before the table looks for, numbers, saves or deletes a row, since the parents in the
// boxes may have changed since the last call.
void ClassMasterScreen::takeParents() {
    QVector<long> parents;
    for (int level = 0; level < own_; ++level) parents << levelCode(level);
    table_->setParents(parents);
}

QVector<long> ClassMasterScreen::shownKey() const {
    QVector<long> key;
    for (int level = 0; level <= own_; ++level) key << levelCode(level);
    return key;
}

void ClassMasterScreen::showParentNames() {
    for (int level = 0; level < own_; ++level) nameLabel(level)->setText(parentName(level));
}

// The lookup for a deeper level is given the codes of the levels above it. When nothing is chosen
// the box keeps its text and the result is false.
bool ClassMasterScreen::openLookup(int level) {
    const QString first = level >= 1 ? QString::number(levelCode(0)) : QString();
    const QString second = level >= 2 ? QString::number(levelCode(1)) : QString();
    const std::optional<QString> chosen = Help_frm::choose(this, session_, family_.levelKinds[level], first, second);
    if (!chosen) return false;
    codeBox(level)->setText(*chosen);
    return true;
}

// Returns true when the key is used up here, the opposite of what the two confirm methods return.
// After a choice with F6 the key is changed to Return, so the chosen code is confirmed just like a
// typed one; a cancelled lookup swallows the key.
bool ClassMasterScreen::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    if (item > own_) return false;
    if (key == Qt::Key_F6) {
        if (!openLookup(item)) return true;
        key = Qt::Key_Return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Down) return false;
    return item < own_ ? !confirmParent(item) : !confirmOwnCode();
}

// True when the key goes on to the binder_.
bool ClassMasterScreen::confirmParent(int level) {
    // The outcome of the lookup is not tested: if it was cancelled the box still reads 0, and the
    // name lookup below decides.
    if (levelCode(level) == 0) openLookup(level);
    const QString name = parentName(level);
    if (name == QLatin1String("NoMatch")) {
        // No such parent empties the screen, once typed work may go.
        if (!binder_.mayDrop(Dropping::ByClearing)) {
            showKey(lastKey_);
            codeBox(level)->selectAll();
            return false;
        }
        nameLabel(level)->clear();
        binder_.clearDisplay();
        return false;
    }
    nameLabel(level)->setText(name);
    return true;
}

// Returns true when the cursor may move on: the key is unchanged or a new row was started. A
// stored row, or work the operator wants to keep, returns false.
bool ClassMasterScreen::confirmOwnCode() {
    TextBox *box = codeBox(own_);
    takeParents();
    if (levelCode(own_) == 0) box->setText(QString::number(table_->nextCode()));
    const QVector<long> key = shownKey();
    // Enter on the row already on screen reloads nothing, so typed changes stay.
    if (key == lastKey_) return true;
    // Another row in place of the one typed: its work goes only when the
    // operator agrees; kept, the boxes name that row again.
    if (!binder_.mayDrop(Dropping::ByClearing)) {
        showKey(lastKey_);
        box->selectAll();
        return false;
    }
    // A stored row sets both keys, a new one sets lastKey_ alone. That difference is what makes
    // Register overwrite the first and insert the second.
    if (const auto row = table_->find(key[own_])) {
        showKey(key);
        show(table_->kind(), *row);
        showParentNames();
        mode->setText(QStringLiteral("参照"));
        box->selectAll();
        lastKey_ = key;
        shown_ = key;
        binder_.workShown();
        return false;
    }
    binder_.clearDisplay();
    showKey(key);
    showParentNames();
    mode->setText(QStringLiteral("新規"));
    lastKey_ = key;
    binder_.focusItem(own_);
    return true;
}

// An empty key empties the code boxes, which happens when work is kept before any row was
// confirmed. The parents' names are then left alone.
void ClassMasterScreen::showKey(const QVector<long> &key) {
    for (int level = 0; level <= own_; ++level)
        codeBox(level)->setText(level < key.size() ? Utility::RightFormat(Currency(key[level]), CodeMask) : QString());
    if (!key.isEmpty()) showParentNames();
}

bool ClassMasterScreen::itemLeaving(int item) {
    if (item == itemOfField(QStringLiteral("Namae"))) copyNameToShortName();
    return true;
}

// Stops at the first parent without a row. An empty box is told as not entered, a typed code as
// one to be registered first.
bool ClassMasterScreen::checkEntries() {
    for (int level = 0; level < own_; ++level) {
        if (parentName(level) != QLatin1String("NoMatch")) continue;
        const QString typed = codeBox(level)->text().trimmed();
        const QString caption = binder_.captionOf(level);
        binder_.refuse(level, typed.isEmpty() ? Utility::NotEnteredRefusal(caption)
                                              : MasterPlaces::registerFirst(
                                                    QStringLiteral("%1にコード%2はありません。").arg(caption, typed),
                                                    family_.levelKinds[level]));
        codeBox(level)->selectAll();
        return false;
    }
    return true;
}

bool ClassMasterScreen::Register(const QString &) {
    takeParents();
    const long code = levelCode(own_);
    // A row counts as edited only when it is the stored row on show; any
    // other is new and never overwrites a row saved meanwhile elsewhere.
    const bool isNew = shown_.isEmpty() || shown_ != shownKey();
    // If row 1-5 is on show and the own code is changed to 6, the keys differ and 1-6 is saved as
    // new. A refusal leaves the screen as it is; a renumbered row was saved, so its message is
    // followed by the normal clearing.
    const products::MasterSave saved = table_->save(code, isNew, entries(table_->kind()));
    if (saved.result == products::MasterSave::Result::Refused) {
        Utility::Alert(saved.message);
        return false;
    }
    if (saved.result == products::MasterSave::Result::Renumbered) Utility::Alert(saved.message);
    binder_.clearDisplay();
    return true;
}

bool ClassMasterScreen::deleteRec() {
    // Only the stored row on show is deleted.
    if (shown_.isEmpty() || shown_ != shownKey()) return false;
    takeParents();
    const products::MasterKind &k = table_->kind();
    const long code = levelCode(own_);
    // Use is checked before the question, to spare the operator a pointless confirmation. remove
    // can still answer InUse afterwards, and that is told in the same words.
    if (table_->inUse(code)) {
        Utility::Alert(k.inUseMessage);
        return false;
    }
    if (!Utility::ConfirmRisky(k.deleteQuestion, QStringLiteral("はい"), QStringLiteral("いいえ"))) return false;
    switch (table_->remove(code)) {
    case products::MasterDelete::Deleted: return true;
    case products::MasterDelete::InUse: Utility::Alert(k.inUseMessage); return false;
    case products::MasterDelete::NotStored: return false;
    }
    return false;
}

// With both keys empty, the next own code counts as a different key and is looked up again, and
// deleteRec finds no row to delete.
void ClassMasterScreen::clearDisplay() {
    for (int level = 0; level < own_; ++level) nameLabel(level)->clear();
    lastKey_.clear();
    shown_.clear();
}

}  // namespace zv
