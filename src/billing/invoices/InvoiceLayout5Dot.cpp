// Invoice layout 5 on a dot printer: the month's sales slips of the
// account, one line each (date, number, amount, tax), 18 lines in each
// of two blocks a page, every page a job of its own with the page frame:
// title, issuer, issue date, period, addressee, the month's amounts, the
// page subtotal and the detail total so far, and the ruled background.
// It prints no invoice number. Only the run's office's slips and month
// row are read (the run's month lines), so slips of two offices with one
// number never merge.

#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceFrame.h"
#include "billing/invoices/InvoiceLines.h"
#include "billing/invoices/InvoiceRun.h"
#include "foundation/Dates.h"
#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "print/TextFit.h"
#include "print/FixedTextFit.h"
#include "slips/print/SlipBlocks.h"

namespace zv::invoices {

namespace {

constexpr int SlipsPerBlock = 18;
constexpr int SlipsPerPage = 2 * SlipsPerBlock;
const QString Dot5AmountMask = QStringLiteral("###,###,##0");
const QString SlipMask = QStringLiteral("###,###,###");
// The month's amounts and the page totals, ten digits in 10 points: the
// narrowest of the amount columns is 1440 twips.
const QString TotalMask = QStringLiteral("#,###,###,##0");
// The tops of the page foot's rows (ruled at 10080, 10320 and 10560).
constexpr int FootRows[] = {10110, 10345};

QString money(Currency c, const QString &mask = Dot5AmountMask) { return Utility::RightFormat(c, mask); }
// A figure in the form's Mincho, ending the rule gap before a rule down.
void dot5FigureBefore(PrintJobState &job, int rule, int y, int points, const QString &text) {
    PB::AddFree(job, print::EndingBefore(rule, text, QStringLiteral("ＭＳ 明朝"), points), y, text);
}

// The frame of one page, ending with the ruled background; every text
// fitted to its room on the B4 sheet turned, between the rules and
// within the line it is written on (the addressee's name within its
// underline two of its lines below it).
void addPageFrame(PrintJobState &job, const InvoiceRun &run, const Invoice &head, Currency pageSubtotal, Currency detailTotal) {
    PB::AddLine(job, QStringLiteral("<SIZE>16"));
    PB::AddLine(job, QStringLiteral("<FONT>ＭＳ 明朝"));
    PB::AddFree(job, 7440, 840, QStringLiteral("請　　求　　書"));
    PB::AddLine(job, QStringLiteral("<SIZE>11"));
    const std::optional<slipprint::Issuer> issuer = slipprint::IssuerOf(run.session(), 1);
    PB::AddFree(job, 11760, 2860, QStringLiteral("〒") + options::ZipText(issuer->yubin) + QLatin1Char(' ') + issuer->addr1 + issuer->addr2);
    PB::AddFree(job, 11760, 3100, QStringLiteral("TEL ") + issuer->tel + QStringLiteral("  FAX ") + issuer->fax);
    PB::AddLine(job, QStringLiteral("<SIZE>12"));
    const QDate issued = head.issueDate;
    PB::AddFree(job, 12720, 1440, QStringLiteral("%1年 %2月 %3 日　発行").arg(Utility::CalendarYear(issued, run.session().gCalendarMode)).arg(issued.month()).arg(issued.day()));
    const int month = head.month;
    PB::AddFree(job, 7920, 3000, head.closingDay == 31 ? QStringLiteral("%1月 末日 締切分").arg(month)
                                                       : QStringLiteral("%1月 %2日 締切分").arg(month).arg(head.closingDay));
    PB::AddFree(job, 1920, 3480, QStringLiteral("毎度有難うございます。下記の通り、御請求申し上げます。"));
    // The page foot's two rows of 240 between heavy and thin rules hold
    // 9 points with a gap above and below.
    PB::AddLine(job, QStringLiteral("<SIZE>9"));
    PB::AddFree(job, 12240, FootRows[0], QStringLiteral("ページ小計"));
    PB::AddFree(job, 12330, FootRows[1], QStringLiteral("明細合計"));
    PB::AddLine(job, QStringLiteral("<SIZE>14"));
    PB::AddFree(job, 12000, 2500, issuer->name);
    PB::AddLine(job, QStringLiteral("<SIZE>11"));
    const std::pair<int, const char *> amountCaptions[] = {
        {2040, "前回請求金額"}, {3840, "御入金金額"}, {5640, "繰越金額"},      {6920, "税抜今回買上額"},
        {8580, "税抜返品･値引額"}, {10560, "消費税額"}, {12000, "今回御買上合計"}, {13800, "御請求金額"}};
    for (const auto &[x, caption] : amountCaptions) PB::AddFree(job, x, 3910, QString::fromUtf8(caption));
    const std::pair<int, const char *> blockCaptions[] = {
        {2160, "月　　日"}, {9000, "月　　日"}, {3720, "伝 票 番 号"}, {10500, "伝 票 番 号"},
        {5420, "御 買 上 額"}, {12120, "御 買 上 額"}, {7080, "消 費 税 額"}, {13740, "消 費 税 額"}};
    for (const auto &[x, caption] : blockCaptions) PB::AddFree(job, x, 5200, QString::fromUtf8(caption));
    const slipprint::Addressee &to = head.to;
    PB::AddLine(job, QStringLiteral("<SIZE>11"));
    PB::AddFree(job, 1900, 960, QStringLiteral("〒 ") + options::ZipText(to.yubin));
    PB::AddLine(job, QStringLiteral("<SIZE>12"));
    PB::AddFree(job, 1900, 1440, to.addr1);
    PB::AddFree(job, 1900, 1920, to.addr2);
    PB::AddFree(job, 1900, 2430, print::LineText(to.namae, QStringLiteral(" 御中")));
    // Each amount ends inside the right rule of its box.
    const int amountsRight[] = {3480, 5160, 6840, 8520, 10200, 11880, 13560, 15120};
    const EightAmounts amounts = StandardAmounts(head.amounts.value_or(InvoiceAmounts{}));
    PB::AddLine(job, QStringLiteral("<SIZE>10"));
    for (size_t i = 0; i < amounts.size(); ++i) dot5FigureBefore(job, amountsRight[i], 4390, 10, money(amounts[i], TotalMask));
    PB::AddLine(job, QStringLiteral("<SIZE>9"));
    dot5FigureBefore(job, 15120, FootRows[0], 9, money(pageSubtotal, TotalMask));
    dot5FigureBefore(job, 15120, FootRows[1], 9, money(detailTotal, TotalMask));
    PB::AddLine(job, QStringLiteral("<BKGRD>"));
    job.Paper = InvoiceRun::PaperOf(run.Input.choice);
    print::FitFixedTexts(job, RulesDown(5), Underlines(5));
}

// An account without slips of its own in the month still gets its page
// (the frame with its amounts): a balance it owes is billed here.
bool printLayout5Dot(InvoiceRun &run, long torCode, long nouCode, int) {
    const Invoice head = run.GatherHead(torCode, nouCode);
    Currency pageSubtotal, detailTotal;
    db::Recordset rs = MonthSlips(run.db(), torCode, nouCode);
    int n = 0;
    PrintJobState &job = run.drawing().job();  // a new one for every page
    do {
        if (n % SlipsPerPage == 0) {
            run.drawing().newJob(head);
            PB::AddLine(job, QStringLiteral("<FONT>ＭＳ 明朝"));
            PB::AddLine(job, QStringLiteral("<SIZE>9"));
        }
        if (!rs.eof()) {
            const int block = (n / SlipsPerBlock) % 2;
            const int y = 5550 + 240 * (n % SlipsPerBlock);
            const QDate date = rs.date(QStringLiteral("aHizuke"));
            const Currency amount = rs.currency(QStringLiteral("tUGaku"));
            PB::AddFree(job, 2400 + 6800 * block, y, date.toString(QStringLiteral("MM/dd")));
            PB::AddFree(job, 4000 + 6800 * block, y,
                        Utility::RightFormat(Currency(qint64(rs.integer(QStringLiteral("Dno")))), QStringLiteral("######")));
            PB::AddFree(job, 5500 + 6800 * block, y, money(amount, SlipMask));
            PB::AddFree(job, 7000 + 6800 * block, y, money(rs.currency(QStringLiteral("tZeiGaku")), SlipMask));
            pageSubtotal += amount;
            detailTotal += amount;
            rs.moveNext();
            ++n;
        }
        if (rs.eof() || n % SlipsPerPage == 0) {
            addPageFrame(job, run, head, pageSubtotal, detailTotal);
            pageSubtotal = Currency();
            run.drawing().printJob();
        }
    } while (!rs.eof());
    return true;
}

const bool invoiceLayout5DotInstalled = InvoiceForms::Install(InvoiceForm::Layout5Dot, &printLayout5Dot);

}  // namespace

}  // namespace zv::invoices
