#pragma once
// A real X display for the tests that work the program as an operator at
// a desktop does: a virtual X server (Xvfb) with a notebook's screen,
// 1366 x 768, on a display number nobody else uses, and a window manager
// (openbox) on it. Keys go in as a keyboard sends them, through the
// server's test extension (xdotool), to whichever window has the keyboard.
// Both programs stop with the object, and with the test program should
// it end in any other way.

#include <QPoint>
#include <QProcess>
#include <QString>

struct _XDisplay;  // Xlib's connection

namespace zv::test {

class RealDisplay {
public:
    // `home`: the window manager's home folder; what the two programs say
    // goes into files there, and into failure() when they do not start.
    explicit RealDisplay(const QString &home);
    ~RealDisplay();
    RealDisplay(const RealDisplay &) = delete;
    RealDisplay &operator=(const RealDisplay &) = delete;

    // Empty when the display and its window manager are up, else why not.
    const QString &failure() const { return failure_; }
    // ":N".
    const QString &name() const { return name_; }

    // Gives each character of `text` that the keyboard lacks a key of its
    // own, so that a program started afterwards reads it as typed, as
    // from an input method. False when the keyboard has no room left.
    bool addKeysFor(const QString &text) const;
    // Presses `keys` one after the other: "{Name}" is a key by its name
    // ("{Return}", "{F6}", "{shift+Tab}"), any other character is typed
    // (digits on the digit row).
    void press(const QString &keys) const;
    // A click of the left button at a point of the screen with the
    // modifier keys held ("shift+ctrl+alt").
    void click(QPoint at, const QString &modifiers) const;
    // The environment of a program shown on this display.
    QProcessEnvironment environment() const;
    // The window the keyboard's keys go to now (0 when none).
    unsigned long keyboardWindow() const;

private:
    bool startServer();
    bool startWindowManager(const QString &home);
    void xdotool(const QStringList &arguments) const;

    QProcess server_, windowManager_;
    QString name_, failure_;
    ::_XDisplay *questions_ = nullptr;  // the test's own connection, once the display is up
};

// What a process the test starts does first: it ends when the test
// program ends, whichever way that ends.
void endWithTheTest(QProcess &process);

}  // namespace zv::test
