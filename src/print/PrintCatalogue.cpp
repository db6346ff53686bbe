#include "print/PrintCatalogue.h"

#include <QHash>

namespace zv::print::PrintCatalogue {

namespace {

QStringList &catalogue() {
    static QStringList all;
    return all;
}

QHash<QString, QList<Listing>> &listings() {
    static QHash<QString, QList<Listing>> all;
    return all;
}

}  // namespace

QString listed(const QString &name, const char *file, int line) {
    list({name}, file, line);
    return name;
}

bool list(const QStringList &names, const char *file, int line) {
    for (const QString &name : names) {
        if (!catalogue().contains(name)) catalogue() << name;
        listings()[name] << Listing{QString::fromUtf8(file), line};
    }
    return true;
}

QStringList names() { return catalogue(); }

QList<Listing> listingsOf(const QString &name) { return listings().value(name); }

}  // namespace zv::print::PrintCatalogue
