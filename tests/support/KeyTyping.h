#pragma once
// The operator's keyboard for a screen test that takes it as a base:
// keys and text go to the box that has the focus, and what each leaves to
// be done is handled before the next.

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace zv::test {

struct KeyTyping {
    static QWidget *focus() { return QApplication::focusWidget(); }
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    static void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focus(), Qt::Key(k), modifiers);
        settle();
    }
    // ASCII as its keys; Japanese as an input method hands it over, as
    // the text of a key press.
    static void type(const QString &text) {
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(focus(), c.toLatin1());
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(focus(), &press);
        }
        settle();
    }
    // The focused box's text selected with the keys, so that what is
    // typed next replaces it.
    static void selectText() {
        key(Qt::Key_Home);
        key(Qt::Key_End, Qt::ShiftModifier);
    }
    // Text typed and Enter.
    static void enter(const QString &text = {}) {
        type(text);
        key(Qt::Key_Return);
    }
    // A code chosen in a combo with the numeric keypad and Enter.
    static void choose(long code) {
        for (QChar c : QString::number(code)) QTest::keyClick(focus(), Qt::Key(c.unicode()), Qt::KeypadModifier);
        key(Qt::Key_Return);
    }
};

}  // namespace zv::test
