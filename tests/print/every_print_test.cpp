// The prints of the system, made as the operator makes them (a table:
// each print that reads whole with long data has its row): the printer
// choice opened for the print and left as it opens (a workstation without
// printers, so the PDF file), then the print built with long data (a
// 30-character product name, a 40-character customer name, 9-digit
// amounts, a 10-digit total, decimal quantities). No text may stand
// outside the printable area of its page or over another text, and no
// figure may turn into stars.

#include "PrintLayoutCheck.h"
#include "PrintTestSupport.h"

#include "accounting/ReceivableLedger.h"
#include "accounting/ReceivableListPrint.h"
#include "analysis/ItemTotalsView.h"
#include "analysis/PeriodSummary.h"
#include "analysis/PeriodSummaryPrint.h"
#include "analysis/ProductTotalsView.h"
#include "billing/invoices/InvoiceRun.h"
#include "exchange/MasterPrint.h"
#include "foundation/YearFixture.h"
#include "foundation/dbAccess.h"
#include "ledgers/lists/BalanceList.h"
#include "ledgers/lists/BalanceOutputs.h"
#include "ledgers/lists/LedgerPrint.h"
#include "ledgers/lists/LedgerView.h"
#include "prices/MakerPriceList.h"
#include "print/Prt_frm.h"
#include "stock/StockList.h"
#include "stock/StockListPrint.h"
#include "support/CurrentFolder.h"

#include <QTemporaryDir>
#include <functional>

namespace zv::test {
namespace {

const QString LongProduct = QStringLiteral("特撰吟醸酒").repeated(6);      // 30 characters
const QString LongCustomer = QStringLiteral("株式会社山田商店").repeated(5);  // 40 characters
constexpr qlonglong NineDigits = 123456789;
constexpr int Lines = 12;  // 12 lines of 9 digits: a 10-digit total

class EveryPrintTest : public YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        dbAccess::SetSettingsFolder(folder.filePath(QStringLiteral("config")));
        printers = std::make_shared<FakePrinters>();  // no printer: the PDF file
        print::setPrinterCatalog(printers);
        dialog::ResetPrinterChoice();
        dialog::SetPdfFolder(folder.filePath(QStringLiteral("PDF")));
        print::setAlertHandler([this](const QString &text) { messages << text; });
        print::setConfirmHandler([this](const QString &question) {
            messages << question;
            return true;
        });
        gDecimalQuantities = -1;
        longData();
    }
    void TearDown() override {
        PrintJob.Data.reset();
        PrintJob.Owner = nullptr;
        print::setPrinterCatalog(nullptr);
        print::setAlertHandler({});
        print::setConfirmHandler({});
        dialog::ResetPrinterChoice();
        dbAccess::SetSettingsFolder({});
        YearFixture::TearDown();
    }

    // Customer 100 with a long name; a long product in twelve sizes, each
    // with a June stock of 1,500.5 worth 9 digits; twelve June sales lines
    // of it at 1.5 pieces for 123,456,789 each; and the month's rows of
    // the ledgers (month 6) and of the accounting (206) with 9-digit
    // amounts.
    void longData() {
        exec("INSERT INTO Eig (Code, Namae, SeikyuNo) VALUES (1, '本店', 100)");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, 'ケース')");
        exec("INSERT INTO Tor (Code, Namae, Ryaku, Kana, Tenmei, KeishoCode, Yubin, Addr1, Addr2, Sime, TbnCode, "
             "Zeituuchi) VALUES (100, ?, ?, ?, '', 2, '5300001', ?, ?, 31, 1, 1)",
             {LongCustomer, LongCustomer.left(20), LongCustomer, LongCustomer, LongCustomer});
        exec("INSERT INTO Sir (Code, Namae, Ryaku, Kana, Addr1, Addr2, Sime, SbnCode) VALUES (200, ?, ?, ?, ?, ?, 31, 1)",
             {LongCustomer, LongCustomer.left(20), LongCustomer, LongCustomer, LongCustomer});
        exec("INSERT INTO Mak (Code, Namae) VALUES (1, ?)", {LongCustomer});
        exec("INSERT INTO Hin (Code, Namae, Ryaku, Kana, MakCode, Kata, ZaiFlag) VALUES ('0000000001001', ?, ?, ?, 1, ?, 1)",
             {LongProduct, LongProduct.left(20), LongProduct, LongProduct.left(20)});
        for (int size = 1; size <= Lines; ++size) {
            const QString code = QString::asprintf("%013d", size);
            exec("INSERT INTO Siz (HinCode, Code, Namae, STanka, Teika, Uri1, Uri2, Uri3, Uri4, Uri5) "
                 "VALUES ('0000000001001', ?, ?, 98765.43, ?, ?, ?, ?, ?, ?)",
                 {code, LongProduct.left(20), NineDigits, NineDigits, NineDigits, NineDigits, NineDigits, NineDigits});
            exec("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, TSuu, SSuu, USuu, KSuu) "
                 "VALUES ('0000000001001', ?, 1, 6, 1500.5, 10.5, 3.5, -0.5)",
                 {code});
        }
        exec("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, Tekiyo, EigCode) VALUES (1, '2024-06-05', 100, 0, 0, ?, 1)",
             {LongProduct});
        for (int eda = 1; eda <= Lines; ++eda)
            exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, "
                 "UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo) VALUES (1, ?, 0, '2024-06-05', '0000000001001', ?, "
                 "'0000000000001', ?, 1, 1.5, 82304526, ?, 100, 12345678, 1, 1, 6)",
                 {eda, LongProduct, LongProduct.left(20), NineDigits});
        exec("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, NouNamae, SeiFlag, Sime, TbnCode) "
             "VALUES (100, 0, 1, ?, '', 0, 31, 1)",
             {LongCustomer});
        for (int getudo : {6, 206})
            exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, NTotal, Gaku, HGaku, NGaku, KGaku, "
                 "Zeigaku, KTotal, Genkin) VALUES (100, 0, 1, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
                 {getudo, NineDigits * 8, NineDigits * 3, NineDigits * Lines, -NineDigits, -NineDigits / 2,
                  NineDigits, NineDigits * Lines - NineDigits * 3 / 2, NineDigits});
    }

    QTemporaryDir folder;
    CurrentFolder here{folder.path()};
    std::shared_ptr<FakePrinters> printers;
    QStringList messages;
};

using Document = print::RecordedDocument;

// The printer choice of a print, left as it opens.
void chooseAsItOpens(const QString &print, std::optional<LayoutPaper> paper) {
    Prt_frm choice(nullptr, print, paper);
    choice.cmsOK_Click();
}

// The 30-character product on the item and product totals.
analysis::ItemTotals itemTotals() {
    analysis::ItemTotals t;
    for (int i = 0; i < Lines; ++i) {
        analysis::ItemRow r;
        r.hinCode = QString::asprintf("%013d", 1000 + i);
        r.sizCode = QStringLiteral("0000000000001");
        r.hinNamae = LongProduct;
        r.sizNamae = LongProduct.left(20);
        r.suu = Currency::fromRaw(15000);
        r.amount = Currency(NineDigits);
        r.counter = Currency(NineDigits / 2);
        r.taxAdded = Currency(NineDigits);
        r.stock = Currency::fromRaw(25000);
        t.rows << r;
    }
    t.totals[analysis::Quantity] = Currency(18);
    t.totals[analysis::Amount] = Currency(NineDigits * Lines);
    t.totals[analysis::Counter] = Currency(NineDigits * Lines / 2);
    t.totals[analysis::GrossProfit] = Currency(NineDigits * Lines / 2);
    t.totals[analysis::Tax] = Currency(NineDigits * Lines / 10);
    return t;
}

analysis::ProductTotals productTotals() {
    analysis::ProductTotals t;
    for (int i = 0; i < Lines; ++i) {
        analysis::ProductRow r;
        r.hinCode = QString::asprintf("%013d", 1000 + i);
        r.hinNamae = LongProduct;
        r.suu = Currency::fromRaw(15000);
        r.amount = Currency(NineDigits);
        r.returnSuu = Currency::fromRaw(-5000);
        r.returnAmount = Currency(-NineDigits / 3);
        r.assumedPrice = Currency(NineDigits / 2);
        r.grossProfit = Currency(NineDigits / 2);
        t.rows << r;
    }
    for (Currency &c : t.totals) c = Currency(NineDigits * Lines);
    return t;
}

struct PrintCase {
    const char *name;
    std::function<Document()> print;
};

const analysis::ItemInputs June{"2024", "6", "1", "2024", "6", "30", ""};

Document lastRun() { return PB::LastDocument(); }

Document ledger(const char *kind) {
    lists::LedgerRange range;
    range.kind = QString::fromLatin1(kind);
    range.month = 6;
    range.torCode = 100;
    EXPECT_TRUE(lists::LedgerPrint::Build(lists::LedgerView::Make(range)));
    return lastRun();
}

Document balanceList(const char *kind) {
    lists::BalanceList list(QString::fromLatin1(kind), true);
    list.Run(6, 0);
    lists::BalanceOutputs::BuildPrint(list);
    return lastRun();
}

Document masterList(int number) {
    chooseAsItOpens(QStringLiteral("マスタ一覧"), exchange::MasterPrint::paper());
    exchange::MasterPrint job;
    EXPECT_TRUE(job.BuildJob(number));
    PB::RunJob();
    return lastRun();
}

Document invoiceRun(int layout) {
    gInvoiceLayout = layout;
    invoices::RunInput in;
    in.choice.layout = layout;
    chooseAsItOpens(invoices::InvoiceRun::PrintName(in.choice), invoices::InvoiceRun::PaperOf(in.choice));
    in.month = 6;
    in.closingDay = 31;
    in.issueDate = QDate(2024, 6, 30);
    invoices::InvoiceRun run(in);
    const invoices::RunResult result = run.SelectInvoiceCustomers();
    EXPECT_FALSE(result.failed) << result.error.toStdString();
    return run.Pages();
}

const PrintCase cases[] = {
    {"得意先元帳",
     [] {
         chooseAsItOpens(QStringLiteral("得意先元帳"), lists::LedgerPrint::Paper());
         return ledger("Tdc");
     }},
    {"売掛残高一覧表",
     [] {
         chooseAsItOpens(QStringLiteral("売掛残高一覧表"), lists::BalanceOutputs::Paper());
         return balanceList("Uza");
     }},
    {"商品別売上集計",
     [] {
         chooseAsItOpens(QStringLiteral("商品別売上集計"), analysis::totalsPaper());
         const analysis::ItemTotals totals = itemTotals();
         analysis::ItemTotalsPrint owner(totals, true, June);
         owner.prepare();
         PB::RunJob();
         return lastRun();
     }},
    {"商品毎集計",
     [] {
         chooseAsItOpens(QStringLiteral("商品毎集計"), analysis::totalsPaper());
         const analysis::ProductTotals totals = productTotals();
         analysis::ProductTotalsPrint owner(totals, true, June);
         owner.prepare();
         PB::RunJob();
         return lastRun();
     }},
    {"会計売掛残高一覧表",
     [] {
         chooseAsItOpens(QStringLiteral("会計売掛残高一覧表"), accounting::ReceivableListPrint::paper());
         accounting::ReceivableListPrint job;
         EXPECT_TRUE(job.BuildJob(6, QStringLiteral("6"), 1));
         PB::RunJob();
         return lastRun();
     }},
    {"売掛台帳",
     [] {
         chooseAsItOpens(QStringLiteral("売掛台帳"), accounting::ReceivableLedgerPrint::paper());
         accounting::ReceivableLedgerPrint job;
         EXPECT_TRUE(job.BuildJob({100, 0}, 6, QStringLiteral("6"), QString()));
         PB::RunJob();
         return lastRun();
     }},
    {"請求書（様式1）", [] { return invoiceRun(1); }},
    {"商品マスター", [] { return masterList(1); }},
    {"得意先マスター", [] { return masterList(14); }},
    {"仕入先マスター", [] { return masterList(16); }},
    {"メーカー別商品価格表",
     [] {
         chooseAsItOpens(QStringLiteral("メーカー価格表"), prices::makerListPaper());
         prices::MakerPrintChoice choice;
         choice.makCode = 1;
         choice.makerName = LongCustomer;
         EXPECT_TRUE(prices::prepareMakerPriceList(*MasterDB, choice));
         PB::RunJob();
         PrintJob.Data.reset();
         return lastRun();
     }},
    {"売上明細表",
     [] {
         chooseAsItOpens(QStringLiteral("売上明細表"), analysis::PeriodSummaryPrint::paper());
         analysis::fillPeriodSummary(*MasterDB, {analysis::SummaryMode::Customers, QDate(2024, 6, 1), QDate(2024, 6, 30),
                                                 1, analysis::SummaryOrder::ByCode});
         analysis::PeriodSummaryPrint owner(analysis::SummaryMode::Customers);
         EXPECT_TRUE(owner.prepare(analysis::SummaryOrder::ByCode));
         PB::RunJob();
         return lastRun();
     }},
    {"在庫一覧表",
     [] {
         chooseAsItOpens(QStringLiteral("在庫一覧表"), stock::StockListPrint::Paper());
         stock::StockList list;
         list.Build(6, 0, 0, {});
         EXPECT_TRUE(stock::StockListPrint::Print(list, false, [] { PB::RunJob(); }));
         return lastRun();
     }},
};

TEST_F(EveryPrintTest, EveryPrintReadsWholeOnThePaperTheChoiceOpensOn) {
    for (const PrintCase &c : cases) {
        SCOPED_TRACE(c.name);
        PrintJob.FullSize = false;
        const Document doc = c.print();
        ASSERT_GT(doc.pageCount(), 0);
        const QStringList faults = layoutFaults(doc);
        EXPECT_TRUE(faults.isEmpty()) << faultReport(faults);
        EXPECT_TRUE(messages.filter(QStringLiteral("はみ出します")).isEmpty()) << messages.join('\n').toStdString();
        messages.clear();
    }
}

}  // namespace
}  // namespace zv::test
