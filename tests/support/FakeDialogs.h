#pragma once
// A dialog service that answers by itself and records what it was shown,
// so tests of code that alerts, asks, prompts or asks for a file need no
// human. While it lives the test's work is done with it (the dialog
// service of the work at hand, foundation/WorkAtHand.h); services() hands
// it in with a session.

#include "foundation/Dialogs.h"
#include "foundation/Services.h"
#include "foundation/WorkAtHand.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace zv::test {

class FakeDialogs : public DialogService {
public:
    FakeDialogs() { work_.emplace(services()); }
    // Only handed in with a session (services()), not the test's own work.
    struct HandedIn {};
    explicit FakeDialogs(HandedIn) {}
    FakeDialogs(const FakeDialogs &) = delete;
    FakeDialogs &operator=(const FakeDialogs &) = delete;

    // The services that name this as their dialog service (it must outlive
    // what they are handed to).
    Services services() { return Services{.dialogs = std::shared_ptr<DialogService>(std::shared_ptr<void>(), this)}; }

    // What was shown.
    QStringList alerts, questions, prompts, notices, errorTitles, errors;
    QStringList riskyQuestions;  // the questions whose first answer risks data
    QStringList maskedPrompts;  // the prompts whose answer was not shown
    // The next answers; a prompt without one takes its default, a question
    // without one its second choice.
    std::deque<QString> answers;
    std::deque<bool> choices;
    bool noticeVisible = false;
    // Called with each prompt before it is answered (to look at the screen
    // while the caller waits).
    std::function<void(const QString &)> onPrompt;
    // The file types each file chooser offered, and the file chosen in it:
    // chooseFile's answer ("" none chosen) when it is set.
    QList<QStringList> fileFilters;
    std::function<QString()> chooseFile;

    void alert(const QString &message) override { alerts << message; }
    bool confirm(const QString &question, const QString &, const QString &, bool risky) override {
        questions << question;
        if (risky) riskyQuestions << question;
        if (choices.empty()) return false;
        const bool first = choices.front();
        choices.pop_front();
        return first;
    }
    QString request(const QString &prompt, const QString &defaultAnswer, bool masked) override {
        prompts << prompt;
        if (masked) maskedPrompts << prompt;
        if (onPrompt) onPrompt(prompt);
        if (answers.empty()) return defaultAnswer;
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(const QString &text) override {
        notices << text;
        noticeVisible = true;
    }
    void updateMessage(const QString &text) override {
        if (noticeVisible) notices << text;
    }
    void hideMessage() override { noticeVisible = false; }
    void errorBox(const QString &title, const QString &text) override {
        errorTitles << title;
        errors << text;
    }
    QString saveFileName(QWidget *, const QStringList &nameFilters, const QString &) override {
        fileFilters << nameFilters;
        return chooseFile ? chooseFile() : QString();
    }

private:
    std::optional<Utility::AtWork> work_;
};

}  // namespace zv::test
