/*
 * Cuts, copies and focuses entry boxes, with maxLength() read as a count of CP932 bytes.
 */
#include "foundation/TextBoxes.h"

#include "foundation/Values.h"

#include <QLineEdit>

namespace zv::Utility {

QString BoxTextByBytes(const QLineEdit *box) { return LeftBytes(box->text(), box->maxLength()); }

void CopyIntoEmptyBox(const QLineEdit *source, QLineEdit *target) {
    if (HasValue(target->text())) return;
    target->setText(source->text());
    // Cut only after setting, because BoxTextByBytes reads the target's own text and limit.
    target->setText(BoxTextByBytes(target));
}

void FocusSelectAll(QLineEdit *box) {
    if (!box || !box->isVisible()) return;
    box->setFocus();
    box->setSelection(0, int(box->text().size()));
}

}  // namespace zv::Utility
