#pragma once
// Keys the partner screen tests type beyond those of the binder's tests.

#include "foundation/BinderTestForm.h"

#include <QApplication>
#include <QWidget>

namespace zv::test {

// A code typed on the numeric keypad into a combo, then Enter: the entry
// with that item data is chosen and the focus moves on.
inline void keypad(int code) {
    for (QChar digit : QString::number(code)) press(Qt::Key_0 + digit.digitValue(), Qt::KeypadModifier);
    press(Qt::Key_Return);
}

// Enter until the focus reaches `target` (at most `limit` times).
inline void enterUntil(QWidget *target, int limit = 60) {
    for (int i = 0; i < limit && QApplication::focusWidget() != target; ++i) press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), target);
}

}  // namespace zv::test
