/*
 * Tracks the forms opened beside the menu and closes them on request. Entries hold guarded
 * pointers and drop out when their form is destroyed; lookups pass over hidden forms. closeAll
 * hands each form to closeWorkForm, which asks mayClose first and the close event second.
 */
#include "shell/MenuWorkForms.h"

#include <QWidget>

namespace zv {

void WorkForms::add(QWidget *form, const QString &formName, const QString &kind) {
    entries_.append({form, formName, kind});
    connect(form, &QObject::destroyed, this, [this](QObject *gone) {
        entries_.removeIf([gone](const Entry &e) { return e.form.isNull() || e.form == gone; });
    });
}

QWidget *WorkForms::find(const QString &formName, const QString &kind) const {
    for (const Entry &e : entries_)
        if (e.form && e.form->isVisible() && e.name == formName && e.kind == kind) return e.form;
    return nullptr;
}

QList<QWidget *> WorkForms::openForms() const {
    QList<QWidget *> forms;
    for (const Entry &e : entries_)
        if (e.form && e.form->isVisible()) forms << e.form;
    return forms;
}

bool closeWorkForm(QWidget *form) {
    if (auto *work = dynamic_cast<WorkForm *>(form); work && !work->mayClose()) return false;
    // Read before close(), which only schedules the deletion; deleting the form below also removes
    // that pending request.
    const bool deleteOnClose = form->testAttribute(Qt::WA_DeleteOnClose);
    if (!form->close()) return false;
    // A form closed for good is gone before the caller goes on: its
    // recordsets must not outlive the databases it read.
    if (deleteOnClose) delete form;
    return true;
}

bool WorkForms::closeAll(const QList<QWidget *> &keep) {
    // Closing one form may destroy another, so guarded pointers let the loop skip it.
    QList<QPointer<QWidget>> asked;
    for (QWidget *form : openForms()) asked << form;
    for (const QPointer<QWidget> &form : asked) {
        if (!form || keep.contains(form.data())) continue;
        if (!closeWorkForm(form)) return false;
    }
    return true;
}

}  // namespace zv
