#pragma once
// Shared set-up of the print tests: a fixed list of printers instead of
// the system's, a session with settings at their defaults that the jobs
// run with (the settings folder a temporary one), an empty job of the
// test's own, messages caught in a list, the print runs recorded, and a
// small SQLite fixture of rows to print.

#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/RecordedDocument.h"
#include "print/PB.h"
#include "print/dialog.h"
#include "support/FakeDialogs.h"
#include "support/ScratchDatabase.h"
#include "support/TestServices.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace zv::test {

class FakePrinters : public print::PrinterCatalog {
public:
    QList<print::PrinterInfo> printers;
    QString systemDefault;
    QList<print::PrinterInfo> installedPrinters() const override { return printers; }
    QString systemDefaultName() const override { return systemDefault; }
};

// The messages besides those telling where a print on the PDF entry went
// ("PDFファイルに保存しました。" and the file).
inline QStringList besidesPdfFiles(const QStringList &alerts) {
    QStringList out;
    for (const QString &a : alerts)
        if (!a.startsWith(QStringLiteral("PDFファイルに保存しました。"))) out << a;
    return out;
}

// A 600 dpi page printer: A4 portrait, 1/6 inch unprintable edges.
inline print::PrinterInfo laserPrinter() {
    print::PrinterInfo p;
    p.name = QStringLiteral("LBP-Office");
    p.location = QStringLiteral("ipp://office/lbp");
    p.dpiX = p.dpiY = 600;
    p.papers = {8, 9, 11, 12, 13, 43};
    p.defaultPaper = 9;
    p.marginsTwips = QMarginsF(240, 240, 240, 240);
    return p;
}

// A dot printer of 180 dpi on B4.
inline print::PrinterInfo dotPrinter() {
    print::PrinterInfo p;
    p.name = QStringLiteral("VP-Dot");
    p.location = QStringLiteral("usb://dot");
    p.dpiX = p.dpiY = 180;
    p.papers = {9, 12};
    p.defaultPaper = 12;
    p.defaultOrientation = 2;
    p.marginsTwips = QMarginsF(0, 0, 0, 0);
    return p;
}

// The print engine of a test fixture: the printers given instead of the
// system's (the first one the system's default), so no printer is chosen
// yet, the runs recorded in `prints`, every message told caught in
// `messages` and the questions asked before printing in `questions`,
// each answered with `printAnyway`; the settings folder and the folder of
// the PDF prints the ones given.
// A dialog service the test already works with (its FakeDialogs) gets the
// messages too, and answers every other question. releasePrints() gives
// the engine back.
class CaughtPrints {
protected:
    void catchPrints(const QList<print::PrinterInfo> &installed = {laserPrinter(), dotPrinter()},
                     const QString &settingsFolder = {}, const QString &pdfFolder = {}) {
        printers = std::make_shared<FakePrinters>();
        printers->printers = installed;
        if (!installed.isEmpty()) printers->systemDefault = installed.first().name;
        caught_.emplace(*this, Utility::ServicesAtWork().dialogs, settingsFolder, pdfFolder);
    }
    void releasePrints() { caught_.reset(); }
    // The services the prints are caught with, for the sessions the test hands on.
    const Services &services() const { return caught_->services.value(); }

    std::shared_ptr<FakePrinters> printers;
    std::shared_ptr<PrintRecord> prints = std::make_shared<PrintRecord>();
    QStringList messages;
    // The questions asked before printing, and the answer to them.
    QStringList questions;
    bool printAnyway = true;

private:
    class Dialogs : public FakeDialogs {
    public:
        Dialogs(CaughtPrints &owner, std::shared_ptr<DialogService> below) : owner_(owner), below_(std::move(below)) {}
        void alert(const QString &text) override {
            owner_.messages << text;
            if (below_) below_->alert(text);
        }
        bool confirm(const QString &question, const QString &first, const QString &second, bool risky) override {
            if (first != QLatin1String("印刷する") && below_) return below_->confirm(question, first, second, risky);
            owner_.questions << question;
            return owner_.printAnyway;
        }
        QString request(const QString &prompt, const QString &answer, bool masked) override {
            return below_ ? below_->request(prompt, answer, masked) : FakeDialogs::request(prompt, answer, masked);
        }
        void showMessage(const QString &text) override { below_ ? below_->showMessage(text) : FakeDialogs::showMessage(text); }
        void updateMessage(const QString &text) override {
            below_ ? below_->updateMessage(text) : FakeDialogs::updateMessage(text);
        }
        void hideMessage() override { below_ ? below_->hideMessage() : FakeDialogs::hideMessage(); }
        void errorBox(const QString &title, const QString &text) override {
            below_ ? below_->errorBox(title, text) : FakeDialogs::errorBox(title, text);
        }
        QString saveFileName(QWidget *parent, const QStringList &filters, const QString &suffix) override {
            return below_ ? below_->saveFileName(parent, filters, suffix) : FakeDialogs::saveFileName(parent, filters, suffix);
        }

    private:
        CaughtPrints &owner_;
        std::shared_ptr<DialogService> below_;
    };
    struct Caught {
        Caught(CaughtPrints &owner, std::shared_ptr<DialogService> below, const QString &settingsFolder,
               const QString &pdfFolder)
            : dialogs(owner, std::move(below)),
              services({.dialogs = dialogs.services().dialogs,
                        .printers = owner.printers,
                        .printed = owner.prints,
                        .settingsFolder = settingsFolder,
                        .pdfFolder = pdfFolder}) {}
        Dialogs dialogs;
        TestServices services;
    };
    std::optional<Caught> caught_;
};

class PrintTest : public ::testing::Test, protected CaughtPrints {
protected:
    void SetUp() override {
        catchPrints({laserPrinter(), dotPrinter()}, settingsFolder.path());
        // The output keeps its font from run to run: start every test
        // from the same one.
        resetJob();
        PB::AddLine(job, QStringLiteral("<FONT>ＭＳ ゴシック"));
        PB::AddLine(job, QStringLiteral("<SIZE>10"));
        runJob();
        resetJob();
    }
    void TearDown() override {
        job = PrintJobState();
        releasePrints();
    }
    // A fresh, empty job for the test to build.
    void resetJob() {
        job = PrintJobState(options());
        PB::BeginJob(job);
    }
    // What the test's job runs and prints with: the session's settings.
    PrintOptions options() const { return PrintOptions::of(session); }
    // Runs the job (PB::RunJob) or prints it (PB::PrintDocument) with the
    // session's settings as they are now.
    void runJob() {
        job.Options = options();
        PB::RunJob(job);
    }
    void printJob() {
        job.Options = options();
        PB::PrintDocument(job);
    }
    void addLines(const QStringList &lines) {
        for (const QString &l : lines) PB::AddLine(job, l);
    }
    // The document the printer stand-in was last given (of any job: a
    // screen's print as well as the test's own).
    const print::RecordedDocument &doc() const { return prints->last(); }
    // The texts of a page in drawing order.
    QStringList textsOf(int page) const {
        QStringList out;
        for (const auto &t : doc().texts(page)) out << t.text;
        return out;
    }
    // Where a text stands on a page; fails the test when it is not there.
    QPointF at(int page, const QString &text) const {
        const auto t = doc().find(page, text);
        EXPECT_TRUE(t.has_value()) << "no \"" << text.toStdString() << "\" on page " << page + 1;
        return t ? QPointF(t->x, t->y) : QPointF(-1, -1);
    }

    QTemporaryDir settingsFolder;
    Session session;  // settings at their defaults; a test sets what it needs
    PrintJobState job;  // the test's own job, empty at the start of a test
};

// A small table of sales rows on a scratch database.
inline db::DatabasePtr salesFixture(int rows, int perGroup = 0) {
    auto db = test::scratchDatabase();
    db->execute(QStringLiteral("CREATE TABLE Uri (No INTEGER, TorCode INTEGER, Namae TEXT, Suu REAL, Gaku INTEGER)"));
    db::Transaction t(*db);
    for (int i = 1; i <= rows; ++i) {
        const int group = perGroup ? (i - 1) / perGroup + 1 : 1;
        db->execute(QStringLiteral("INSERT INTO Uri VALUES (?,?,?,?,?)"),
                    {i, group, QStringLiteral("商品%1").arg(i), 1.5, i * 100});
    }
    t.commit();
    return db;
}

inline std::shared_ptr<db::Recordset> openRows(const db::DatabasePtr &db, const QString &sql) {
    return std::make_shared<db::Recordset>(db->openRecordset(sql));
}

}  // namespace zv::test
