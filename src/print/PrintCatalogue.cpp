#include "print/PrintCatalogue.h"

namespace zv::print::PrintCatalogue {

namespace {

QStringList &catalogue() {
    static QStringList all;
    return all;
}

}  // namespace

QString listed(const QString &name) {
    list({name});
    return name;
}

bool list(const QStringList &names) {
    for (const QString &name : names)
        if (!catalogue().contains(name)) catalogue() << name;
    return true;
}

QStringList names() { return catalogue(); }

}  // namespace zv::print::PrintCatalogue
