#pragma once
// The program's messages, questions, prompts and file choosers. Every
// screen calls the Utility procedures below; they go to the dialog service
// of the work at hand (WorkAtHand.h: of the session the screen works for),
// which is the program's own dialog forms (Alert_frm, Confirm_frm,
// Request_frm, Message_frm, the system's file dialog) unless its services
// name another. A test's answers by itself, so no human is needed.

#include <QString>
#include <QStringList>

class QWidget;

namespace zv {

class Currency;

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void alert(const QString &message) = 0;
    // `risky`: the first answer risks data; the second is then the default.
    virtual bool confirm(const QString &question, const QString &first, const QString &second, bool risky) = 0;
    // `masked`: the answer is a password and is not shown as typed.
    virtual QString request(const QString &prompt, const QString &defaultAnswer, bool masked) = 0;
    virtual void showMessage(const QString &text) = 0;
    virtual void updateMessage(const QString &text) = 0;
    virtual void hideMessage() = 0;
    // The system's error box: one OK button.
    virtual void errorBox(const QString &title, const QString &text) = 0;
    // The name of a new file to save, asked over `parent`; "" when none
    // was chosen. `nameFilters` as the file dialog takes them; a name
    // typed without an extension gets `defaultSuffix`.
    virtual QString saveFileName(QWidget *parent, const QStringList &nameFilters, const QString &defaultSuffix) = 0;
};

// The service of the work at hand; the dialog forms when it names none.
DialogService &dialogs();
// The scale the dialog forms are drawn at: start-up gives the screen
// scale of the session it made for as long as that session lives;
// nullptr (and before it is given): 1.
void setDialogScale(Currency *screenScale);

namespace Utility {
// A message with one "OK" button, modal.
void Alert(const QString &message);
// A question with two choices, modal; true when the first is chosen.
bool Confirm(const QString &question, const QString &first, const QString &second);
// The same for a question whose first answer risks data (repair, delete,
// discard): the second, safe answer is selected when it opens.
bool ConfirmRisky(const QString &question, const QString &first, const QString &second);
// A prompt with a one-line box, modal; the text in the box on leaving.
QString Request(const QString &prompt, const QString &defaultAnswer = {});
// The same for a password: what is typed is not shown.
QString RequestPassword(const QString &prompt);
// The file chooser for a new file, over the window that asks (see
// DialogService::saveFileName).
QString SaveFileName(QWidget *parent, const QStringList &nameFilters, const QString &defaultSuffix);
// A notice that stays on screen while long work runs (modeless).
void ShowMessage(const QString &text);
void UpdateMessage(const QString &text);
void HideMessage();
}  // namespace Utility

// The system's error box titled "エラー" (start-up and database opening).
void SystemErrorBox(const QString &text);

}  // namespace zv
