#pragma once
// The screens the menu can open, by form name. A screen registers its
// factory from a static initialiser in its own library:
//
//     static const bool dispatchRegistryRegistered =
//         zv::ScreenRegistry::add("Slip_frm", [] { return new Slip_frm; });
//
// The factory creates the form; its constructor is the form's load and
// reads CurrentKind (and the slip screen OpenedFrom), which the menu sets
// just before. A form with a public "pState" property gets it set after
// loading; a form with a Q_INVOKABLE bool CheckTbnSbn() is asked before it
// is shown (true: it refused and has told the operator). The menu shows
// the form as a window of its own and deletes it when it closes.

#include <QString>
#include <functional>

class QWidget;

namespace zv {

using ScreenFactory = std::function<QWidget *()>;

class ScreenRegistry {
public:
    // Registers (or replaces) the factory of a form; returns true so it
    // can initialise a static.
    static bool add(const QString &formName, ScreenFactory factory);
    static void remove(const QString &formName);
    // The factory, or an empty function when the form is not built.
    static ScreenFactory find(const QString &formName);
};

}  // namespace zv
