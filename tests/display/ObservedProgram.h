#pragma once
// The real program on a real display, with the observer of
// tests/support/operator loaded into it, and what the observer tells of
// it: which window is active, which control has the keyboard, which modal
// window shows. The test waits for what it expects to be told, however
// long the program takes, up to a generous limit.

#include "display/RealDisplay.h"

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace zv::test {

// Where the keys go at one moment. Titles and labels as shown, trimmed.
struct Seen {
    bool told = false;   // the observer answered
    QString active;      // the active window's title
    QString activeClass;
    unsigned long activeId = 0;  // the window system's id of it
    QString box;         // the label beside the control with the focus
    QString head;        // the label above it
    QString text;        // what it holds
    QString focusClass;
    QString focusWindow;  // the title of its window
    QString modal;        // the title of the modal window on show
    QStringList modalTexts;
    QStringList windows;  // the titles of the windows on show

    QString describe() const;
};

class ObservedProgram {
public:
    // The program in `folder` with its settings under `home`, on `display`.
    ObservedProgram(const RealDisplay &display, const QString &home, const QString &folder);
    ~ObservedProgram();
    ObservedProgram(const ObservedProgram &) = delete;
    ObservedProgram &operator=(const ObservedProgram &) = delete;

    // Empty once the program runs and its observer answers, else why not.
    QString start();
    Seen seen();
    // What the observer tells as soon as it satisfies `expected`; the
    // last it told (not satisfying it) when the limit passes first.
    Seen waitFor(const std::function<bool(const Seen &)> &expected, int limitMs = 15000);
    // A point of the screen where a click reaches the control with the
    // focus itself (the menu's background).
    QPoint spot();
    // True when the program ended, with exit code 0, within the limit.
    bool endedWell(int limitMs = 30000);
    // What the program wrote on its standard output and error.
    QString diagnostics();

private:
    QByteArray ask(const QByteArray &question);

    QProcess process_;
    int socket_ = -1;  // to the observer
    QString socketName_;
    QString logName_;
};

}  // namespace zv::test
