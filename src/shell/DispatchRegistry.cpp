#include "shell/DispatchRegistry.h"

#include "foundation/Services.h"
#include "foundation/WorkAtHand.h"

#include <QHash>
#include <optional>

namespace zv {

namespace {
QHash<QString, ScreenFactory> &factories() {
    static QHash<QString, ScreenFactory> all;
    return all;
}
QHash<QString, QString> &classes() {
    static QHash<QString, QString> all;
    return all;
}
}  // namespace

bool ScreenRegistry::addFactory(const QString &formName, ScreenFactory factory) {
    factories().insert(formName, std::move(factory));
    return true;
}

void ScreenRegistry::recordClass(const QString &formName, const QString &className) {
    if (className != QLatin1String("QWidget")) classes().insert(formName, className);
}

ScreenFactory ScreenRegistry::find(const QString &formName) {
    if (const auto screens = Utility::ServicesAtWork().screens)
        if (std::optional<ScreenFactory> inPlace = screens(formName)) return *inPlace;
    return factories().value(formName);
}

QStringList ScreenRegistry::names() {
    QStringList all = factories().keys();
    all.sort();
    return all;
}

QString ScreenRegistry::className(const QString &formName) { return classes().value(formName); }

}  // namespace zv
