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
// when it closes. The registry is filled once; a test hands its own
// screens in with the services at work (Services::screens).

#include "foundation/Session.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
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
    // can initialise a static. A factory that makes a class of its own
    // ("return new Slip_frm(o);") records that class as the form's; one
    // that makes a plain QWidget, or a class without a meta-object of its
    // own (a stand-in), leaves the record as it is.
    template <class Factory>
    static bool add(const QString &formName, Factory factory) {
        using Made = std::remove_pointer_t<std::invoke_result_t<Factory &, const ScreenOpening &>>;
        if constexpr (!std::is_same_v<Made, QWidget>) recordClass(formName, QString::fromLatin1(Made::staticMetaObject.className()));
        return addFactory(formName, ScreenFactory(std::move(factory)));
    }
    // The factory: the services' at work where they name the form, else
    // the registered one; an empty function when the form is not built.
    static ScreenFactory find(const QString &formName);
    // The names of every registered form, sorted.
    static QStringList names();
    // The class a form's factory makes, with its namespace ("zv::Slip_frm");
    // empty when none is recorded.
    static QString className(const QString &formName);

private:
    static bool addFactory(const QString &formName, ScreenFactory factory);
    static void recordClass(const QString &formName, const QString &className);
};

}  // namespace zv
