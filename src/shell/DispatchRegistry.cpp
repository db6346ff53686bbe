#include "shell/DispatchRegistry.h"

#include <QHash>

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

void ScreenRegistry::remove(const QString &formName) {
    factories().remove(formName);
    classes().remove(formName);
}

ScreenFactory ScreenRegistry::find(const QString &formName) { return factories().value(formName); }

QStringList ScreenRegistry::names() {
    QStringList all = factories().keys();
    all.sort();
    return all;
}

QString ScreenRegistry::className(const QString &formName) { return classes().value(formName); }

}  // namespace zv
