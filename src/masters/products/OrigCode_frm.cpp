/*
 * Screen that ties a number to the product code it stands for. Enter or Down on the number looks
 * it up and records the outcome in LastCode and stored_, which belong together and describe the
 * number last looked up, not necessarily the one now in the box. Register and deleteRec compare
 * the box with them to tell an edit from a new entry and to delete only what is on show.
 */
#include "masters/products/OrigCode_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/NumberMask.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/UnsavedWork.h"
#include "foundation/Values.h"
#include "masters/products/AlternateCodes.h"
#include "masters/products/HinFnd_frm.h"
#include "masters/products/ProductCode.h"
#include "shell/DispatchRegistry.h"

#include <QLabel>

namespace zv {

namespace {

const QString NumberMask = QStringLiteral("#######0");

// The initializer exists for its side effect: it registers the factory under the screen's name
// during static initialization.
const bool origCodeRegistered =
    ScreenRegistry::add(QStringLiteral("OrigCode_frm"), [](const ScreenOpening &o) { return new OrigCode_frm(o); });

}  // namespace

OrigCode_frm::OrigCode_frm(const ScreenOpening &opening)
    : MasterScreen(opening.session, QStringLiteral("OrigCode_frm"), QStringLiteral("オリジナルコード")) {
    title->setText(QStringLiteral("オリジナルコード"));
    buildItems({{QStringLiteral("コード"), QStringLiteral("00_N########"), {}},
                {QStringLiteral("参照コード"), QStringLiteral("01_S13"), {}}},
               mBureaucrat::Binding::Plain);
    binder_.askBeforeDropping({0});
}

long OrigCode_frm::number() const { return long(ebox[0]->number().toLong()); }

bool OrigCode_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    if (item == 1 && key == Qt::Key_F6) {
        const auto chosen = HinFnd_frm::chooseProduct(this, session_);
        if (!chosen) return true;
        ebox[1]->setText(*chosen);
        // The key is passed by reference, so F6 goes back to the caller as Return once a product
        // is chosen. A cancelled choice leaves the box as it was.
        key = Qt::Key_Return;
        return false;
    }
    if (item != 0 || (key != Qt::Key_Return && key != Qt::Key_Down)) return false;
    const long code = number();
    // The same number again needs no lookup, and what was typed in the product box stays.
    if (code == LastCode) return false;
    // Asked before anything on screen changes. On refusal the box gets back the number last looked
    // up, or becomes blank when LastCode is 0.
    if (!binder_.mayDrop(Dropping::ByClearing)) {
        ebox[0]->setText(LastCode ? Utility::RightFormat(Currency(LastCode), NumberMask) : QString());
        Utility::FocusSelectAll(ebox[0]);
        return true;
    }
    if (const auto hin = products::alternateTarget(session_.db(), code)) {
        ebox[0]->setText(Utility::RightFormat(Currency(code), NumberMask));
        ebox[1]->setText(products::shownCode(*hin));
        mode->setText(QStringLiteral("参照"));
        Utility::FocusSelectAll(ebox[0]);
        LastCode = code;
        stored_ = true;
        binder_.workShown();
        return true;
    }
    binder_.clearDisplay();
    // The number, LastCode and stored_ are set after the clearing, so the clearing cannot undo
    // them.
    ebox[0]->setText(Utility::RightFormat(Currency(code), NumberMask));
    mode->setText(QStringLiteral("新規"));
    LastCode = code;
    stored_ = false;
    binder_.focusItem(0);
    return false;
}

// A number overtyped without a new lookup counts as new: with 12 shown as stored and 15 in the
// box, 15 is saved as an addition.
bool OrigCode_frm::Register(const QString &) {
    const long code = number();
    // Saving over a stored number is an edit only when it is the one shown.
    const bool isNew = !(stored_ && code == LastCode);
    const products::AlternateSave saved = products::saveAlternateCode(session_.db(), code, ebox[1]->text(), isNew);
    if (!saved.saved) {
        // Said in the box refused, its text selected there.
        Utility::Alert(saved.message);
        if (saved.box >= 0) {
            binder_.focusItem(saved.box);
            Utility::FocusSelectAll(ebox[saved.box]);
        }
        return false;
    }
    // From here the number counts as stored and shown, so saving it again is an edit and deleteRec
    // accepts it.
    LastCode = code;
    stored_ = true;
    return true;
}

bool OrigCode_frm::deleteRec() {
    // Only the stored number on show is deleted.
    if (!stored_ || number() != LastCode) return false;
    if (!Utility::ConfirmRisky(QStringLiteral("このデータを削除してよろしいですか？"), QStringLiteral("削除"),
                          QStringLiteral("いいえ")))
        return false;
    products::removeAlternateCode(session_.db(), LastCode);
    return true;
}

void OrigCode_frm::clearDisplay() {
    LastCode = 0;
    stored_ = false;
}

}  // namespace zv
