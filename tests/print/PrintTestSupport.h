#pragma once
// Shared set-up of the print tests: a fixed list of printers instead of
// the system's, a session with settings at their defaults that the jobs
// run with (the settings folder a temporary one), an empty job of the
// test's own, messages caught in a list, and a small SQLite fixture of
// rows to print.

#include "foundation/Session.h"
#include "foundation/dbAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/print/RecordedDocument.h"
#include "print/PB.h"
#include "print/PrintMessages.h"
#include "print/dialog.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zv::test {

class FakePrinters : public print::PrinterCatalog {
public:
    QList<print::PrinterInfo> printers;
    QString systemDefault;
    QList<print::PrinterInfo> installedPrinters() const override { return printers; }
    QString systemDefaultName() const override { return systemDefault; }
};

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
// system's (the first one the system's default), the printer choice
// reset, what the engine tells caught in `messages` and what it asks in
// `questions`, each answered with `printAnyway`. releasePrints() gives
// the engine back.
class CaughtPrints {
protected:
    void catchPrints(const QList<print::PrinterInfo> &installed = {laserPrinter(), dotPrinter()}) {
        printers = std::make_shared<FakePrinters>();
        printers->printers = installed;
        if (!installed.isEmpty()) printers->systemDefault = installed.first().name;
        print::setPrinterCatalog(printers);
        dialog::ResetPrinterChoice();
        print::setAlertHandler([this](const QString &text) { messages << text; });
        print::setConfirmHandler([this](const QString &question) {
            questions << question;
            return printAnyway;
        });
    }
    static void releasePrints() {
        print::setPrinterCatalog(nullptr);
        print::setAlertHandler({});
        print::setConfirmHandler({});
        dialog::ResetPrinterChoice();
    }

    std::shared_ptr<FakePrinters> printers;
    QStringList messages;
    // The questions asked before printing, and the answer to them.
    QStringList questions;
    bool printAnyway = true;
};

class PrintTest : public ::testing::Test, protected CaughtPrints {
protected:
    void SetUp() override {
        dbAccess::SetSettingsFolder(settingsFolder.path());
        catchPrints();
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
        dbAccess::SetSettingsFolder({});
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
    static const print::RecordedDocument &doc() { return PB::LastDocument(); }
    // The texts of a page in drawing order.
    static QStringList textsOf(int page) {
        QStringList out;
        for (const auto &t : doc().texts(page)) out << t.text;
        return out;
    }
    // Where a text stands on a page; fails the test when it is not there.
    static QPointF at(int page, const QString &text) {
        const auto t = doc().find(page, text);
        EXPECT_TRUE(t.has_value()) << "no \"" << text.toStdString() << "\" on page " << page + 1;
        return t ? QPointF(t->x, t->y) : QPointF(-1, -1);
    }

    QTemporaryDir settingsFolder;
    Session session;  // settings at their defaults; a test sets what it needs
    PrintJobState job;  // the test's own job, empty at the start of a test
};

// A small table of sales rows on an in-memory database.
inline db::DatabasePtr salesFixture(int rows, int perGroup = 0) {
    auto db = db::Database::openMemory();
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
