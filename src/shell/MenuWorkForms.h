#pragma once
// The work forms opened beside the menu. The menu keeps track of them so
// that it can bring an open one forward, and so that ending the program,
// changing the fiscal year or rebuilding the databases first asks every
// open form whether it may close.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace zv {

// Implemented by a form that may hold unsaved entries: mayClose() runs the
// form's own rule for leaving (as its Esc key does) and answers whether
// it may close now. A form without it closes when its close event is not
// ignored.
class WorkForm {
public:
    virtual ~WorkForm() = default;
    virtual bool mayClose() = 0;
};

class WorkForms : public QObject {
public:
    // Remembers an open form under its form name and kind code; the form
    // is forgotten when it is destroyed.
    void add(QWidget *form, const QString &formName, const QString &kind);
    // The open (shown) form of that name serving that kind, or nullptr.
    QWidget *find(const QString &formName, const QString &kind) const;
    // The forms opened from the menu that are still shown.
    QList<QWidget *> openForms() const;

    // Asks the open work forms to close, one after the other: the forms
    // opened from the menu and those a screen added, except the windows in
    // `keep`. Returns false as soon as one refuses; that one and those not
    // yet asked stay open.
    bool closeAll(const QList<QWidget *> &keep = {});

private:
    struct Entry {
        QPointer<QWidget> form;
        QString name;
        QString kind;
    };
    QList<Entry> entries_;
};

// Closes one form by its own rule; false when it refused.
bool closeWorkForm(QWidget *form);

}  // namespace zv
