// The common invoice "共通請求書" filled for 100 invoices of 13 lines (two
// slips of six lines and a receipt each) of the invoice run's year and
// turned into PDF by the real office suite (LibreOffice, headless), as an
// operator's run does. The pages are not put on a printer.
//
// Reference: one converter call on the same 100 books, made beforehand.
// The run and the reference alternate (A B A B ...); wall and CPU time
// (the converter's own included) of each are reported. Before timing, the
// run's PDF files and the converter's must be as many, each with the same
// pages holding the same text.
// Target: the whole run within 2x the wall time of the one converter call.

#include "BenchCheck.h"
#include "InvoiceYear.h"
#include "OffscreenMain.h"
#include "Paired.h"
#include "SameTables.h"

#include "billing/invoices/InvoiceRun.h"
#include "print/ExcelHost.h"
#include "print/ExcelPdf.h"
#include "support/CopyingConverter.h"
#include "support/FakeDialogs.h"
#include "support/TestServices.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <functional>
#include <poppler-qt6.h>
#include <sys/resource.h>

using namespace zv;

namespace {

constexpr double TargetRatio = 2.0;
// The customers (the first 250 have places) and the invoices run; in a
// check (BenchCheck.h) fewer.
int customerCount() { return bench::sized(1250, 300); }
constexpr long FirstWithoutPlaces = 251;
int invoiceCount() { return bench::sized(100, 5); }

// The generated templates in a current folder of their own, and the run's
// books as the run hands them to the converter.
class Folder {
public:
    static Folder &get() {
        static Folder f;
        return f;
    }
    QString copyingConverter() const { return dir_.filePath(QStringLiteral("soffice")); }
    QString booksFolder() const { return dir_.filePath(QStringLiteral("books")); }
    QString pdfFolder() const { return dir_.filePath(QStringLiteral("pdf")); }
    bool ready = false;

private:
    Folder() {
        const QString generator = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../zorvek-templates"));
        ready = QProcess::execute(generator, {dir_.filePath(QStringLiteral("Prt"))}) == 0 &&
                test::writeCopyingConverter(copyingConverter()) && QDir().mkpath(booksFolder());
        QDir::setCurrent(dir_.path());
    }
    QTemporaryDir dir_;
};

// A sixth line on every slip of the month: 12 lines and the receipt.
void thirteenLines(db::Database &db) {
    static bool done = false;
    if (done) return;
    db.execute(QStringLiteral(
        "INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, UGaku, "
        "TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) SELECT Dno, 6, 0, Hizuke, HinCode, HinNamae, SizCode, "
        "SizNamae, TniCode, Suu, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag FROM Dud "
        "WHERE Getudo = 6 AND Eda = 1"));
    done = true;
}

// The invoice run over the 100 customers, its PDF files handed to
// `printPdf`.
void invoiceRun(const Session &session, const QString &converter,
                const std::function<bool(const QStringList &)> &printPdf) {
    // What the run tells goes to the log.
    struct Warnings : test::FakeDialogs {
        void alert(const QString &text) override { qWarning("%s", qPrintable(text)); }
    };
    Warnings warnings;
    Excel::Host h = Excel::ProgramHost();
    h.officeProgram = [converter] { return converter; };
    h.printPdf = printPdf;
    const test::TestServices services({.spreadsheets = std::make_shared<const Excel::Host>(h)});
    invoices::RunInput in;
    in.month = bench::Month;
    in.closingDay = 20;
    in.firstCode = FirstWithoutPlaces;
    in.lastCode = FirstWithoutPlaces + invoiceCount() - 1;
    in.issueDate = QDate(2024, 6, 25);
    in.choice.commonSheet = true;
    invoices::InvoiceRun run(session, in);
    benchmark::DoNotOptimize(run.SelectInvoiceCustomers());
}

// The run's books, taken once through the copying stand-in (its "PDF"
// files are the books themselves).
QStringList runBooks(const Session &session, const Folder &folder) {
    QStringList books;
    invoiceRun(session, folder.copyingConverter(), [&](const QStringList &pdfs) {
        for (const QString &pdf : pdfs) {
            const QString book = QDir(folder.booksFolder()).filePath(QFileInfo(pdf).completeBaseName() + ".xlsx");
            QFile::copy(pdf, book);
            books << book;
        }
        return true;
    });
    return books;
}

double cpuSeconds() {
    double s = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        s += double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    }
    return s;
}

// Wall and CPU seconds of a call, the CPU of the processes it waited for
// included.
template <typename F>
bench::Elapsed measure(F &&f) {
    QElapsedTimer wall;
    const double cpu = cpuSeconds();
    wall.start();
    f();
    return {double(wall.nsecsElapsed()) / 1e9, cpuSeconds() - cpu};
}

// Each PDF file as "name|pages" and the text of its pages, by name.
QStringList pdfTexts(QStringList pdfs) {
    std::sort(pdfs.begin(), pdfs.end(),
              [](const QString &a, const QString &b) { return QFileInfo(a).completeBaseName() < QFileInfo(b).completeBaseName(); });
    QStringList texts;
    for (const QString &pdf : std::as_const(pdfs)) {
        const auto doc = Poppler::Document::load(pdf);
        const int pages = doc ? doc->numPages() : -1;
        texts << QStringLiteral("%1|%2").arg(QFileInfo(pdf).completeBaseName()).arg(pages);
        for (int p = 0; p < pages; ++p) texts << doc->page(p)->text(QRectF());
    }
    return texts;
}

// Each iteration: the whole run (A), then one converter call on the same
// books (B).
void BM_CommonInvoiceRun_Against_OneConversion(benchmark::State &state) {
    bench::Year &year = bench::Year::get(customerCount());
    thirteenLines(year.db());
    Folder &folder = Folder::get();
    const QString office = Excel::findOfficeProgram();
    if (!folder.ready || office.isEmpty()) {
        state.SkipWithError(office.isEmpty() ? "LibreOffice (soffice) is not installed" : "the templates could not be made");
        return;
    }
    // The office's invoice counter as the books were numbered from it.
    const QVariant firstInvoice = year.db().scalar(QStringLiteral("SELECT SeikyuNo FROM Eig WHERE Code = 1"));
    const QStringList books = runBooks(year.session, folder);
    if (books.size() != invoiceCount()) {
        state.SkipWithError("the run did not give one book per invoice");
        return;
    }
    QStringList pdfs;
    QString error;
    Excel::convertToPdf(office, books.mid(0, 1), folder.pdfFolder(), &pdfs, &error);  // the suite's settings made once
    // The run's files, its invoices numbered as the books are, read as it
    // hands them over, against one conversion.
    year.db().execute(QStringLiteral("UPDATE Eig SET SeikyuNo = ? WHERE Code = 1"), {firstInvoice});
    QStringList run;
    invoiceRun(year.session, office, [&run](const QStringList &files) {
        run << pdfTexts(files);
        return true;
    });
    if (!Excel::convertToPdf(office, books, folder.pdfFolder(), &pdfs, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    if (!bench::sameResults(state, bench::differingRows(run, pdfTexts(pdfs)))) return;

    bench::PairTimes pairs;
    int files = 0;
    for (auto _ : state) {
        const bench::Elapsed a = measure([&] {
            invoiceRun(year.session, office, [&files](const QStringList &pdfs) {
                files = int(pdfs.size());
                return true;
            });
        });
        const bench::Elapsed b = measure([&] {
            if (!Excel::convertToPdf(office, books, folder.pdfFolder(), &pdfs, &error))
                state.SkipWithError(qPrintable(error));
        });
        state.SetIterationTime(a.wall + b.wall);
        pairs.add(a, b);
    }
    state.counters["pdf_files"] = files;
    pairs.report(state, TargetRatio, {}, "run", "one_call");
}
BENCHMARK(BM_CommonInvoiceRun_Against_OneConversion)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(int(bench::MinPairs));

}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN()
