#pragma once
// Surroundings for the spreadsheet bridge's tests: a temporary current
// folder, the bridge's calls to the desktop (`host`) and its messages,
// questions and notices recorded instead of shown, and the session and
// printer choice the templates are printed with (options()).

#include "foundation/Session.h"
#include "print/ExcelHost.h"
#include "print/PrintJob.h"
#include "support/FakeDialogs.h"
#include "support/TestServices.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace zv::test {

class ExcelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previousFolder = QDir::currentPath();
        QDir::setCurrent(dir.path());
        host->open = [this](const QString &path) { opened.append(path); };
        host->now = [this] { return now; };
        host->officeProgram = [this] { return officeProgram; };
        host->chosenPaper = [this] { return chosenPaper; };
        // Left unset: the pages are saved for the user (a test sets them).
        host->printPdf = nullptr;
        host->previewPdf = nullptr;
        work.emplace(*this);
        session.gPrintPreview = 0;
        session.gSlipLayout = 0;
    }

    void TearDown() override {
        work.reset();
        QDir::setCurrent(previousFolder);
    }

    // What a template is printed with: the session's settings and the copy
    // the printer choice asked for.
    PrintOptions options() const {
        PrintOptions o = PrintOptions::of(session);
        o.saveSlipCopy = slipCopyAsked;
        return o;
    }

    QString path(const QString &relative) const { return QDir(dir.path()).filePath(relative); }

    void writeFile(const QString &relative, const QByteArray &bytes) const {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Every file under the current folder, relative to it, sorted.
    QStringList files() const {
        QStringList found;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QDir(dir.path()).relativeFilePath(it.next()));
        found.sort();
        return found;
    }

    QTemporaryDir dir;
    QString previousFolder;
    QStringList alerts;
    QStringList questions;
    bool openAnswer = false;  // the answer to every question
    QStringList opened;
    QStringList notices;
    int noticesShown = 0;
    QDateTime now{QDate(2004, 3, 5), QTime(9, 7, 2)};
    // The bridge's desktop; a test replaces the calls it serves itself.
    std::shared_ptr<Excel::Host> host = std::make_shared<Excel::Host>();
    Session session;
    bool slipCopyAsked = false;  // by the printer choice of the print
    QString officeProgram;
    // What the printer choice holds: the sample template's own A4 across.
    LayoutPaper chosenPaper{LayoutPaper::A4, LayoutPaper::Landscape};

private:
    // What the bridge tells, asks and shows, into the lists above.
    class Dialogs : public FakeDialogs {
    public:
        explicit Dialogs(ExcelTest &t) : t_(t) {}
        void alert(const QString &text) override { t_.alerts.append(text); }
        bool confirm(const QString &question, const QString &, const QString &, bool) override {
            t_.questions.append(question);
            return t_.openAnswer;
        }
        void showMessage(const QString &text) override {
            t_.notices.append(text);
            ++t_.noticesShown;
        }
        void hideMessage() override { --t_.noticesShown; }

    private:
        ExcelTest &t_;
    };
    struct Work {
        explicit Work(ExcelTest &t) : dialogs(t), services({.dialogs = dialogs.services().dialogs, .spreadsheets = t.host}) {}
        Dialogs dialogs;
        TestServices services;
    };
    std::optional<Work> work;
};

}  // namespace zv::test
