#pragma once
// The window and key helpers every screen test shares: a window shown with
// the keyboard, and a key to whatever has the focus, as a user's would go.
//
// A helper of the test namespace has one definition in the whole tree:
// two headers giving one name different bodies link into one test program
// as one of them, silently (a test then types as another test's helper
// does). Helpers that differ in what they do have different names or live
// in inline namespaces of their own.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace zv::test {

// Shows a window and waits until it has the keyboard.
inline void showActive(QWidget &w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 20000));
}

// A key to the widget that has the focus; what it leaves to the window
// system (a dialog that closed hands the keyboard back) is done before the
// next.
inline void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget *w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

}  // namespace zv::test
