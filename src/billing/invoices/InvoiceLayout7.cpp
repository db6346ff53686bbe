// Invoice layout 7, a running statement on paper that carries its own
// title, captions and rules: the customer code and addressee, the issue
// date, the invoice number, the period, the company's first bank account,
// seven amounts, and one row per sales slip and per receipt of each day,
// 31 rows of 240 twips a page. The statement ends with a spacer and three
// closing rows (sales with tax, the tax in it, receipts), dated
// 3001-01-01 to -04 so that they sort after every real row.
//
// Only delivery-place invoices print (the summary of a customer with
// places prints nothing). The customer's own receipts, its slips that
// name no place and its amounts go on the invoice of its first delivery
// place billed through it, so a customer without place 1 still gets them
// (a customer whose places are all billed on their own gets an invoice of
// its own account); a place billed on its own shows its own receipts and
// amounts. Every row from the receipts is a receipt, whatever its sign.

#include "billing/invoices/Invoice.h"
#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceFrame.h"
#include "billing/invoices/InvoiceLines.h"
#include "billing/invoices/InvoiceRun.h"
#include "foundation/ItemQueries.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "print/TextFit.h"
#include "slips/print/SlipBlocks.h"

namespace zv::invoices {

namespace {


// The spacer (only after rows) and the three closing rows, each total
// over the rows before the spacer.
void addClosingRows(db::Database &db) {
    db.execute(QStringLiteral("INSERT INTO Mei (Hizuke) SELECT '3001-01-01' WHERE EXISTS (SELECT 1 FROM Mei)"));
    const QString sales = QStringLiteral("FROM Mei WHERE UriFlag IS NULL AND Hizuke < '3001-01-01'");
    db.execute(QStringLiteral("INSERT INTO Mei (UGaku, Hizuke) SELECT SUM(UGaku) + SUM(ZeiGaku), '3001-01-02' ") + sales);
    db.execute(QStringLiteral("INSERT INTO Mei (ZeiGaku, Hizuke) SELECT SUM(ZeiGaku), '3001-01-03' ") + sales);
    db.execute(QStringLiteral("INSERT INTO Mei (Ngaku, Hizuke) SELECT SUM(Ngaku), '3001-01-04' "
                              "FROM Mei WHERE UriFlag = '*' AND Hizuke < '3001-01-01'"));
}

// The seven amounts of the customer's own account, the adjustments
// apart from the other receipts, each in the room of its nine figures
// (eleven shrink into it).
void addAmounts(PrintJobState &job, const MonthRow &row) {
    const InvoiceAmounts a = InvoiceAmounts::of(row, true);
    const std::pair<int, Currency> amounts[] = {
        {288, a.PrevBilled},  {2016, a.Received - row.chousei}, {3600, row.chousei}, {5184, a.CarriedOver},
        {6912, a.Purchases + a.ReturnsDiscounts}, {8640, a.Tax}, {10224, a.Billed}};
    PB::AddLine(job, QStringLiteral("<SIZE>12"));
    for (const auto &[x, amount] : amounts) AddAmount(job, QStringLiteral("<FREE>"), x, 4320, amount);
}

QString lastTwo(int year) { return QString::number(year).right(2); }

bool printLayout7(InvoiceRun &run, long torCode, long nouCode, int) {
    const Invoice head = run.GatherHead(torCode, nouCode);
    if (head.summary) return false;
    const long number = run.InvoiceNumber();
    const bool carriesOwn = nouCode == 0 || nouCode == run.accounts().firstPlace(torCode);
    if (nouCode != 0 && carriesOwn) AddOwnLines(run.db(), torCode, {true, run.session().gInvoiceLinePerSlip != 0});
    addClosingRows(run.db());

    PrintJobState &job = BeginInvoiceJob(run, head, QStringLiteral("SELECT MIN(Dno) AS aDno, MIN(Kubun) AS aKubun, Hizuke, SUM(Ngaku) AS tNGaku, "
                                        "SUM(UGaku) AS tUGaku, SUM(ZeiGaku) AS tZeigaku, MIN(UriFlag) AS aUriFlag "
                                        "FROM Mei GROUP BY Hizuke, Dno, UriFlag ORDER BY Hizuke, Dno, UriFlag IS NOT NULL, UriFlag"));
    run.drawing().addColumns({{"@0", "S", "8", 340, 0, 0},
                    {"@1", "N", "#####", 1352, 0, 0},
                    {"@2", "S", "20", 2300, 0, 0},
                    {"@3", "S", "20", 4320, 0, 0},
                    {"@4", "S", "20", 6330, 0, 0}});
    PB::AddLine(job, QStringLiteral("<XOFFSET>-140"));
    PB::AddLine(job, QStringLiteral("<AREA>15600,13200"));
    PB::AddLine(job, QStringLiteral("<FONT>ＭＳ 明朝"));
    PB::AddLine(job, QStringLiteral("<SIZE>11"));
    const slipprint::Addressee &to = head.customer;
    const QString honorific = options::HonorificText(to.keishoCode);
    PB::AddFree(job, 1728, 240, QString::number(torCode));
    PB::AddFree(job, 1152, 720, options::ZipText(to.yubin));
    PB::AddFree(job, 1200, 960, to.addr1);
    PB::AddFree(job, 1200, 1200, to.addr2);
    // Only the name is ever cut: the shop name's line prints whole.
    if (to.tenmei.trimmed().isEmpty()) {
        PB::AddFree(job, 1200, 1920, print::LineText(to.namae, QLatin1Char(' ') + honorific));
    } else {
        PB::AddFree(job, 1200, 1920, to.namae);
        PB::AddFree(job, 1200, 2160, print::LineText(QString(), to.tenmei + QLatin1Char(' ') + honorific));
    }
    const QDate issued = run.Input.issueDate;
    PB::AddFree(job, 7976, 720, lastTwo(issued.year()));
    PB::AddFree(job, 8624, 720, Utility::RightFormat(Currency(issued.month()), QStringLiteral("##")));
    PB::AddFree(job, 9144, 720, Utility::RightFormat(Currency(issued.day()), QStringLiteral("##")));
    PB::AddFree(job, 6896, 3600, lastTwo(ClosingYear(run.session(), run.Input.month)));
    PB::AddFree(job, 7472, 3600, QString::number(run.Input.month));
    PB::AddFree(job, 8048, 3600, ClosingDayText(run.Input.closingDay));
    PB::AddFree(job, 10512, 480, QString::number(number));
    PB::AddLine(job, QStringLiteral("<SIZE>12"));
    PB::AddFree(job, 6768, 2640, QStringLiteral("振込銀行：") + BankLine(run.db(), 1));
    const std::optional<MonthRow> placeRow = nouCode == 0 ? std::nullopt : run.accounts().monthRowOf(torCode, nouCode);
    if (placeRow && placeRow->seiFlag == 2)
        addAmounts(job, *placeRow);
    else if (carriesOwn)
        if (const std::optional<MonthRow> own = run.accounts().monthRowOf(torCode, 0)) addAmounts(job, *own);
    AddDetailRows(job, 0, 5040, 240, 31);
    run.drawing().printJob();
    return true;
}

const bool invoiceLayout7Installed = InvoiceForms::Install(InvoiceForm::Layout7, &printLayout7);

}  // namespace

}  // namespace zv::invoices
