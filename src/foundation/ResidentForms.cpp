/*
 * Keeps form makers and the forms made from them in two tables keyed by name; Load turns an entry
 * of the first into one of the second.
 */
#include "foundation/ResidentForms.h"


#include <QHash>
#include <QPointer>
#include <QWidget>

namespace zv::ResidentForms {

namespace {
// Built at the first call, so a static initialiser in another source file can register before this
// one's statics are set up.
QHash<QString, Maker> &makers() {
    static QHash<QString, Maker> m;
    return m;
}
// A form deleted elsewhere reads as null here, and Load then makes it anew.
QHash<QString, QPointer<QWidget>> &loaded() {
    static QHash<QString, QPointer<QWidget>> l;
    return l;
}
}  // namespace

bool Register(const char *name, Maker make) {
    makers().insert(QString::fromLatin1(name), make);
    return true;
}

QWidget *Load(const QString &name) {
    if (QWidget *form = Find(name)) return form;
    const Maker make = makers().value(name);
    if (!make) return nullptr;
    QWidget *form = make();
    form->hide();
    loaded().insert(name, form);
    return form;
}

QWidget *Find(const QString &name) { return loaded().value(name).data(); }

void UnloadAll() {
    for (const QPointer<QWidget> &form : std::as_const(loaded())) delete form.data();
    loaded().clear();
}

}  // namespace zv::ResidentForms
