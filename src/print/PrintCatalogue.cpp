/*
 * Collects print names and the places that list them in one shared catalogue.
 */
#include "print/PrintCatalogue.h"

namespace zv::print::PrintCatalogue {

namespace {

// Made on the first call, so static initialisers of other files can list prints before this file's
// own have run.
Catalogue &filled() {
    static Catalogue all;
    return all;
}

}  // namespace

QString listed(const QString &name, const char *file, int line) {
    list({name}, file, line);
    return name;
}

bool list(const QStringList &names, const char *file, int line) {
    Catalogue &all = filled();
    for (const QString &name : names) {
        if (!all.names.contains(name)) all.names << name;
        all.places[name] << Listing{QString::fromUtf8(file), line};
    }
    return true;
}

const Catalogue &Listed = filled();

}  // namespace zv::print::PrintCatalogue
