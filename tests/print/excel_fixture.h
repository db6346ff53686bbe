#pragma once
// Surroundings for the spreadsheet bridge's tests: a temporary current
// folder, the bridge's calls to the rest of the program recorded instead
// of shown, and the session and printer choice the templates are printed
// with (options()).

#include "foundation/Session.h"
#include "print/ExcelHost.h"
#include "print/PrintJob.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zv::test {

class ExcelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previousFolder = QDir::currentPath();
        QDir::setCurrent(dir.path());
        Excel::Host &h = Excel::host();
        h.alert = [this](const QString &text) { alerts.append(text); };
        h.confirm = [this](const QString &question) {
            questions.append(question);
            return openAnswer;
        };
        h.open = [this](const QString &path) { opened.append(path); };
        h.showNotice = [this](const QString &text) { notices.append(text); ++noticesShown; };
        h.hideNotice = [this] { --noticesShown; };
        h.now = [this] { return now; };
        h.activeWindowName = [this] { return activeWindow; };
        h.officeProgram = [this] { return officeProgram; };
        h.chosenPaper = [this] { return chosenPaper; };
        h.printPdf = nullptr;
        h.previewPdf = nullptr;
        session.gPrintPreview = 0;
        session.gSlipLayout = 0;
    }

    void TearDown() override {
        Excel::resetHost();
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
    QString activeWindow;
    Session session;
    bool slipCopyAsked = false;  // by the printer choice of the print
    QString officeProgram;
    // What the printer choice holds: the sample template's own A4 across.
    LayoutPaper chosenPaper{LayoutPaper::A4, LayoutPaper::Landscape};
};

}  // namespace zv::test
