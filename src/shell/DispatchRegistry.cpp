#include "shell/DispatchRegistry.h"

#include <QHash>

namespace zv {

namespace {
QHash<QString, ScreenFactory> &factories() {
    static QHash<QString, ScreenFactory> all;
    return all;
}
}  // namespace

bool ScreenRegistry::add(const QString &formName, ScreenFactory factory) {
    factories().insert(formName, std::move(factory));
    return true;
}

void ScreenRegistry::remove(const QString &formName) { factories().remove(formName); }

ScreenFactory ScreenRegistry::find(const QString &formName) { return factories().value(formName); }

QStringList ScreenRegistry::names() {
    QStringList all = factories().keys();
    all.sort();
    return all;
}

}  // namespace zv
