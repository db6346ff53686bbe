#pragma once
// The screens the menu can open, by form name. A screen registers its
// factory from a static initialiser in its own library:
//
//     static const bool dispatchRegistryRegistered =
//         zv::ScreenRegistry::add("Slip_frm", [](const zv::ScreenOpening &o) { return new Slip_frm(o); });
//
// The factory creates the form; its constructor is the form's load and
// keeps the opening's session, kind, (the slip screens) where it
// returns to and the menu that opened it. A form with a public "pState" property gets it set after
// loading. The menu shows the form as a window of its own and deletes it
// when it closes.

#include "foundation/Session.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace zv {

class MenuSession;

// What a screen is opened with.
struct ScreenOpening {
    Session session;     // the office and year it works for while it is open
    QString kind = {};   // what it serves: mostly a table name
    QString openedFrom = {};  // where the slip screen returns ("Menu" or "LstDaichou")
    // The menu that opened it (its session, dispatcher and work forms);
    // none when the screen is opened without a menu.
    MenuSession *menu = nullptr;
};

using ScreenFactory = std::function<QWidget *(const ScreenOpening &)>;

class ScreenRegistry {
public:
    // Registers (or replaces) the factory of a form; returns true so it
    // can initialise a static.
    static bool add(const QString &formName, ScreenFactory factory);
    static void remove(const QString &formName);
    // The factory, or an empty function when the form is not built.
    static ScreenFactory find(const QString &formName);
    // The names of every registered form, sorted.
    static QStringList names();
};

}  // namespace zv
