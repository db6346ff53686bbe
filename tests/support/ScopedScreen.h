#pragma once
// A test's own screen for a form name, in place of the registered one.

#include "foundation/WorkAtHand.h"
#include "shell/DispatchRegistry.h"
#include "support/TestServices.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace zv::test {

// The screen of a form name for the life of the object, handed in with
// the services of the work (Services::screens); an empty factory takes
// the form away. The screens the work was given before stay in place for
// the other names.
class ScopedScreen {
public:
    ScopedScreen(const QString &name, ScreenFactory factory)
        : services_({.screens = [name, factory = std::move(factory), before = Utility::ServicesAtWork().screens](
                                    const QString &form) -> std::optional<ScreenFactory> {
              if (form == name) return factory;
              return before ? before(form) : std::nullopt;
          }}) {}
    ScopedScreen(const QString &name, std::function<QWidget *()> factory)
        : ScopedScreen(name, [factory = std::move(factory)](const ScreenOpening &) { return factory(); }) {}
    ScopedScreen(const ScopedScreen &) = delete;
    ScopedScreen &operator=(const ScopedScreen &) = delete;

private:
    TestServices services_;
};

}  // namespace zv::test
