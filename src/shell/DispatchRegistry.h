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
// when it closes. The registry is filled by the static initialisers
// alone: start-up closes it, and a registration after that is refused. A
// test hands its own screens in with the services at work
// (Services::screens).

#include "foundation/Session.h"

#include <QHash>
#include <QString>
#include <functional>
#include <utility>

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
    // can initialise a static. Throws std::logic_error once start-up has
    // closed the registry.
    template <class Factory>
    static bool add(const QString &formName, Factory factory) {
        return addFactory(formName, ScreenFactory(std::move(factory)));
    }
    // The factory: the services' at work where they name the form, else
    // the registered one; an empty function when the form is not built.
    static ScreenFactory find(const QString &formName);
    // Every registered form's factory, by form name.
    static const QHash<QString, ScreenFactory> &registered();
    // Ends the registrations; start-up calls it before the first screen opens.
    static void close();

private:
    static bool addFactory(const QString &formName, ScreenFactory factory);
};

}  // namespace zv
