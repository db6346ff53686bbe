#pragma once
// The services of the shared library that the menu and its commands use:
// the program's message dialogs and form scaling. The dialogs are reached
// through one replaceable object, so that tests answer the questions.

#include <QString>

class QWidget;

namespace zv::menu {

class MenuDialogs {
public:
    virtual ~MenuDialogs() = default;
    virtual void alert(const QString &message) = 0;
    // True for the first choice.
    virtual bool confirm(const QString &question, const QString &first, const QString &second) = 0;
    virtual QString request(const QString &prompt, const QString &proposal) = 0;
    // The modeless progress notice.
    virtual void showMessage(const QString &text) = 0;
    virtual void hideMessage() = 0;
};

// The dialogs in use: the program's own unless replaced.
MenuDialogs &dialogs();
// Replaces the dialogs (nullptr: back to the program's own).
void setDialogs(MenuDialogs *replacement);

// Scales a form by the screen scale before its first showing.
void scaleForm(QWidget *form);

}  // namespace zv::menu
