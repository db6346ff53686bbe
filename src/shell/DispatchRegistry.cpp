/*
 * Keeps one map from form name to factory for the whole process. Registrations fill it until close
 * sets the flag, and find consults it after the services at work.
 */
#include "shell/DispatchRegistry.h"

#include "foundation/Services.h"
#include "foundation/WorkAtHand.h"

#include <optional>
#include <stdexcept>

namespace zv {

namespace {
// A local static is built at first use, so a registration works whichever library's static
// initialisers run first.
QHash<QString, ScreenFactory> &factories() {
    static QHash<QString, ScreenFactory> all;
    return all;
}
bool &closed() {
    static bool after = false;
    return after;
}
}  // namespace

bool ScreenRegistry::addFactory(const QString &formName, ScreenFactory factory) {
    if (closed()) throw std::logic_error("a screen registered after start-up: " + formName.toStdString());
    factories().insert(formName, std::move(factory));
    return true;
}

ScreenFactory ScreenRegistry::find(const QString &formName) {
    if (const auto screens = Utility::ServicesAtWork().screens)
        if (std::optional<ScreenFactory> inPlace = screens(formName)) return *inPlace;
    return registered().value(formName);
}

const QHash<QString, ScreenFactory> &ScreenRegistry::registered() { return factories(); }

void ScreenRegistry::close() { closed() = true; }

}  // namespace zv
