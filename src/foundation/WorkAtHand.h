#pragma once
// The work at hand: the window the program works for at this moment and
// the services it works with (Services.h). Nothing asks the window system
// which window is active: the event being handled says it. Every event
// for a window is worked as that window's (WorkingApplication), so a
// message, question or notice a screen's key or button brings up, however
// deep in the code it is asked, opens over that screen and goes to the
// services of the session it works for, and a print made there previews
// over it.
//
// Pieces of work nest: an event handled inside another's modal window is
// that window's work, and the work around it goes on when it ends. Each
// service is the innermost work's that names one, else the program's own.

#include "foundation/Services.h"

#include <QApplication>
#include <QPointer>

class QWidget;

namespace zv {

namespace Utility {

// A piece of work, for as long as it lives.
class AtWork {
public:
    // The work of an event for `window` (a screen, a dialog): with the
    // services the window works with (WorksWith, on it or on a window it
    // belongs to), else those of the work around it.
    explicit AtWork(QWidget *window);
    // Work with these services (for `window` when one is given): start-up
    // with the session it makes, a test with its test version.
    explicit AtWork(const Services &services, QWidget *window = nullptr);
    ~AtWork();
    AtWork(const AtWork &) = delete;
    AtWork &operator=(const AtWork &) = delete;

    QWidget *window() const;
    // The services this work names itself, with those its window works with.
    Services services() const;

private:
    QPointer<QWidget> window_;
    Services services_;  // its own, empty for an event's
};

// The window `window` and the windows that belong to it work with these
// services: a screen with those of the session it was opened for.
void WorksWith(QWidget *window, const Services &services);

// The window of the innermost work that is for a shown window other than
// `except` (a window asking for its own owner); null when no work is.
QWidget *WindowAtWork(const QWidget *except = nullptr);

// The services of the work at hand: each the innermost work's that names
// one; empty where none does (the program's own is then meant).
Services ServicesAtWork();

}  // namespace Utility

// The application object of the program and of the test programs: every
// event for a widget is delivered as work for the widget's window (a
// popup's or notice's: the window it belongs to).
class WorkingApplication : public QApplication {
public:
    WorkingApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) final;

protected:
    // Delivers the event, inside the work of its window.
    virtual bool deliver(QObject *receiver, QEvent *event) { return QApplication::notify(receiver, event); }
};

}  // namespace zv
