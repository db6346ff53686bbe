#pragma once
// Test helpers of the menu's tests: dialogs answered from a script, and a
// stand-in work form that records how it was opened.

#include "foundation/Global.h"
#include "shell/MenuServices.h"
#include "shell/MenuWorkForms.h"

#include <QStringList>
#include <QWidget>
#include <deque>

namespace zv::test {

// Answers the menu's questions from a script and records what was shown.
// Questions with no scripted answer take the second choice; prompts with
// no scripted answer return their proposal.
class ScriptedDialogs : public menu::MenuDialogs {
public:
    ScriptedDialogs() { menu::setDialogs(this); }
    ~ScriptedDialogs() override { menu::setDialogs(nullptr); }

    std::deque<bool> confirmAnswers;
    std::deque<QString> requestAnswers;
    QStringList alerts;
    QStringList questions;
    QStringList prompts;
    QStringList proposals;
    QStringList notices;
    QStringList log;  // every dialog in order

    void alert(const QString &message) override {
        alerts << message;
        log << QStringLiteral("alert:") + message;
    }
    bool confirm(const QString &question, const QString &, const QString &) override {
        questions << question;
        log << QStringLiteral("confirm:") + question;
        if (confirmAnswers.empty()) return false;
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    QString request(const QString &prompt, const QString &proposal) override {
        prompts << prompt;
        proposals << proposal;
        log << QStringLiteral("request:") + prompt;
        if (requestAnswers.empty()) return proposal;
        const QString answer = requestAnswers.front();
        requestAnswers.pop_front();
        return answer;
    }
    void showMessage(const QString &text) override {
        notices << text;
        log << QStringLiteral("notice:") + text;
    }
    void hideMessage() override { log << QStringLiteral("notice hidden"); }
};

// A work form standing in for a screen of a later subsystem: it records
// the kind and origin it saw when it was loaded, and may hold unsaved
// entries that make it refuse to close.
class StandInForm : public QWidget, public WorkForm {
public:
    explicit StandInForm(QString name) : name(std::move(name)), kindAtLoad(CurrentKind), openedFromAtLoad(OpenedFrom) {
        ++loads;
    }
    bool mayClose() override {
        ++closeQuestions;
        return !unsaved;
    }
    QString name;
    QString kindAtLoad;
    QString openedFromAtLoad;
    bool unsaved = false;
    int closeQuestions = 0;
    static inline int loads = 0;
};

}  // namespace zv::test
