// The common invoice "共通請求書" filled for 1,000 invoices of 13 lines
// (two slips of six lines and a receipt each) of the invoice run's year,
// the pages taken as books without a conversion (a stand-in copies them
// as the office suite would convert them). Items are pages; the
// reference is the zip round trip of the same template book, the least a
// page would cost if every page read and wrote its whole book: pages per
// second should stay within 1.5 times of it.

#include "InvoiceYear.h"

#include "billing/invoices/CopyingConverter.h"
#include "billing/invoices/InvoiceRun.h"
#include "platform/xlsx/XlsxPackage.h"
#include "print/ExcelHost.h"

#include <QApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

constexpr int Customers = 1250;        // the first 250 have places
constexpr long FirstWithoutPlaces = 251;

// The generated templates in a current folder of their own.
class Folder {
public:
    static Folder &get() {
        static Folder f;
        return f;
    }
    QString templatePath() const { return dir_.filePath(QStringLiteral("Prt/共通請求書.xlsx")); }
    QString converter() const { return dir_.filePath(QStringLiteral("soffice")); }
    bool ready = false;

private:
    Folder() {
        const QString generator = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../zorvek-templates"));
        ready = QProcess::execute(generator, {dir_.filePath(QStringLiteral("Prt"))}) == 0 &&
                test::writeCopyingConverter(converter());
        QDir::setCurrent(dir_.path());
    }
    QTemporaryDir dir_;
};

// A sixth line on every slip of the month: 12 lines and the receipt.
void thirteenLines() {
    static bool done = false;
    if (done) return;
    MasterDB->execute(QStringLiteral(
        "INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, UGaku, "
        "TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) SELECT Dno, 6, 0, Hizuke, HinCode, HinNamae, SizCode, "
        "SizNamae, TniCode, Suu, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag FROM Dud "
        "WHERE Getudo = 6 AND Eda = 1"));
    done = true;
}

void BM_CommonInvoicePages(benchmark::State &state) {
    bench::Year::get(Customers);
    thirteenLines();
    Folder &folder = Folder::get();
    if (!folder.ready) {
        state.SkipWithError("the templates could not be made");
        return;
    }
    Excel::Host &h = Excel::host();
    int pages = 0;
    h.officeProgram = [&folder] { return folder.converter(); };
    h.printPdf = [&pages](const QStringList &pdfs) {
        pages += int(pdfs.size());
        return true;
    };
    h.alert = [](const QString &) {};
    h.showNotice = [](const QString &) {};
    h.hideNotice = [] {};
    invoices::RunInput in;
    in.month = bench::Month;
    in.closingDay = 20;
    in.firstCode = FirstWithoutPlaces;
    in.lastCode = Customers;
    in.issueDate = QDate(2024, 6, 25);
    in.choice.commonSheet = true;
    for (auto _ : state) {
        invoices::InvoiceRun run(in);
        benchmark::DoNotOptimize(run.SelectInvoiceCustomers());
    }
    state.SetItemsProcessed(pages);
    state.counters["pages"] = pages / double(state.iterations());
    Excel::resetHost();
}
BENCHMARK(BM_CommonInvoicePages)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reference: the same template book read and written again.
void BM_Reference_ZipRoundTrip(benchmark::State &state) {
    Folder &folder = Folder::get();
    for (auto _ : state) {
        xlsx::Package package;
        QString error;
        package.read(folder.templatePath(), &error);
        benchmark::DoNotOptimize(package.toBytes(&error));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Reference_ZipRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
