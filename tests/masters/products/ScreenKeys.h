#pragma once
// The keyboard of a widget test: keys go to whatever has the focus, as a
// user's would.

#include "support/FocusKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace zv::test {

// The window takes the keyboard again once a modal window over it closed.
inline void backTo(QWidget &w) {
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

inline QWidget *focused() { return QApplication::focusWidget(); }

// Typing key by key: typed text replaces what the box holds. Tests that
// type as an input method hands text over have their own helpers
// (foundation/BinderTestForm.h).
inline namespace key_strokes {

// Types into the focused widget; characters beyond ASCII arrive as the
// text of a key, as an input method hands them over.
inline void type(const QString &text) {
    QWidget *w = focused();
    ASSERT_NE(w, nullptr);
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// Replaces the text of the focused box by typing, then presses Enter.
inline void enter(const QString &text = {}) {
    QWidget *w = focused();
    ASSERT_NE(w, nullptr);
    if (!text.isEmpty()) {
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);  // select all: typing replaces
        type(text);
    }
    press(Qt::Key_Return);
}

}  // namespace key_strokes

inline void pressTimes(int key, int times) {
    for (int i = 0; i < times; ++i) press(key);
}

}  // namespace zv::test
