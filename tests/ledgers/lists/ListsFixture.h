#pragma once
// The ledgers' and balance lists' tests: a fiscal year from April 2024 in
// a temporary data folder (also the current folder, so path files,
// templates and exports are found there) as the session the screens and
// lists are given (office 1 "本店"), the print tests'
// printers with the PDF entry chosen, messages caught, the print runs
// recorded, and rows of the slip and totals tables written directly.

#include "foundation/YearFixture.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "platform/xlsx/XlsxBook.h"
#include "print/ExcelHost.h"
#include "print/PrintTestSupport.h"
#include "shell/DispatchRegistry.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/PdfReading.h"
#include "support/TestData.h"
#include "support/TestServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <optional>

namespace zv::test {

class ListsTest : public YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        session = yearSession();  // the year the base fixture opened
        session.gEigName = QStringLiteral("本店");
        session.gListSheets = {};  // as when the program starts
        exec("INSERT INTO Eig (Code, Namae) VALUES (1, '本店')");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, '本')");

        printers->printers = {laserPrinter(), dotPrinter()};
        printers->systemDefault = laserPrinter().name;
        host->officeProgram = [] { return QString(); };
        services.emplace(
            Services{.printers = printers, .spreadsheets = host, .printed = prints, .pdfFolder = data.file(QStringLiteral("PDF"))});
        session.services = services->value();
        QDir().mkpath(data.file(QStringLiteral("PDF")));
        dialog::SetDefaultPrinter(print::pdfPrinterName());
    }
    void TearDown() override {
        services.reset();
        YearFixture::TearDown();
    }

    void addCustomer(long code, const QString &namae, int sime = 31, int tbn = 1) {
        exec("INSERT INTO Tor (Code, Namae, Kana, TbnCode, Sime) VALUES (?, ?, ?, ?, ?)",
             {qlonglong(code), namae, namae, tbn, sime});
    }
    void addPlace(long tor, long code, const QString &tenmei, int seiFlag) {
        exec("INSERT INTO Nou (TorCode, Code, Namae, Tenmei, Ryaku, SeiFlag) VALUES (?, ?, ?, ?, ?, ?)",
             {qlonglong(tor), qlonglong(code), tenmei, tenmei, tenmei, seiFlag});
    }
    void addSupplier(long code, const QString &namae, int sime = 31) {
        exec("INSERT INTO Sir (Code, Namae, Kana, SbnCode, Sime) VALUES (?, ?, ?, 1, ?)",
             {qlonglong(code), namae, namae, sime});
    }
    // A screen's opening for a kind, with the test's session.
    ScreenOpening opening(const QString &kind) const { return ScreenOpening{session, kind, QStringLiteral("Menu")}; }

    // A sales slip of one line on `db` (the session's when null): amount `gaku`.
    void sale(long dno, long tor, long nou, const QDate &day, int getudo, long gaku, int eig = 1,
              db::Database *db = nullptr, int lines = 1) {
        db::Database &d = db ? *db : session.db();
        d.execute("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, EigCode) VALUES (?, ?, ?, ?, ?)",
                  {qlonglong(dno), db::dateParam(day), qlonglong(tor), qlonglong(nou), eig});
        for (int eda = 1; eda <= lines; ++eda)
            d.execute("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, "
                      "UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo) "
                      "VALUES (?, ?, 0, ?, '0000000001001', '清酒', '0000000000001', '720ml', 1, 2, ?, ?, ?, 0, 1, ?, ?)",
                      {qlonglong(dno), eda, db::dateParam(day), qlonglong(gaku / 2), qlonglong(gaku), qlonglong(tor),
                       eig, getudo});
    }
    void receipt(long dno, long tor, long nou, const QDate &day, int getudo, long gaku, int kubun = 3,
                 const QString &remark = QStringLiteral("振込入金")) {
        exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, Nnaiyo, NGaku, Getudo, EigCode) "
             "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, 1)",
             {qlonglong(dno), db::dateParam(day), qlonglong(tor), qlonglong(nou), kubun, remark, qlonglong(gaku), getudo});
    }
    void purchase(long dno, long sir, const QDate &day, int getudo, long gaku) {
        exec("INSERT INTO Dsr (Dno, Hizuke, SirCode, EigCode) VALUES (?, ?, ?, 1)",
             {qlonglong(dno), db::dateParam(day), qlonglong(sir)});
        exec("INSERT INTO Dsd (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, "
             "UGaku, SirCode, EigCode, Getudo) VALUES (?, 1, 0, ?, '0000000001001', '清酒', '0000000000001', '720ml', 1, "
             "1, ?, ?, ?, 1, ?)",
             {qlonglong(dno), db::dateParam(day), qlonglong(gaku), qlonglong(gaku), qlonglong(sir), getudo});
    }
    void payment(long dno, long sir, const QDate &day, int getudo, long gaku) {
        exec("INSERT INTO Dsh (Dno, Eda, Hizuke, SirCode, Kubun, Snaiyo, sGaku, Getudo, EigCode) "
             "VALUES (?, 1, ?, ?, 1, '現金払い', ?, ?, 1)",
             {qlonglong(dno), db::dateParam(day), qlonglong(sir), qlonglong(gaku), getudo});
    }
    // Month amounts of a customer (or place) row; head row made as needed.
    struct Month {
        long zenkai = 0, nTotal = 0, gaku = 0, hGaku = 0, nGaku = 0, kGaku = 0, zei = 0;
        long kTotal() const { return gaku + hGaku + nGaku + kGaku; }
    };
    void customerMonth(long tor, long nou, int getudo, const Month &m, int seiFlag = 0, int sime = 31, int eig = 1,
                       const QString &torNamae = QStringLiteral("得意先"), const QString &nouNamae = QString()) {
        exec("INSERT OR IGNORE INTO Tto (TorCode, NouCode, EigCode, TorNamae, NouNamae, SeiFlag, Sime, TbnCode) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
             {qlonglong(tor), qlonglong(nou), eig, torNamae, nouNamae, seiFlag, sime});
        exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, NTotal, Gaku, HGaku, NGaku, KGaku, "
             "Zeigaku, KTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {qlonglong(tor), qlonglong(nou), eig, getudo, qlonglong(m.zenkai), qlonglong(m.nTotal), qlonglong(m.gaku),
              qlonglong(m.hGaku), qlonglong(m.nGaku), qlonglong(m.kGaku), qlonglong(m.zei), qlonglong(m.kTotal())});
    }

    // Runs the template maker into Prt/ of the data folder.
    void makeTemplates() {
        const QString tool = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../zorvek-templates"));
        QProcess p;
        p.start(tool, {data.file(QStringLiteral("Prt"))});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0);
    }
    // Files of the data folder whose names start with `prefix`, sorted; a
    // PDF file among them is held to qpdf's check.
    QStringList filesStarting(const QString &prefix, const QString &folder = QString()) const {
        QStringList found = QDir(data.file(folder)).entryList({prefix + QLatin1Char('*')}, QDir::Files, QDir::Name);
        for (QString &f : found) {
            f = QDir(data.file(folder)).filePath(f);
            if (f.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
                EXPECT_EQ(qpdfFaults(f), QString()) << f.toStdString();
            }
        }
        return found;
    }
    static xlsx::Book book(const QString &file) {
        xlsx::Book b;
        QString error;
        EXPECT_TRUE(b.open(file, QStringLiteral("Sheet1"), &error)) << error.toStdString();
        return b;
    }

    // The pages the printer was last given to build.
    const print::RecordedDocument &doc() const { return prints->last(); }
    // The trimmed texts standing on the same line as `label` on a page.
    QStringList lineOf(int page, const QString &label) const {
        const auto at = doc().find(page, label);
        QStringList out;
        if (!at) return out;
        for (const auto &t : doc().texts(page))
            if (t.y == at->y && t.text != label) out << t.text.trimmed();
        return out;
    }
    bool pageHas(int page, const QString &text) const {
        for (const auto &t : doc().texts(page))
            if (t.text.trimmed() == text) return true;
        return false;
    }

    Session session;
    CurrentFolder here{data.root()};
    FakeDialogs dialogs;
    std::shared_ptr<FakePrinters> printers = std::make_shared<FakePrinters>();
    // The spreadsheet bridge's desktop: no office suite, the pages kept as books.
    std::shared_ptr<Excel::Host> host = std::make_shared<Excel::Host>(Excel::ProgramHost());
    std::shared_ptr<PrintRecord> prints = std::make_shared<PrintRecord>();
    std::optional<TestServices> services;  // the printers, the desktop and the record, while a test runs
};

}  // namespace zv::test
